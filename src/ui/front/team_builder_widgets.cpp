/*
 * Builds and runs the four parts the squad builder screen puts together: the filter dialog, the
 * school colour counter, a hero slot and the minion strip. The dialog makes its toggles afresh for
 * one list, and closing it hands the ticked ones back to the builder, which rebuilds that list. A
 * slot holds the picked hero and passes its ID to the counter, which looks the hero up in the
 * roster, counts both its schools and answers whether an artifact's colour needs are met. The
 * counter does not watch the slots, so its recount has to be called after a slot changes. Pictures
 * come from the global settings or the hero and card assets, and a missing one leaves the
 * placeholder standing.
 */
#include "ui/front/team_builder_widgets.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_heroes.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "ui/collection/entry_drag.h"
#include "ui/details/item_details_panel.h"
#include "ui/front/team_builder_screen.h"
#include "ui/rewards/battle_won.h"
#include "ui/shell/ui_controller.h"
#include "ui/widgets/collection_filter.h"

using namespace engine;

namespace {

const Color PANEL_COLOR(0.08f, 0.09f, 0.13f, 0.98f), BOX_COLOR(0.16f, 0.17f, 0.23f, 1),
    CHECK_COLOR(0.86f, 0.68f, 0.26f, 1), SLOT_COLOR(0.12f, 0.13f, 0.18f, 1), ICON_COLOR(0.3f, 0.32f, 0.4f, 1),
    CAPTION_COLOR(0.75f, 0.72f, 0.62f, 1);
constexpr Vector2 TOGGLE{215, 34};
constexpr int TOGGLE_COLUMNS = 4;

// The school colours in value order, None to Combo.
constexpr ComboType COLORS[] = {ComboType::None,   ComboType::Elemental, ComboType::Arcana, ComboType::Nature,
                                ComboType::Void,   ComboType::Shock,     ComboType::Light,  ComboType::Wound,
                                ComboType::Arcane, ComboType::Combo};

// Placeholder boxes are tinted dark, and that tint would darken a real picture too, so a sprite
// resets it to white. An empty name leaves the tint as it is, which keeps a box with no picture
// looking like a placeholder.
void SetSprite(Image* image, const std::string& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  if (!sprite.empty()) image->SetColor(Color(1, 1, 1, 1));
}

// Runs the lookup only when the global settings exist. Otherwise the empty result goes on to
// SetSprite, which then keeps the placeholder colour.
template <class F>
std::string FromRegistry(F lookup) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? lookup(*gs) : std::string();
}

void Localized(Text* label, const std::string& text) {
  if (label) LabelTextExtensions::SetText_Localized(*label, text, true, true);
}

}  // namespace

// ---------------------------------------------------------------- filter
// dialog

UITeamBuilderFilter* UITeamBuilderFilter::Create(Transform* parent) {
  GameObject* root = GameObject::Create("UITeamBuilderFilter", parent);
  // Hidden before its parts are added; Show is what switches the dialog on.
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* f = root->AddComponent<UITeamBuilderFilter>();
  Image* window = screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, {920, 540}, PANEL_COLOR);
  Transform* w = window->transform();
  f->_titleLbl = screen::Label(w, "Title", 26, {0, 236}, {860, 36});
  f->_filterByLbl = screen::Label(w, "FilterBy", 19, {0, 204}, {860, 28});
  f->_filterByLbl->SetColor(CAPTION_COLOR);
  f->_statsRoot = GameObject::Create("Stats", w);
  screen::Place(f->_statsRoot, {0.5f, 0.5f}, {0, 0}, {880, 380});
  // The button's callback keeps a checked reference rather than the raw pointer, so a click after
  // the dialog is gone does nothing.
  Ref<UITeamBuilderFilter> self = f;
  screen::TextButton(w, "Close", {0.5f, 0.5f}, {0, -232}, {180, 44}, Localizer::Get("Filter_Close"), 20)
      ->onClick.AddListener([self] {
        if (self) self->Close();
      });
  return f;
}

// Reads the dialog's own switch, so it says true even while a parent is hidden.
bool UITeamBuilderFilter::Shown() const { return gameObject()->activeSelf(); }

