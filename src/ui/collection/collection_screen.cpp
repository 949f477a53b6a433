/*
 * Builds and runs a collection window of seven tabs, where the active section object alone tells
 * which tab is open. A tab handler activates its section first, then sets the page if needed and
 * rebuilds the tab's entries, because the page helpers look up the visible tab. The arrows, the
 * wheel, the page shortcuts and the slider itself change pages through the slider's handler, which
 * stores the page and refreshes with the list last shown. A refresh destroys the old entries,
 * settles the shown list, recounts the pages and creates entries for the current page alone.
 * Search and filter results enter through the same refresh methods as lists that replace the full
 * one.
 */
#include "ui/collection/collection_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "ui/collection/artifact_entry.h"
#include "ui/collection/emotes.h"
#include "ui/collection/roster_entries.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/ui_controller.h"
#include "ui/widgets/collection_filter.h"
#include "ui/widgets/consumable_card.h"

using namespace engine;
using Tab = UICollection::Tab;

namespace {

const Color WINDOW_COLOR(0.06f, 0.065f, 0.09f, 1), TAB_ON(0.86f, 0.68f, 0.26f, 1), TRACK_COLOR(0.2f, 0.22f, 0.28f, 1);
constexpr const char* CLICK = UIController::CLICK_SOUND;
// The window stands over the header's and the footer's space as well.
constexpr float EXTRA_H = UIHeader::HEIGHT + UIFooter::HEIGHT;
// The grid spans 566 around -25, so its lower edge is at -25 - 283 = -308; the 40-high page
// buttons centred on -336 reach up to -316 and stay clear of it.
constexpr float GRID_Y = -25, GRID_H = 566, PAGE_ROW_Y = -336;

void Click() { Audio::PlayOneShot(CLICK); }

// Culture-aware order stands as a case-blind comparison of the asset names here.
bool ByName(const std::string& a, const std::string& b) {
  // Names that differ only in case fall back to the exact comparison, so "Ash" and "ash" still
  // have a fixed order and the result does not depend on where they stood before sorting.
  const std::string la = ToLower(a), lb = ToLower(b);
  return la != lb ? la < lb : a < b;
}
// Reads the name through both pointers, so callers must remove null entries before sorting.
template <class T>
void SortByName(std::vector<std::shared_ptr<T>>& list) {
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return ByName(a->name, b->name); });
}

// Case-blind containment (an empty part is in every text).
bool ContainsFolded(const std::string& text, const std::string& part) { return Contains(ToLower(text), ToLower(part)); }

// Where entry i of a page stands: rows of `columns` cells, centred on the grid.
Vector2 CellAt(int i, int columns, int rows, Vector2 cell) {
  // The offsets are measured from the middle of the grid, with y growing upwards. With 5 columns,
  // 2 rows and cells of 200 by 236, entry 0 stands at (-400, 118), entry 4 at (400, 118) and entry
  // 5 starts the second row at (-400, -118).
  const int col = i % columns, row = i / columns;
  return {(static_cast<float>(col) - static_cast<float>(columns - 1) / 2) * cell.x,
          (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * cell.y};
}

// The page count of a list: heroes ceil(count / size), every other list floor(count / size) + 1.
int PagesFor(int count, int size, bool heroes) {
  // A size of zero or less would divide by zero, so it counts as one page. With 10 on a page, 13
  // heroes give (13 + 9) / 10 = 2 pages, and 13 of another list give 1 + 1 = 2. An empty list
  // gives 0 pages for heroes and 1 for the others.
  if (size <= 0) return 1;
  return heroes ? (count + size - 1) / size : count / size + 1;
}

// The indices of the list the page shows.
std::pair<int, int> PageRange(int page, int size, int count) {
  // The range is half open and pages count from 1: page 2 of size 4 over 6 entries gives 4 to 6,
  // two entries. Page 3 of the same list gives 8 to 6, so the callers' loops do not run and
  // nothing past the end is read.
  const int first = std::max(0, (page - 1) * size);
  return {first, std::min(count, page * size)};
}

// Indexed by the numeric value of Tab, as are TAB_NAMES, the handler table in Build and PAGES. A
// new or moved tab must change in the same place in each of them, or a button would open another
// tab's section.
const char* const TAB_KEYS[UICollection::TAB_COUNT] = {"Collection_Heroes",  "Artifacts",        "Abilities",
                                                       "Collection_Minions", "Collection_Items", "Collection_Bestiary",
                                                       "Collection_Emotes"};
// These name the scene objects, with "Tab", "Highlight" or "Section" appended; the text the player
// reads comes from TAB_KEYS through the localizer.
const char* const TAB_NAMES[UICollection::TAB_COUNT] = {"Heroes", "Artifacts", "Abilities", "Minions",
                                                        "Items",  "Bestiary",  "Emotes"};

// Owned state of an ability: cards only their hero may use follow that hero's level (its
// ultimate is always open); any other card is owned when its artifact is.
struct AbilityOwner {
  std::shared_ptr<HeroAsset> hero;
  bool unlocked = false;
};
// Decides in order: no card, or a card open to other heroes, follows the artifact's ownership and
// has no hero; a hero-only card that no hero claims counts as locked; otherwise the hero is
// returned along with the lock state, so the entry can show whose card it is even while locked.
AbilityOwner OwnerOf(const ArtifactAsset& a) {
  std::shared_ptr<CardAsset> card = a.ActiveCard.get();
  if (!card || !card->OwnerHeroOnly) return {nullptr, ArtifactCollection::Instance().Owned(a)};
  std::shared_ptr<HeroAsset> hero = HeroCollection::Instance().IsHeroCard(card.get());
  if (!hero) return {nullptr, false};
  std::shared_ptr<CardAsset> ult = hero->UltimateCard.get();
  // Compared by ID rather than by pointer, so two loaded objects for the same card still match.
  const bool isUlt = ult && ult->ID == card->ID;
  return {hero, isUlt || hero->HeroCards.IsUnlocked(hero->Level(), *card)};
}

}  // namespace

