#pragma once
// The parts of the front end's squad builder (team_builder_screen.h): the
// filter dialog with its toggles, the school-colour counter with one badge per
// school, the hero slot and the strip of four minion slots.
//
// Filter dialog: each opening rebuilds its toggles unchecked, so no earlier
// choice survives; its Close hands the checked toggles to the builder's list of
// that kind.
//
// Colour counter: each slotted hero counts once for its primary and once for
// its secondary school (a hero of two equal schools counts twice for it; a
// secondary of None counts under None). A badge reads "x<count>" and shows only
// above 0. An artifact is offered when the counted colours meet each of its
// colour requirements.
//
// Hero slot: filling it shows the hero and makes the hero the same slot's hero
// of the player's current squad (clearing leaves that squad as it was); a hero
// without a current path takes its first authored path, which the roster
// stores. A left click (or a short tap) empties a filled slot; a right click
// opens the hero's details (a monster's in the monster page). A long press
// opens the details where the shell has a hold ring; the front end has none, so
// a touch or a middle press is a plain press.
//
// Minion strip: four slots, empty ("" from their getters) until a card is
// placed; no card means the slot's default minion (levels 1 to 4); a minion
// dropped on the strip takes the first slot.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "foundation/events/event_subscription.h"

class ArtifactAsset;
class CardAsset;
class EventHeroSkinChanged;
class HeroAsset;
class UIFilterToggle;
class UITeamBuilder;
enum class ComboType : int;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UITeamBuilderFilter : public engine::Component {
 public:
  enum class FilterFor : int { Artifacts = 0, Heroes = 1, Minions = 2 };
  static constexpr int SORTING_ORDER = 320;

  // Builds the hidden dialog (its own canvas) under parent.
  static UITeamBuilderFilter* Create(engine::Transform* parent);

  void Show(FilterFor kind, UITeamBuilder* builder);
  void AddFilter(const std::string& name, int value);
  void RefreshArtifacts();
  void RefreshHeroes();
  void RefreshMinions();
  // Hands the checked toggles (in list order) to the builder's list of the
  // kind, then hides.
  void Close();
  bool Shown() const;
  FilterFor Current() const { return _currentFilter; }
  const std::vector<engine::Ref<UIFilterToggle>>& Toggles() const { return _statToggles; }

  engine::Text* _titleLbl = nullptr;
  engine::Text* _filterByLbl = nullptr;
  engine::GameObject* _statsRoot = nullptr;

 private:
  void ClearToggles();
  std::vector<engine::Ref<UIFilterToggle>> _statToggles;
  FilterFor _currentFilter = FilterFor::Artifacts;
  engine::Ref<UITeamBuilder> _teamBuilder;
};

class UITeamBuilderHero;

class UITeamBuilderColorCounts : public engine::Component {
 public:
  static constexpr engine::Vector2 BADGE{76, 40};
  // A counter laid out as one row of badges under parent.
  static UITeamBuilderColorCounts* Create(engine::Transform* parent, engine::Vector2 at);

  // Makes the badges (the first time only), remembers the slots and counts.
  void Load(const std::vector<engine::Ref<UITeamBuilderHero>>& heroes);
  void UpdateCounts();
  bool HasColors(const ArtifactAsset& artifact) const;
  // The count of a school (0 for one not counted yet).
  int Count(ComboType color) const;
  // The school's badge, or none before Load.
  engine::GameObject* Badge(ComboType color) const;

 private:
  std::vector<engine::Ref<UITeamBuilderHero>> _heroes;
  std::map<ComboType, engine::GameObject*> _colors;
  std::map<ComboType, engine::Text*> _labels;
  std::map<ComboType, int> _counts;
};

class UITeamBuilderHero : public engine::Component,
                          public engine::IPointerClickHandler,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
 public:
  static constexpr engine::Vector2 SIZE{184, 330};
  static constexpr const char* DROP_TAG = "Hero";
  // A slot under parent; its position among its siblings is its squad index.
  static UITeamBuilderHero* Create(engine::Transform* parent, engine::Vector2 at);

  engine::Image *_heroImage = nullptr, *_artifact1Image = nullptr, *_artifact2Image = nullptr,
                *_artifact3Image = nullptr, *_heroColorA = nullptr, *_heroColorB = nullptr, *_heroClassIcon = nullptr,
                *_ultImg = nullptr;
  engine::Text *_heroLevel = nullptr, *_nameLbl = nullptr, *_classLbl = nullptr, *_heroSchoolText = nullptr;
  engine::GameObject* _heroPickedWindow = nullptr;

  void SetHero(const std::shared_ptr<HeroAsset>& hero);
  const std::shared_ptr<HeroAsset>& Hero() const { return _hero; }
  std::string HeroID() const;
  void UpdateUltimate();
  std::vector<std::string> CardIDs() const;
  int SlotIndex() const;

  void OnHero_Clicked(const engine::PointerEventData& e);
  void OnPressHold(const engine::PointerEventData& e);
  void OnReleaseHold(const engine::PointerEventData& e);
  void OnHeirloom_Clicked();
  void OnPointerClick(engine::PointerEventData& e) override { OnHero_Clicked(e); }
  void OnPointerDown(engine::PointerEventData& e) override { OnPressHold(e); }
  void OnPointerUp(engine::PointerEventData& e) override { OnReleaseHold(e); }

  const std::string& EmptyHeroPicture() const { return _emptHero; }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OpenDetails();
  void OnHeroSkinChanged(void*, EventHeroSkinChanged& e);
  std::shared_ptr<HeroAsset> _hero;
  std::string _emptHero, _emptyArtifact;
  bool _holdingTouch = false;
  EventSubscription<EventHeroSkinChanged> _onHeroSkinChanged;
};

class UITeamBuilderMinions : public engine::Component {
 public:
  static constexpr int SLOTS = 4;
  static constexpr const char* DROP_TAG = "Minions";
  static UITeamBuilderMinions* Create(engine::Transform* parent, engine::Vector2 at);

  std::array<engine::Image*, SLOTS> _minionImgs{};

  void SetMinion(int index, const std::string& id);
  void SetMinion(int index, const std::shared_ptr<CardAsset>& card);
  void SetMinion(const std::shared_ptr<CardAsset>& card);
  std::string Minion1() const { return IdAt(0); }
  std::string Minion2() const { return IdAt(1); }
  std::string Minion3() const { return IdAt(2); }
  std::string Minion4() const { return IdAt(3); }
  const std::shared_ptr<CardAsset>& CardAt(int index) const;
  // Slot i's card in the item-details panel (nothing while the slot is empty).
  void OnMinion_Clicked(int index);

 private:
  std::string IdAt(int index) const;
  std::array<std::shared_ptr<CardAsset>, SLOTS> _defaultMinions{}, _minions{};
};
