/*
 * Builds one province's window once, as a tree of widgets, and afterwards only switches parts of
 * it on and off or refills them. A tab handler goes through ShowTab, which leaves at most one
 * border and one page lit. The list tabs then fetch their list, let StartPage clear the old tiles
 * and work out the slice, and lay new tiles on the grid. The three lists share one page number and
 * one page total, so a list tab's click handler resets the number first, while the arrows and the
 * held slider change it and rebuild the list on show.
 */
#include "ui/popups/province_popup.h"

#include <algorithm>
#include <cmath>

#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "ui/popups/boss_popup.h"
#include "ui/widgets/ui_card.h"

using namespace engine;
using screen::Box;
using screen::EMPTY_PORTRAIT;
using screen::Label;
using screen::TextButton;

namespace {

constexpr Color WINDOW_COLOR{0.06f, 0.07f, 0.1f, 0.98f};
constexpr Color TILE_COLOR{0.13f, 0.14f, 0.18f, 1};
constexpr Color BORDER_COLOR{0.85f, 0.68f, 0.25f, 1};
constexpr Color DIM_COLOR{0.35f, 0.35f, 0.38f, 1};
// The window stands right of the menu bar's squad panels and under its rows. Its left column
// holds the title, the tabs, the page count and the buttons; the page area fills the rest.
constexpr Vector2 AT{118, -32};
// With side buttons 150 wide the left column spans x -510 to -360, inside the window's half width
// of 515. The page area spans -321 to 479, which leaves a strip on both sides for the arrows.
constexpr float SIDE_X = -435, PAGE_X = 79;
constexpr Vector2 SIDE_BUTTON{150, 38}, PAGE_AREA{800, 530};
// The six tabs land at y 190, 144, 98, 52, 6 and -40. A seventh would land at -86 and run into the
// page count at -92.
constexpr float TITLE_Y = 244, FIRST_TAB_Y = 190, TAB_STEP = 46;
constexpr float PAGE_NUM_Y = -92, SLIDER_Y = -118, TRAVEL_Y = -164, CLOSE_Y = -210, BACK_Y = -256;
// The list pages' grid: four tiles a row, two rows, each cell as large as a card.
constexpr int COLUMNS = 4;
// Two rows at y 131 and -131 fill the page area's height of 530, so a page size above eight would
// put tiles below the page.
constexpr float CELL_X = 196, ROW_TOP_Y = 131, CELL_Y = 262;
// A hero tile before its scale.
constexpr Vector2 HERO_TILE{150, 200};

// The slider held and released.
class PageSliderHold : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // Set by Build right after the component is added, and tested before use because the slider's
  // object and the popup are separate objects.
  Ref<UIGauntletProvincePopup> popup;
  void OnPointerDown(PointerEventData&) override {
    if (popup) popup->OnClickHold_PageUpdate();
  }
  void OnPointerUp(PointerEventData&) override {
    if (popup) popup->OnReleaseHold_PageUpdate();
  }
};

// All pages get the same place and size, so they lie on top of one another and rely on ShowTab to
// keep no more than one visible.
GameObject* Page(Transform* window, const char* name) {
  GameObject* page = GameObject::Create(name, window);
  screen::Place(page, {0.5f, 0.5f}, {PAGE_X, 0}, PAGE_AREA);
  return page;
}

// Where the index-th tile of a page stands.
Vector2 Cell(int index) {
  // The 1.5 centres four columns on the page, giving x -294, -98, 98 and 294. Index 5 is column 1
  // of row 1 and stands at (-98, -131). The index counts from the start of the page, not of the
  // whole list.
  return {CELL_X * (static_cast<float>(index % COLUMNS) - 1.5f),
          ROW_TOP_Y - CELL_Y * static_cast<float>(index / COLUMNS)};
}