// Each opening rebuilds the toggles through one of the Refresh methods, so ticks from the last
// opening are not kept. The kind and the builder are remembered because Close needs both to know
// which list to rebuild, and on whom.
void UITeamBuilderFilter::Show(FilterFor kind, UITeamBuilder* builder) {
  _teamBuilder = builder;
  _currentFilter = kind;
  // Last among its siblings, so that it is drawn over the others under the same parent.
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  const char *title = nullptr, *by = nullptr;
  switch (kind) {
    case FilterFor::Minions: RefreshMinions(), title = "Filter Minions", by = "by level"; break;
    case FilterFor::Heroes: RefreshHeroes(), title = "Filter Heroes", by = "by type"; break;
    case FilterFor::Artifacts: RefreshArtifacts(), title = "Filter Artifacts", by = "by stats"; break;
  }
  if (title && _titleLbl) _titleLbl->SetText(title);
  if (by && _filterByLbl) _filterByLbl->SetText(by);
}

// The boxes are destroyed at once rather than later, so old and new toggles never share the grid.
// Clearing the vector also restarts the grid, since AddFilter places a toggle by the vector's
// size.
void UITeamBuilderFilter::ClearToggles() {
  for (const Ref<UIFilterToggle>& t : _statToggles)
    if (t) DestroyImmediate(t->gameObject());
  _statToggles.clear();
}

// Adds one unticked toggle at the next free cell of a grid four wide, filled row by row. The cell
// step is 223 across and 39 down: the first toggle (n = 0) lands at x = -334.5, y = 170, and the
// sixth (n = 5) in column 1 of row 1, at x = -111.5, y = 131.
void UITeamBuilderFilter::AddFilter(const std::string& name, int value) {
  if (!_statsRoot) return;
  const int n = static_cast<int>(_statToggles.size());
  const float x = (static_cast<float>(n % TOGGLE_COLUMNS) - (TOGGLE_COLUMNS - 1) / 2.0f) * (TOGGLE.x + 8);
  const float y = 170 - static_cast<float>(n / TOGGLE_COLUMNS) * (TOGGLE.y + 5);
  Image* box = screen::Box(_statsRoot->transform(), name, {0.5f, 0.5f}, {x, y}, TOGGLE, BOX_COLOR);
  Image* mark = screen::Box(box->transform(), "Check", {0.5f, 0.5f}, {-TOGGLE.x / 2 + 16, 0}, {18, 18}, CHECK_COLOR);
  // Neither the mark nor the label takes the pointer, so a press anywhere on the box hits the box
  // itself, which carries the Toggle.
  mark->raycastTarget = false;
  Text* label =
      screen::Label(box->transform(), "Label", 15, {14, 0}, {TOGGLE.x - 38, TOGGLE.y}, TextAnchor::MiddleLeft);
  label->raycastTarget = false;
  // The member's own name, not a localisation key.
  Localized(label, name);
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->graphic = mark;
  toggle->SetIsOnWithoutNotify(false);
  auto* f = box->gameObject()->AddComponent<UIFilterToggle>();
  f->Value = value;
  f->_toggle = toggle;
  _statToggles.emplace_back(f);
}

// Starter and Unlocked are not stats and both carry -1, so the value alone cannot tell them apart;
// the name given to the box does.
void UITeamBuilderFilter::RefreshArtifacts() {
  ClearToggles();
  AddFilter("Starter", -1);
  AddFilter("Unlocked", -1);
  const EnumInfo& stats = Artifact::StatInfo();
  // Walks the enum's values from Power to UltPlus. A stat added between the two gets a toggle by
  // itself, one added outside them does not.
  for (int v = static_cast<int>(Artifact::Stat::Power); v <= static_cast<int>(Artifact::Stat::UltPlus); ++v)
    AddFilter(stats.Name(v), v);
}

void UITeamBuilderFilter::RefreshHeroes() {
  ClearToggles();
  AddFilter("Starter", -1);
  const EnumInfo& classes = HeroClassInfo();
  // The classes are listed by hand, so a new hero class needs an entry here to be offered as a
  // filter.
  for (HeroClass c : {HeroClass::Tank, HeroClass::Mage, HeroClass::Assassin, HeroClass::Support, HeroClass::Marksman,
                      HeroClass::Mercenary})
    AddFilter(classes.Name(static_cast<int>(c)), static_cast<int>(c));
}

// The value is the level counted from zero: "One" carries 0 and "Four" carries 3.
void UITeamBuilderFilter::RefreshMinions() {
  ClearToggles();
  const char* levels[] = {"One", "Two", "Three", "Four"};
  for (int i = 0; i < 4; ++i) AddFilter(levels[i], i);
}

