/*
 * Draws a track of milestones for a province, the mastery level or a hero, and a window that lists
 * such tracks. A loader builds the marks, keyed by percent or level, and hangs the awards on them.
 * UpdateProgress then stores the start and end values and must follow the loader, since loading
 * replaces the marks with dark ones and sets the kind that decides the scale. Enabling the track
 * starts a coroutine that waits, sets both bars to the start and grows the gained bar to the end.
 * Marks met on the way light up, and their awards go to the owning summary if there is one.
 */
#include "ui/history/unlock_progress.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "ui/details/item_details_panel.h"
#include "ui/history/history_widgets.h"
#include "ui/history/run_report_pages.h"
#include "ui/shell/stand_in_window.h"
#include "ui/shell/ui_controller.h"

using namespace engine;

namespace {
// Width of one milestone. The bars are inset by half of it at both ends of the strip, and
// ShowEntriesInView uses it to find a mark's edges, so the three places must keep using the same
// value.
constexpr float ENTRY_W = 84;
const Color DARK(0.35f, 0.35f, 0.35f, 1);
}  // namespace

// ---------------------------------------------------------------- a milestone

UIUnlockProgressEntry* UIUnlockProgressEntry::Create(Transform* parent, UIUnlockProgress* track) {
  // The mark is anchored to the left middle of the strip at x 0; MakeEntries then moves it to its
  // value. The track is kept so that a click on an award can reach the track's details panel.
  GameObject* go = GameObject::Create("Milestone", parent);
  screen::Place(go, {0, 0.5f}, {0, 0}, {ENTRY_W, 44});
  UIUnlockProgressEntry* e = go->AddComponent<UIUnlockProgressEntry>();
  e->_progress = track;
  e->_percentLbl = screen::Label(go->transform(), "Mark", 14, {0, 11}, {ENTRY_W, 20});
  GameObject* awards = GameObject::Create("Awards", go->transform());
  screen::Place(awards, {0.5f, 0.5f}, {0, -11}, {ENTRY_W, 20});
  e->_award1 = screen::Box(awards->transform(), "Award1", {0.5f, 0.5f}, {-11, 0}, {20, 20}, DARK);
  e->_award2 = screen::Box(awards->transform(), "Award2", {0.5f, 0.5f}, {11, 0}, {20, 20}, DARK);
  // Only the box round both awards is hidden and shown, so a milestone without awards still
  // displays its percent or level.
  e->_hideObjects = {awards};
  history::OnClick(e->_award1->gameObject()->AddComponent<Button>(), e, &UIUnlockProgressEntry::OnAward1_Clicked);
  history::OnClick(e->_award2->gameObject()->AddComponent<Button>(), e, &UIUnlockProgressEntry::OnAward2_Clicked);
  return e;
}

// Resets the milestone to an empty one: both places free and their pictures off until SetAward
// fills them. The number is the mark's key in the track, shown as a level or as a percent, so 25
// reads "25%".
void UIUnlockProgressEntry::Load(int percent, bool isLevel) {
  _item1 = _item2 = nullptr;
  _award1->SetSprite("");
  _award2->SetSprite("");
  _percentLbl->SetText(isLevel ? Format("<size=70%>Lv.</size> {0}", percent) : Format("{0}%", percent));
  gameObject()->name = _percentLbl->text();
  _award1->gameObject()->SetActive(false);
  _award2->gameObject()->SetActive(false);
}

void UIUnlockProgressEntry::Darken() {
  _bright = false;
  _award1->SetColor(DARK);
  _award2->SetColor(DARK);
}

void UIUnlockProgressEntry::Brighten() {
  _bright = true;
  _award1->SetColor(Color(1, 1, 1, 1));
  _award2->SetColor(Color(1, 1, 1, 1));
}

void UIUnlockProgressEntry::Hide() {
  for (GameObject* go : _hideObjects) go->SetActive(false);
}

void UIUnlockProgressEntry::Show() {
  for (GameObject* go : _hideObjects) go->SetActive(true);
}

// A missing card is ignored, which leaves the places as they were. Show is needed because province
// and mastery milestones start with their awards hidden, so only those that receive one display
// it.
void UIUnlockProgressEntry::AddAward(const std::shared_ptr<CardAsset>& card) {
  if (!card) return;
  SetAward(Art::CardPictureOf(*card), card);
  Show();
}