// A hero's tile: portrait, name and a line under it; dimmed when not owned.
void HeroTile(Transform* parent, const HeroAsset& hero, const std::string& line, bool owned, Vector2 at,
              Vector3 scale) {
  Image* bg = Box(parent, hero.name, {0.5f, 0.5f}, at, HERO_TILE, TILE_COLOR);
  // The scale sits on the background, so portrait and labels grow with it. At 1.2 the 150 x 200
  // tile becomes 180 x 240, which still fits the 196 x 262 cell.
  bg->transform()->SetLocalScale(scale);
  Image* portrait = Box(bg->transform(), "Portrait", {0.5f, 0.5f}, {0, 30}, {110, 110}, EMPTY_PORTRAIT);
  screen::SetPortrait(portrait, Art::PortraitOf(hero));
  portrait->SetPreserveAspect(true);
  portrait->raycastTarget = false;
  if (!owned) portrait->SetColor(DIM_COLOR);  // a hero not owned is dimmed
  Label(bg->transform(), "Name", 16, {0, -50}, {HERO_TILE.x - 8, 24})->SetText(hero.Localized_Name());
  Label(bg->transform(), "Line", 14, {0, -76}, {HERO_TILE.x - 8, 22})->SetText(line);
}

}  // namespace

// ---------------------------------------------------------------- the lists

std::vector<std::shared_ptr<ArtifactAsset>> UIGauntletProvincePopup::ProvinceArtifacts(::Province province) {
  // An artifact with an active card is left out here, so the page count and the tiles agree on
  // what exists.
  auto list = ArtifactCollection::Instance().FindAll(
      [province](const ArtifactAsset& a) { return a.Province == province && !a.ActiveCard.get(); },
      ArtifactCollection::Source::All);
  // The list is fetched and sorted again on every page turn. A stable sort keeps entries of equal
  // rarity in the collection's order, so neighbouring pages neither repeat nor skip one.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Rarity < b->Rarity; });
  return list;
}

std::vector<std::shared_ptr<HeroAsset>> UIGauntletProvincePopup::ProvinceMonsters(::Province province) {
  auto list = HeroCollection::Instance().FindAll(
      [province](const HeroAsset& h) { return h.Province == province && !h.IsCorruptedHero; },
      HeroCollection::Source::Monsters);
  // Stable for the same reason as the artifacts: monsters of equal difficulty must keep their
  // places between page turns.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->HeroDifficulty < b->HeroDifficulty; });
  return list;
}

// Owned and locked heroes come back together, in the collection's own order; ShowHeroes decides
// per tile how a locked one looks.
std::vector<std::shared_ptr<HeroAsset>> UIGauntletProvincePopup::ProvinceHeroes(::Province province) {
  return HeroCollection::Instance().FindAll([province](const HeroAsset& h) { return h.Province == province; },
                                            HeroCollection::Source::All);
}

int UIGauntletProvincePopup::PageCount(int count, int size) {
  // An empty list still counts as one page, which keeps 1 a valid page number for the clamp in
  // StartPage. The size test also prevents a division by zero.
  if (size < 1 || count < 1) return 1;
  // Rounds up: at size 8, 16 entries give 23 / 8 = 2 pages and 17 give 24 / 8 = 3.
  return (count + size - 1) / size;
}

// ---------------------------------------------------------------- building

