#pragma once
// The front end's squad builder: one named squad outside a run, in three hero
// slots, beside three tabbed lists (the owned heroes, the unlocked artifacts
// the squad's school colours allow, the owned minion cards), each paged six at
// a time with a shared page label, a filter dialog and the drop highlights the
// dragged tiles switch on and off.
//
// Heroes are dragged from the list onto a slot; a hero already in another slot
// is refused with a message and the slots stay as they were. Minions are
// dragged onto the strip (its first slot). Artifact tiles may be dragged but no
// slot takes them.
//
// Pages: a list of n entries has floor(n / 6) + 1 pages, the last filled with
// placeholder cells named "empty"; a list that fills its last page exactly (or
// an empty one) has one page fewer and no placeholder. The arrows step one page
// and wrap around at the ends.
//
// Done writes the three slots' heroes into the squad it was shown with (a
// starter squad is never written, and says nothing), says "Saved <name>" and
// has the manager reload its list. Renaming changes the name shown and used in
// messages, not the squad's own name. The builder writes nothing to disk
// itself, except that the settings and the profile are saved when it goes.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class ArtifactAsset;
class EventArtifactUnlocked;
class EventChestOpened;
class HeroAsset;
class Squad;
class UIFilterToggle;
class UITeamBuilderColorCounts;
class UITeamBuilderFilter;
class UITeamBuilderHero;
class UITeamBuilderMinions;
class UITeamManager;
namespace engine {
class InputField;
class Text;
class Transform;
}  // namespace engine

class UITeamBuilder : public engine::Component {
 public:
  using Filters = std::vector<const UIFilterToggle*>;
  static constexpr int SORTING_ORDER = 260;
  static constexpr const char* ALREADY_ASSIGNED = " is already assigned to team";

  // Builds the hidden screen (its own canvas) under parent.
  static UITeamBuilder* Create(engine::Transform* parent);

  void Show(const std::string& name, const std::shared_ptr<Squad>& squad, UITeamManager* teamSelect);
  void Load();
  void Refresh();
  // Rebuild one tab's list; none or no toggle is the whole list.
  void RefreshArtifacts(const Filters* filters = nullptr);
  void RefreshHeros(const Filters* filters = nullptr);
  void RefreshMinions(const Filters* filters = nullptr);
  bool CheckHero(const HeroAsset& hero);
  void UpdateColorCounts();
  void SaveTeam();

  // ---- buttons ----
  void OnHeroes_Clicked();
  void OnArtifacts_Clicked();
  void OnMinions_Clicked();
  void OnHerosRight_Clicked();
  void OnHerosLeft_Clicked();
  void OnArtifactsRight_Clicked();
  void OnArtifactsLeft_Clicked();
  void OnMinionsRight_Clicked();
  void OnMinionsLeft_Clicked();
  void OnFilter_Clicked();
  void OnTeamName_Clicked();
  void OnTeamNameEdit_Done();
  void OnDone_Clicked();

  // ---- drop highlights ----
  void Highlight_Heroes_On();
  void Highlight_Heroes_Off();
  void Highlight_Artifacts_On();
  void Highlight_Artifacts_Off();
  void Highlight_Minions_On();
  void Highlight_Minions_Off();

  // The slot that holds the object (a slot's part or the slot itself), or none.
  UITeamBuilderHero* SlotOf(engine::GameObject* go) const;
  const std::shared_ptr<Squad>& CurrentSquad() const { return _currentSquad; }
  const std::string& TeamName() const { return _teamName; }

  // ---- parts and state (read by the tests) ----
  engine::Ref<UITeamBuilderFilter> Filter;
  engine::GameObject *_heroesSection = nullptr, *_artifactsSection = nullptr, *_minionsSection = nullptr;
  engine::Text* _pageLbl = nullptr;
  engine::Text* _teamNameLbl = nullptr;
  engine::InputField* _teamNameInput = nullptr;
  std::vector<engine::Ref<UITeamBuilderHero>> _heroes;
  engine::Ref<UITeamBuilderMinions> _minions;
  engine::Ref<UITeamBuilderColorCounts> _colorCounts;
  int _heroesPerPage = 6, _artifactsPerPage = 6, _minionsPerPage = 6;
  engine::Transform *_heroesListRoot = nullptr, *_artifactListRoot = nullptr, *_minionListRoot = nullptr;
  // Each list's scroll position: 1 its top, 0 its bottom.
  float _heroScroll = 1, _artifactScroll = 1, _minionScroll = 1;
  int _heroCurrentPage = 0, _artifactCurrentPage = 0, _minionCurrentPage = 0;
  int _heroTotalPages = 0, _artifactTotalPages = 0, _minionTotalPages = 0;
  float _heroPageProgress = 0, _artifactPageProgress = 0, _minionPageProgress = 0;
  engine::GameObject *_heroHighlights = nullptr, *_artifactHighlights = nullptr, *_minionHighlights = nullptr;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  enum class List { Heroes, Artifacts, Minions };
  struct Paging {
    engine::Transform* root;
    int* page;
    int* pages;
    float* step;
    float* scroll;
    int perPage;
  };
  Paging PagingOf(List list);
  // Pages and placeholders after a list of count entries was made; the step's
  // divisor differs by list.
  void FinishList(List list, int count, engine::Vector2 cell, float divisor);
  void PageBy(List list, int delta);
  // Shows the entries of the list's current page and hides the rest.
  void ShowPageOf(List list);
  void SetPageLabel(int page, int pages);
  void ShowSection(engine::GameObject* section, int page, int pages);
  void OnArtifactUnlocked(void*, EventArtifactUnlocked&);
  void OnChestOpened(void*, EventChestOpened&);
  std::string _teamName;
  engine::Ref<UITeamManager> _teamSelect;
  std::shared_ptr<Squad> _currentSquad;
  bool _enabledOnce = false;
  EventSubscription<EventArtifactUnlocked> _onArtifactUnlocked;
  EventSubscription<EventChestOpened> _onChestOpened;
};