// ---------------------------------------------------------------- building

GameObject* UICollection::Build(Transform* parent) {
  Image* bg = screen::Box(parent, "Collection", {0.5f, 0.5f}, {0, 0}, {0, 0}, WINDOW_COLOR);
  RectTransform* rt = RectTransform::Of(bg->gameObject());
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // With the anchors stretched to the parent, the size delta is added to the parent's size. If the
  // header were 60 high and the footer 40, the window would be 100 taller, 50 at each end, and the
  // shift of (60 - 40) / 2 = 10 upwards makes that 60 above and 40 below.
  rt->SetSizeDelta({0, EXTRA_H});
  rt->SetAnchoredPosition({0, (UIHeader::HEIGHT - UIFooter::HEIGHT) / 2});
  GameObject* go = bg->gameObject();
  auto* c = go->AddComponent<UICollection>();
  Transform* t = go->transform();
  // The listeners below hold this reference and test it before use, so a call that arrives after
  // the component is destroyed does nothing.
  Ref<UICollection> self = c;

  c->_backBtn =
      screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {-510, 326}, {120, 44}, Localizer::Get("Shell_Back"), 20);
  c->_backBtn->onClick.AddListener([] {
    if (UIController* shell = UIController::Instance()) shell->Pop();
  });
  void (UICollection::*handlers[TAB_COUNT])() = {&UICollection::OnHeroes_Clicked,    &UICollection::OnArtifacts_Clicked,
                                                 &UICollection::OnAbilities_Clicked, &UICollection::OnMinions_Clicked,
                                                 &UICollection::OnItems_Clicked,     &UICollection::OnBestiary_Clicked,
                                                 &UICollection::OnEmotes_Clicked};
  for (int i = 0; i < TAB_COUNT; ++i) {
    // Buttons 118 wide stand 126 apart, which leaves gaps of 8: the first tab is centred on -372
    // and the seventh on -372 + 6 * 126 = 384.
    const float x = -372.0f + 126.0f * static_cast<float>(i);
    // Copied so that the listener holds the member pointer itself; the handlers array is local to
    // Build and is gone by the time a button is pressed.
    auto handler = handlers[i];
    c->_tabButtons[i] = screen::TextButton(t, std::string(TAB_NAMES[i]) + "Tab", {0.5f, 0.5f}, {x, 326}, {118, 44},
                                           Localizer::Get(TAB_KEYS[i]), 18);
    c->_tabButtons[i]->onClick.AddListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
    Image* mark = screen::Box(t, std::string(TAB_NAMES[i]) + "Highlight", {0.5f, 0.5f}, {x, 300}, {118, 5}, TAB_ON);
    // The mark is decoration and must not take pointer hits.
    mark->raycastTarget = false;
    c->_highlights[i] = mark->gameObject();
    mark->gameObject()->SetActive(false);

    GameObject* section = GameObject::Create(std::string(TAB_NAMES[i]) + "Section", t);
    screen::Place(section, {0.5f, 0.5f}, {0, GRID_Y}, {1140, GRID_H});
    // The sections start hidden and neither Build nor Start opens one, so Visible() is empty until
    // a tab handler runs, and paging, search and the wheel do nothing before that.
    section->SetActive(false);
    c->_sections[i] = section;
    GameObject* list = GameObject::Create("Entries", section->transform());
    screen::Place(list, {0.5f, 0.5f}, {0, 0}, {1140, GRID_H});
    c->_entryParents[i] = list->transform();
  }
  // The emote section's own parts: the five slots.
  Transform* emotes = c->_entryParents[static_cast<int>(Tab::Emotes)];
  // The loop index is cast straight to the emote spot, so the five spots must be numbered 0 to 4.
  // The slots stand at x = -440, -220, 0, 220 and 440.
  for (int i = 0; i < 5; ++i) {
    UIAssignEmote* slot = UIAssignEmote::Create(emotes, static_cast<Settings::Emote::Spot>(i));
    RectTransform::Of(slot->gameObject())->SetAnchoredPosition({-440.0f + 220.0f * static_cast<float>(i), 150});
    c->_emoteSlots.emplace_back(slot);
  }
  UIEmoteEntry::LayOut(emotes, {0, -110});

  Image* field = screen::Box(t, "SearchInput", {0.5f, 0.5f}, {300, 276}, {300, 38}, TRACK_COLOR);
  c->_searchInput = field->gameObject()->AddComponent<InputField>();
  c->_searchInput->textComponent =
      screen::Label(field->transform(), "Text", 18, {0, 0}, {288, 34}, TextAnchor::MiddleLeft);
  Text* hint = screen::Label(field->transform(), "Placeholder", 18, {0, 0}, {288, 34}, TextAnchor::MiddleLeft);
  hint->SetText(Localizer::Get("Collection_Search"));
  hint->SetColor(Color(0.6f, 0.6f, 0.65f, 1));
  c->_searchInput->placeholder = hint;
  c->_searchInput->onValueChanged.AddListener([self](const std::string& text) {
    if (self) self->OnSearchText_Changed(text);
  });
  c->_filterBtn =
      screen::TextButton(t, "FilterButton", {0.5f, 0.5f}, {510, 276}, {120, 38}, Localizer::Get("Filter"), 18);
  c->_filterBtn->onClick.AddListener([self] {
    if (self) self->OnFilterClicked();
  });

  c->_leftBtn = screen::TextButton(t, "LeftButton", {0.5f, 0.5f}, {-130, PAGE_ROW_Y}, {64, 40}, "<", 24);
  c->_leftBtn->onClick.AddListener([self] {
    if (self) self->OnLeft_Clicked();
  });
  c->_rightBtn = screen::TextButton(t, "RightButton", {0.5f, 0.5f}, {130, PAGE_ROW_Y}, {64, 40}, ">", 24);
  c->_rightBtn->onClick.AddListener([self] {
    if (self) self->OnRight_Clicked();
  });
  c->_pageLbl = screen::Label(t, "PageLabel", 22, {0, PAGE_ROW_Y}, {160, 36});
  c->_pageLbl->gameObject()->SetActive(false);
  Image* track = screen::Box(t, "PageSlider", {0.5f, 0.5f}, {360, PAGE_ROW_Y}, {280, 10}, TRACK_COLOR);
  GameObject* handle = GameObject::Create("Handle", track->transform());
  screen::Place(handle, {0, 0.5f}, {0, 0}, {26, 22});
  handle->AddComponent<Image>()->SetColor(Color(0.9f, 0.9f, 0.95f, 1));
  c->_pageSlider = track->gameObject()->AddComponent<Slider>();
  c->_pageSlider->handleRect = RectTransform::Of(handle);
  // Pages are whole numbers, so dragging the handle must not stop between two of them.
  c->_pageSlider->wholeNumbers = true;
  c->_pageSlider->maxValue = 1;
  c->_pageSlider->onValueChanged.AddListener([self](float) {
    if (self) self->OnPageSlider_Clicked();
  });
  return go;
}