UIGauntletProvincePopup* UIGauntletProvincePopup::Build(Transform* parent, ::Province province) {
  Image* window =
      Box(parent, "ProvincePopup_" + EnumName(province, ProvinceInfo()), {0.5f, 0.5f}, AT, SIZE, WINDOW_COLOR);
  auto* p = window->gameObject()->AddComponent<UIGauntletProvincePopup>();
  p->_currentProvince = province;
  Transform* w = window->transform();
  // The button callbacks hold this reference and test it, instead of capturing the raw pointer,
  // because a callback may outlive the popup.
  Ref<UIGauntletProvincePopup> self = p;
  // Turns a member function without arguments into a button callback, so the tabs and arrows share
  // one guarded form.
  auto click = [self](void (UIGauntletProvincePopup::*handler)()) {
    return [self, handler] {
      if (self) (self.get()->*handler)();
    };
  };

  p->_titleText = Label(w, "Title", 22, {SIDE_X, TITLE_Y}, {SIDE_BUTTON.x, 60});
  p->_titleText->SetFont(text::kSerifFont);
  p->_titleText->SetText(EnumExtensions::Localize(province));
  p->_backBtn =
      TextButton(w, "BackButton", {0.5f, 0.5f}, {SIDE_X, BACK_Y}, SIDE_BUTTON, Localizer::Get("Popup_Back"), 17);
  // The travel button sits in a holder of its own, and ToggleTravelButton switches the holder
  // rather than the button.
  p->_travelButton = GameObject::Create("TravelHolder", w);
  screen::Place(p->_travelButton, {0.5f, 0.5f}, {SIDE_X, TRAVEL_Y}, SIDE_BUTTON);
  p->_travelBtn = TextButton(p->_travelButton->transform(), "TravelButton", {0.5f, 0.5f}, {0, 0}, SIDE_BUTTON,
                             Localizer::Get("Map_Start"), 17);
  p->_closeWorldMapButton = TextButton(w, "CloseMapButton", {0.5f, 0.5f}, {SIDE_X, CLOSE_Y}, SIDE_BUTTON,
                                       Localizer::Get("Backpack_Close"), 17);

  // The tabs, each over its lit border.
  struct TabRow {
    // Serves as the localization key, as the button's object name and, with a prefix, as the
    // border's name.
    const char* key;
    // Points at the popup's own field, so the loop below can store the border it makes there for
    // ShowTab.
    GameObject** border;
    void (UIGauntletProvincePopup::*handler)();
  };
  const TabRow tabs[] = {
      {"ProvincePopup_Tab_Lore", &p->_borderLore, &UIGauntletProvincePopup::OnClick_Lore},
      {"ProvincePopup_Tab_Boss", &p->_borderBoss, &UIGauntletProvincePopup::OnClick_Boss},
      {"ProvincePopup_Tab_Artifacts", &p->_borderArtifacts, &UIGauntletProvincePopup::OnClick_Artifacts},
      {"ProvincePopup_Tab_Bestiary", &p->_borderBeastiary, &UIGauntletProvincePopup::OnClick_Beastiary},
      {"ProvincePopup_Tab_Heroes", &p->_borderHeroes, &UIGauntletProvincePopup::OnClick_Heroes},
      {"ProvincePopup_Tab_Difficulty", &p->_borderDifficulty, &UIGauntletProvincePopup::ShowDifficulty},
  };
  float y = FIRST_TAB_Y;
  // The border is made before its button and is 8 wider and 6 taller, so a rim of 4 at the sides
  // and 3 above and below shows around the button.
  for (const TabRow& t : tabs) {
    *t.border =
        Box(w, std::string("Border_") + t.key, {0.5f, 0.5f}, {SIDE_X, y}, SIDE_BUTTON + Vector2{8, 6}, BORDER_COLOR)
            ->gameObject();
    (*t.border)->GetComponent<Image>()->raycastTarget = false;
    TextButton(w, t.key, {0.5f, 0.5f}, {SIDE_X, y}, SIDE_BUTTON, Localizer::Get(t.key), 17)
        ->onClick.AddListener(click(t.handler));
    y -= TAB_STEP;
  }

  // Lore: the province's sub-title and story.
  p->_lorePage = Page(w, "LorePage");
  GlobalSettings* gs = GlobalSettings::Instance();
  p->_subText = Label(p->_lorePage->transform(), "SubTitle", 20, {0, 220}, {740, 30});
  p->_subText->SetColor(Color(0.75f, 0.76f, 0.8f, 1));
  // Without global settings the sub-title stays blank. This text, the title and the story are set
  // once, as the province does not change after Build.
  p->_subText->SetText(gs ? gs->GetProvinceSubtext(province) : std::string());
  p->_loreText = Label(p->_lorePage->transform(), "Lore", 20, {0, 40}, {740, 300}, TextAnchor::UpperCenter);
  p->_loreText->SetText(Localizer::Get("ProvincePage_Lore_" + EnumName(province, ProvinceInfo())));

  // Boss: the province's boss, and its abilities on demand.
  p->_bossPage = Page(w, "BossPage");
  Transform* boss = p->_bossPage->transform();
  p->_bossPortrait = Box(boss, "Portrait", {0.5f, 0.5f}, {-250, 80}, {240, 240}, EMPTY_PORTRAIT);
  p->_bossPortrait->SetPreserveAspect(true);
  p->_bossPortrait->raycastTarget = false;
  p->_bossName = Label(boss, "Name", 26, {150, 180}, {440, 36});
  p->_bossName->SetFont(text::kSerifFont);
  p->_bossText = Label(boss, "Text", 19, {150, 60}, {440, 180}, TextAnchor::UpperCenter);
  p->_bossAbilitiesBtn = TextButton(boss, "AbilitiesButton", {0.5f, 0.5f}, {150, -70}, {220, 40},
                                    Localizer::Get("ProvincePopup_BossAbilities"), 18);
  p->_bossAbilitiesBtn->onClick.AddListener([self] {
    // The button flips whatever state the panel is in, while the panel's own close button below
    // passes false outright.
    if (self) self->OnClick_BossAbilitiesToggle(!self->_bossAbilityPanel->activeSelf());
  });
  // A child of the boss page, so it disappears with that page. At 780 x 500 it covers nearly all
  // of the page's 800 x 530.
  p->_bossAbilityPanel =
      Box(boss, "BossAbilities", {0.5f, 0.5f}, {0, 0}, {780, 500}, Color(0.04f, 0.05f, 0.07f, 1))->gameObject();
  p->_bossAbilitiesText =
      Label(p->_bossAbilityPanel->transform(), "Abilities", 18, {0, 30}, {720, 400}, TextAnchor::UpperLeft);
  TextButton(p->_bossAbilityPanel->transform(), "CloseAbilities", {0.5f, 0.5f}, {0, -210}, {160, 40},
             Localizer::Get("Backpack_Close"), 18)
      ->onClick.AddListener([self] {
        if (self) self->OnClick_BossAbilitiesToggle(false);
      });
  p->_bossAbilityPanel->SetActive(false);

  // The three list pages and their paging.
  auto list = [&](const char* name, GameObject** page, Transform** content) {
    *page = Page(w, name);
    // The tiles hang under this zero-sized object at the page's centre, so Cell offsets count from
    // that centre and StartPage can destroy all children without touching the page itself.
    GameObject* c = GameObject::Create("Content", (*page)->transform());
    screen::Place(c, {0.5f, 0.5f}, {0, 0}, {0, 0});
    *content = c->transform();
  };
  list("ArtifactsPage", &p->_artifactPage, &p->_contentArtifacts);
  list("BestiaryPage", &p->_beastiaryPage, &p->_contentBeastiary);
  list("HeroesPage", &p->_heroesPage, &p->_contentHeroes);
  // Arrows, page count and slider share this parent, so ShowTab shows or hides the whole paging
  // with a single call.
  p->_arrowGroup = GameObject::Create("Arrows", w);
  screen::Place(p->_arrowGroup, {0.5f, 0.5f}, {0, 0}, SIZE);
  Transform* a = p->_arrowGroup->transform();
  // At 414 from the page's centre and 40 wide, the left arrow covers x -355 to -315 and the right
  // one 473 to 513, just clear of the tab borders and the window's edge.
  p->_leftArrowBtn = TextButton(a, "ArrowLeft", {0.5f, 0.5f}, {PAGE_X - 414, 0}, {40, 60}, "<", 26);
  p->_leftArrowBtn->onClick.AddListener(click(&UIGauntletProvincePopup::OnClick_ArrowLeft));
  p->_rightArrowBtn = TextButton(a, "ArrowRight", {0.5f, 0.5f}, {PAGE_X + 414, 0}, {40, 60}, ">", 26);
  p->_rightArrowBtn->onClick.AddListener(click(&UIGauntletProvincePopup::OnClick_ArrowRight));
  p->_pageNumText = Label(a, "PageNum", 17, {SIDE_X, PAGE_NUM_Y}, {SIDE_BUTTON.x, 24});
  Image* track = Box(a, "PageSlider", {0.5f, 0.5f}, {SIDE_X, SLIDER_Y}, {SIDE_BUTTON.x - 20, 10}, TILE_COLOR);
  GameObject* handle = GameObject::Create("Handle", track->transform());
  screen::Place(handle, {0, 0.5f}, {0, 0}, {24, 22});
  handle->AddComponent<Image>()->SetColor(Color(0.9f, 0.9f, 0.95f, 1));
  p->_pageSlider = track->gameObject()->AddComponent<Slider>();
  p->_pageSlider->handleRect = RectTransform::Of(handle);
  // Slider values are page numbers counted from 1. The range stays 1 to 1 until StartPage learns
  // how many pages a list has.
  p->_pageSlider->wholeNumbers = true;
  p->_pageSlider->minValue = 1;
  p->_pageSlider->maxValue = 1;
  p->_pageSlider->SetValueWithoutNotify(1);
  // No value listener is attached to the slider; page turns come from PageUpdate, which this
  // component starts and stops on press and release.
  track->gameObject()->AddComponent<PageSliderHold>()->popup = p;

  // Must come after all pages, borders and the arrow group are made, since ShowTab goes through
  // every one of those fields.
  p->ShowLore();
  p->ToggleTravelButton(false);
  // The window starts hidden with the lore tab already chosen, so the first opening needs no
  // further set-up.
  p->gameObject()->SetActive(false);
  return p;
}

