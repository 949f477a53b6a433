#pragma once
// The minion card shops: the forge seller, the alchemist and the tavern each offer four different
// minion cards from the catalogue, the fourth at a quarter off, each to be bought once for gold.
// The three work alike (UIGauntletMinionShop); they differ in their names and their cards' size.
// A town opens them from its forge, alchemist and inn pages.
//
// Plain screens on a canvas of their own over the town, not popups of the queue: the stock is
// drawn when the screen first starts and lives in the screen object, so closing and reopening the
// shop shows the same cards with the bought ones' buttons still off. Nothing of it is saved.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class ArtifactAsset;
class UICard;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class UIGauntletMinionShop : public engine::Component {
 public:
  static constexpr int SORTING_ORDER = 240;
  static constexpr int SLOTS = 4;
  static constexpr float SALE_PERCENT = 0.75f;

  // The price of the card in its slot (1 to 4): its cost, a quarter off for the sale card (slot 4).
  int PriceOf(int slotNum) const;
  // Every buy button clickable.
  void ResetButtons();
  // Writes "Leaving the Shop." and hides the shop; its stock stays for the next showing.
  void OnClick_ClosePopup();
  void Open() { gameObject()->SetActive(true); }
  bool Shown() const { return gameObject()->activeSelf(); }

  // The catalogue's minion cards offered from, and the four cards offered (slot 1 first).
  std::vector<std::shared_ptr<ArtifactAsset>> cardList;
  std::vector<engine::Ref<UICard>> allCards;
  engine::Transform *_cardHolder = nullptr, *_cardSaleHolder = nullptr;
  std::array<engine::Button*, SLOTS> _buyBtns{};  // _buyBtn_A, _buyBtn_B, _buyBtn_C, _buyBtn_D_Sale
  std::array<engine::Text*, SLOTS> _buyLabels{};
  engine::Text* _titleText = nullptr;
  engine::Button* _closeBtn = nullptr;
  // The sale card's mark, shown only over a sale card; the line that says the shop has nothing to
  // sell, shown only when the catalogue gave it no card.
  engine::Text *_saleLbl = nullptr, *_emptyLbl = nullptr;

 protected:
  // Builds the hidden shop's screen under parent, titled from the key, its cards at scale.
  template <class S>
  static S* BuildShop(engine::Transform* parent, const std::string& name, const std::string& titleKey, float scale);
  void Start() override;

 public:
  // Draws the four cards (no entry twice; fewer when the catalogue holds fewer).
  void Stock();
  // Buys the card of slot 1 to 4 for its price, once.
  void Buy(int slotNum);

 private:
  void LabelPrices();
  float _cardScale = 1;
};

class UIGauntletForgeSellerPopup : public UIGauntletMinionShop {
 public:
  static UIGauntletForgeSellerPopup* Build(engine::Transform* parent);
  void LoadCards() { Stock(); }
  void OnClick_BuyCard(int slotNum) { Buy(slotNum); }
};

class UIGauntletAlchemistPopup : public UIGauntletMinionShop {
 public:
  static UIGauntletAlchemistPopup* Build(engine::Transform* parent);
  void LoadCards() { Stock(); }
  void OnClick_BuyCard(int slotNum) { Buy(slotNum); }
};

class UIGauntletTavernPopup : public UIGauntletMinionShop {
 public:
  static UIGauntletTavernPopup* Build(engine::Transform* parent);
  void LoadMinions() { Stock(); }
  void OnClick_BuyMinion(int slotNum) { Buy(slotNum); }
};