void UIUnlockProgressEntry::AddAward(const std::shared_ptr<ArtifactAsset>& artifact) {
  if (!artifact) return;
  // The art map's picture under the artifact's name, as a consumable's; else its skin's own.
  SetAward(Art::CardPicture(artifact->name).value_or(artifact->Image()), artifact);
  Show();
}

void UIUnlockProgressEntry::AddAward(const std::shared_ptr<HeroAsset>& hero) {
  if (!hero) return;
  SetAward(Art::PortraitOf(*hero), hero);
  Show();
}

// Fills the first free place. The item pointers, not the pictures, tell whether a place is taken,
// so an award whose picture name is empty still occupies one.
void UIUnlockProgressEntry::SetAward(const std::string& sprite, std::shared_ptr<Asset> award) {
  // Two places: a third award is dropped.
  if (!_item1) {
    _award1->SetSprite(sprite);
    _item1 = std::move(award);
  } else if (!_item2) {
    _award2->SetSprite(sprite);
    _item2 = std::move(award);
  }
  // With one award only the left box is switched on; with two, both are.
  _award1->gameObject()->SetActive(_item1 != nullptr);
  _award2->gameObject()->SetActive(_item2 != nullptr);
}

// Does nothing for an empty place or when the track is gone. The award is held as a plain asset,
// so its actual type picks the matching view of the panel; an asset of another type opens nothing.
void UIUnlockProgressEntry::ShowDetails(const std::shared_ptr<Asset>& award) {
  UIUnlockProgress* track = _progress.get();
  UIItemDetails* details = award && track ? track->Details() : nullptr;
  if (!details) return;
  if (auto artifact = std::dynamic_pointer_cast<ArtifactAsset>(award)) details->Show(artifact, nullptr);
  else if (auto card = std::dynamic_pointer_cast<CardAsset>(award)) details->Show(card, false, nullptr);
  else if (auto hero = std::dynamic_pointer_cast<HeroAsset>(award)) details->Show(hero, false);
}

// ---------------------------------------------------------------- the track

UIItemDetails* UIUnlockProgress::Details() {
  // The panel is made on first use and kept for later clicks. It is hung on the topmost transform
  // rather than inside the scrolling strip.
  if (!_details) {
    Transform* top = transform();
    while (top->parent()) top = top->parent();
    _details = UIItemDetails::Create(top);
    // A screen drawn above the panel's own place (the game-over screen) would hide it: the panel
    // then sorts just above that screen.
    const Canvas* screen = GetComponentInParent<Canvas>();
    Canvas* panel = _details->GetComponent<Canvas>();
    // An equal order counts as hidden too. For example, a screen at order 50 over a panel at 50 or
    // less moves the panel to 51, while a panel at 60 stays where it is.
    if (screen && panel && screen->effectiveOrder() >= panel->sortingOrder())
      panel->SetSortingOrder(screen->effectiveOrder() + 1);
  }
  return _details.get();
}

// Makes the strip alone, without picture, name, XP label or ring. The loaders therefore test each
// of those fields before they write to it.
UIUnlockProgress* UIUnlockProgress::Create(Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
  ScrollRect* strip = StripView(parent, name, at, size);
  UIUnlockProgress* t = strip->gameObject()->AddComponent<UIUnlockProgress>();
  BuildStrip(t, strip, size);
  return t;
}