// Looks at the top window alone: the result is null when another screen covers the collection,
// when no window is open or when there is no shell. The pointer is not owning and should not be
// kept past the window's life.
UICollection* UICollection::Shown() {
  UIController* shell = UIController::Instance();
  if (!shell || shell->activeWindows.empty() || !shell->activeWindows.back().Window) return nullptr;
  return shell->activeWindows.back().Window->GetComponent<UICollection>();
}

// ---------------------------------------------------------------- lifecycle

void UICollection::Start() {
  ArtifactCollection::Instance().UpdateLocked();
  // Pages count from 1. Build sets the upper end only, and ShowPage later moves that upper end
  // with the page count.
  if (_pageSlider) _pageSlider->minValue = 1;
  _onArtifactUnlocked.Keep(this, &UICollection::OnArtifactUnlocked);
  KeyboardShortcuts::Subscribe(this, [self = Ref<UICollection>(this)](KeyboardShortcuts::Commands c) {
    if (self) self->OnKeyboardShortcut(c);
  });
  _subscribed = true;
}

void UICollection::OnDestroy() {
  // The filter panel normally hangs under this window's grandparent, so destroying the window does
  // not take it along and it has to be destroyed here.
  if (UICollectionFilter* f = _filter.get()) Destroy(f->gameObject());
  // Start may not have run before the object is destroyed; the flag keeps the release in step with
  // what was really subscribed.
  if (_subscribed) {
    _onArtifactUnlocked.Drop();
    KeyboardShortcuts::Unsubscribe(this);
  }
  Settings::Save();
}

// Brings the player to the first page of the artifacts, whichever tab was open, and drops a search
// or filter there. The entries are made anew, so they ask again what is owned.
void UICollection::OnArtifactUnlocked(void*, EventArtifactUnlocked&) { OnArtifacts_Clicked(); }