// Applies the filter and hides the dialog. The list passed on is local and holds plain pointers to
// the toggles, which live until the next ClearToggles, so the builder may use them during the call
// but must not keep them. With nothing ticked it still passes a list, an empty one. If the builder
// is gone, the dialog just closes.
void UITeamBuilderFilter::Close() {
  UITeamBuilder::Filters checked;
  for (const Ref<UIFilterToggle>& t : _statToggles)
    if (t && t->Checked()) checked.push_back(t.get());
  if (UITeamBuilder* b = _teamBuilder.get()) {
    switch (_currentFilter) {
      case FilterFor::Artifacts: b->RefreshArtifacts(&checked); break;
      case FilterFor::Heroes: b->RefreshHeros(&checked); break;
      case FilterFor::Minions: b->RefreshMinions(&checked); break;
    }
  }
  gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- colour
// counter

UITeamBuilderColorCounts* UITeamBuilderColorCounts::Create(Transform* parent, Vector2 at) {
  GameObject* go = GameObject::Create("UITeamBuilderColorCounts", parent);
  screen::Place(go, {0.5f, 0.5f}, at, {BADGE.x * 7, BADGE.y});
  return go->AddComponent<UITeamBuilderColorCounts>();
}

// Can be called again: a colour that already has its badge is skipped, so a second call only swaps
// the slots watched and recounts. A new badge's place and visibility are settled by the recount at
// the end.
void UITeamBuilderColorCounts::Load(const std::vector<Ref<UITeamBuilderHero>>& heroes) {
  for (ComboType c : COLORS) {
    if (_colors.count(c)) continue;
    GameObject* badge = GameObject::Create("Badge " + ComboTypeInfo().Name(static_cast<int>(c)), transform());
    screen::Place(badge, {0.5f, 0.5f}, {0, 0}, BADGE);
    Image* icon = EntryPicture(badge->transform(), "Icon", {-18, 0}, 32, ICON_COLOR);
    SetSprite(icon, FromRegistry([c](GlobalSettings& gs) { return gs.GetComboIcon(c); }));
    Text* label = screen::Label(badge->transform(), "Count", 19, {20, 0}, {40, BADGE.y}, TextAnchor::MiddleLeft);
    label->SetText("x0");
    _labels[c] = label;
    _colors[c] = badge;
    _counts[c] = 0;
  }
  _heroes = heroes;
  UpdateCounts();
}

// Counts from scratch each time, so calling it more often than needed does no harm. Each hero adds
// two, one for each school: with Arcana and Void it adds one to both, and with the same school
// twice it adds two to that one. Empty slots, and heroes the roster does not know, add nothing.
void UITeamBuilderColorCounts::UpdateCounts() {
  // Sets the counts to zero but keeps the entries, because HasColors treats a colour without an
  // entry as met.
  for (auto& [color, count] : _counts) count = 0;
  HeroCollection& roster = HeroCollection::Instance();
  for (const Ref<UITeamBuilderHero>& slot : _heroes) {
    if (!slot) continue;
    const std::string id = slot->HeroID();
    std::shared_ptr<HeroAsset> hero = id.empty() ? nullptr : roster.FromID(id);
    if (!hero) continue;
    ++_counts[hero->ComboType_Primary];
    ++_counts[hero->ComboType_Secondary];
  }
  // The shown badges stand side by side in school order.
  int shown = 0;
  for (ComboType c : COLORS) {
    GameObject* badge = _colors.count(c) ? _colors[c] : nullptr;
    if (!badge) continue;
    const int count = _counts[c];
    if (Text* label = _labels[c]) label->SetText("x" + std::to_string(count));
    badge->SetActive(count > 0);
    // The place moves on only for a badge that is shown, so hidden colours leave no gap. The first
    // shown sits three badge widths left of the centre, the next two widths left, and a seventh
    // would sit three widths right.
    if (count > 0) RectTransform::Of(badge)->SetAnchoredPosition({(static_cast<float>(shown++) - 3) * BADGE.x, 0});
  }
}

// Every requirement must be met: one asking for 2 Arcana fails while the count is 1. A colour with
// no entry does not block, so before Load has run every artifact passes.
bool UITeamBuilderColorCounts::HasColors(const ArtifactAsset& artifact) const {
  for (const ArtifactAsset::ColorRequirement& r : artifact.ColorRequirements) {
    auto it = _counts.find(r.Color);
    if (it != _counts.end() && it->second < r.Count) return false;
  }
  return true;
}

int UITeamBuilderColorCounts::Count(ComboType color) const {
  auto it = _counts.find(color);
  return it == _counts.end() ? 0 : it->second;
}

GameObject* UITeamBuilderColorCounts::Badge(ComboType color) const {
  auto it = _colors.find(color);
  return it == _colors.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- hero slot

UITeamBuilderHero* UITeamBuilderHero::Create(Transform* parent, Vector2 at) {
  Image* bg = screen::Box(parent, "UITeamBuilderHero", {0.5f, 0.5f}, at, SIZE, SLOT_COLOR);
  bg->gameObject()->tag = DROP_TAG;
  Transform* t = bg->transform();
  auto* s = bg->gameObject()->AddComponent<UITeamBuilderHero>();
  s->_heroImage = EntryPicture(t, "Portrait", {0, 62}, 170, ICON_COLOR);
  s->_heroLevel = screen::Label(t, "Level", 16, {-42, 150}, {96, 24}, TextAnchor::MiddleLeft);
  s->_heroPickedWindow = GameObject::Create("Picked", t);
  screen::Place(s->_heroPickedWindow, {0.5f, 0.5f}, {0, 0}, SIZE);
  Transform* p = s->_heroPickedWindow->transform();
  s->_heroColorA = EntryPicture(p, "SchoolA", {70, 148}, 28, ICON_COLOR);
  s->_heroColorB = EntryPicture(p, "SchoolB", {70, 116}, 28, ICON_COLOR);
  s->_heroClassIcon = EntryPicture(p, "ClassIcon", {-70, 116}, 28, ICON_COLOR);
  s->_nameLbl = screen::Label(p, "Name", 19, {0, -38}, {SIZE.x - 12, 28});
  s->_classLbl = screen::Label(p, "Class", 16, {0, -64}, {SIZE.x - 12, 24});
  s->_classLbl->SetColor(CAPTION_COLOR);
  s->_heroSchoolText = screen::Label(p, "School", 16, {0, -88}, {SIZE.x - 12, 24});
  s->_heroSchoolText->SetColor(CAPTION_COLOR);
  s->_ultImg = EntryPicture(p, "Ultimate", {-60, 0}, 48, ICON_COLOR);
  s->_heroPickedWindow->SetActive(false);
  // The equipment row belongs to the layout; the slot never writes it.
  s->_artifact1Image = EntryPicture(t, "Artifact1", {-58, -134}, 48, BOX_COLOR);
  s->_artifact2Image = EntryPicture(t, "Artifact2", {0, -134}, 48, BOX_COLOR);
  s->_artifact3Image = EntryPicture(t, "Artifact3", {58, -134}, 48, BOX_COLOR);
  // Remembers the pictures of the untouched slot, so that clearing the hero can bring the empty
  // look back.
  s->_emptHero = s->_heroImage->sprite();
  s->_emptyArtifact = s->_artifact1Image->sprite();
  s->_heroLevel->SetText("1");
  return s;
}

void UITeamBuilderHero::OnEnable() { _onHeroSkinChanged.Keep(this, &UITeamBuilderHero::OnHeroSkinChanged); }

void UITeamBuilderHero::OnDestroy() { _onHeroSkinChanged.Drop(); }

// Matches the hero by ID, not by pointer, so the event may carry another object for the same hero.
void UITeamBuilderHero::OnHeroSkinChanged(void*, EventHeroSkinChanged& e) {
  if (_hero && e.Hero && e.Hero->ID == _hero->ID && e.NewSkin) SetSprite(_heroImage, e.NewSkin->PortraitImage);
}

// An empty slot gives an empty string, which the colour counter takes as no hero.
std::string UITeamBuilderHero::HeroID() const { return _hero ? _hero->ID : std::string(); }

// The slot's number is its place among its parent's children. The slots must therefore come first
// under their parent and in squad order, since SetHero stores the hero under this number.
int UITeamBuilderHero::SlotIndex() const { return transform()->GetSiblingIndex(); }

// Fills the slot, or empties it when given null. Filling has effects beyond the display: it may
// set the hero's current path in the roster, and it writes the hero's ID into the current team, if
// there is one.
void UITeamBuilderHero::SetHero(const std::shared_ptr<HeroAsset>& hero) {
  _hero = hero;
  if (hero) {
    if (_heroPickedWindow) _heroPickedWindow->SetActive(true);
    std::shared_ptr<HeroSkinAsset> skin = hero->Skin();
    // The skin's long portrait is preferred. Without a skin, or when the skin has no long
    // portrait, the hero's ordinary portrait is used.
    SetSprite(_heroImage, skin && !skin->PortraitLongImage.empty() ? skin->PortraitLongImage : Art::PortraitOf(*hero));
    if (_heroLevel) _heroLevel->SetText(HeroLevelInfo().Name(static_cast<int>(hero->Level())));
    Localized(_nameLbl, hero->Localized_Name());
    Localized(_classLbl, Localizer::Get("HeroClass_" + HeroClassInfo().Name(static_cast<int>(hero->Class))));
    SetSprite(_heroColorA, FromRegistry([&](GlobalSettings& gs) { return gs.GetComboIcon(hero->ComboType_Primary); }));
    SetSprite(_heroColorB,
              FromRegistry([&](GlobalSettings& gs) { return gs.GetComboIcon(hero->ComboType_Secondary); }));
    SetSprite(_heroClassIcon, FromRegistry([&](GlobalSettings& gs) { return gs.GetClassIcon(hero->Class); }));
    Localized(_heroSchoolText,
              Localizer::Get("ComboType_" + ComboTypeInfo().Name(static_cast<int>(hero->ComboType_Primary))));
    // A hero without a current path takes its first authored one, which the
    // roster keeps.
    if (!hero->CurrentPath() && !hero->HeroCards.Paths.empty())
      if (std::shared_ptr<HeroPathAsset> first = hero->HeroCards.Paths.front().get())
        HeroCollection::Instance().SetCurrentPath(*hero, first.get());
    // Has to follow the choice of path above, because the ultimate shown is read from the current
    // path.
    UpdateUltimate();
    if (std::shared_ptr<Squad> team = Settings::CurrentTeam()) team->SetHero(SlotIndex(), hero->ID);
    return;
  }
  SetSprite(_heroImage, _emptHero);
  // An earlier portrait turned the tint white, and SetSprite does not undo that for an empty name,
  // so the placeholder colour is put back by hand.
  if (_emptHero.empty() && _heroImage) _heroImage->SetColor(ICON_COLOR);
  if (_heroLevel) _heroLevel->SetText("1");
  if (_heroPickedWindow) _heroPickedWindow->SetActive(false);
  UpdateUltimate();
}

// Any missing link, be it the hero, the path or its ultimate card, hides the icon, so the last
// hero's picture cannot linger.
void UITeamBuilderHero::UpdateUltimate() {
  if (!_ultImg) return;
  std::shared_ptr<HeroPathAsset> path = _hero ? _hero->CurrentPath() : nullptr;
  std::shared_ptr<CardAsset> ult = path ? path->Ultimate.get() : nullptr;
  if (ult) SetSprite(_ultImg, Art::CardPictureOf(*ult));
  _ultImg->gameObject()->SetActive(ult != nullptr);
}

// An error while listing the cards is logged and not passed on. The caller then gets the IDs
// gathered up to that point, which is none if the listing itself failed.
std::vector<std::string> UITeamBuilderHero::CardIDs() const {
  std::vector<std::string> ids;
  if (!_hero) return ids;
  try {
    for (const std::shared_ptr<CardAsset>& card : _hero->AllCards())
      if (card) ids.push_back(card->ID);
  } catch (const std::exception& e) {
    GameLog::Error("Team builder: the cards of " + _hero->name + " could not be listed: " + e.what());
  }
  return ids;
}

void UITeamBuilderHero::OpenDetails() {
  if (!_hero) return;
  if (_hero->Type == HeroType::Monster) entry_details::ShowMonster(_hero);
  else if (_hero->Type == HeroType::Hero) entry_details::ShowHero(_hero);
}

// The pointer's number picks the action: -2 opens the details and keeps the hero, while -1, -3 and
// 0 empty the slot. Other numbers, such as a second finger's 1, do nothing. A click that comes
// with a drag is ignored, so dragging over a filled slot does not empty it.
void UITeamBuilderHero::OnHero_Clicked(const PointerEventData& e) {
  if (!_hero || e.dragging) return;
  switch (e.pointerId) {
    case -2: OpenDetails(); return;
    case -1: break;
    case -3:
    case 0:
      // The front end's shell has no hold ring, so no long press has opened the
      // details: the press is a plain one.
      break;
    default: return;
  }
  SetHero(nullptr);
  UpdateUltimate();
}

// A long press needs the shell's hold ring; the front end has none, so neither
// handler acts.
void UITeamBuilderHero::OnPressHold(const PointerEventData&) { _holdingTouch = false; }
void UITeamBuilderHero::OnReleaseHold(const PointerEventData&) { _holdingTouch = false; }

// Acts for heroes proper only, so a monster in the slot opens nothing. The panel belongs to the
// shell, and without a shell the click is dropped.
void UITeamBuilderHero::OnHeirloom_Clicked() {
  if (!_hero || _hero->Type != HeroType::Hero) return;
  if (UIController* shell = UIController::Instance()) shell->ItemDetails()->Show(_hero, true);
}

// ---------------------------------------------------------------- minion strip

UITeamBuilderMinions* UITeamBuilderMinions::Create(Transform* parent, Vector2 at) {
  constexpr float CELL = 96;
  Image* bg = screen::Box(parent, "UITeamBuilderMinions", {0.5f, 0.5f}, at, {CELL * SLOTS + 20, CELL + 12}, SLOT_COLOR);
  bg->gameObject()->tag = DROP_TAG;
  auto* m = bg->gameObject()->AddComponent<UITeamBuilderMinions>();
  Ref<UITeamBuilderMinions> self = m;
  for (int i = 0; i < SLOTS; ++i) {
    // Subtracting 1.5 centres a row of four: the cells stand at x = -144, -48, 48 and 144. A
    // different number of slots would need another offset.
    Image* cell = screen::Box(bg->transform(), "Minion" + std::to_string(i + 1), {0.5f, 0.5f},
                              {(static_cast<float>(i) - 1.5f) * CELL, 0}, {CELL - 8, CELL - 8}, ICON_COLOR);
    cell->SetPreserveAspect(true);
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    cell->gameObject()->AddComponent<Button>()->onClick.AddListener([self, i] {
      if (self) self->OnMinion_Clicked(i);
    });
    m->_minionImgs[static_cast<size_t>(i)] = cell;
  }
  return m;
}

// The strip gets its own copy of the listed card, so changes made to that copy stay out of the
// card list. An ID that finds no card falls back to the slot's default minion.
void UITeamBuilderMinions::SetMinion(int index, const std::string& id) {
  std::shared_ptr<CardAsset> card = CardList::Instance().FromID(id, true);
  SetMinion(index, card ? card->Clone() : nullptr);
}

// Null puts the slot's default minion back. An index outside the strip is ignored, and the check
// comes before the cast because a negative number would turn into a huge one.
void UITeamBuilderMinions::SetMinion(int index, const std::shared_ptr<CardAsset>& card) {
  if (index < 0 || index >= SLOTS) return;
  const auto i = static_cast<size_t>(index);
  // The registry may load after the strip was made: its defaults are read when
  // first needed.
  if (!_defaultMinions[i])
    if (GlobalSettings* gs = GlobalSettings::Instance()) {
      // The order ties slot to level: index 0 takes the level 1 minion, index 3 the level 4 one.
      AssetRef<CardAsset>* defaults[SLOTS] = {&gs->Minion_Level1, &gs->Minion_Level2, &gs->Minion_Level3,
                                              &gs->Minion_Level4};
      _defaultMinions[i] = defaults[i]->get();
    }
  _minions[i] = card ? card : _defaultMinions[i];
  if (_minions[i]) SetSprite(_minionImgs[i], Art::CardPictureOf(*_minions[i]));
}

void UITeamBuilderMinions::SetMinion(const std::shared_ptr<CardAsset>& card) { SetMinion(0, card); }

// Returns a reference, so a bad index needs a lasting null pointer to refer to, which the static
// provides. A later SetMinion changes what the reference shows, so copy the pointer to keep the
// card.
const std::shared_ptr<CardAsset>& UITeamBuilderMinions::CardAt(int index) const {
  static const std::shared_ptr<CardAsset> none;
  return index < 0 || index >= SLOTS ? none : _minions[static_cast<size_t>(index)];
}

std::string UITeamBuilderMinions::IdAt(int index) const {
  const std::shared_ptr<CardAsset>& card = CardAt(index);
  return card ? card->ID : std::string();
}

// An empty cell yields a null card and opens nothing.
void UITeamBuilderMinions::OnMinion_Clicked(int index) {
  if (const std::shared_ptr<CardAsset>& card = CardAt(index)) entry_details::ShowCard(card);
}