// ---------------------------------------------------------------- tabs

void UIGauntletProvincePopup::ShowTab(GameObject* border, GameObject* page, bool arrows) {
  // Everything is hidden first and the chosen pair shown afterwards, because that pair is also in
  // these two lists. The reverse order would hide it again.
  for (GameObject* b : {_borderLore, _borderBoss, _borderArtifacts, _borderBeastiary, _borderHeroes, _borderDifficulty})
    Show(b, false);
  for (GameObject* p : {_lorePage, _bossPage, _artifactPage, _beastiaryPage, _heroesPage}) Show(p, false);
  Show(border, true);
  Show(page, true);
  Show(_arrowGroup, arrows);
}

void UIGauntletProvincePopup::ShowLore() { ShowTab(_borderLore, _lorePage, false); }
void UIGauntletProvincePopup::ShowBoss() {
  ShowTab(_borderBoss, _bossPage, false);
  // Filled on every visit rather than in Build, so the page picks up a stage that has been loaded
  // since.
  FillBoss();
}

void UIGauntletProvincePopup::FillBoss() {
  // The boss the province's stage fields; its row of the boss popup names and tells it.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Any link from the run to the boss may be absent. Each step then passes null on, and the texts
  // below fall back instead of failing.
  UIGauntletWorldMap* world = run ? run->WorldMapController() : nullptr;
  UIGauntletProvince* province = world ? world->ProvinceOf(_currentProvince) : nullptr;
  std::shared_ptr<GauntletStage> stage = province ? province->Stage() : nullptr;
  std::shared_ptr<HeroAsset> boss = stage ? stage->Boss() : nullptr;
  const UIGauntletBossPopup::BossRow* row =
      UIGauntletBossPopup::RowFor(boss ? boss->name : std::string(), _currentProvince);
  screen::SetPortrait(_bossPortrait, boss ? Art::PortraitOf(*boss) : std::string());
  // The name falls back in order: the row's title, then the boss's own name, then the province's
  // name.
  _bossName->SetText(row    ? Localizer::Get(row->titleKey)
                     : boss ? boss->Localized_Name()
                            : EnumExtensions::Localize(_currentProvince));
  _bossText->SetText(row ? Localizer::Get(row->textKey) : std::string());
  std::string abilities;
  // Passives without a card add no line. With no boss, or no passive that has a card, the text
  // stays empty and the "no abilities" message takes its place.
  if (boss)
    for (const HeroAsset::PassiveEntry& e : boss->Passives)
      if (std::shared_ptr<CardAsset> card = e.Card.get())
        abilities += "<b>" + card->Localized_Name() + "</b>: " + card->Localized_Description() + "\n";
  _bossAbilitiesText->SetText(abilities.empty() ? Localizer::Get("ProvincePopup_NoBossAbilities") : abilities);
}
void UIGauntletProvincePopup::ShowDifficulty() { ShowTab(_borderDifficulty, nullptr, false); }