// Makes a full row: a heading of fixed width on the left and the strip in the space that remains.
UIUnlockProgress* UIUnlockProgress::CreateRow(Transform* parent, const std::string& name, Vector2 size) {
  GameObject* row = GameObject::Create(name, parent);
  RectTransform* rrt = screen::Place(row, {0, 1}, {size.x / 2, -size.y / 2}, size);
  rrt->SetPivot({0.5f, 0.5f});
  row->AddComponent<Image>()->SetColor(history::ROW_SHADE_1);
  UIUnlockProgress* t = row->AddComponent<UIUnlockProgress>();
  // The children are anchored to the row's middle, so positions counted from the left edge start
  // at minus half the width.
  const float left = -size.x / 2;
  t->_image = screen::Box(row->transform(), "Image", {0.5f, 0.5f}, {left + 40, 0}, {64, 64}, Color(1, 1, 1, 1));
  t->_image->SetPreserveAspect(true);
  t->_name = screen::Label(row->transform(), "Name", 18, {left + 80 + 85, 14}, {170, 28}, TextAnchor::MiddleLeft);
  t->_xpLbl = screen::Label(row->transform(), "XP", 15, {left + 80 + 85, -14}, {170, 24}, TextAnchor::MiddleLeft);
  t->_xpLbl->SetColor(history::TEXT_COLOR);
  // A hero's XP ring round its level, over the lower corner of the picture.
  GameObject* group = GameObject::Create("HeroXP", row->transform());
  screen::Place(group, {0.5f, 0.5f}, {left + 62, -22}, {30, 30});
  // The ring is three stacked boxes: a dark back, the radial fill, and a dark inner box that
  // covers the middle. 30 less 22 leaves a band 4 wide on each side, and the level label comes
  // last so that it lies on top.
  screen::Box(group->transform(), "RingBack", {0.5f, 0.5f}, {0, 0}, {30, 30}, Color(0.1f, 0.1f, 0.12f, 1));
  t->_xpRing = screen::Box(group->transform(), "Ring", {0.5f, 0.5f}, {0, 0}, {30, 30}, Color(0.95f, 0.78f, 0.3f, 1));
  t->_xpRing->SetType(Image::Type::Filled);
  t->_xpRing->SetFillMethod(FillMethod::Radial360);
  screen::Box(group->transform(), "RingInside", {0.5f, 0.5f}, {0, 0}, {22, 22}, Color(0.1f, 0.1f, 0.12f, 1));
  t->_currentLevel = screen::Label(group->transform(), "Level", 14, {0, 0}, {30, 30});
  t->_heroXPGroup = group;
  // Off until LoadHero turns it on; LoadProvince turns it off again when a row is reused.
  group->SetActive(false);
  // The strip ends 10 short of the row's right edge and leaves 4 free above and below.
  const Vector2 strip{size.x - HEADING_W - 10, size.y - 8};
  BuildStrip(t, StripView(row->transform(), "Strip", {left + HEADING_W + strip.x / 2, 0}, strip), strip);
  return t;
}

ScrollRect* UIUnlockProgress::StripView(Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
  return screen::RowScrollView(parent, name, {0.5f, 0.5f}, at, size, Color(0.09f, 0.1f, 0.14f, 1), size.x, "Content");
}

// Shared by both ways of creating a track. The view is the fixed window whose width decides what
// is visible; the content is the wider, scrolled part that carries the bars and the milestones.
void UIUnlockProgress::BuildStrip(UIUnlockProgress* t, ScrollRect* strip, Vector2 size) {
  t->_view = strip->transform();
  t->_scrollView = strip;
  t->_content = strip->content->transform();
  t->_contentWidth = size.x;
  // The gained bar behind, the start bar over it on a clear track.
  t->_sliderBG = history::Bar(t->_content, "Gained", {0, 0}, {size.x, 6}, Color(0.55f, 0.42f, 0.16f, 1));
  t->_slider = history::Bar(t->_content, "Start", {0, 0}, {size.x, 6}, Color(0.95f, 0.78f, 0.3f, 1));
  t->_slider->GetComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  // Both bars hang from their left ends, so when MakeEntries changes their width they grow to the
  // right and stay aligned with each other.
  for (Slider* s : {t->_sliderBG, t->_slider}) {
    RectTransform* srt = RectTransform::Of(s->gameObject());
    srt->SetAnchorMin({0, 0.5f});
    srt->SetAnchorMax({0, 0.5f});
    srt->SetPivot({0, 0.5f});
    srt->SetAnchoredPosition({0, 0});
  }
}

int UIUnlockProgress::RoundToInt(float v) {
  // rint rounds in the current mode, which is to the nearest with ties to even.
  return static_cast<int>(std::nearbyint(v));
}