void UICollection::Update() {
  // The wheel steps the slider, wrapping from one end to the other.
  const float wheel = Input::mouseScrollDelta().y;
  // Visible() must be tested before it is dereferenced, since no tab may be open. The emote tab is
  // left out because its page is not driven by the slider.
  if (wheel == 0 || !_pageSlider || !Visible() || *Visible() == Tab::Emotes) return;
  // SetValue notifies, so the page change itself happens in OnPageSlider_Clicked. With 4 pages,
  // scrolling up from 4 gives 1 and scrolling down from 1 gives 4.
  const float v = _pageSlider->value();
  if (wheel > 0) _pageSlider->SetValue(v >= _pageSlider->maxValue ? _pageSlider->minValue : v + 1);
  else _pageSlider->SetValue(v <= _pageSlider->minValue ? _pageSlider->maxValue : v - 1);
}

void UICollection::OnKeyboardShortcut(KeyboardShortcuts::Commands command) {
  using C = KeyboardShortcuts::Commands;
  const std::optional<Tab> tab = Visible();
  // Comparing an empty optional with a tab is false, so with no tab open the page and tab commands
  // fall through without effect.
  const bool pages = tab == Tab::Abilities || tab == Tab::Artifacts || tab == Tab::Bestiary;
  switch (command) {
    case C::Page_Prev:
      if (pages) OnLeft_Clicked();
      break;
    case C::Page_Next:
      if (pages) OnRight_Clicked();
      break;
    // Both directions do the same because the keys switch between just two tabs, abilities and
    // artifacts; on another tab they are ignored.
    case C::Tab_Prev:
    case C::Tab_Next:
      if (tab == Tab::Abilities) OnArtifacts_Clicked();
      else if (tab == Tab::Artifacts) OnAbilities_Clicked();
      break;
    case C::Close_Window:
      if (UIController* shell = UIController::Instance()) shell->Pop();
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- tabs

std::optional<Tab> UICollection::Visible() const {
  // Reads each section's own active flag, not whether its parents are shown, so the answer stays
  // right while the whole window is hidden. ChooseTab keeps at most one section active, so the
  // first hit is the only one.
  for (int i = 0; i < TAB_COUNT; ++i)
    if (_sections[i] && _sections[i]->activeSelf()) return static_cast<Tab>(i);
  return std::nullopt;
}

// Switches what is shown and nothing else: entries, page numbers and the slider keep their old
// state until the caller refreshes. With highlight false the marks are left as they were.
void UICollection::ChooseTab(Tab tab, bool highlight) {
  for (GameObject* s : _sections)
    if (s) s->SetActive(false);
  if (_pageLbl) _pageLbl->gameObject()->SetActive(false);
  if (highlight) {
    for (GameObject* h : _highlights)
      if (h) h->SetActive(false);
    if (GameObject* h = _highlights[static_cast<int>(tab)]) h->SetActive(true);
  }
  if (GameObject* s = _sections[static_cast<int>(tab)]) s->SetActive(true);
  if (_pageLbl) _pageLbl->gameObject()->SetActive(true);
}

// The order matters. SetPage writes to the visible tab, so the section must be active first, and
// the refresh reads the page that SetPage stored. Refreshing with shownList false shows the full
// list, so opening a tab drops its earlier search or filter.
void UICollection::OpenTab(Tab tab, bool firstPage) {
  ChooseTab(tab, true);
  if (firstPage) SetPage(1);
  RefreshTab(tab, false);
  Click();
}

// Heroes and the bestiary reopen on the page they were left on; the four tabs below that pass true
// go back to page 1.
void UICollection::OnHeroes_Clicked() { OpenTab(Tab::Heroes, false); }
void UICollection::OnBestiary_Clicked() { OpenTab(Tab::Bestiary, false); }
void UICollection::OnAbilities_Clicked() { OpenTab(Tab::Abilities, true); }
void UICollection::OnArtifacts_Clicked() { OpenTab(Tab::Artifacts, true); }
void UICollection::OnMinions_Clicked() { OpenTab(Tab::Minions, true); }
void UICollection::OnItems_Clicked() { OpenTab(Tab::Items, true); }

void UICollection::OnEmotes_Clicked() {
  ChooseTab(Tab::Emotes, false);
  // The emote slots and tiles all stand on the tab's one page.
  _emoteTotalPages = 0;
  if (_pageLbl) _pageLbl->SetText(Format("{0} / {1}", _emoteCurrentPage + 1, _emoteTotalPages));
  Click();
}

// ---------------------------------------------------------------- paging

namespace {
// Each tab's current page and page count, in the order of the tabs.
constexpr std::pair<int UICollection::*, int UICollection::*> PAGES[UICollection::TAB_COUNT] = {
    {&UICollection::_heroCurrentPage, &UICollection::_heroTotalPages},
    {&UICollection::_artifactCurrentPage, &UICollection::_artifactTotalPages},
    {&UICollection::_abilitiesCurrentPage, &UICollection::_abilitiesTotalPages},
    {&UICollection::_minionsCurrentPage, &UICollection::_minionsTotalPages},
    {&UICollection::_itemsCurrentPage, &UICollection::_itemsTotalPages},
    {&UICollection::_bestiaryCurrentPage, &UICollection::_bestiaryTotalPages},
    {&UICollection::_emoteCurrentPage, &UICollection::_emoteTotalPages},
};
}  // namespace

// Returns a reference into the component through the PAGES table, so callers can assign the page
// as well as read it. The tab must be a real one, as the index is not checked.
int& UICollection::PageOf(Tab tab) { return this->*PAGES[static_cast<int>(tab)].first; }

int& UICollection::PagesOf(Tab tab) { return this->*PAGES[static_cast<int>(tab)].second; }

// The cast is there only because PageOf hands out a writable reference; the value is just read
// here. Without an open tab the result is 0, which is no valid page on the tabs that count from 1.
int UICollection::CurrentPage() const {
  std::optional<Tab> tab = Visible();
  return tab ? const_cast<UICollection*>(this)->PageOf(*tab) : 0;
}

int UICollection::TotalPages() const {
  std::optional<Tab> tab = Visible();
  return tab ? const_cast<UICollection*>(this)->PagesOf(*tab) : 0;
}

void UICollection::SetPage(int page) {
  std::optional<Tab> tab = Visible();
  if (!tab) return;
  PageOf(*tab) = page;
  // Set without notifying, or the slider's handler would refresh the tab here and the caller would
  // then refresh it again.
  if (_pageSlider) _pageSlider->SetValueWithoutNotify(static_cast<float>(page));
}

void UICollection::ShowPage(int page, int pages) {
  if (_pageLbl) {
    _pageLbl->SetText(Format("{0} / {1}", page, pages));
    _pageLbl->gameObject()->SetActive(true);
  }
  if (_pageSlider) {
    // The upper end moves before the value, so that the value is set against the new range. It is
    // held at 1 or more because an empty hero list has 0 pages and the lower end is 1. Setting the
    // value silently also keeps a refresh from starting another one through the slider's handler.
    _pageSlider->maxValue = static_cast<float>(std::max(pages, 1));
    _pageSlider->SetValueWithoutNotify(static_cast<float>(page));
  }
}

// The common end of the paging paths: the slider already holds the new page, and this copies it
// into the tab's field, rewrites the label and rebuilds the entries. Passing shownList true keeps
// a search or filter result while the player pages through it, except where RefreshTab shows the
// whole list.
void UICollection::OnPageSlider_Clicked() {
  std::optional<Tab> tab = Visible();
  if (!tab || *tab == Tab::Emotes || !_pageSlider) return;
  PageOf(*tab) = static_cast<int>(std::lround(_pageSlider->value()));
  if (_pageLbl) _pageLbl->SetText(Format("{0} / {1}", PageOf(*tab), PagesOf(*tab)));
  RefreshTab(*tab, true);
  if (*tab != Tab::Heroes) Click();
}

void UICollection::RefreshTab(Tab tab, bool shownList) {
  switch (tab) {
    // Heroes and monsters show their whole list again (paging drops a hero filter).
    case Tab::Heroes: RefreshHeroes(); break;
    case Tab::Bestiary: RefreshMonsters(); break;
    // The optional holds a copy of the filtered list, so the refresh can assign to that same
    // member without reading from it at the same time. An empty optional stands for the full list,
    // whereas an optional with an empty list shows no entries.
    case Tab::Artifacts: RefreshArtifacts(shownList ? std::optional(_filteredArtifacts) : std::nullopt); break;
    case Tab::Abilities: RefreshAbilities(shownList ? std::optional(_filteredAbilities) : std::nullopt); break;
    case Tab::Minions: RefreshMinions(shownList ? std::optional(_filteredMinions) : std::nullopt); break;
    case Tab::Items: RefreshItems(shownList ? std::optional(_filteredItems) : std::nullopt); break;
    case Tab::Emotes: break;
  }
}

void UICollection::OnRight_Clicked() {
  std::optional<Tab> tab = Visible();
  if (!tab) return;
  if (*tab == Tab::Emotes) {
    // This tab counts its pages from 0 with the total as the last index. OnEmotes_Clicked sets the
    // total to 0, so 0 + 1 > 0 gives page 0 again.
    _emoteCurrentPage = _emoteCurrentPage + 1 > _emoteTotalPages ? 0 : _emoteCurrentPage + 1;
    Click();
    return;
  }
  // Wraps past the end: on page 3 of 3 the next is 1, on page 2 of 3 it is 3.
  const int page = PageOf(*tab) + 1 > PagesOf(*tab) ? 1 : PageOf(*tab) + 1;
  Click();
  if (_pageSlider) {
    // If the slider already stands on the target page, as with a single page, there is no change
    // of value to report, so the handler is called directly. Otherwise SetValue triggers it
    // through the listener, and calling it here too would refresh twice.
    if (static_cast<int>(std::lround(_pageSlider->value())) == page) OnPageSlider_Clicked();
    else _pageSlider->SetValue(static_cast<float>(page));
  }
}

void UICollection::OnLeft_Clicked() {
  std::optional<Tab> tab = Visible();
  if (!tab) return;
  if (*tab == Tab::Emotes) {
    _emoteCurrentPage = _emoteCurrentPage - 1 < 0 ? _emoteTotalPages : _emoteCurrentPage - 1;
    Click();
    return;
  }
  // Wraps the other way: on page 1 of 3 the previous one is 3.
  const int page = PageOf(*tab) <= 1 ? PagesOf(*tab) : PageOf(*tab) - 1;
  Click();
  if (_pageSlider) {
    if (static_cast<int>(std::lround(_pageSlider->value())) == page) OnPageSlider_Clicked();
    else _pageSlider->SetValue(static_cast<float>(page));
  }
}

// ---------------------------------------------------------------- search and filter

void UICollection::OnSearchText_Changed(const std::string& text) {
  std::optional<Tab> tab = Visible();
  // The search works on the lists the first refresh built, and that first refresh shows the full
  // list whatever it is given, so the text is ignored until then. Each search starts from the full
  // list, so deleting letters brings entries back.
  if (tab == Tab::Artifacts && _artifactsBuilt) {
    _filteredArtifacts.clear();
    for (const auto& a : _allArtifacts)
      if (ContainsFolded(Format("{0} - {1}", a->name, a->GetDescription(true, true)), text))
        _filteredArtifacts.push_back(a);
    RefreshArtifacts(_filteredArtifacts);
  } else if (tab == Tab::Abilities && _abilitiesBuilt) {
    _filteredAbilities.clear();
    for (const auto& a : _allAbilities) {
      std::shared_ptr<CardAsset> card = a->ActiveCard.get();
      // An ability is matched by its card's localized name and description, not by the artifact's
      // own name; an entry whose card is no longer there is left out.
      if (card && ContainsFolded(Format("{0} - {1}", card->Localized_Name(), card->Localized_Description()), text))
        _filteredAbilities.push_back(a);
    }
    RefreshAbilities(_filteredAbilities);
  }
}

void UICollection::OnFilterClicked() {
  // Created on first use and then kept for later clicks. It goes two levels up where such a parent
  // exists, else one level, else under this window, which puts it outside the window's own
  // hierarchy when it can.
  if (!_filter) {
    Transform* parent = transform()->parent();
    Transform* grand = parent && parent->parent() ? parent->parent() : parent;
    _filter = UICollectionFilter::Create(grand ? grand : transform());
  }
  UICollectionFilter* f = _filter.get();
  Ref<UICollection> self = this;
  std::optional<Tab> tab = Visible();
  if (tab == Tab::Artifacts) {
    // The panel gets the full list rather than the shown one, so a second filter does not narrow
    // the result of the first. Its callback tests the reference because the panel lives apart from
    // this window; an empty result brings the full list back.
    f->FilterPassiveArtifacts(
        [self](const std::optional<ArtifactList>& r) {
          if (self) self->RefreshArtifacts(r);
        },
        _allArtifacts);
  } else if (tab == Tab::Abilities) {
    f->FilterActiveArtifacts(
        [self](const std::optional<ArtifactList>& r) {
          if (self) self->RefreshAbilities(r);
        },
        _allAbilities);
  } else if (tab == Tab::Minions) {
    f->FilterMinions(
        [self](const std::optional<ArtifactList>& r) {
          if (self) self->RefreshMinions(r);
        },
        _allMinions);
  } else if (tab == Tab::Heroes) {
    f->FilterHeroes([self](const std::optional<HeroList>& r) {
      if (self) self->RefreshHeroes(r);
    });
  } else if (tab == Tab::Items) {
    f->FilterPotions([self](const std::optional<ItemList>& r) {
      if (self) self->RefreshItems(r);
    });
  } else {
    // Any other tab: the panel applies what it showed last and closes.
    f->Close();
  }
  Click();
}

// ---------------------------------------------------------------- refreshing

void UICollection::ClearEntries(Tab tab) {
  Transform* parent = _entryParents[static_cast<int>(tab)];
  // The emote slots and tiles are made once in Build and no refresh makes them again, so clearing
  // that parent would lose them.
  if (!parent || tab == Tab::Emotes) return;
  // Walks a copy of the child list, because destroying a child changes the parent's own list
  // during the loop. Destruction is immediate, so the old entries are gone before the new ones are
  // added under the same parent.
  for (Transform* child : std::vector<Transform*>(parent->children())) DestroyImmediate(child->gameObject());
}

void UICollection::RefreshHeroes(const std::optional<HeroList>& heroes) {
  ClearEntries(Tab::Heroes);
  HeroCollection& roster = HeroCollection::Instance();
  HeroList list = heroes ? *heroes : roster.All(HeroCollection::Source::All);
  // Must come before the sort, which reads names through the pointers. It also applies to a given
  // list, so a filter cannot bring a DoNotUse hero into view.
  std::erase_if(list, [](const auto& h) { return !h || h->Type == HeroType::DoNotUse; });
  SortByName(list);
  _shownHeroes = list;
  _heroTotalPages = PagesFor(static_cast<int>(list.size()), _heroesPerPage, true);
  ShowPage(_heroCurrentPage, _heroTotalPages);
  const auto [first, last] = PageRange(_heroCurrentPage, _heroesPerPage, static_cast<int>(list.size()));
  for (int i = first; i < last; ++i) {
    UIHeroEntry* e = UIHeroEntry::Create(_entryParents[static_cast<int>(Tab::Heroes)]);
    // The position uses the index within the page, not within the list, so each page starts at the
    // top left. The grid is 5 by 2; an entry beyond the tenth on a page would fall into a third
    // row below it.
    RectTransform::Of(e->gameObject())->SetAnchoredPosition(CellAt(i - first, 5, 2, {200, 236}));
    e->DraggingEnabled = false;
    const bool owned = roster.Unlocked(*list[static_cast<size_t>(i)]);
    e->Load(list[static_cast<size_t>(i)], owned, false, owned, true, true);
  }
}

// Filters first, then orders by province in the sequence listed below and by rising difficulty
// within each one. A monster whose province is neither excluded nor in that sequence does not
// appear.
UICollection::HeroList UICollection::BestiaryList() {
  HeroList monsters = HeroCollection::Instance().All(HeroCollection::Source::Monsters);
  std::erase_if(monsters, [](const auto& m) {
    if (!m || m->IsCorruptedHero) return true;
    switch (m->Province) {
      case Province::Aerie:
      case Province::Everia:
      case Province::Meridia:
      case Province::Mythra:
      case Province::Norsca:
      case Province::Nova:
      case Province::Zennegar: return true;
      default: break;
    }
    return Contains(m->name, "Final Battle") || m->name == "Vekor";
  });
  HeroList out;
  for (Province p : {Province::Vaviru, Province::Scorched_Lands, Province::Uzir, Province::None, Province::Boss}) {
    HeroList group;
    for (const auto& m : monsters)
      if (m->Province == p) group.push_back(m);
    // The sort is stable, so monsters of equal difficulty keep the order the collection gave them.
    std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
      return static_cast<int>(a->HeroDifficulty) < static_cast<int>(b->HeroDifficulty);
    });
    out.insert(out.end(), group.begin(), group.end());
  }
  return out;
}

