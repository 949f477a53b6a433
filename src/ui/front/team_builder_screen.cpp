/*
 * Builds and runs the screen where a squad's three hero slots are edited from paged lists of
 * unlocked heroes, passive artifacts and minion cards. Create lays out the widgets once on a
 * hidden root, the first Show makes OnEnable fill the lists, and each Show then copies a squad
 * into the slots. Each list is rebuilt the same way: clear its root, choose the entries, create
 * the tiles, then let FinishList pad, place and page them. The slots are the working copy:
 * SaveTeam writes them back to the squad, and Done saves, reloads the team manager and hides the
 * screen. Artifacts also depend on the slots, through the school counts.
 */
#include "ui/front/team_builder_screen.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "ui/collection/artifact_entry.h"
#include "ui/collection/roster_entries.h"
#include "ui/front/team_builder_widgets.h"
#include "ui/front/team_manager.h"
#include "ui/shell/ui_controller.h"
#include "ui/widgets/collection_filter.h"

using namespace engine;

namespace {

// HIGHLIGHT is mostly transparent (alpha 0.28), so what lies under a lit area stays visible.
const Color BACKDROP(0.03f, 0.035f, 0.05f, 1), TAB_COLOR(0.2f, 0.22f, 0.3f, 1), FIELD_COLOR(0.2f, 0.22f, 0.28f, 1),
    HIGHLIGHT(0.95f, 0.8f, 0.3f, 0.28f);
// Artifact tiles keep their full size, so that their rules text stays readable.
constexpr float ARTIFACT_SCALE = 1;
// The centre and size shared by all three lists; the page label and both arrows take their x from
// LIST_AT, so moving the lists moves the page row too.
constexpr Vector2 LIST_AT{-315, -3}, LIST_SIZE{620, 640};
constexpr float TAB_Y = 338, PAGE_Y = -342;
// Three columns of either cell must fit the list's width of 620: heroes take 3 * 200 = 600,
// minions 3 * 190 = 570.
constexpr Vector2 HERO_CELL{200, 236}, MINION_CELL{190, 224};
// Derived from the tile's own size, with a gap of 10 across and 2 down. ColumnsFor picks the
// column count from this width, so a change of scale can change the layout as well.
constexpr Vector2 ARTIFACT_CELL{UIArtifactEntry::SIZE.x * ARTIFACT_SCALE + 10,
                                UIArtifactEntry::SIZE.y* ARTIFACT_SCALE + 2};

// Shows a box with a Close button and no callback; without a shell the text is dropped silently,
// so callers must not rely on it being seen.
void Message(const std::string& text) {
  if (UIController* shell = UIController::Instance()) shell->MessageBox(text, MessageBoxBtns::Close, nullptr);
}

// A list's cell size and its columns: three of heroes and minions, one of
// artifacts.
int ColumnsFor(Vector2 cell) { return cell.x > 300 ? 1 : 3; }

// Offset of the k-th cell of a page from the list's centre, filling rows left to right and top to
// bottom. The row count is perPage divided by the columns, rounded up. With six hero cells to a
// page there are two rows: k = 0 lands at (-200, 118) and k = 5, column 2 of row 1, at (200,
// -118).
Vector2 CellAt(int k, int perPage, Vector2 cell) {
  const int columns = ColumnsFor(cell), rows = (perPage + columns - 1) / columns;
  const int col = k % columns, row = k / columns;
  return {(static_cast<float>(col) - static_cast<float>(columns - 1) / 2) * cell.x,
          (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * cell.y};
}

// A placeholder cell: a plain object named "empty" of the cell's size.
void CreateEmpty(float width, float height, Transform* parent) {
  GameObject* go = GameObject::Create("empty", parent);
  screen::Place(go, {0.5f, 0.5f}, {0, 0}, {width, height});
}

// Makes a tab's section, hidden until ShowSection picks it, and hands back two things: the section
// through the out parameter, which is what gets switched on and off, and the inner "Entries"
// transform, which holds the tiles. Keeping them apart leaves the tile root with nothing but
// cells, as FinishList and ShowPageOf count its children by index.
Transform* Section(Transform* parent, const std::string& name, GameObject** section) {
  GameObject* go = GameObject::Create(name, parent);
  screen::Place(go, {0.5f, 0.5f}, LIST_AT, LIST_SIZE);
  go->SetActive(false);
  *section = go;
  GameObject* list = GameObject::Create("Entries", go->transform());
  screen::Place(list, {0.5f, 0.5f}, {0, 0}, LIST_SIZE);
  return list->transform();
}

// The box ignores raycasts, so while lit it does not take the pointer from the slots or tiles
// beneath it.
GameObject* Highlight(Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
  Image* box = screen::Box(parent, name, {0.5f, 0.5f}, at, size, HIGHLIGHT);
  box->raycastTarget = false;
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

void DestroyChildren(Transform* root) {
  if (!root) return;
  // Walks a copy, because destroying a child changes the list being walked. The destruction has to
  // be immediate: the refresh adds new tiles and FinishList indexes the children in the same call,
  // so old ones left behind would shift every cell.
  for (Transform* child : std::vector<Transform*>(root->children())) DestroyImmediate(child->gameObject());
}

}  // namespace

// ---------------------------------------------------------------- building

UITeamBuilder* UITeamBuilder::Create(Transform* parent) {
  GameObject* root = GameObject::Create("UITeamBuilder", parent);
  // Hidden before the component is added, so that OnEnable waits for Show; it fills lists whose
  // roots are only made further down.
  root->SetActive(false);
  screen::MakeScreenCanvas(root, SORTING_ORDER);
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, BACKDROP);
  auto* b = root->AddComponent<UITeamBuilder>();
  Ref<UITeamBuilder> self = b;
  Transform* r = root->transform();
  // Wraps a method as a button callback. It holds a Ref and tests it at each click, so a click
  // that arrives once the screen is gone does nothing.
  auto on = [self](void (UITeamBuilder::*f)()) {
    return [self, f] {
      if (self) ((*self.get()).*f)();
    };
  };

  // The squad's name, with the field that renames it over it while renaming.
  b->_teamNameLbl = screen::Label(r, "TeamName", 30, {230, 318}, {520, 44});
  b->_teamNameLbl->SetFont(text::kSerifFont);
  screen::TextButton(r, "RenameButton", {0.5f, 0.5f}, {560, 318}, {130, 40}, Localizer::Get("TeamBuilder_Rename"), 18)
      ->onClick.AddListener(on(&UITeamBuilder::OnTeamName_Clicked));
  Image* field = screen::Box(r, "TeamNameInput", {0.5f, 0.5f}, {230, 318}, {520, 44}, FIELD_COLOR);
  b->_teamNameInput = field->gameObject()->AddComponent<InputField>();
  b->_teamNameInput->textComponent =
      screen::Label(field->transform(), "Text", 24, {0, 0}, {500, 40}, TextAnchor::MiddleLeft);
  b->_teamNameInput->onEndEdit.AddListener([self](const std::string&) {
    if (self) self->OnTeamNameEdit_Done();
  });
  // Hidden until OnTeamName_Clicked; it lies exactly over the name label, at the same place and
  // size.
  field->gameObject()->SetActive(false);

  // The left half: the tabs, the filter, the three lists and the page row.
  struct Tab {
    const char* name;
    const char* key;
    void (UITeamBuilder::*onClick)();
    float x;
  };
  // Tabs are 132 wide and stand 140 apart, which leaves a gap of 8.
  for (const Tab& t : {Tab{"HeroesTab", "TeamBuilder_Heroes", &UITeamBuilder::OnHeroes_Clicked, -555},
                       Tab{"ArtifactsTab", "Artifacts", &UITeamBuilder::OnArtifacts_Clicked, -415},
                       Tab{"MinionsTab", "Collection_Minions", &UITeamBuilder::OnMinions_Clicked, -275}})
    screen::TextButton(r, t.name, {0.5f, 0.5f}, {t.x, TAB_Y}, {132, 36}, Localizer::Get(t.key), 18)
        ->onClick.AddListener(on(t.onClick));
  screen::TextButton(r, "FilterButton", {0.5f, 0.5f}, {-80, TAB_Y}, {120, 36}, Localizer::Get("Filter"), 18)
      ->onClick.AddListener(on(&UITeamBuilder::OnFilter_Clicked));
  // A dragged tile lifts four levels up, out of its list: to the screen's root,
  // on its canvas.
  GameObject* lists = GameObject::Create("Lists", r);
  screen::Place(lists, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  b->_heroesListRoot = Section(lists->transform(), "HeroesSection", &b->_heroesSection);
  b->_artifactListRoot = Section(lists->transform(), "ArtifactsSection", &b->_artifactsSection);
  b->_minionListRoot = Section(lists->transform(), "MinionsSection", &b->_minionsSection);
  b->_pageLbl = screen::Label(r, "PageLabel", 20, {LIST_AT.x, PAGE_Y}, {160, 30});
  // One pair of arrows; it pages the tab that is shown.
  screen::TextButton(r, "LeftButton", {0.5f, 0.5f}, {LIST_AT.x - 130, PAGE_Y}, {64, 34}, "<", 22)
      ->onClick.AddListener([self] {
        if (!self) return;
        // The visible section decides which list turns. ShowSection keeps at most one active, so
        // the order of these tests does not matter.
        if (self->_heroesSection->activeSelf()) self->OnHerosLeft_Clicked();
        else if (self->_artifactsSection->activeSelf()) self->OnArtifactsLeft_Clicked();
        else if (self->_minionsSection->activeSelf()) self->OnMinionsLeft_Clicked();
      });
  screen::TextButton(r, "RightButton", {0.5f, 0.5f}, {LIST_AT.x + 130, PAGE_Y}, {64, 34}, ">", 22)
      ->onClick.AddListener([self] {
        if (!self) return;
        if (self->_heroesSection->activeSelf()) self->OnHerosRight_Clicked();
        else if (self->_artifactsSection->activeSelf()) self->OnArtifactsRight_Clicked();
        else if (self->_minionsSection->activeSelf()) self->OnMinionsRight_Clicked();
      });

  // The right half: the three slots (in slot order among their siblings), the
  // school colours, the minion strip and Done.
  GameObject* slots = GameObject::Create("Slots", r);
  screen::Place(slots, {0.5f, 0.5f}, {330, 110}, {600, UITeamBuilderHero::SIZE.y});
  // The index is the slot's position in the squad: Load and SaveTeam both pair _heroes[i] with
  // squad hero i. The x offsets come out as -196, 0 and 196.
  for (int i = 0; i < 3; ++i)
    b->_heroes.emplace_back(UITeamBuilderHero::Create(slots->transform(), {(static_cast<float>(i) - 1) * 196, 0}));
  b->_heroHighlights = Highlight(r, "HeroHighlights", {330, 110}, {600, UITeamBuilderHero::SIZE.y + 12});
  b->_artifactHighlights = Highlight(r, "ArtifactHighlights", {330, 110 - 134}, {600, 60});
  b->_colorCounts = UITeamBuilderColorCounts::Create(r, {330, -90});
  b->_minions = UITeamBuilderMinions::Create(r, {250, -190});
  b->_minionHighlights = Highlight(r, "MinionHighlights", {250, -190}, {420, 120});
  screen::TextButton(r, "DoneButton", {0.5f, 0.5f}, {520, -300}, {200, 56}, Localizer::Get("TeamBuilder_Done"), 24)
      ->onClick.AddListener(on(&UITeamBuilder::OnDone_Clicked));

  // Made last, so that it follows the rest of the screen among its siblings.
  b->Filter = UITeamBuilderFilter::Create(r);
  return b;
}

// ---------------------------------------------------------------- lifecycle

void UITeamBuilder::OnEnable() {
  // The screen is hidden and shown again rather than rebuilt, so this runs in full once; later
  // shows keep the lists, the pages and the open tab. Each refresh also writes the shared page
  // label, so OnHeroes_Clicked comes after all three: it puts the heroes' page back on the label
  // and reveals the first section.
  if (_enabledOnce) return;
  _enabledOnce = true;
  RefreshHeros();
  RefreshArtifacts();
  RefreshMinions();
  OnHeroes_Clicked();
  _onArtifactUnlocked.Keep(this, &UITeamBuilder::OnArtifactUnlocked);
  _onChestOpened.Keep(this, &UITeamBuilder::OnChestOpened);
}

// Ends the subscriptions, which last through hiding, so that no event reaches a destroyed screen.
void UITeamBuilder::OnDestroy() {
  _onArtifactUnlocked.Drop();
  _onChestOpened.Drop();
  Settings::Save();
}

// Can run while the screen is hidden, since the subscription lasts from the first show until
// OnDestroy; the tiles are then already up to date at the next Show.
void UITeamBuilder::OnArtifactUnlocked(void*, EventArtifactUnlocked&) { RefreshArtifacts(); }
void UITeamBuilder::OnChestOpened(void*, EventChestOpened&) { RefreshArtifacts(); }

// Opens the editor on a squad. Activation comes before Load because the first one builds the lists
// through OnEnable. The squad is shared with the caller, while the name is kept separately in
// _teamName, which later messages and renames compare against.
void UITeamBuilder::Show(const std::string& name, const std::shared_ptr<Squad>& squad, UITeamManager* teamSelect) {
  _currentSquad = squad;
  _teamSelect = teamSelect;
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  if (_teamNameLbl) _teamNameLbl->SetText(name);
  // Set without notifying, so that filling the field is not taken for an edit by the player.
  if (_teamNameInput) _teamNameInput->SetTextWithoutNotify(name);
  _teamName = name;
  Load();
}

// Copies the squad's heroes into the slots by index, stopping at the shorter of the two. The
// counts load after the slots because they are worked out from them. With no squad the slots keep
// what they held, and the counts are still loaded.
void UITeamBuilder::Load() {
  if (_currentSquad) {
    const std::vector<Squad::Hero*> heroes = _currentSquad->Heroes();
    for (size_t i = 0; i < heroes.size() && i < _heroes.size(); ++i)
      if (UITeamBuilderHero* slot = _heroes[i].get()) slot->SetHero(heroes[i]->Asset);
  }
  if (UITeamBuilderColorCounts* counts = _colorCounts.get()) counts->Load(_heroes);
}

void UITeamBuilder::Refresh() {
  RefreshHeros();
  RefreshArtifacts();
}

// Finds the slot an object belongs to by climbing its parents, so a hit on a slot's portrait or
// text counts as a hit on the slot. Gives null for a null object or one outside every slot.
UITeamBuilderHero* UITeamBuilder::SlotOf(GameObject* go) const {
  for (Transform* at = go ? go->transform() : nullptr; at; at = at->parent())
    for (const Ref<UITeamBuilderHero>& slot : _heroes)
      if (slot && slot->gameObject() == at->gameObject()) return slot.get();
  return nullptr;
}

// True when no slot holds the hero yet. It is not a silent test: on a duplicate it also opens a
// message box, so call it only when the player is really trying to add the hero.
bool UITeamBuilder::CheckHero(const HeroAsset& hero) {
  for (const Ref<UITeamBuilderHero>& slot : _heroes)
    if (slot && slot->HeroID() == hero.ID) {
      Message(hero.name + ALREADY_ASSIGNED);
      return false;
    }
  return true;
}

void UITeamBuilder::UpdateColorCounts() {
  if (UITeamBuilderColorCounts* counts = _colorCounts.get()) counts->UpdateCounts();
}

// ---------------------------------------------------------------- lists

UITeamBuilder::Paging UITeamBuilder::PagingOf(List list) {
  switch (list) {
    case List::Heroes:
      return {_heroesListRoot, &_heroCurrentPage, &_heroTotalPages, &_heroPageProgress, &_heroScroll, _heroesPerPage};
    case List::Artifacts:
      return {_artifactListRoot,      &_artifactCurrentPage, &_artifactTotalPages,
              &_artifactPageProgress, &_artifactScroll,      _artifactsPerPage};
    case List::Minions: break;
  }
  return {_minionListRoot,      &_minionCurrentPage, &_minionTotalPages,
          &_minionPageProgress, &_minionScroll,      _minionsPerPage};
}

// Last step of every refresh. It expects the root to hold exactly the count tiles just created, in
// display order, and nothing else; sibling order alone decides each tile's page and cell.
void UITeamBuilder::FinishList(List list, int count, Vector2 cell, float divisor) {
  Paging p = PagingOf(list);
  // Keeps the divisions below from dividing by zero.
  const int perPage = std::max(1, p.perPage);
  // One page more than the full ones, its rest padded with fillers. With six to a page, 14 entries
  // give 14 / 6 + 1 = 3 pages and 18 - 14 = 4 fillers. An exact fit such as 12 also gives 3 at
  // first, but with 6 fillers, a whole empty page, so that page is taken off and none are made.
  int total = count / perPage + 1;
  const int empties = perPage * total - count;
  if (empties == perPage) --total;
  else
    for (int i = 0; i < empties; ++i) CreateEmpty(cell.x, cell.y, p.root);
  *p.pages = total;
  *p.step = 100.0f / static_cast<float>(total - 1) / divisor;
  // Each cell stands at its place on its page; the current page's cells are the
  // ones shown.
  int i = 0;
  // Index modulo page size gives the cell within the page, so cells of different pages share the
  // same spots; ShowPageOf keeps them from overlapping. With six to a page, child 13 takes cell 1
  // of page 2.
  for (Transform* child : p.root->children()) {
    RectTransform::Of(child->gameObject())->SetAnchoredPosition(CellAt(i % perPage, perPage, cell));
    ++i;
  }
  // Needed after every rebuild, as it is what hides the cells that belong to other pages.
  ShowPageOf(list);
  SetPageLabel(*p.page, total);
}

// Shows the cells whose index divided by the page size equals the current page: with six to a
// page, page 1 is children 6 to 11. Fillers count like tiles. The scroll value plays no part here.
void UITeamBuilder::ShowPageOf(List list) {
  Paging p = PagingOf(list);
  if (!p.root) return;
  const int perPage = std::max(1, p.perPage);
  int i = 0;
  for (Transform* child : p.root->children()) {
    child->gameObject()->SetActive(i / perPage == *p.page);
    ++i;
  }
}

// Rebuilds the artifact tab. An artifact must pass the toggles, if there are any, and then the
// squad's schools, so the result changes with the heroes in the slots and the list needs a refresh
// when they change.
void UITeamBuilder::RefreshArtifacts(const Filters* filters) {
  DestroyChildren(_artifactListRoot);
  ArtifactCollection& catalogue = ArtifactCollection::Instance();
  std::vector<std::shared_ptr<ArtifactAsset>> list;
  // The squad's equipment: passive artifacts (ability and minion cards have
  // tabs of their own).
  for (const std::shared_ptr<ArtifactAsset>& a : catalogue.All(ArtifactCollection::Source::Unlocked)) {
    if (!a || a->ActiveCard.get()) continue;
    if (filters && !filters->empty()) {
      std::shared_ptr<ArtifactAsset> asset = catalogue.FromID(a->ID);
      // One matching toggle is enough. Value -1 lets everything through; any other value is read
      // as an Artifact::Stat and tested on the asset looked up by ID.
      const bool keep = std::any_of(filters->begin(), filters->end(), [&](const UIFilterToggle* t) {
        return t && (t->Value == -1 || (asset && asset->HasStat(static_cast<Artifact::Stat>(t->Value))));
      });
      if (!keep) continue;
    }
    list.push_back(a);
  }
  // Drops what the slotted heroes' schools do not cover. It runs before any tile is made, so the
  // page count covers only what is left.
  if (UITeamBuilderColorCounts* counts = _colorCounts.get())
    std::erase_if(list, [counts](const auto& a) { return !counts->HasColors(*a); });
  // Lowest tier first; the stable sort keeps the collection's order within a tier, so tiles do not
  // swap places between refreshes.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& x, const auto& y) { return static_cast<int>(x->Tier) < static_cast<int>(y->Tier); });
  for (const std::shared_ptr<ArtifactAsset>& a : list) {
    UIArtifactEntry* e = UIArtifactEntry::Create(_artifactListRoot);
    e->transform()->SetLocalScale({ARTIFACT_SCALE, ARTIFACT_SCALE, ARTIFACT_SCALE});
    e->DraggingEnabled = true;
    e->Load(a, true, nullptr, false);
  }
  FinishList(List::Artifacts, static_cast<int>(list.size()), ARTIFACT_CELL, 98);
}

// Rebuilds the hero tab. Only entries of type Hero that are not marked ComingSoon qualify; toggles
// then match on the hero's class, with -1 again letting all through.
void UITeamBuilder::RefreshHeros(const Filters* filters) {
  DestroyChildren(_heroesListRoot);
  std::vector<std::shared_ptr<HeroAsset>> list;
  for (const std::shared_ptr<HeroAsset>& h : HeroCollection::Instance().All(HeroCollection::Source::Unlocked)) {
    if (!h || h->Type != HeroType::Hero || h->ComingSoon) continue;
    if (filters && !filters->empty()) {
      const bool keep = std::any_of(filters->begin(), filters->end(), [&](const UIFilterToggle* t) {
        return t && (t->Value == -1 || t->Value == static_cast<int>(h->Class));
      });
      if (!keep) continue;
    }
    list.push_back(h);
  }
  // Sorted without regard to case, so "bo" comes before "Cy", which a plain comparison would
  // reverse. Names that differ only in case fall back to the plain comparison, giving a fixed
  // order even though std::sort is not stable.
  std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) {
    const std::string a = ToLower(x->name), b = ToLower(y->name);
    return a != b ? a < b : x->name < y->name;
  });
  for (const std::shared_ptr<HeroAsset>& h : list) {
    UIHeroEntry* e = UIHeroEntry::Create(_heroesListRoot);
    e->SquadBuilder = this;
    e->DraggingEnabled = true;
    e->Load(h, true, false, true, false, true);
  }
  FinishList(List::Heroes, static_cast<int>(list.size()), HERO_CELL, 96);
}