// The value at the right end of the bar, in the units of the milestone keys. It sets both the
// slider's range and the marks' places, which keeps them in step: a province's 25 stands 25/53,
// about 47%, along the bar.
float UIUnlockProgress::Maximum() const {
  switch (_kind) {
    case Kind::Province: return 53;
    case Kind::Mastery: return 135;
    case Kind::Hero: break;
  }
  return 10;
}

// Turns the values given to UpdateProgress into milestone keys. Provinces and mastery pass shares,
// so 0.25 becomes 25 and 0.1 becomes level 13; a hero's values already are levels and stay
// unchanged.
float UIUnlockProgress::Scale() const {
  switch (_kind) {
    case Kind::Province: return 100;
    case Kind::Mastery: return 130;
    case Kind::Hero: break;
  }
  return 1;
}

// Replaces all milestones with count new ones, at first, first + step and so on. The old objects
// are destroyed before the map is cleared, as the map is what finds them. With hide set, a
// milestone's awards stay hidden until one is added.
void UIUnlockProgress::MakeEntries(int count, int first, int step, bool isLevel, float width, bool hide) {
  for (auto& [key, entry] : _unlocks)
    if (entry) Destroy(entry->gameObject());
  _unlocks.clear();
  // The content is never narrower than the view, so a short track still fills the strip.
  const float view = RectTransform::Of(_view->gameObject())->sizeDelta().x;
  _contentWidth = std::max(view, width);
  RectTransform* crt = RectTransform::Of(_content->gameObject());
  crt->SetSizeDelta({_contentWidth, crt->sizeDelta().y});
  // The bar runs between the first and the last entry's middles so that a mark stands at its value.
  const float barWidth = _contentWidth - ENTRY_W;
  for (Slider* s : {_sliderBG, _slider}) {
    RectTransform::Of(s->gameObject())->SetSizeDelta({barWidth, 6});
    RectTransform::Of(s->gameObject())->SetAnchoredPosition({ENTRY_W / 2, 0});
  }
  for (int i = 0; i < count; ++i) {
    const int key = first + i * step;
    UIUnlockProgressEntry* e = UIUnlockProgressEntry::Create(_content, this);
    e->Load(key, isLevel);
    e->Darken();
    e->gameObject()->SetActive(true);
    if (hide) e->Hide();
    // Half an entry of inset, then the key's share of the bar. On a hero's strip 884 wide the bar
    // is 800, so level 5 stands at 42 + 5/10 * 800 = 442.
    RectTransform::Of(e->gameObject())->SetAnchoredPosition({ENTRY_W / 2 + key / Maximum() * barWidth, 0});
    _unlocks[key] = e;
  }
}

// Loads a province's track, or the mastery track when the asset's province is None. A null asset
// changes the owner but leaves the milestones as they were.
void UIUnlockProgress::LoadProvince(std::shared_ptr<ProvinceUnlocksAsset> unlocks, UIRunHistorySummary* owner) {
  _province = std::move(unlocks);
  _owner = owner;
  if (!_province) return;
  _hero = nullptr;
  if (_heroXPGroup) _heroXPGroup->SetActive(false);
  // The heading's picture: the art library's picture of that name when the art map names one.
  if (_image) _image->SetSprite(Art::Icon(_province->Image()).value_or(_province->Image()));
  _kind = _province->Province() == Province::None ? Kind::Mastery : Kind::Province;
  Profile* profile = Profile::Current();
  if (_kind == Kind::Province) {
    // Milestones at 5, 10, 15 and so on, in percent.
    MakeEntries(PROVINCE_LEVELS, 5, 5, false, PROVINCE, true);
    if (_name) _name->SetText(EnumExtensions::Localize(_province->Province()));
    // An artifact unlock stands at the milestone of its percent; one between marks is not shown.
    for (const auto& u : _province->Artifact_Unlocks()) {
      // The product of a float share and 100 need not be a whole number, so it is rounded before
      // the lookup: 0.15 finds the mark 15, while 0.12 finds none.
      auto found = _unlocks.find(RoundToInt(u.Percent() * 100));
      if (found != _unlocks.end() && found->second) found->second->AddAward(u.Artifact());
    }
    if (_xpLbl) _xpLbl->SetText(Format("{0}xp", profile ? profile->GetXP_Province(_province->Province()) : 0));
    return;
  }
  // Milestones at levels 4, 7, 10 and so on; an unlock at level 5 would find no mark and be passed
  // over.
  MakeEntries(MASTERY_LEVELS, 4, 3, true, MASTERY, true);
  if (_name) _name->SetText(Localizer::Get("Profile_MasteryLevel"));
  // A mastery unlock is the active card of its artifact, at its level.
  for (const auto& u : _province->Ability_Unlocks()) {
    auto found = _unlocks.find(u.Level());
    std::shared_ptr<ArtifactAsset> artifact = u.Artifact();
    // An artifact without an active card adds nothing, because AddAward ignores null.
    if (found != _unlocks.end() && found->second && artifact) found->second->AddAward(artifact->ActiveCard.get());
  }
  if (_xpLbl) _xpLbl->SetText(std::to_string(profile ? profile->MasteryLevel : 0));
}

