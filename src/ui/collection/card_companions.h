#pragma once
// Small components beside the card widget: the button that buys a hero ability with province
// stones, the reward card that announces gained province stones, the menu's card preview, the
// card-skin entry and the upgrade-artifact holder.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

class CardAsset;
class CardSkinAsset;
class HeroAsset;
class OneCardManager;
class Player;
enum class ComboType : int;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// Buys a locked hero ability with stones of the card's school, at the economy's price for the
// card's rarity; the owner's callback refreshes what shows the card.
class UIBuyCardBtn : public engine::Component {
 public:
  static constexpr const char* STONES_KEY = "Stones";
  static UIBuyCardBtn* Build(engine::Transform* parent, engine::Vector2 at);

  engine::Button* _button = nullptr;
  engine::Text* _lbl = nullptr;
  engine::Image* _stoneImage = nullptr;
  std::shared_ptr<HeroAsset> _hero;
  std::shared_ptr<CardAsset> _card;
  std::function<void()> _bought;
  int _cost = 0;

  // The owning hero among the unlocked ones, the price and the label; the button can be pressed
  // while the profile holds the price in stones of the card's school. A rarity without a stone
  // price keeps the price before.
  void Load(const std::shared_ptr<CardAsset>& card, std::function<void()> bought);
  // Spends the price, adds the card to the hero's purchased abilities, calls back and hides the
  // button; does nothing while the profile holds fewer stones than the price.
  void OnClick();
};

// The reward card of gained province stones.
class UIProvinceStoneCard : public engine::Component {
 public:
  static UIProvinceStoneCard* Build(engine::Transform* parent, engine::Vector2 at);

  engine::Image *_stoneImage = nullptr, *_border = nullptr;
  engine::Text *_titleLbl = nullptr, *_bodyLbl = nullptr;

  // "<school> <ProvinceStone>" over "GainedProvinceStone" (one) or "GainedProvinceStones" (any
  // other amount) with the amount and the school's name.
  void Load(ComboType combo, int amount);
};

// A card view the menus show and hide; it scales nothing itself.
class MainMenu_CardPreview : public engine::Component {
 public:
  // Builds the preview with its card view (hidden) under parent.
  static MainMenu_CardPreview* Build(engine::Transform* parent);

  std::shared_ptr<CardAsset> Card;
  engine::Ref<OneCardManager> manager;
  engine::GameObject* TargetToScale = nullptr;
  engine::Vector3 ScaleTo{1.2f, 1.2f, 1.2f};
  float ScaleTime = 0.2f;
  bool hideOnEnd = false;
  engine::Vector3 _initialScale{1, 1, 1};

  // The card given to the view, read with no owner and no hero, stats on (owner is not used).
  void ReadCardFromAsset(const std::shared_ptr<CardAsset>& newCard, Player* owner);
  void ShowPreview();
  void HidePreview();

 protected:
  void Awake() override;
};

// A card skin offered for a card: its picture and a buy-with panel the click opens. No screen
// loads one yet and no purchase reaches it.
class UICardSkinEntry : public engine::Component {
 public:
  static UICardSkinEntry* Build(engine::Transform* parent, engine::Vector2 at);

  engine::Image* _skinImage = nullptr;
  engine::GameObject *_buyHolder = nullptr, *_buyWithPanel = nullptr;
  engine::Text *_goldPriceLbl = nullptr, *_premiumPriceLbl = nullptr;
  std::shared_ptr<CardSkinAsset> _skin;
  engine::Image *_parentImage = nullptr, *_cardBody = nullptr;
  engine::Text* _descLbl = nullptr;
  std::shared_ptr<CardAsset> _card;

  void Load(const std::shared_ptr<CardSkinAsset>& skin, engine::Image* parentImage, engine::Text* descLbl,
            engine::Image* cardBody, const std::shared_ptr<CardAsset>& card);
  void OnClicked();
  void OnBuyWithCancel_Clicked();
  // Loads the entry again with what it was given, bought or not.
  void OnBuyCallback(bool purchased);
};

// Holds a card view and its upgrade arrow; it has no behaviour.
class UIUpgradeArtifact : public engine::Component {
 public:
  engine::Ref<OneCardManager> _card;
  engine::GameObject* _upgradeArrow = nullptr;
};