// Minion cards have no collection of their own here: they are found as the active cards of
// unlocked artifacts. They stay in the collection's order, as nothing sorts them.
void UITeamBuilder::RefreshMinions(const Filters*) {
  DestroyChildren(_minionListRoot);
  // The owned minion cards; the level filter does not narrow them.
  std::vector<std::shared_ptr<CardAsset>> list;
  for (const std::shared_ptr<ArtifactAsset>& a :
       ArtifactCollection::Instance().All(ArtifactCollection::Source::Unlocked)) {
    std::shared_ptr<CardAsset> card = a ? a->ActiveCard.get() : nullptr;
    if (card && card->IsMinion) list.push_back(card);
  }
  for (const std::shared_ptr<CardAsset>& card : list) {
    UIMinionEntry* e = UIMinionEntry::Create(_minionListRoot);
    e->Team = this;
    e->Load(card, true);
  }
  FinishList(List::Minions, static_cast<int>(list.size()), MINION_CELL, 97);
}

// ---------------------------------------------------------------- tabs and
// paging

void UITeamBuilder::SetPageLabel(int page, int pages) {
  if (_pageLbl) _pageLbl->SetText(Format("{0} / {1}", page + 1, pages));
}

// Switches the given section on and the other two off, then rewrites the label, which all tabs
// share. The arrows and the filter button read these active flags to know which list they act on.
void UITeamBuilder::ShowSection(GameObject* section, int page, int pages) {
  for (GameObject* s : {_heroesSection, _artifactsSection, _minionsSection})
    if (s) s->SetActive(s == section);
  SetPageLabel(page, pages);
}