void UIGauntletProvincePopup::OnClick_Artifacts() {
  // The reset belongs here and not in ShowCards, because RebuildShownList calls ShowCards for a
  // page turn and must keep the page number. The other two list tabs work the same way.
  _currentPage = 1;
  ShowCards();
}

void UIGauntletProvincePopup::OnClick_Beastiary() {
  _currentPage = 1;
  ShowBeastiary();
}

void UIGauntletProvincePopup::OnClick_Heroes() {
  _currentPage = 1;
  ShowHeroes();
}

std::pair<int, int> UIGauntletProvincePopup::StartPage(Transform* content, int count, int size) {
  // Walks a copy of the child list, since destroying a child changes the original during the loop.
  // Immediate destruction also keeps old tiles from mixing with the new ones or turning up in
  // Tiles.
  for (Transform* child : std::vector<Transform*>(content->children())) engine::DestroyImmediate(child->gameObject());
  _totalPages = PageCount(count, size);
  // Needs the new total, so it follows the count. If a list has shrunk from three pages to two,
  // page 3 becomes page 2.
  _currentPage = std::clamp(_currentPage, 1, _totalPages);
  _pageNumText->SetText(Localizer::Get("Page") + " " + std::to_string(_currentPage) + "/" +
                        std::to_string(_totalPages));
  // The maximum is set before the value, so the new page number already lies within the slider's
  // range.
  _pageSlider->maxValue = static_cast<float>(_totalPages);
  _pageSlider->SetValueWithoutNotify(static_cast<float>(_currentPage));
  UpdateArrows();
  // With 19 entries at size 8, page 3 starts at 16 and the range is 16 to 19, end excluded, for
  // three tiles. An empty list gives 0 to 0 and the callers' loops do nothing.
  const int first = (_currentPage - 1) * size;
  return {first, std::min(count, first + size)};
}