// Loads a hero's track, with one milestone for each level from 1. A null hero leaves the
// milestones as they were.
void UIUnlockProgress::LoadHero(const std::shared_ptr<HeroAsset>& hero, UIRunHistorySummary* owner) {
  _hero = hero;
  _owner = owner;
  if (!_hero) return;
  _province = nullptr;
  _kind = Kind::Hero;
  MakeEntries(HERO_LEVELS, 1, 1, true, HERO, false);
  if (_image) _image->SetSprite(Art::PortraitOf(*_hero));
  if (_name) _name->SetText(_hero->Localized_Name());
  if (_heroXPGroup) _heroXPGroup->SetActive(true);
  if (_currentLevel) _currentLevel->SetText(std::to_string(static_cast<int>(_hero->Level())));
  // The cards a hero starts with are no milestone's award.
  for (const auto& u : _hero->HeroCards.Unlocks) {
    if (u.Level <= HERO_LEVEL::Level_1) continue;
    auto found = _unlocks.find(static_cast<int>(u.Level));
    if (found != _unlocks.end() && found->second) found->second->AddAward(u.Card.get());
  }
  if (_xpLbl) _xpLbl->SetText(Format("{0} xp", _hero->XP()));
  if (_xpRing) _xpRing->SetFillAmount(_hero->LevelUpProgess());
}

// Start and end are shares for a province or mastery, and levels for a hero. For a mastery start
// of 0.1, reached is 13, so levels 4, 7 and 10 light up at once; 13 itself is left to Reach. The
// values are only stored here; Refresh reads them after its wait.
void UIUnlockProgress::UpdateProgress(float start, float end) {
  _start = start;
  _end = end;
  // What was reached before: every milestone strictly below the start.
  const int reached = RoundToInt(start * Scale());
  for (auto& [key, entry] : _unlocks)
    if (entry && key < reached) entry->Brighten();
}

// Each enabling runs the wait and the growth again from the stored start.
void UIUnlockProgress::OnEnable() { StartCoroutine(Refresh()); }

void UIUnlockProgress::LateUpdate() { ShowEntriesInView(); }

// Shows only the milestones that lie wholly inside the view, with half a unit of tolerance for
// rounding. The content's offset turns negative as the strip scrolls: in a view 500 wide the mark
// at 442 has its left edge at 400 and its right at 484, and shows; scrolled by -410 its left edge
// is at -10, and it goes. This switches the whole milestone, whereas Hide and Show switch only its
// awards, so neither undoes the other.
void UIUnlockProgress::ShowEntriesInView() {
  const float view = RectTransform::Of(_view->gameObject())->sizeDelta().x;
  const float offset = RectTransform::Of(_content->gameObject())->anchoredPosition().x;
  for (auto& [key, entry] : _unlocks) {
    if (!entry) continue;
    const float left = RectTransform::Of(entry->gameObject())->anchoredPosition().x - ENTRY_W / 2 + offset;
    const bool inside = left >= -0.5f && left + ENTRY_W <= view + 0.5f;
    if (entry->gameObject()->activeSelf() != inside) entry->gameObject()->SetActive(inside);
  }
}