void UITeamBuilder::OnHeroes_Clicked() { ShowSection(_heroesSection, _heroCurrentPage, _heroTotalPages); }
void UITeamBuilder::OnArtifacts_Clicked() { ShowSection(_artifactsSection, _artifactCurrentPage, _artifactTotalPages); }
void UITeamBuilder::OnMinions_Clicked() { ShowSection(_minionsSection, _minionCurrentPage, _minionTotalPages); }

// Turns one list by delta and wraps at both ends: of three pages, right from page 2 gives 3, past
// the last, so page 0 and scroll 1; left from page 0 gives -1, so page 2 and scroll 0. Wrapping
// sets the scroll outright instead of stepping it.
void UITeamBuilder::PageBy(List list, int delta) {
  Paging p = PagingOf(list);
  *p.page += delta;
  *p.scroll -= static_cast<float>(delta) * *p.step;
  // The comma joins both assignments into one statement, so the scroll is reset only when the page
  // wraps.
  if (delta > 0 && *p.page > *p.pages - 1) *p.page = 0, *p.scroll = 1;
  if (delta < 0 && *p.page < 0) *p.page = *p.pages - 1, *p.scroll = 0;
  ShowPageOf(list);
  SetPageLabel(*p.page, *p.pages);
}

void UITeamBuilder::OnHerosRight_Clicked() { PageBy(List::Heroes, 1); }
void UITeamBuilder::OnHerosLeft_Clicked() { PageBy(List::Heroes, -1); }
void UITeamBuilder::OnArtifactsRight_Clicked() { PageBy(List::Artifacts, 1); }
void UITeamBuilder::OnArtifactsLeft_Clicked() { PageBy(List::Artifacts, -1); }
void UITeamBuilder::OnMinionsRight_Clicked() { PageBy(List::Minions, 1); }
void UITeamBuilder::OnMinionsLeft_Clicked() { PageBy(List::Minions, -1); }

