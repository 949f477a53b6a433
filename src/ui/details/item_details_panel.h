#pragma once
// The item-details panel: one panel that shows whatever the player asks about (a hero, a monster,
// an ability or minion card, an artifact, a consumable or a rune) on one page per kind. Each page
// is made the first time its kind is shown and kept as a child of the panel; exactly one page
// shows at a time.
//
// The panel remembers one level of origin: a card, artifact or consumable opened while the hero
// page or the monster page was on screen goes back to that page when it is closed; the close
// after that closes the panel. A rune never records an origin, so closing it closes the panel.
//
// The front end's shell keeps the shared instance (UIController::ItemDetails); screens that want a
// panel of their own (the run's help codex, the unlock-progress window) make their own.

#include <memory>

#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class GauntletItem;
class HeroAsset;
class Player;
class RuneAsset;
class UIGauntletHeroProfilePopup;
class UIItemDetailsArtifact;
class UIItemDetailsCard;
class UIItemDetailsConsumable;
class UIItemDetailsHero;
class UIItemDetailsRune;
namespace engine {
class Button;
class Transform;
}  // namespace engine

class UIItemDetails : public engine::Component {
 public:
  // Above the shell's windows and the run's hero profile, below the run's enlarged item view that a
  // card of a page may open.
  static constexpr int SORTING_ORDER = 335;

  // Builds the hidden panel on a canvas of its own under parent, with its close control.
  static UIItemDetails* Create(engine::Transform* parent);

  // Each Show stops for no item (a hero or monster still records the origin first), records the
  // origin (SetFromHeroMonster; the rune clears only the hero origin), makes the kind's page on
  // first use, hides every page, fills and shows the kind's page, and brings the panel to the
  // front.
  void Show(const std::shared_ptr<HeroAsset>& hero, bool heirloomPage = false);
  // A monster record on the run's hero-profile page, without that page's back button and backdrop.
  void ShowMonster(const std::shared_ptr<HeroAsset>& hero);
  // fromHero is not read: the origin is what is on screen when the card is shown.
  void Show(const std::shared_ptr<CardAsset>& card, bool fromHero = false, Player* owner = nullptr);
  void Show(const std::shared_ptr<ArtifactAsset>& artifact, Player* owner = nullptr);
  void Show(const std::shared_ptr<GauntletItem>& item, Player* owner = nullptr);
  void Show(const std::shared_ptr<RuneAsset>& rune);

  // With no origin recorded, hides every page and the panel; otherwise brings back the page of the
  // origin, forgets it, and hides the card, artifact and consumable pages (the panel stays).
  void OnClose_Clicked();
  // Hides every page made so far.
  void HideAll();
  // Records which of the hero and monster pages is on screen now.
  void SetFromHeroMonster();

  // ---- what shows (for screens and tests) ----
  bool Shown() const { return gameObject()->activeSelf(); }
  bool FromHero() const { return _fromHero; }
  bool FromMonster() const { return _fromMonster; }
  // Each page, or null until its kind was first shown.
  UIItemDetailsHero* HeroPage() const;
  UIGauntletHeroProfilePopup* MonsterPage() const;
  UIItemDetailsCard* CardPage() const;
  UIItemDetailsArtifact* ArtifactPage() const;
  UIItemDetailsConsumable* ConsumablePage() const;
  UIItemDetailsRune* RunePage() const;

  engine::Button* _closeBtn = nullptr;

 private:
  template <class T>
  T* Page(engine::Ref<T>& page);
  // Makes the page on first use, hides every page, fills the kind's page and brings the panel up.
  template <class T, class Fill>
  void ShowPage(engine::Ref<T>& page, Fill fill);
  void Open();

  bool _fromHero = false, _fromMonster = false;
  engine::Ref<UIItemDetailsHero> _heroDetails;
  engine::Ref<UIGauntletHeroProfilePopup> _monsterDetails;
  engine::Ref<UIItemDetailsArtifact> _artifactDetails;
  engine::Ref<UIItemDetailsCard> _cardDetails;
  engine::Ref<UIItemDetailsConsumable> _itemDetails;
  engine::Ref<UIItemDetailsRune> _runeDetails;
};