// One step of the growth, with v in the units of UpdateProgress. Only the gained bar moves; the
// start bar stays, so the stretch between them shows the gain.
void UIUnlockProgress::Reach(float v) {
  const float scaled = v * Scale();
  _sliderBG->SetValueWithoutNotify(scaled);
  // A hero's level counts only once it is full, so 3.7 still means 3. Shares are rounded to the
  // nearest key, so 0.098 of mastery, 12.74, already lights level 13.
  const int key = _kind == Kind::Hero ? static_cast<int>(std::floor(scaled)) : RoundToInt(scaled);
  auto found = _unlocks.find(key);
  // Most values between two milestones have no entry and end here. When start and end are equal
  // nothing was gained, so no mark is lit and no award is reported.
  if (found == _unlocks.end() || !found->second || _start == _end) return;
  UIUnlockProgressEntry* entry = found->second.get();
  entry->Brighten();
  // A milestone at the start value was reached earlier, so it lights up without being announced.
  // The growth can give the same key on several frames, and a place can be empty, so AddFanFare
  // may be handed an item repeatedly or a null one.
  if (UIRunHistorySummary* owner = _owner.get(); owner && key > _start * Scale()) {
    owner->AddFanFare(entry->Item1());
    owner->AddFanFare(entry->Item2());
  }
}

// Waits first, then puts both bars at the start and lets Reach move the gained one.
Routine UIUnlockProgress::Refresh() {
  co_await Seconds{WAIT_SECONDS};
  for (Slider* s : {_slider, _sliderBG}) {
    s->minValue = 0;
    s->wholeNumbers = false;
    s->maxValue = Maximum();
    s->SetValueWithoutNotify(_start * Scale());
  }
  // The scroll position is a share of the strip: a hero's values are levels, so they are shared
  // out over its ten marks (taken as they stand, any hero past level 1 would show the strip's
  // far end and hide the level reached).
  const float share = _kind == Kind::Hero ? 1.0f / HERO_LEVELS : 1.0f;
  // For a hero at level 4 this is 0.4 of the strip. The cap keeps a value beyond the end at the
  // strip's far end.
  const float from = std::min(1.0f, _start * share);
  _scrollView->SetHorizontalNormalizedPosition(from);
  const float scrollTo = std::min(1.0f, _end * share);
  // A small gain leaves the strip still: from 0.30 to 0.35 only the bar grows. A hero who gains a
  // whole level passes the threshold and the strip scrolls along.
  const bool scroll = _start + 0.1f < _end;
  for (float t = 0; t < GROW_SECONDS;) {
    // The time is capped so that the last pass has k = 1 and lands on the end value however long
    // the frame was. The break then leaves without waiting for one more frame.
    t = std::min(GROW_SECONDS, t + Time::deltaTime());
    const float k = t / GROW_SECONDS;
    if (scroll) _scrollView->SetHorizontalNormalizedPosition(from + (scrollTo - from) * k);
    Reach(_start + (_end - _start) * k);
    if (t >= GROW_SECONDS) break;
    co_await NextFrame{};
  }
}

// ---------------------------------------------------------------- the overview

namespace {
constexpr float OVERVIEW_ROW_H = 84, OVERVIEW_ROW_GAP = 6;
const Vector2 OVERVIEW_LIST{1200, 520};
}  // namespace

// Builds the window with both lists in the same place and the heroes' one switched off. The lists
// stay empty until Start, which takes the provinces gathered here.
UIAllUnlockProgress* UIAllUnlockProgress::Build(Transform* parent) {
  GameObject* go = PageWindow(parent, "UnlockProgress");
  UIAllUnlockProgress* w = go->AddComponent<UIAllUnlockProgress>();
  Transform* t = go->transform();
  w->_titleLbl = screen::Label(t, "Title", 32, {0, 318}, {900, 48});
  history::MemberButton(t, "ProvincesTab", {-110, 268}, {200, 44}, Localizer::Get("UnlockProgress_Provinces"), w,
                        &UIAllUnlockProgress::OnProvinces_Clicked, 20);
  history::MemberButton(t, "HeroesTab", {110, 268}, {200, 44}, Localizer::Get("UnlockProgress_Heroes"), w,
                        &UIAllUnlockProgress::OnHeroes_Clicked, 20);
  auto tab = [&](const char* name, GameObject*& tabGO, Transform*& list) {
    ScrollRect* view = screen::ScrollView(t, name, {0.5f, 0.5f}, {0, -22}, OVERVIEW_LIST, Color(1, 1, 1, 0.01f));
    tabGO = view->gameObject();
    list = view->content->transform();
  };
  tab("Provinces", w->_provincesGO, w->_provinceList);
  tab("Heroes", w->_heroesGO, w->_heroList);
  w->_heroesGO->SetActive(false);
  history::MemberButton(t, "CloseButton", {0, -318}, {220, 48}, Localizer::Get("UnlockProgress_Close"), w,
                        &UIAllUnlockProgress::OnClose_Clicked, 22);
  w->_provinces = ArtifactCollection::Instance().Provinces();
  return w;
}