void UIGauntletProvincePopup::ShowCards() {
  ShowTab(_borderArtifacts, _artifactPage, true);
  const auto list = ProvinceArtifacts(_currentProvince);
  const auto [from, to] = StartPage(_contentArtifacts, static_cast<int>(list.size()), _totalCardsPerPage);
  for (int i = from; i < to; ++i) {
    const auto& artifact = list[static_cast<size_t>(i)];
    UICard* card = UICard::Create(_contentArtifacts, artifact->name);
    card->LoadArtifactAsset(artifact, _contentArtifacts, false);
    // Subtracting the page's first index restarts the grid on every page: entry 8, first on page
    // 2, goes to cell 0.
    RectTransform::Of(card->gameObject())->SetAnchoredPosition(Cell(i - from));
    card->transform()->SetLocalScale(_cardScale);
    // Flattens the card's depth to 0 and keeps the x and y that the anchored position has just
    // given it.
    auto local = card->transform()->localPosition();
    local.z = 0;
    card->transform()->SetLocalPosition(local);
  }
}

void UIGauntletProvincePopup::ShowBeastiary() {
  ShowTab(_borderBeastiary, _beastiaryPage, true);
  const auto list = ProvinceMonsters(_currentProvince);
  const auto [from, to] = StartPage(_contentBeastiary, static_cast<int>(list.size()), _totalBeastsPerPage);
  for (int i = from; i < to; ++i) {
    const HeroAsset& hero = *list[static_cast<size_t>(i)];
    // Monsters have no ownership here; passing true keeps their portraits undimmed.
    HeroTile(_contentBeastiary, hero, EnumExtensions::Localize(hero.HeroDifficulty), true, Cell(i - from),
             _bestiaryScale);
  }
}

void UIGauntletProvincePopup::ShowHeroes() {
  // The heroes page in pages like the other lists: its paging shows with it, or the heroes past
  // the first page could never be seen.
  ShowTab(_borderHeroes, _heroesPage, true);
  const auto list = ProvinceHeroes(_currentProvince);
  const auto [from, to] = StartPage(_contentHeroes, static_cast<int>(list.size()), _totalBeastsPerPage);
  for (int i = from; i < to; ++i) {
    const HeroAsset& hero = *list[static_cast<size_t>(i)];
    // One answer drives both signs of a locked hero: the dimmed portrait, and the locked text in
    // place of the class.
    const bool owned = HeroCollection::Instance().Unlocked(hero);
    HeroTile(_contentHeroes, hero, owned ? EnumExtensions::Localize(hero.Class) : Localizer::Get("TeamBuilder_Locked"),
             owned, Cell(i - from), _heroScale);
  }
}