// Opens the filter panel for the visible tab and passes this screen along; with no section active
// nothing opens.
void UITeamBuilder::OnFilter_Clicked() {
  UITeamBuilderFilter* f = Filter.get();
  if (!f) return;
  if (_heroesSection && _heroesSection->activeSelf()) f->Show(UITeamBuilderFilter::FilterFor::Heroes, this);
  else if (_artifactsSection && _artifactsSection->activeSelf())
    f->Show(UITeamBuilderFilter::FilterFor::Artifacts, this);
  else if (_minionsSection && _minionsSection->activeSelf()) f->Show(UITeamBuilderFilter::FilterFor::Minions, this);
}

// ---------------------------------------------------------------- name, save,
// done

void UITeamBuilder::OnTeamName_Clicked() {
  if (!_teamNameInput) return;
  // Starts each rename from the current name, dropping whatever text the field last held.
  _teamNameInput->SetTextWithoutNotify(_teamName);
  _teamNameInput->gameObject()->SetActive(true);
}

// Runs when editing ends. An unchanged name gives no message, but the field is hidden either way.
void UITeamBuilder::OnTeamNameEdit_Done() {
  if (!_teamNameInput) return;
  const std::string text = _teamNameInput->text();
  if (text != _teamName) {
    // Has to come before _teamName is overwritten, since the message quotes the old name.
    Message(_teamName + " renamed to " + text);
    if (_teamNameLbl) _teamNameLbl->SetText(text);
    _teamName = text;
  }
  _teamNameInput->gameObject()->SetActive(false);
}