void UICollection::RefreshMonsters(const std::optional<HeroList>& monsters) {
  ClearEntries(Tab::Bestiary);
  // A given list is shown in its own order, without sorting or removing entries; nulls must
  // already be out of it.
  _shownMonsters = monsters ? *monsters : BestiaryList();
  const int n = static_cast<int>(_shownMonsters.size());
  _bestiaryTotalPages = PagesFor(n, _bestiaryPerPage, false);
  ShowPage(_bestiaryCurrentPage, _bestiaryTotalPages);
  const auto [first, last] = PageRange(_bestiaryCurrentPage, _bestiaryPerPage, n);
  for (int i = first; i < last; ++i) {
    UIHeroEntry* e = UIHeroEntry::Create(_entryParents[static_cast<int>(Tab::Bestiary)]);
    RectTransform::Of(e->gameObject())->SetAnchoredPosition(CellAt(i - first, 5, 2, {200, 236}));
    e->DraggingEnabled = false;
    e->Load(_shownMonsters[static_cast<size_t>(i)], true, false, false, true, true);
  }
}

// One routine for three tabs: the pointers pick the tab's full list, shown list and built flag,
// and the defaults are those of the artifacts. Minions have their own page size but use the
// artifacts' card scale.
void UICollection::RefreshArtifactTab(Tab tab, const std::optional<ArtifactList>& list) {
  ArtifactList* all = &_allArtifacts;
  ArtifactList* shown = &_filteredArtifacts;
  bool* built = &_artifactsBuilt;
  int size = _artifactsPerPage;
  float scale = _cardScale;
  if (tab == Tab::Abilities)
    all = &_allAbilities, shown = &_filteredAbilities, built = &_abilitiesBuilt, size = _abilitiesPerPage,
    scale = _cardAbilityScale;
  if (tab == Tab::Minions)
    all = &_allMinions, shown = &_filteredMinions, built = &_minionsBuilt, size = _minionsPerPage;
  ClearEntries(tab);
  if (!*built) {
    // The full list, built once from the catalogue (a given list waits for the next refresh).
    const ArtifactList catalogue = ArtifactCollection::Instance().All(ArtifactCollection::Source::All);
    for (const auto& a : catalogue) {
      if (!a) continue;
      std::shared_ptr<CardAsset> card = a->ActiveCard.get();
      // The three tests do not overlap: artifacts are entries without an active card and of one of
      // the four rarities, abilities have a card that is no minion, and minions have a minion
      // card.
      const bool keep = tab == Tab::Artifacts
                            ? !card && (a->Rarity == Artifact::Rarity::Common || a->Rarity == Artifact::Rarity::Rare ||
                                        a->Rarity == Artifact::Rarity::Epic || a->Rarity == Artifact::Rarity::Legendary)
                        : tab == Tab::Abilities ? card && !card->IsMinion
                                                : card && card->IsMinion;
      if (keep) all->push_back(a);
    }
    // Artifacts stay in the order of the catalogue; abilities and minions go by name.
    if (tab != Tab::Artifacts) SortByName(*all);
    *built = true;
    *shown = *all;
  } else {
    *shown = list ? *list : *all;
  }
  int& page = PageOf(tab);
  int& pages = PagesOf(tab);
  const int n = static_cast<int>(shown->size());
  pages = PagesFor(n, size, false);
  ShowPage(page, pages);
  // Done before the loop below asks for each artifact's ownership.
  if (tab == Tab::Artifacts) ArtifactCollection::Instance().UpdateLocked();
  const auto [first, last] = PageRange(page, size, n);
  // Local scale does not change an object's layout size, so the spacing has to multiply the card
  // size by the scale itself; 20 and 6 are the gaps between cards.
  const Vector2 cell{UIArtifactEntry::SIZE.x * scale + 20, UIArtifactEntry::SIZE.y * scale + 6};
  for (int i = first; i < last; ++i) {
    const std::shared_ptr<ArtifactAsset>& a = (*shown)[static_cast<size_t>(i)];
    UIArtifactEntry* e = UIArtifactEntry::Create(_entryParents[static_cast<int>(tab)]);
    e->transform()->SetLocalScale({scale, scale, scale});
    // Two columns, with the rows rounded up so that an odd page size still has a place for its
    // last card: size 5 gives (5 + 1) / 2 = 3 rows.
    RectTransform::Of(e->gameObject())->SetAnchoredPosition(CellAt(i - first, 2, (size + 1) / 2, cell));
    e->DraggingEnabled = false;
    if (tab == Tab::Abilities) {
      const AbilityOwner owner = OwnerOf(*a);
      e->Load(a, owner.unlocked, owner.hero, true);
    } else {
      e->Load(a, ArtifactCollection::Instance().Owned(*a), nullptr, true);
    }
  }
}

