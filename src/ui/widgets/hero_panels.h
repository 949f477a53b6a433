#pragma once
// Small panels that show the squad's heroes on the run's screens:
// - UIGauntletHeroMini: a hero's compact panel (name, portrait, class, health bar or deck pile
//   counts, injury marks, a damage preview) with an optional UIGauntletHeroStats panel of the
//   hero's stats and the stat shards it carries;
// - UIGauntletHeroSelect: picks up to three heroes and, on start, makes the game a campaign;
// - UIGauntletHeroEntry with UIGauntletAssignArtifact: a squad hero with three artifact slots and
//   the yes/no question that puts an artifact into the next free one.
// Each is made by code (Create) and holds its hero by reference, resolved when used.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class ArtifactAsset;
class EventDeckChanged;
class EventHeroRecievedInjury;
class EventHeroRemovedInjury;
class HeroAsset;
class HeroVisual;
class UIGauntletStatShardDisplay;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletHeroStats : public engine::Component {
 public:
  static constexpr const char* RAISED = "<color=#95D13A>";
  static constexpr const char* LOWERED = "<color=red>";

  static UIGauntletHeroStats* Create(engine::Transform* parent, const std::string& name = "HeroStats");

  // Fills the labels from the hero's stat sheet (hides the panel without a hero; nothing without
  // a sheet): raised values green, lowered red, the schools' resistances and powers in percent.
  void LoadStatsForHero(HeroVisual* hero);
  void AddBoonDisplay(const std::shared_ptr<ArtifactAsset>& a);
  // Takes away the first display of that artifact.
  void RemoveBoon(const std::shared_ptr<ArtifactAsset>& a);
  void ClearBoonDisplay();
  // The stat shards on show, first to last.
  std::vector<UIGauntletStatShardDisplay*> Displays() const;

  engine::Text *_healthLbl = nullptr, *_armorLbl = nullptr, *_wardLbl = nullptr, *_intellegenceLbl = nullptr,
               *_cardDrawLbl = nullptr;
  // Arcana, Elemental, Light, Nature, Void.
  std::array<engine::Text*, 5> _resistLbls{}, _powerLbls{};
  engine::GameObject* _shardFragmentDisplayHolder = nullptr;
};

class UIGauntletHeroMini : public engine::Component {
 public:
  static constexpr int INJURY_EFFECTS = 2;

  // Builds the panel; with stats it carries a hidden stats panel beside it.
  static UIGauntletHeroMini* Create(engine::Transform* parent, const std::string& name, bool withStats);

  // Binds the panel to the hero and fills it.
  void SetHeroStats(HeroVisual* hv);
  // The pile counts instead of the health bar (on), or the reverse.
  void ToggleDrawDiscardPile(bool on);
  // Refreshes the stats panel and shows or hides it.
  void ToggleStats(bool on);
  void AddBoonDisplay(const std::shared_ptr<ArtifactAsset>& a);
  void RemoveBoonDisplay(const std::shared_ptr<ArtifactAsset>& a);
  void ClearBoonDisplay();
  // The hero's health after that much damage: red when lower, the bar at the new health over the
  // present health's background.
  void ShowPreviewDamage(int amount);
  // Opens the hero's draw or discard pile in the deck dialog.
  void OnDrawPile_Clicked();
  void OnDiscardPile_Clicked();

  HeroVisual* Hero() const;
  UIGauntletHeroStats* Stats() const;

  engine::Text *_heroName = nullptr, *_healthText = nullptr, *_drawPileText = nullptr, *_discardPileText = nullptr;
  engine::GameObject* _healthBar = nullptr;
  engine::Image *_healthBarImage = nullptr, *_healthBarBGImage = nullptr, *_healthHealableBarBGImage = nullptr,
                *_heroPortrait = nullptr, *_classIcon = nullptr;
  engine::GameObject* _drawDiscardPile = nullptr;
  std::vector<engine::GameObject*> _injuryEffects;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnDeckChanged(void* sender, EventDeckChanged& e);
  void OnInjuryReceived(void* sender, EventHeroRecievedInjury& e);
  void OnInjuryRemoved(void* sender, EventHeroRemovedInjury& e);
  void RefreshInjuries(const HeroAsset* asset);
  void RefreshPiles();
  void Subscribe(bool on);
  engine::Ref<HeroVisual> _hero;
  engine::Ref<UIGauntletHeroStats> _stats;
  EventSubscription<EventDeckChanged> _onDeckChanged;
  EventSubscription<EventHeroRecievedInjury> _onInjuryReceived;
  EventSubscription<EventHeroRemovedInjury> _onInjuryRemoved;
};

class UIGauntletHeroSelect : public engine::Component {
 public:
  static UIGauntletHeroSelect* Create(engine::Transform* parent);

  void SetHero1(const std::shared_ptr<HeroAsset>& hero) { SetHero(0, hero); }
  void SetHero2(const std::shared_ptr<HeroAsset>& hero) { SetHero(1, hero); }
  void SetHero3(const std::shared_ptr<HeroAsset>& hero) { SetHero(2, hero); }
  // The start button is usable once a hero is picked.
  void CheckTeam();
  void OnBack_Clicked();
  // The game becomes a campaign.
  void OnStart_Clicked();

  engine::GameObject* _defaultImage = nullptr;
  std::array<engine::Image*, 3> _heroImages{};
  engine::Button* _startBtn = nullptr;
  std::array<bool, 3> _heroesPicked{};

 protected:
  void OnEnable() override;

 private:
  void SetHero(int slot, const std::shared_ptr<HeroAsset>& hero);
};

class UIGauntletAssignArtifact : public engine::Component {
 public:
  static constexpr const char* EQUIP_SOUND = "event:/SFX/ui/map/ui_equip_artifact";
  static constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";

  static UIGauntletAssignArtifact* Create(engine::Transform* parent);

  // Asks "Assign {artifact} to {hero}?"; yes calls yesClicked with the artifact.
  void Show(const std::string& heroName, const std::shared_ptr<ArtifactAsset>& artifact,
            std::function<void(const std::shared_ptr<ArtifactAsset>&)> yesClicked);
  void OnYes_Clicked();
  void OnNo_Clicked();

  engine::Text* _label = nullptr;

 private:
  std::function<void(const std::shared_ptr<ArtifactAsset>&)> _yesClicked;
  std::shared_ptr<ArtifactAsset> _artifact;
};

class UIGauntletHeroEntry : public engine::Component {
 public:
  static UIGauntletHeroEntry* Create(engine::Transform* parent, const std::string& name = "HeroEntry");

  // The squad slot (0..2) and the question to put artifacts in with.
  void Load(int squadSlot, UIGauntletAssignArtifact* confirmArtifact);
  // Asks whether the artifact goes to this hero.
  void SetNextArtifact(const std::shared_ptr<ArtifactAsset>& artifact);
  // Puts the artifact into the first free slot (none free: nothing): the squad hero holds it, its
  // deck and active list get it, the cards of its items are drawn first, and the panel two levels
  // up is hidden.
  void AssignArtifact(const std::shared_ptr<ArtifactAsset>& artifact);

  engine::Image *_heroImg = nullptr, *_artifact1Img = nullptr, *_artifact2Img = nullptr, *_artifact3Img = nullptr;
  int SquadSlot() const { return _slot; }

 private:
  void ShowSlots();
  int _slot = -1;
  engine::Ref<HeroVisual> _heroVisual;
  engine::Ref<UIGauntletAssignArtifact> _confirmArtifact;
};
