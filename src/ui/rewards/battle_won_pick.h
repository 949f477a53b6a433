#pragma once
// The modal panel in which the player takes one reward out of a short offer (ability cards,
// artifacts, consumables or hero bundles), with a gold alternative and, for some offers, a reroll paid in gold;
// and the hero-bundle entry: one squad hero with up to three ability cards drawn for that hero.
//
// Confirming grants the chosen reward to the run (the backpack, the consumables, or the gold) and
// raises the loot
// events, then tells the caller through SelectedCallback (the chosen entry) and ConfirmedCallback
// (every confirmation, the gold included). A loot pick's IsNew says whether the picked artifact is
// new to the profile: the run history counts new picks by it.
//
// A taken bundle's copy on the reward card has an equip button: it puts the bundle's cards on its
// hero through the backpack's deck rules, once. A taken consumable joins the run's consumables,
// on a free quick slot.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_rewards.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class GauntletItem;
class HeroVisual;
class UICard;
class UIGauntletConsumableCard;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIHeroBundle : public engine::Component {
 public:
  static constexpr engine::Vector2 SIZE{372, 300};

  // Builds an empty bundle entry under parent.
  static UIHeroBundle* Create(engine::Transform* parent, const std::string& name = "UIHeroBundle");

  engine::Image* _heroImg = nullptr;
  engine::Text* _heroName = nullptr;
  // The three slides: each a box with the card's name.
  std::vector<engine::GameObject*> _slides;
  std::vector<engine::Text*> _slideLabels;
  std::vector<engine::Image*> _darken;
  engine::Button *_selectBtn = nullptr, *_equipBtn = nullptr;
  engine::GameObject* _heroBorder = nullptr;

  std::vector<std::shared_ptr<ArtifactAsset>> Cards;
  engine::Ref<HeroVisual> Hero;

  // Draws the bundle: numCards (clamped to 1..3) cards of the hero's at the rarity's chest odds.
  void Load(HeroVisual* hero, Artifact::Rarity rarity, bool includeNeutrals, int numCards,
            std::function<void(UIHeroBundle*)> callback);
  // Shows a copy of another bundle: its hero and cards, no select button.
  void Load(const UIHeroBundle& bundle);
  void OnSelect_Clicked();
  // Equips each card the deck rules take on the bundle's hero; the button then stops answering.
  void OnEquip_Clicked();
  void Brighten();
  void Darken();
  void ToggleSelectBtn(bool on);
  void ToggleEquipBtn(bool on);
  int NumCards() const { return _numCards; }

 private:
  void ShowSlides();
  int _numCards = 3;
  std::function<void(UIHeroBundle*)> _callback;
};

class UIBattleWonPick : public engine::Component, public RunPickPanel {
 public:
  static constexpr float ADD_SCALE = 1.5f;
  // The gold alternative's size at scale 1.
  static constexpr engine::Vector2 GOLD_SIZE{170, 238};

  // Builds the hidden panel (its own canvas, drawn over the reward screen) under parent.
  static UIBattleWonPick* Create(engine::Transform* parent);

  engine::Text* _titleLbl = nullptr;
  engine::GameObject* _listRoot = nullptr;
  // Where callers put the entry cards they make themselves (the offer's row).
  engine::Transform* Holder = nullptr;
  engine::Button *_okBtn = nullptr, *_reRollBtn = nullptr;
  engine::Text* _reRollLbl = nullptr;
  engine::GameObject* _goldCard = nullptr;
  engine::Text* _goldLbl = nullptr;
  engine::GameObject* _goldHighlight = nullptr;

  // The chosen entry (a card, a consumable or a bundle), on OK.
  std::function<void(engine::Component* entry)> SelectedCallback;
  // After every OK, whatever was taken.
  std::function<void()> ConfirmedCallback;

  void SetTitle(const std::string& titleKey);
  // An artifact's card: a passive artifact (or any artifact as a bane) as an artifact card, an
  // ability artifact as its active card with the artifact attached.
  UICard* Add(const std::shared_ptr<ArtifactAsset>& artifact, bool upgraded, bool bane);
  UICard* Add(const std::shared_ptr<CardAsset>& card);
  // A consumable's card; the copy offered is the one the run gets when it is taken.
  UIGauntletConsumableCard* Add(const std::shared_ptr<GauntletItem>& item);
  UIHeroBundle* Add(HeroVisual* hero, Artifact::Rarity rarity, bool includeNeutrals, int numCards);
  // Registers a card the caller made under Holder.
  void Add(UICard* card, bool upgraded);
  void SetGold(Artifact::Rarity rarity, engine::Transform* parent);
  void ToggleGold(bool show);
  void EnableReroll(int bonusCards, bool abilityOnly);
  void ToggleOKButton(bool on);
  // Marks the chosen entry (null: none, the gold taken).
  void SelectCard(engine::Component* card);
  void OnGoldClicked();
  void OnReroll_Clicked();
  // With flyCardToBackpack the chosen card flies from the screen's middle to the menu bar (the
  // bundle's cards from the bundle).
  void OnOk_Clicked(bool flyCardToBackpack);
  // What the OK button passes: false where the chosen card stays on show and flies later (the
  // reward screen sends its row on Continue).
  bool OkFliesCard = true;
  // The offer is of banes: the chosen card is a rule taken on, not a reward; nothing goes to the
  // backpack and no loot is counted.
  bool BaneOffer = false;
  void Clear();
  void Show();
  // The story's offer alone (RunPickPanel): cleared, titled, no gold, SelectedCallback telling the
  // chosen card's artifact, no ConfirmedCallback, shown.
  void Offer(const std::string& titleKey, const std::vector<std::shared_ptr<ArtifactAsset>>& offer,
             const std::vector<std::shared_ptr<ArtifactAsset>>& upgraded, RunRewardScreens::Picked picked) override;

  // What shows, for screens and tests.
  bool Shown() const { return gameObject()->activeSelf(); }
  const std::vector<engine::Ref<engine::Component>>& Entries() const { return _rewardCards; }
  engine::Component* Selected() const { return _selectedCard.get(); }
  int Gold() const { return _gold; }
  bool GoldShown() const;
  bool GoldHighlighted() const;
  bool GoldDarkened() const;
  int RerollCost() const { return _rerollCurrentCost; }
  bool RerollShown() const;
  bool RerollClickable() const;
  bool OkClickable() const;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void RefreshGoldCost();
  void RefreshRerollButton();
  void DestroyEntries();
  // The row: the entries, then the gold card, side by side and scaled down together when wide.
  void LayoutRow();
  // Puts an entry into the offer: kept in the list, the gold card kept last, the row laid out.
  void Enlist(engine::Component* entry);
  // The same for an entry whose click selects it.
  template <class Entry>
  void EnlistSelectable(Entry* entry);

  std::vector<engine::Ref<engine::Component>> _rewardCards;
  engine::Ref<engine::Component> _selectedCard;
  int _gold = 0;
  Artifact::Rarity _goldRarity{};
  engine::Ref<engine::GameObject> _goldParent;
  bool _showGold = true;
  int _rerollCurrentCost = 0, _rerollIncreaseCost = 0;
  int _bonusCards = 0;
  bool _abilityOnly = false;
};
