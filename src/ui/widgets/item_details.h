#pragma once
// The run's enlarged view of one item: a passive artifact or boon, an ability card with its
// upgraded form beside it on a toggle, or a hero's passive card, each drawn large by the card
// widget with its name, rarity and text beside it and the keyword tooltips of what it names. A
// right click on a card of the run's screens (or on a story choice that promises a card) opens it;
// one object serves them all, made with the run scene and reached through Instance().
//
// The view sits above the map's popups and pick panels (it is opened from inside them) and below
// the message boxes. Close (its button or the Close_Window shortcut) destroys the card views.
// A consumable shows as its consumable card with its rarity, text and charges per battle.

#include <memory>
#include <string>

#include "campaign/run/run_screens.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "foundation/events/event_subscription.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "ui/widgets/ui_card.h"

class ArtifactAsset;
class CardAsset;
class GauntletItem;
class UIGauntletConsumableCard;
class ArtifactMiniSliderVisual;
class EventArtifactReset;
class EventArtifactTriggered;
class EventPassiveTriggered;
class UIPulseFX;
class EventArtifactUsed;
class HeroVisual;
class Player;
class TooltipVisual;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletArtifactDetails : public engine::Component, public ScreenSlot<UIGauntletArtifactDetails> {
 public:
  static constexpr int SORTING_ORDER = 340;
  static constexpr float CARD_SCALE = 2.1f;
  // The backdrop over the screens below (the hero profile's too), opaque: what lies under it
  // would show through and read as part of the panel.
  static constexpr engine::Color BACKDROP{0.02f, 0.02f, 0.03f, 1.0f};
  static constexpr const char* ARTIFACT_SOUND = "event:/SFX/ui/ui_equip_artifact";
  static constexpr const char* ABILITY_SOUND = "event:/SFX/ui/map/ui_equip_ability";
  static constexpr const char* CLOSE_SOUND = "event:/SFX/ui/generic/ui_menu_back";

  // The view of the run in the scene, or null.
  // Builds the hidden view on a canvas of its own under parent.
  static UIGauntletArtifactDetails* Create(engine::Transform* parent);

  // An item: an ability card (not of boon look) as its card carrying the item, anything else as
  // an item card. Nothing for no item.
  void Show(const std::shared_ptr<ArtifactAsset>& artifact, Player* owner, HeroVisual* hero, bool useHeroStats);
  // An ability card with its upgraded form on the toggle: the base form shows first unless the
  // upgraded one was given. Nothing for no card.
  void ShowAbility(const std::shared_ptr<CardAsset>& abilityCard, Player* owner, HeroVisual* hero, bool useHeroStats);
  // A consumable: its card, its rarity, text and charges. Nothing for no item.
  void ShowConsumable(const std::shared_ptr<GauntletItem>& item, Player* owner);
  // A hero's passive card. Nothing for no card.
  void ShowPassive(const std::shared_ptr<CardAsset>& card, Player* owner);
  // What a right click on a card widget opens: a card of rarity Hero as its item, any other card
  // as an ability; without a card, an item whose active card is no boon's as that ability, any
  // other item as the item. Nothing when the widget shows neither.
  void ShowFor(const std::shared_ptr<CardAsset>& card, const std::shared_ptr<ArtifactAsset>& artifact, Player* owner,
               HeroVisual* hero, bool useHeroStats);