void UICollection::RefreshArtifacts(const std::optional<ArtifactList>& artifacts) {
  RefreshArtifactTab(Tab::Artifacts, artifacts);
}
void UICollection::RefreshAbilities(const std::optional<ArtifactList>& abilities) {
  RefreshArtifactTab(Tab::Abilities, abilities);
}
void UICollection::RefreshMinions(const std::optional<ArtifactList>& minions) {
  RefreshArtifactTab(Tab::Minions, minions);
}

// Follows the same pattern as the artifact tabs: the first call builds the full list and shows it,
// and later calls show the given list or, without one, everything. Opening the tab passes no list,
// so a filter chosen on the open tab finds the list already built.
void UICollection::RefreshItems(const std::optional<ItemList>& items) {
  ClearEntries(Tab::Items);
  if (!_itemsBuilt) {
    _allItems = GauntletItem::ListAll();
    // Nulls go before the sort, and the loop below reads the item's name and type without testing
    // for null.
    std::erase_if(_allItems, [](const auto& i) { return !i; });
    SortByName(_allItems);
    _itemsBuilt = true;
    _filteredItems = _allItems;
  } else {
    _filteredItems = items ? *items : _allItems;
  }
  const int n = static_cast<int>(_filteredItems.size());
  _itemsTotalPages = PagesFor(n, _itemsPerPage, false);
  ShowPage(_itemsCurrentPage, _itemsTotalPages);
  const auto [first, last] = PageRange(_itemsCurrentPage, _itemsPerPage, n);
  // Each card's unlocked line stands under it.
  const Vector2 cell{UIGauntletConsumableCard::SIZE.x * _itemScale + 16,
                     UIGauntletConsumableCard::SIZE.y * _itemScale + 26};
  for (int i = first; i < last; ++i) {
    const auto& item = _filteredItems[static_cast<size_t>(i)];
    UIGauntletConsumableCard* card =
        UIGauntletConsumableCard::Create(_entryParents[static_cast<int>(Tab::Items)], item->name);
    card->transform()->SetLocalScale({_itemScale, _itemScale, _itemScale});
    RectTransform::Of(card->gameObject())->SetAnchoredPosition(CellAt(i - first, 5, 2, cell));
    card->DraggingEnabled = false;
    card->Show(static_cast<int>(item->ConsumableType), item, false, false, true);
  }
}