// Appends a row below those already there. The child count serves as the row's index, so the list
// must hold nothing but tracks. At index 2 the row's middle is at -42 - 2 * 90 = -222, and the
// content becomes 3 * 90 = 270 high.
UIUnlockProgress* UIAllUnlockProgress::AddTrack(Transform* list, const std::string& name) {
  const int index = list->childCount();
  UIUnlockProgress* track = UIUnlockProgress::CreateRow(list, name, {OVERVIEW_LIST.x - 10, OVERVIEW_ROW_H});
  RectTransform* rt = RectTransform::Of(track->gameObject());
  rt->SetAnchoredPosition(
      {5 + (OVERVIEW_LIST.x - 10) / 2, -OVERVIEW_ROW_H / 2 - index * (OVERVIEW_ROW_H + OVERVIEW_ROW_GAP)});
  RectTransform* content = RectTransform::Of(list->gameObject());
  content->SetSizeDelta({content->sizeDelta().x, (index + 1) * (OVERVIEW_ROW_H + OVERVIEW_ROW_GAP)});
  return track;
}

// Fills both lists. The tracks have no owner, so they light their milestones without announcing
// awards, and they start at 0, so the whole progress is played. Without a profile the values are
// 0.
void UIAllUnlockProgress::Start() {
  Profile* profile = Profile::Current();
  for (const auto& asset : _provinces) {
    if (!asset) continue;
    UIUnlockProgress* track = AddTrack(_provinceList, "Province");
    track->LoadProvince(asset, nullptr);
    // The divisors bring levels and XP to the shares that Scale turns back into keys: mastery
    // level 65 is 0.5 and becomes 65 again, and 5000 XP is 0.25 and becomes the mark 25.
    const float value = asset->Province() == Province::None
                            ? (profile ? profile->MasteryLevel : 0) / 130.0f
                            : (profile ? profile->GetXP_Province(asset->Province()) : 0) / 20000.0f;
    track->UpdateProgress(0, value);
    _provinceTracks.push_back(track);
  }
  for (const auto& hero : HeroCollection::Instance().All(HeroCollection::Source::Unlocked)) {
    if (!hero) continue;
    UIUnlockProgress* track = AddTrack(_heroList, "Hero");
    track->LoadHero(hero, nullptr);
    track->UpdateProgress(0, static_cast<float>(static_cast<int>(hero->Level())));
    _heroTracks.push_back(track);
  }
  // Sets the title and the visible list through the same path as a click, which also plays the
  // click sound.
  OnProvinces_Clicked();
}

// Each tab handler switches its own list on and the other off, so one list shows at a time.
void UIAllUnlockProgress::OnProvinces_Clicked() {
  _titleLbl->SetText(Localizer::Get("All Province Progress"));
  _provincesGO->SetActive(true);
  _heroesGO->SetActive(false);
  Audio::PlayOneShot(UIController::CLICK_SOUND);
}

void UIAllUnlockProgress::OnHeroes_Clicked() {
  _titleLbl->SetText(Localizer::Get("All Hero Progress"));
  _heroesGO->SetActive(true);
  _provincesGO->SetActive(false);
  Audio::PlayOneShot(UIController::CLICK_SOUND);
}

// Without a shell there is nothing to pop and only the sound plays.
void UIAllUnlockProgress::OnClose_Clicked() {
  if (UIController* shell = UIController::Instance()) shell->Pop();
  Audio::PlayOneShot(UIController::CLICK_SOUND);
}
