#pragma once
// The collection: the front end's browser of everything the content holds, outside any run. Tabs
// for the roster's heroes, the ability cards, the passive artifacts, the minion cards, the
// consumables, a bestiary of the monsters and the emote slots; each tab shows one page of its list
// at a time (only that page's tiles exist), with one page label, one page slider (the mouse wheel
// moves it too) and arrows that wrap around from the last page to the first and back. What the
// player owns shows bright, the rest darkened or covered. The search field narrows the abilities
// and artifacts by name and text; the filter panel narrows the active tab by its boxes (a hero
// filter lasts until the hero page changes). Choosing a tab again shows its whole list.
//
// Page counts: heroes need ceil(count / page size) pages (none for no hero, labelled "1 / 0");
// every other list has floor(count / page size) + 1, so an empty list still has its one page.
//
// The window stands alone on the screen stack, over the space of the hidden header and footer;
// its back button pops it.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/helpers/keyboard_shortcuts.h"

class ArtifactAsset;
class EventArtifactUnlocked;
class GauntletItem;
class HeroAsset;
class UIAssignEmote;
class UICollectionFilter;
namespace engine {
class Button;
class InputField;
class Slider;
class Text;
class Transform;
}  // namespace engine

class UICollection : public engine::Component {
 public:
  enum class Tab : int { Heroes = 0, Artifacts = 1, Abilities = 2, Minions = 3, Items = 4, Bestiary = 5, Emotes = 6 };
  static constexpr int TAB_COUNT = 7;
  using ArtifactList = std::vector<std::shared_ptr<ArtifactAsset>>;
  using HeroList = std::vector<std::shared_ptr<HeroAsset>>;
  using ItemList = std::vector<std::shared_ptr<GauntletItem>>;

  // Builds the window under parent, no tab chosen yet.
  static engine::GameObject* Build(engine::Transform* parent);
  // The collection window on top of the shell's stack, or null.
  static UICollection* Shown();

  // ---- page sizes and entry scales ----
  int _heroesPerPage = 10, _artifactsPerPage = 10, _abilitiesPerPage = 10, _minionsPerPage = 10, _itemsPerPage = 10,
      _bestiaryPerPage = 10, _emotesPerPage = 8;
  float _cardScale = 1, _cardAbilityScale = 1, _itemScale = 1;

  // ---- pages (counted from 1; the emote page from 0) ----
  int _heroCurrentPage = 1, _heroTotalPages = 0, _artifactCurrentPage = 1, _artifactTotalPages = 1,
      _abilitiesCurrentPage = 1, _abilitiesTotalPages = 1, _minionsCurrentPage = 1, _minionsTotalPages = 1,
      _itemsCurrentPage = 1, _itemsTotalPages = 1, _bestiaryCurrentPage = 1, _bestiaryTotalPages = 1,
      _emoteCurrentPage = 0, _emoteTotalPages = 0;

  // ---- lists: the full ones built on a tab's first refresh, the ones shown last ----
  ArtifactList _allArtifacts, _filteredArtifacts, _allAbilities, _filteredAbilities, _allMinions, _filteredMinions;
  ItemList _allItems, _filteredItems;
  HeroList _shownHeroes, _shownMonsters;

  // ---- parts ----
  std::array<engine::GameObject*, TAB_COUNT> _sections{};
  std::array<engine::Transform*, TAB_COUNT> _entryParents{};
  std::array<engine::GameObject*, TAB_COUNT> _highlights{};
  std::array<engine::Button*, TAB_COUNT> _tabButtons{};
  engine::Text* _pageLbl = nullptr;
  engine::Slider* _pageSlider = nullptr;
  engine::InputField* _searchInput = nullptr;
  engine::Button *_leftBtn = nullptr, *_rightBtn = nullptr, *_filterBtn = nullptr, *_backBtn = nullptr;
  std::vector<engine::Ref<UIAssignEmote>> _emoteSlots;
  engine::Ref<UICollectionFilter> _filter;

  // ---- tabs ----
  void OnHeroes_Clicked();
  void OnAbilities_Clicked();
  void OnArtifacts_Clicked();
  void OnMinions_Clicked();
  void OnItems_Clicked();
  void OnBestiary_Clicked();
  void OnEmotes_Clicked();
  // The visible tab, or none before a tab was chosen.
  std::optional<Tab> Visible() const;

  // ---- paging ----
  // The visible tab's arrows (right and left).
  void OnRight_Clicked();
  void OnLeft_Clicked();
  void OnPageSlider_Clicked();
  void OnSearchText_Changed(const std::string& text);
  void OnFilterClicked();
  // The visible tab's current page and page count.
  int CurrentPage() const;
  int TotalPages() const;

  // ---- refreshers (also the filter panel's callbacks; none: the whole list) ----
  void RefreshHeroes(const std::optional<HeroList>& heroes = std::nullopt);
  void RefreshArtifacts(const std::optional<ArtifactList>& artifacts = std::nullopt);
  void RefreshAbilities(const std::optional<ArtifactList>& abilities = std::nullopt);
  void RefreshMinions(const std::optional<ArtifactList>& minions = std::nullopt);
  void RefreshItems(const std::optional<ItemList>& items = std::nullopt);
  void RefreshMonsters(const std::optional<HeroList>& monsters = std::nullopt);

  // Page_Prev and Page_Next press the arrows of the abilities, artifacts or bestiary tab (the one
  // visible); Tab_Prev and Tab_Next switch between abilities and artifacts; Close_Window pops the
  // window.
  void OnKeyboardShortcut(KeyboardShortcuts::Commands command);

  // The bestiary's monsters in the roster: grouped by province, easy ones first.
  static HeroList BestiaryList();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ChooseTab(Tab tab, bool highlight);
  void ClearEntries(Tab tab);
  // Writes the label and the slider for the page; the slider's change does not refresh.
  void ShowPage(int page, int pages);
  int& PageOf(Tab tab);
  int& PagesOf(Tab tab);
  void SetPage(int page);
  void OpenTab(Tab tab, bool firstPage);
  // Refreshes the tab with its whole list, or with the list it showed last.
  void RefreshTab(Tab tab, bool shownList);
  void RefreshArtifactTab(Tab tab, const std::optional<ArtifactList>& list);
  void OnArtifactUnlocked(void*, EventArtifactUnlocked&);
  bool _artifactsBuilt = false, _abilitiesBuilt = false, _minionsBuilt = false, _itemsBuilt = false;
  bool _subscribed = false;
  EventSubscription<EventArtifactUnlocked> _onArtifactUnlocked;
};