// ---------------------------------------------------------------- paging

void UIGauntletProvincePopup::RebuildShownList() {
  // Tests the pages' own active flags, which ShowTab sets, so no separate record of the current
  // tab is needed. On lore, boss or difficulty nothing happens.
  if (_artifactPage->activeSelf()) ShowCards();
  else if (_beastiaryPage->activeSelf()) ShowBeastiary();
  else if (_heroesPage->activeSelf()) ShowHeroes();
}

void UIGauntletProvincePopup::OnClick_ArrowRight() {
  // Stops at the last page without wrapping round; the left arrow likewise stops at 1.
  _currentPage = std::min(_currentPage + 1, _totalPages);
  RebuildShownList();
}

void UIGauntletProvincePopup::OnClick_ArrowLeft() {
  _currentPage = std::max(_currentPage - 1, 1);
  RebuildShownList();
}

void UIGauntletProvincePopup::UpdateArrows() {
  // On page 1 of 3 only the right arrow shows, on page 2 both, on page 3 only the left. A single
  // page shows neither.
  Show(_leftArrowBtn->gameObject(), _currentPage > 1);
  Show(_rightArrowBtn->gameObject(), _totalPages >= 2 && _currentPage < _totalPages);
}

void UIGauntletProvincePopup::OnClickHold_PageUpdate() {
  // A loop left from an earlier press is stopped first, so two never poll the slider at once.
  if (_pageUpdateCO.running()) StopCoroutine(_pageUpdateCO);
  _pageUpdateCO = StartCoroutine(PageUpdate());
}

void UIGauntletProvincePopup::OnReleaseHold_PageUpdate() {
  if (_pageUpdateCO.running()) StopCoroutine(_pageUpdateCO);
  _pageUpdateCO = {};
  // Clears the loop's own condition as well as stopping the coroutine, so both ways of ending it
  // agree.
  _pageUpdateRunning = false;
}

Routine UIGauntletProvincePopup::PageUpdate() {
  // The popup may be destroyed while the routine waits for the next frame, so the loop tests this
  // reference before it touches any field.
  Ref<UIGauntletProvincePopup> self = this;
  _pageUpdateRunning = true;
  while (self && _pageUpdateRunning) {
    // Rounds to the nearest page and clamps, so the result is a valid page number.
    const int page = std::clamp(static_cast<int>(std::lround(_pageSlider->value())), 1, _totalPages);
    // Rebuilding destroys and recreates the tiles, so it is done on an actual page change and not
    // on every frame of the hold. StartPage then writes the same page back to the slider.
    if (page != _currentPage) {
      _currentPage = page;
      RebuildShownList();
    }
    co_await NextFrame{};
  }
}

// ---------------------------------------------------------------- other buttons

void UIGauntletProvincePopup::OnClick_BossAbilitiesToggle(bool on) { Show(_bossAbilityPanel, on); }

void UIGauntletProvincePopup::ToggleTravelButton(bool on) {
  Show(_travelButton, on);
  Show(_closeWorldMapButton->gameObject(), on);
}

void UIGauntletProvincePopup::OnClick_Back() {
  Audio::PlayOneShot(BACK_SOUND);
  ToggleTravelButton(false);
  // Changing tabs hides the abilities panel with its page but leaves the panel's own flag set;
  // this clears it, so the next opening starts with the panel closed.
  OnClick_BossAbilitiesToggle(false);
  // The tab and page number are left alone, so the window reopens where it was.
  gameObject()->SetActive(false);
}

bool UIGauntletProvincePopup::Shown() const { return gameObject()->activeSelf(); }

// Reads the holder's own flag, which says nothing about whether the window itself is on show.
bool UIGauntletProvincePopup::TravelShown() const { return _travelButton->activeSelf(); }

std::vector<GameObject*> UIGauntletProvincePopup::Tiles() const {
  std::vector<GameObject*> out;
  for (Transform* content : {_contentArtifacts, _contentBeastiary, _contentHeroes})
    if (content->gameObject()->activeInHierarchy())
      for (Transform* child : content->children()) out.push_back(child->gameObject());
  return out;
}