// Writes the slots back to the squad by index. Starter squads are never changed: for them, or with
// no squad, it returns before the message and the reload. An empty ID is written where the slot
// object is missing, so that position does not keep its former hero.
void UITeamBuilder::SaveTeam() {
  if (!_currentSquad || _currentSquad->IsStarter) return;
  for (size_t i = 0; i < _heroes.size() && i < 3; ++i)
    _currentSquad->SetHero(static_cast<int>(i), _heroes[i] ? _heroes[i]->HeroID() : std::string());
  Message("Saved " + _teamName);
  if (UITeamManager* manager = _teamSelect.get()) manager->LoadTeams();
}

void UITeamBuilder::OnDone_Clicked() {
  SaveTeam();
  // A second request while the first reload runs is dropped by the manager.
  if (UITeamManager* manager = _teamSelect.get()) manager->LoadTeams();
  // Only hidden, so the next Show reuses the same widgets and lists.
  gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- highlights

// ::Show, the shared helper: the screen's own Show would hide it here.
void UITeamBuilder::Highlight_Heroes_On() { ::Show(_heroHighlights, true); }
// Each pair switches its own box alone: lighting one area does not put out another, so every On
// needs its matching Off.
void UITeamBuilder::Highlight_Heroes_Off() { ::Show(_heroHighlights, false); }
void UITeamBuilder::Highlight_Artifacts_On() { ::Show(_artifactHighlights, true); }
void UITeamBuilder::Highlight_Artifacts_Off() { ::Show(_artifactHighlights, false); }
void UITeamBuilder::Highlight_Minions_On() { ::Show(_minionHighlights, true); }
void UITeamBuilder::Highlight_Minions_Off() { ::Show(_minionHighlights, false); }