  void ShowNormalCardButton();
  void ShowUpgradeCardButton();
  void OnShowUpgradeToggle_Click();
  void OnClose_Click();
  void ResetDetails();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd);

  // ---- what shows (for screens and tests) ----
  bool Shown() const { return gameObject()->activeSelf(); }
  bool ShowingUpgrade() const { return _showingUpgrade; }
  bool ShowingAbility() const { return _showingAbility; }
  bool ShowingArtifact() const { return _showingArtifact; }
  bool ShowingConsumable() const { return _showingConsumable; }
  UIGauntletConsumableCard* ConsumableView() const;
  UICard* NormalView() const { return _card.get(); }
  UICard* UpgradeView() const { return _cardUpgrade.get(); }
  bool UpgradeButtonShown() const;
  bool NormalViewShown() const;
  bool UpgradeViewShown() const;

  // ---- widgets (made by Create) ----
  engine::GameObject* _cardHolderGO = nullptr;
  engine::GameObject* _cardUpgradeHolderGO = nullptr;
  engine::Button* _showUpgradeButton = nullptr;
  engine::Text* _showUpgradeText = nullptr;
  engine::Text* _nameLbl = nullptr;
  engine::Text* _descLbl = nullptr;
  TooltipVisual* _tooltipVis = nullptr;

  std::shared_ptr<CardAsset> _abilityCard;
  std::shared_ptr<ArtifactAsset> _artifact;

 protected:
  void OnDestroy() override;

 private:
  UICard* MakeView(engine::GameObject* holder);
  void DestroyViews();
  void SetLabels(const std::string& name, const std::string& rarity, const std::string& text);
  // The card's school, range and keyword tips, then its statuses', then its secondary card's.
  void LoadCardTips(const CardAsset& card);
  void LayOutTips();
  void Open();

  engine::Ref<Player> _owner;
  engine::Ref<UICard> _card, _cardUpgrade;
  engine::Ref<UIGauntletConsumableCard> _consumableCard;
  std::shared_ptr<GauntletItem> _item;
  bool _showingUpgrade = false, _showingAbility = false, _showingArtifact = false, _showingConsumable = false;
  bool _subscribed = false;
};

// One icon of a hero's row of items (the menu bar's hero panels): the item it shows, or the card of
// the hero's passive, never both. A click opens the item details for the local side; the picture
// greys while its item is used up in a battle and comes back when it recovers.
class UIGauntletArtifactMini : public engine::Component,
                               public engine::IPointerClickHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler {
 public:
  static constexpr engine::Color USED{0.35f, 0.35f, 0.35f, 1};

  engine::Image* _artifactImage = nullptr;
  // The flash the slot plays when its item fires in battle (optional).
  UIPulseFX* _artifactFX = nullptr;
  bool ArtifactInSlot = false;

  // Empties the slot, then takes the item (none leaves it empty).
  void LoadArtifact(const std::shared_ptr<ArtifactAsset>& artifact);
  // The same with a hero's passive card; the item is cleared.
  void LoadCard(const std::shared_ptr<CardAsset>& card);
  // The details of what the slot holds: an ability item's card as an ability, any other item as
  // the item, a card as a passive; each for the local player, without a hero. Nothing when empty.
  void ShowCardPreview();
  void OnRelease_ShowFullPreview() { ShowCardPreview(); }
  void OnPointerClick(engine::PointerEventData&) override { OnRelease_ShowFullPreview(); }
  // The hover preview: on, the run's shared artifact preview shows what the slot holds beside it
  // (an item as its card, read with hero stats; a passive as its passive card); off, or on an
  // empty slot, it hides.
  void TogglePreviewCard(bool on);
  void OnPointerEnter(engine::PointerEventData&) override { TogglePreviewCard(true); }
  void OnPointerExit(engine::PointerEventData&) override { TogglePreviewCard(false); }
  bool PreviewShowing() const { return _cardLoaded; }
  // The row the slot stands in is open: its drawer when it has one, else the row on the screen.
  bool DrawerOpen() const;

  const std::shared_ptr<ArtifactAsset>& Artifact() const { return _artifact; }
  const std::shared_ptr<CardAsset>& Card() const { return _card; }
  bool Greyed() const { return _greyed; }

 protected:
  void Start() override;
  void OnDisable() override { TogglePreviewCard(false); }
  void OnDestroy() override;

 private:
  void OnArtifactUsed(void* sender, EventArtifactUsed& e);
  void OnArtifactReset(void* sender, EventArtifactReset& e);
  void OnArtifactTriggered(void* sender, EventArtifactTriggered& e);
  void OnPassiveTriggered(void* sender, EventPassiveTriggered& e);
  void SetGreyed(bool on);
  void PlayFX();
  engine::Ref<ArtifactMiniSliderVisual> _slider;
  bool _cardLoaded = false;
  std::shared_ptr<ArtifactAsset> _artifact;
  std::shared_ptr<CardAsset> _card;
  engine::Color _shownColor{1, 1, 1, 1};
  bool _greyed = false;
  EventSubscription<EventArtifactUsed> _onArtifactUsed;
  EventSubscription<EventArtifactReset> _onArtifactReset;
  EventSubscription<EventArtifactTriggered> _onArtifactTriggered;
  EventSubscription<EventPassiveTriggered> _onPassiveTriggered;
};
