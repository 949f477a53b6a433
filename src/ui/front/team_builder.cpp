/*
 * Builds and drives the screen where the player picks three heroes and a seed, then starts a run.
 * Build creates the widgets hidden; the first Show runs SetUp, which makes an empty current team,
 * fills the hero and rune lists and subscribes to hero events. Slot changes go through
 * SetSlotHero, which also writes the team, and its callers then recompute the counts, gauges and
 * play button. Play seeds the random generator, checks the slots and starts LoadCO, which saves
 * and loads the run scene beside this one. Continue finally unloads the scene that owns this
 * screen.
 */
#include "ui/front/team_builder.h"

#include <algorithm>

#include "board/battle_map_widgets.h"
#include "campaign/run/run_save.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/boundary/front_end_shell.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/hero_collection.h"
#include "persistence/save_game.h"
#include "persistence/squad.h"
#include "sdk/ludavox_sdk.h"
#include "ui/collection/roster_entries.h"
#include "ui/details/item_details_panel.h"
#include "ui/shell/ui_controller.h"

using namespace engine;
using screen::Box;
using screen::EMPTY_PORTRAIT;
using screen::Label;
using screen::Place;
using screen::TextButton;

namespace {

const Color PANEL_COLOR(0.07f, 0.08f, 0.11f, 0.97f);
const Color ENTRY_COLOR(0.12f, 0.13f, 0.18f, 1);
const Color SELECTED_COLOR(0.86f, 0.68f, 0.26f, 1);
const Color GAUGE_COLOR(0.35f, 0.62f, 0.85f, 1);

constexpr int HEROES_PER_PAGE = 6;
// The rune tiles: two columns of three to a page.
constexpr Vector2 RUNE_ENTRY = UIRuneEntry::SIZE;
constexpr int RUNE_COLUMNS = 2, RUNES_PER_PAGE = 6;
constexpr float RUNE_GAP = 20, RUNE_TOP = 150;
constexpr float GAUGE_WIDTH = 260;
// This order is shared by index with the school counts, their labels and the stone labels in
// Build. Reordering it means reordering stoneLabels there as well.
constexpr ComboType SCHOOLS[5] = {ComboType::Arcana, ComboType::Elemental, ComboType::Light, ComboType::Nature,
                                  ComboType::Void};

// Culture-aware order stands as a case-blind comparison of the asset names here.
bool ByName(const std::string& a, const std::string& b) {
  const std::string la = ToLower(a), lb = ToLower(b);
  // Names that differ only in case fall back to the exact comparison, so "anna" and "Anna" keep a
  // fixed order instead of counting as equal.
  return la != lb ? la < lb : a < b;
}

// Both lists use this same rectangle, so only one section may be active at a time; the tab
// handlers see to that.
Transform* Section(Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, {-320, -10}, {600, 480});
  return go->transform();
}

// An outline of four bars around a box of the given size.
GameObject* Ring(Transform* parent, Vector2 size, const Color& color) {
  GameObject* go = GameObject::Create("Selected", parent);
  Place(go, {0.5f, 0.5f}, {0, 0}, size);
  const float t = 4;
  const Vector2 bars[4][2] = {{{0, size.y / 2 - t / 2}, {size.x, t}},
                              {{0, -size.y / 2 + t / 2}, {size.x, t}},
                              {{-size.x / 2 + t / 2, 0}, {t, size.y}},
                              {{size.x / 2 - t / 2, 0}, {t, size.y}}};
  // The bars take no raycasts, so a ring around a button does not catch that button's clicks.
  for (const auto& bar : bars) Box(go->transform(), "Bar", {0.5f, 0.5f}, bar[0], bar[1], color)->raycastTarget = false;
  return go;
}

// An empty ID is what marks a free slot, here as in the rest of the screen.
bool EveryHeroSlotted(const std::array<UIGauntletTeamBuilder::HeroSlot, 3>& slots) {
  return std::all_of(slots.begin(), slots.end(), [](const auto& s) { return !s.HeroID().empty(); });
}

}  // namespace

// Returns an empty string for a slot without a hero, so callers can test and compare slots without
// checking the pointer first.
std::string UIGauntletTeamBuilder::HeroSlot::HeroID() const { return hero ? hero->ID : std::string(); }

UIGauntletTeamBuilder* UIGauntletTeamBuilder::Build(Transform* parent) {
  GameObject* root = GameObject::Create("UIGauntletTeamBuilder", parent);
  // Inactive until Show, so that OnEnable does not run while the widgets are still being made.
  root->SetActive(false);
  // Above the run's map and popups: the run scene loads behind the loading panel, which stays on
  // top until Continue.
  screen::MakeScreenCanvas(root, SORTING_ORDER);
  Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.03f, 0.035f, 0.05f, 1));
  UIGauntletTeamBuilder* tb = root->AddComponent<UIGauntletTeamBuilder>();
  // Paired with Unregister in OnDestroy.
  Register(tb, tb);
  Ref<UIGauntletTeamBuilder> self = tb;
  Transform* r = root->transform();
  // Turns a member function into a listener that first tests the Ref, so a button that outlives
  // the screen calls nothing.
  auto on = [self](void (UIGauntletTeamBuilder::*f)()) {
    return [self, f] {
      if (self) ((*self.get()).*f)();
    };
  };

  Text* title = Label(r, "Title", 30, {0, 318}, {700, 44});
  title->SetFont(text::kSerifFont);
  title->SetText(Localizer::Get("TeamBuilder_Title"));

  // The left half: the tabs, the page controls and the two lists.
  Box(r, "ListPanel", {0.5f, 0.5f}, {-320, 10}, {610, 560}, PANEL_COLOR)->raycastTarget = false;
  TextButton(r, "HeroesTab", {0.5f, 0.5f}, {-540, 250}, {140, 44}, Localizer::Get("TeamBuilder_Heroes"))
      ->onClick.AddListener(on(&UIGauntletTeamBuilder::OnHeroes_Clicked));
  TextButton(r, "RunesTab", {0.5f, 0.5f}, {-390, 250}, {140, 44}, Localizer::Get("TeamBuilder_Runes"))
      ->onClick.AddListener(on(&UIGauntletTeamBuilder::OnArtifacts_Clicked));
  Button* left = TextButton(r, "PageLeft", {0.5f, 0.5f}, {-270, 250}, {44, 44}, "<", 22);
  Button* right = TextButton(r, "PageRight", {0.5f, 0.5f}, {-60, 250}, {44, 44}, ">", 22);
  // One pair of arrows serves both tabs. The active section decides at click time which list turns
  // its page, so the two page numbers stay independent.
  left->onClick.AddListener([self] {
    if (!self) return;
    if (self->_heroesSection->activeSelf()) self->OnHerosLeft_Clicked();
    else self->OnArtifactsLeft_Clicked();
  });
  right->onClick.AddListener([self] {
    if (!self) return;
    if (self->_heroesSection->activeSelf()) self->OnHerosRight_Clicked();
    else self->OnArtifactsRight_Clicked();
  });
  tb->_pageLbl = Label(r, "PageLabel", 18, {-165, 250}, {150, 30});

  tb->_heroesSection = Section(r, "HeroesSection")->gameObject();
  // A root without size at the section's centre: tile positions are offsets from that centre, and
  // moving the root moves all its tiles together.
  tb->_heroesListRoot = GameObject::Create("HeroesList", tb->_heroesSection->transform());
  Place(tb->_heroesListRoot, {0.5f, 0.5f}, {0, 0}, {0, 0});
  tb->_artifactsSection = Section(r, "RunesSection")->gameObject();
  tb->_artifactListRoot = GameObject::Create("RunesList", tb->_artifactsSection->transform());
  // RefreshArtifacts divides the runes into pages by this value, so it is set before SetUp can
  // fill the list.
  tb->_artifactsPerPage = RUNES_PER_PAGE;
  Place(tb->_artifactListRoot, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The hero tab is the one open at first; SetUp confirms it through OnHeroes_Clicked.
  tb->_artifactsSection->SetActive(false);

  // The right half: the squad's three slots, its gauges and school counts, the seed and the buttons.
  Box(r, "SquadPanel", {0.5f, 0.5f}, {320, 10}, {610, 560}, PANEL_COLOR)->raycastTarget = false;
  Label(r, "SquadTitle", 22, {320, 250}, {400, 32})->SetText(Localizer::Get("TeamBuilder_Squad"));
  // Slots are centred at x 130, 320 and 510. At 170 wide they leave 20 between them and stay
  // inside the panel, which runs from 15 to 625.
  for (int i = 0; i < 3; ++i) {
    HeroSlot& s = tb->_heroes[static_cast<size_t>(i)];
    Image* bg = Box(r, "HeroSlot" + std::to_string(i), {0.5f, 0.5f}, {130.0f + 190.0f * static_cast<float>(i), 120},
                    {170, 190}, ENTRY_COLOR);
    s.root = bg->gameObject();
    // A hero tile dropped here takes this slot.
    s.root->tag = UIHeroEntry::DROP_TAG;
    s.button = s.root->AddComponent<Button>();
    // The index is captured by value, so each button keeps its own slot number after the loop
    // ends.
    s.button->onClick.AddListener([self, i] {
      if (self) self->OnSlot_Clicked(i);
    });
    s.portrait = Box(bg->transform(), "Portrait", {0.5f, 0.5f}, {0, 26}, {110, 110}, EMPTY_PORTRAIT);
    // The picture covers much of the slot; letting raycasts through keeps clicks and drops on the
    // slot itself.
    s.portrait->raycastTarget = false;
    s.portrait->SetPreserveAspect(true);
    s.name = Label(bg->transform(), "Name", 18, {0, -62}, {160, 28});
    s.name->SetText(Localizer::Get("TeamBuilder_Empty"));
    // The ultimate's picture in the portrait's corner.
    s.ultimate = Box(bg->transform(), "Ultimate", {0.5f, 0.5f}, {58, 70}, {44, 44}, Color(1, 1, 1, 1));
    s.ultimate->raycastTarget = false;
    s.ultimate->SetPreserveAspect(true);
    // Hidden until UpdateUltimate finds a picture to show.
    s.ultimate->gameObject()->SetActive(false);
  }
  // The order must match the values array in UpdateTeamStats, which fills the gauges by index.
  const char* gaugeKeys[4] = {"TeamBuilder_Attack", "TeamBuilder_Speed", "TeamBuilder_Utility",
                              "TeamBuilder_Endurance"};
  for (int g = 0; g < 4; ++g) {
    const float y = -10.0f - 30.0f * static_cast<float>(g);
    Label(r, std::string("Gauge") + std::to_string(g), 16, {130, y}, {150, 26}, TextAnchor::MiddleRight)
        ->SetText(Localizer::Get(gaugeKeys[g]));
    Box(r, "GaugeBack", {0.5f, 0.5f}, {360, y}, {GAUGE_WIDTH, 14}, Color(0.18f, 0.19f, 0.24f, 1))->raycastTarget =
        false;
    GameObject* fill = GameObject::Create("GaugeFill", r);
    RectTransform* rt = Place(fill, {0.5f, 0.5f}, {360 - GAUGE_WIDTH / 2, y}, {GAUGE_WIDTH, 14});
    // With the pivot on the left, the position given above is the bar's left edge: 360 - 130 =
    // 230, the same edge as the background, which is centred at 360.
    rt->SetPivot({0, 0.5f});
    Image* img = fill->AddComponent<Image>();
    img->SetColor(GAUGE_COLOR);
    img->SetType(Image::Type::Filled);
    img->SetFillAmount(0);
    img->raycastTarget = false;
    tb->_gauges[static_cast<size_t>(g)] = img;
  }
  tb->_essenceText = Label(r, "Essence", 18, {320, -134}, {400, 28});
  for (int c = 0; c < 5; ++c) {
    Text* t = Label(r, std::string("School") + std::to_string(c), 15, {80.0f + 120.0f * static_cast<float>(c), -166},
                    {116, 24});
    // A school without a colour keeps the label's default one.
    if (auto color = Art::SchoolColor(SCHOOLS[c])) t->SetColor(*color);
    tb->_colorCountText[static_cast<size_t>(c)] = t;
  }
  GameObject* stones = GameObject::Create("ProvinceStones", r);
  Place(stones, {0.5f, 0.5f}, {320, -196}, {560, 26});
  Label(stones->transform(), "Title", 15, {-200, 0}, {160, 24}, TextAnchor::MiddleRight)
      ->SetText(Localizer::Get("TeamBuilder_Stones"));
  tb->_provinceStones = stones->AddComponent<ProvinceStonesVisual>();
  // Addresses of the visual's label fields, listed in the order of SCHOOLS, so the loop below can
  // both colour a label and store it in the right field.
  Text** stoneLabels[5] = {&tb->_provinceStones->_arcanaLbl, &tb->_provinceStones->_elementalLbl,
                           &tb->_provinceStones->_lightLbl, &tb->_provinceStones->_natureLbl,
                           &tb->_provinceStones->_voidLbl};
  for (int c = 0; c < 5; ++c) {
    Text* t = Label(stones->transform(), "Stones", 15, {-80.0f + 60.0f * static_cast<float>(c), 0}, {56, 24});
    if (auto color = Art::SchoolColor(SCHOOLS[c])) t->SetColor(*color);
    t->SetText("0");
    *stoneLabels[c] = t;
  }

  Label(r, "SeedLabel", 18, {80, -238}, {90, 40}, TextAnchor::MiddleRight)->SetText(Localizer::Get("TeamBuilder_Seed"));
  Image* field = Box(r, "SeedInput", {0.5f, 0.5f}, {230, -238}, {190, 40}, Color(0.15f, 0.16f, 0.2f, 1));
  tb->_seedInput = field->gameObject()->AddComponent<InputField>();
  tb->_seedInput->textComponent = Label(field->transform(), "Text", 20, {0, 0}, {176, 36});
  tb->_seedInput->characterLimit = Settings::SEED_LENGTH;
  TextButton(r, "RandomizeButton", {0.5f, 0.5f}, {460, -238}, {220, 44}, Localizer::Get("TeamBuilder_Randomize"))
      ->onClick.AddListener(on(&UIGauntletTeamBuilder::OnRandomize_Clicked));
  TextButton(r, "CancelButton", {0.5f, 0.5f}, {140, -300}, {180, 52}, Localizer::Get("Popup_Back"), 22)
      ->onClick.AddListener(on(&UIGauntletTeamBuilder::OnCancel_Clicked));
  tb->_playBtn =
      TextButton(r, "PlayButton", {0.5f, 0.5f}, {470, -300}, {220, 56}, Localizer::Get("TeamBuilder_Play"), 24);
  tb->_playBtn->onClick.AddListener(on(&UIGauntletTeamBuilder::OnPlay_Clicked));
  // The ring is 8 larger than the 220 by 56 button in both directions and its bars are 4 thick, so
  // it frames the button from outside without covering it.
  tb->_playOnBtn = Ring(tb->_playBtn->transform(), {228, 64}, SELECTED_COLOR);
  tb->_playOnBtn->SetActive(false);

  // The three-heroes notice.
  Image* message = Box(r, "Message", {0.5f, 0.5f}, {0, 0}, {560, 200}, Color(0.1f, 0.11f, 0.15f, 1));
  tb->_message = message->gameObject();
  tb->_messageText = Label(message->transform(), "Text", 20, {0, 34}, {520, 90});
  TextButton(message->transform(), "CloseButton", {0.5f, 0.5f}, {0, -56}, {180, 50},
             Localizer::Get("TeamBuilder_Close"), 22)
      ->onClick.AddListener([self] {
        if (self && self->_message) self->_message->SetActive(false);
      });
  tb->_message->SetActive(false);

  // The loading panel covers the screen (and takes every click) while the run scene loads, and
  // stays over the loaded run until Continue enters it: the run's screens are added under it, so
  // its own canvas sorts above all of them (message boxes included); under them its Continue was
  // covered by the map, and the title stayed loaded behind the run, showing through the battle.
  Image* loading = Box(r, "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.02f, 0.02f, 0.03f, 1));
  tb->_loadingPanel = loading->gameObject();
  auto* loadingCanvas = tb->_loadingPanel->AddComponent<Canvas>();
  loadingCanvas->SetOverrideSorting(true);
  loadingCanvas->SetSortingOrder(LOADING_SORTING_ORDER);
  Label(loading->transform(), "Title", 28, {0, 60}, {600, 44})->SetText(Localizer::Get("TeamBuilder_Loading"));
  tb->_progressGroup = GameObject::Create("Progress", loading->transform());
  Place(tb->_progressGroup, {0.5f, 0.5f}, {0, 0}, {600, 20});
  Box(tb->_progressGroup->transform(), "Back", {0.5f, 0.5f}, {0, 0}, {600, 20}, Color(0.18f, 0.19f, 0.24f, 1));
  GameObject* bar = GameObject::Create("Fill", tb->_progressGroup->transform());
  RectTransform* barRt = Place(bar, {0.5f, 0.5f}, {-300, 0}, {600, 20});
  // As with the gauges, a left pivot makes -300 the left edge, level with the 600-wide background
  // centred at 0.
  barRt->SetPivot({0, 0.5f});
  tb->_progressSld = bar->AddComponent<Image>();
  tb->_progressSld->SetColor(GAUGE_COLOR);
  tb->_progressSld->SetType(Image::Type::Filled);
  tb->_progressSld->SetFillAmount(0);
  tb->_continueBtn = TextButton(loading->transform(), "ContinueButton", {0.5f, 0.5f}, {0, -70}, {220, 56},
                                Localizer::Get("Popup_Leave"), 22);
  tb->_continueBtn->onClick.AddListener(on(&UIGauntletTeamBuilder::OnContinueBtn_Clicked));
  tb->_loadingPanel->SetActive(false);
  return tb;
}

void UIGauntletTeamBuilder::Show() {
  // SetUp runs once and before activation, so the first frame already shows filled lists. Later
  // calls keep the chosen heroes, the seed text and the open page.
  if (!_setUp) SetUp();
  gameObject()->SetActive(true);
}

void UIGauntletTeamBuilder::OnEnable() { Ludavox::LudavoxSdk::HideLudavoxMenu(); }

void UIGauntletTeamBuilder::OnDestroy() {
  // The event subscriptions name this object, so they are dropped before it goes away.
  _onHeroUnlocked.Drop();
  _onHeroPathChanged.Drop();
  _onHeirloomEquipped.Drop();
  SFX::Stop(SFXList::amb_menu);
  Unregister(this);
}

void UIGauntletTeamBuilder::SetUp() {
  _setUp = true;
  // The team must exist before a hero is picked, because SetSlotHero writes into the current team
  // and skips that step when there is none.
  Settings::SetCurrentTeam(Squad::CreateEmpty("sp"));
  // No slot is filled yet; UpdatePlayButtonStatus enables the button once all three are.
  if (_playBtn) _playBtn->interactable = false;
  // The lists come before the tab is opened: RefreshHeros sets the page total that
  // OnHeroes_Clicked writes into the page label.
  Refresh();
  OnHeroes_Clicked();
  _onHeroUnlocked.Keep(this, &UIGauntletTeamBuilder::OnHeroUnlocked);
  _onHeroPathChanged.Keep(this, &UIGauntletTeamBuilder::OnHeroPathChanged);
  _onHeirloomEquipped.Keep(this, &UIGauntletTeamBuilder::OnHeirloomEquipped);
  // With empty slots these two calls write the starting zeros into the labels and gauges.
  UpdateColorCounts();
  UpdateTeamStats();
  if (_seedInput) {
    _seedInput->characterLimit = Settings::SEED_LENGTH;
    // The field starts with the seed from the settings. OnPlay_Clicked reads the text back, so
    // what the player leaves here is what the run uses.
    _seedInput->SetTextWithoutNotify(std::to_string(Settings::GetSeed()));
  }
}

// ---------------------------------------------------------------- slots

bool UIGauntletTeamBuilder::CheckHero(const HeroAsset& hero) const {
  // True when the hero is in no slot yet, which means it may be added. Heroes are compared by ID,
  // so two objects for the same hero count as one.
  return std::none_of(_heroes.begin(), _heroes.end(), [&](const HeroSlot& s) { return s.HeroID() == hero.ID; });
}

void UIGauntletTeamBuilder::AddHero(const std::shared_ptr<HeroAsset>& hero) {
  // Null and already slotted heroes are ignored.
  if (!hero || !CheckHero(*hero)) return;
  // The lowest free slot wins: with slots 0 and 2 taken the hero goes to slot 1. When all three
  // are taken nothing changes.
  for (int i = 0; i < 3; ++i)
    if (_heroes[static_cast<size_t>(i)].HeroID().empty()) {
      SetSlotHero(i, hero);
      return;
    }
}

// Puts a hero in a slot, or clears the slot when hero is null. It does not look for duplicates and
// does not update the school counts, gauges or play button, so callers must do both where they
// matter.
void UIGauntletTeamBuilder::SetSlotHero(int i, const std::shared_ptr<HeroAsset>& hero) {
  if (i < 0 || i > 2) return;
  HeroSlot& s = _heroes[static_cast<size_t>(i)];
  // Stored first, because the team update, the ultimate picture and the rings below all read the
  // slot.
  s.hero = hero;
  // A hero takes its first path when it has none yet.
  if (hero && !hero->CurrentPath() && !hero->HeroCards.Paths.empty())
    if (auto first = hero->HeroCards.Paths.front().get()) HeroCollection::Instance().SetCurrentPath(*hero, first.get());
  screen::SetPortrait(s.portrait, hero ? Art::PortraitOf(*hero) : std::string());
  if (s.name) s.name->SetText(hero ? hero->Localized_Name() : Localizer::Get("TeamBuilder_Empty"));
  // A cleared slot passes an empty ID, so the team loses the hero as well.
  if (auto team = Settings::CurrentTeam()) team->SetHero(i, s.HeroID());
  // Comes after the first path is chosen above, since the picture depends on the hero's current
  // path.
  UpdateUltimate(i);
  RefreshSelected();
}

void UIGauntletTeamBuilder::UpdateUltimate(int i) {
  if (i < 0 || i > 2) return;
  HeroSlot& s = _heroes[static_cast<size_t>(i)];
  if (!s.ultimate) return;
  // Each step may yield null: no hero, no path or no ultimate all end with the picture hidden.
  std::shared_ptr<HeroPathAsset> path = s.hero ? s.hero->CurrentPath() : nullptr;
  std::shared_ptr<CardAsset> ult = path ? path->Ultimate.get() : nullptr;
  // The sprite is replaced only when there is a new one; otherwise the old sprite stays on the
  // hidden image.
  if (ult) s.ultimate->SetSprite(Art::CardPictureOf(*ult));
  s.ultimate->gameObject()->SetActive(ult != nullptr);
}

// Redraws the ultimates' pictures, the only part of a slot it touches.
void UIGauntletTeamBuilder::RefreshHeirlooms() {
  for (int i = 0; i < 3; ++i) UpdateUltimate(i);
}

void UIGauntletTeamBuilder::OnSlot_Clicked(int i) {
  // Clicking a free slot does nothing; clicking a filled one empties it.
  if (i < 0 || i > 2 || _heroes[static_cast<size_t>(i)].HeroID().empty()) return;
  SetSlotHero(i, nullptr);
  UpdateColorCounts();
  UpdateTeamStats();
  UpdatePlayButtonStatus();
  RefreshSelected();
}

void UIGauntletTeamBuilder::OnHeroEntry_Clicked(const std::shared_ptr<HeroAsset>& hero) {
  // AddHero does not ask whether a hero is unlocked, so that is checked here, before a tap can
  // fill a slot.
  if (!hero || !HeroCollection::Instance().Unlocked(*hero) || !CheckHero(*hero)) return;
  AddHero(hero);
  UpdateColorCounts();
  UpdateTeamStats();
  UpdatePlayButtonStatus();
}

void UIGauntletTeamBuilder::OnHeroInfo_Clicked(const std::shared_ptr<HeroAsset>& hero) {
  // The page opens in the shell's details panel, so without a shell the click has no effect.
  if (UIController* shell = UIController::Instance()) shell->ItemDetails()->Show(hero, false);
}

void UIGauntletTeamBuilder::OnRune_Clicked(const std::shared_ptr<RuneAsset>& rune) {
  if (UIController* shell = UIController::Instance()) shell->ItemDetails()->Show(rune);
  engine::Audio::PlayOneShot(CLICK_SOUND);
}

// Rings follow the slots: an entry is ringed while some slot holds its hero. The tiles stay as
// they are and only the ring is switched.
void UIGauntletTeamBuilder::RefreshSelected() {
  for (HeroEntry& e : _heroEntries)
    if (e.selected && e.hero) e.selected->SetActive(!CheckHero(*e.hero));
}

void UIGauntletTeamBuilder::UpdateColorCounts() {
  _colorCounts = {};
  for (const HeroSlot& s : _heroes) {
    if (!s.hero) continue;
    // A hero adds at most one to a school, even when its primary and secondary are the same.
    // Arcana/Light, Light/Void and Light/Light give Arcana 1, Light 3 and Void 1.
    for (size_t c = 0; c < 5; ++c)
      if (s.hero->ComboType_Primary == SCHOOLS[c] || s.hero->ComboType_Secondary == SCHOOLS[c]) ++_colorCounts[c];
  }
  for (size_t c = 0; c < 5; ++c)
    if (_colorCountText[c])
      _colorCountText[c]->SetText(EnumExtensions::Localize(SCHOOLS[c]) + " " + std::to_string(_colorCounts[c]));
}

void UIGauntletTeamBuilder::UpdateTeamStats() {
  int offense = 0, difficulty = 0, utility = 0, endurance = 0, health = 0;
  for (const HeroSlot& s : _heroes) {
    // Stats are read from the collection by ID, not from the slot's own pointer. A hero the
    // collection does not return adds nothing.
    std::shared_ptr<HeroAsset> hero = s.HeroID().empty() ? nullptr : HeroCollection::Instance().FromID(s.HeroID());
    if (!hero) continue;
    offense += hero->StatOffense;
    difficulty += hero->StatDifficulty;
    utility += hero->StatUtility;
    endurance += hero->StatEndurance;
    health += hero->MaxHealth;
  }
  // Stats run from 0 to 5 for each hero, and the gauges always share them by three.
  _attack = static_cast<float>(offense) / 3.0f / 5.0f;
  // The speed gauge is fed by StatDifficulty. Three heroes with 5, 4 and 3 give 12 / 3 / 5 = 0.8,
  // while a lone hero with 5 fills only a third.
  _speed = static_cast<float>(difficulty) / 3.0f / 5.0f;
  _utility = static_cast<float>(utility) / 3.0f / 5.0f;
  _endurance = static_cast<float>(endurance) / 3.0f / 5.0f;
  const float values[4] = {_attack, _speed, _utility, _endurance};
  for (size_t g = 0; g < 4; ++g)
    if (_gauges[g]) _gauges[g]->SetFillAmount(values[g]);
  // This label shows the summed maximum health of the slotted heroes.
  if (_essenceText) _essenceText->SetText(Format(Localizer::Get("TeamBuilder_Health"), health));
}

// Has to be called after each change to the slots, since nothing else enables the button or shows
// its ring.
void UIGauntletTeamBuilder::UpdatePlayButtonStatus() {
  const bool ready = EveryHeroSlotted(_heroes);
  if (_playBtn) _playBtn->interactable = ready;
  if (_playOnBtn) _playOnBtn->SetActive(ready);
}

// ---------------------------------------------------------------- lists

void UIGauntletTeamBuilder::RefreshHeros(const std::vector<std::shared_ptr<HeroAsset>>* heroes) {
  // The old tiles are destroyed and their entries dropped before new ones are made, so
  // RefreshSelected and MoveHeroList never work on a mixed list.
  for (HeroEntry& e : _heroEntries)
    if (e.root) engine::Destroy(e.root);
  _heroEntries.clear();
  HeroCollection& roster = HeroCollection::Instance();
  // A null argument means the whole roster, locked heroes included.
  const std::vector<std::shared_ptr<HeroAsset>> all = heroes ? *heroes : roster.All(HeroCollection::Source::All);
  // Sorted apart and joined afterwards, so the owned heroes come first and each group is in name
  // order.
  std::vector<std::shared_ptr<HeroAsset>> owned, others;
  for (const auto& h : all) {
    if (!h || h->name == "Dummy") continue;
    (roster.Unlocked(*h) ? owned : others).push_back(h);
  }
  auto byName = [](const auto& a, const auto& b) { return ByName(a->name, b->name); };
  std::sort(owned.begin(), owned.end(), byName);
  std::sort(others.begin(), others.end(), byName);
  std::vector<std::pair<std::shared_ptr<HeroAsset>, bool>> order;
  for (const auto& h : owned) order.push_back({h, true});
  for (const auto& h : others) order.push_back({h, false});

  Ref<UIGauntletTeamBuilder> self = this;
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& [hero, isOwned] = order[i];
    // Pages hold two rows of three. Entry 8 is on page 1 in cell 2, so it stands at x 200 and y
    // 110 minus two gaps; MoveHeroList raises the list by two gaps for page 1, which puts the tile
    // back at y 110.
    const int page = static_cast<int>(i) / HEROES_PER_PAGE, cell = static_cast<int>(i) % HEROES_PER_PAGE;
    // The list moves by a page gap per page: an entry stands one gap lower for each page before it.
    const Vector2 at{-200.0f + 200.0f * static_cast<float>(cell % 3),
                     110.0f - 220.0f * static_cast<float>(cell / 3) - static_cast<float>(_heroPageGap * (page + 1))};
    HeroEntry e;
    e.hero = hero;
    e.owned = isOwned;
    // Owned heroes may be dragged onto a slot, or tapped into the first empty one.
    UIHeroEntry* tile = UIHeroEntry::Create(_heroesListRoot->transform());
    RectTransform::Of(tile->gameObject())->SetAnchoredPosition(at);
    tile->Team = this;
    tile->DraggingEnabled = isOwned;
    tile->Load(hero, isOwned, false, isOwned, true, true);
    // Tiles are new, so the ring is set at once for heroes already in a slot.
    tile->Select(!CheckHero(*hero));
    e.root = tile->gameObject();
    e.selected = tile->_selectedRing;
    // Any hero's page opens from its entry, a locked one's too.
    std::shared_ptr<HeroAsset> h = hero;
    // The listener captures its own shared pointer, because the order vector ends with this method
    // while the button lives on.
    TextButton(tile->transform(), "InfoButton", {1, 1}, {-20, -20}, {32, 32}, "?", 18)->onClick.AddListener([self, h] {
      if (self) self->OnHeroInfo_Clicked(h);
    });
    _heroEntries.push_back(e);
  }
  _heroTotalPages = HERO_TOTAL_PAGES;
  // Hides the tiles of the other pages and keeps the current page number across a rebuild.
  MoveHeroList();
}

void UIGauntletTeamBuilder::RefreshArtifacts(const std::vector<std::shared_ptr<RuneAsset>>* runes) {
  // Walks a copy of the child list, since destroying a child may change the original.
  for (Transform* child : std::vector<Transform*>(_artifactListRoot->transform()->children()))
    engine::Destroy(child->gameObject());
  // The page handlers pass the address of _runes itself; assigning a vector to itself leaves it
  // unchanged. The list must hold no null, because the sort reads each name.
  _runes = runes ? *runes : RuneAsset::All();
  std::sort(_runes.begin(), _runes.end(), [](const auto& a, const auto& b) { return ByName(a->name, b->name); });
  const int n = static_cast<int>(_runes.size());
  const int p = _artifactsPerPage;
  // Counts one page more than the full ones, which the gap corrects below. With 6 a page, 14 runes
  // give 3 pages and a gap of 4, while 12 give 3 pages and a gap of 6, a whole empty page that is
  // taken off again.
  int pages = p == 0 ? 1 : n / p + 1;
  const int gap = p * pages - n;
  _runeFillers = 0;
  // Each page a grid of the rune tiles at their own size, RUNE_COLUMNS wide.
  auto cellAt = [p](int index) {
    // Positions repeat on every page. Index 9 with 6 a page is cell 3, the right column of the
    // second row. The max avoids a division by zero when the page size is 0.
    const int cell = index % std::max(1, p);
    const int col = cell % RUNE_COLUMNS, row = cell / RUNE_COLUMNS;
    return Vector2{(static_cast<float>(col) - (RUNE_COLUMNS - 1) / 2.0f) * (RUNE_ENTRY.x + RUNE_GAP),
                   RUNE_TOP - static_cast<float>(row) * (RUNE_ENTRY.y + RUNE_GAP)};
  };
  for (int i = 0; i < n; ++i) {
    const auto& rune = _runes[static_cast<size_t>(i)];
    UIRuneEntry* entry = UIRuneEntry::Create(_artifactListRoot->transform());
    RectTransform::Of(entry->gameObject())->SetAnchoredPosition(cellAt(i));
    entry->Team = this;
    entry->DraggingEnabled = true;
    entry->Load(rune);
  }
  // A gap of a full page means the last page would be empty. With no runes this leaves 0 pages,
  // which the max below raises to 1.
  if (gap == p) {
    --pages;
  } else if (gap >= 1) {
    // Empty cells fill the last page.
    for (int i = 0; i < gap; ++i) {
      GameObject* empty = GameObject::Create("empty", _artifactListRoot->transform());
      Place(empty, {0.5f, 0.5f}, cellAt(n + i), RUNE_ENTRY);
    }
    _runeFillers = gap;
  }
  _artifactTotalPages = std::max(1, pages);
  // The scroll step for one page, a little more than an even share: three pages give 100 / 2 / 98,
  // about 0.51. The page handlers clamp the sum to the range 0 to 1. A single page needs no step.
  _artifactPageProgress = _artifactTotalPages > 1 ? 100.0f / static_cast<float>(_artifactTotalPages - 1) / 98.0f : 0.0f;
  // A shorter list may have fewer pages than before, so the open page is pulled back to the last
  // one.
  _artifactCurrentPage = std::min(_artifactCurrentPage, _artifactTotalPages - 1);
  // Only the page on show stands on the screen.
  const std::vector<Transform*> cells = _artifactListRoot->transform()->children();
  // Relies on the order of creation: runes first, then fillers, so a child's index divided by the
  // page size is its page.
  for (size_t i = 0; i < cells.size(); ++i)
    cells[i]->gameObject()->SetActive(static_cast<int>(i) / std::max(1, p) == _artifactCurrentPage);
  // The two tabs share one page label, so a hidden rune list must not write to it.
  if (_artifactsSection && _artifactsSection->activeSelf()) PlacePageLabel(_artifactCurrentPage, _artifactTotalPages);
}

void UIGauntletTeamBuilder::Refresh() {
  RefreshHeros();
  if (_provinceStones) _provinceStones->RefreshCurrency();
  RefreshArtifacts();
}

// ---------------------------------------------------------------- tabs and paging

void UIGauntletTeamBuilder::PlacePageLabel(int page, int pages) {
  // Pages count from 0 in the code and from 1 on the screen: page 0 of 3 reads "1 / 3" after the
  // localized word.
  if (_pageLbl) _pageLbl->SetText(Format("{2} {0} / {1}", page + 1, pages, Localizer::Get("Page")));
}

void UIGauntletTeamBuilder::MoveHeroList() {
  if (_heroesListRoot) {
    RectTransform* rt = RectTransform::Of(_heroesListRoot);
    // Page 0 already stands one gap up, which matches the page + 1 used for the tiles in
    // RefreshHeros. Both must change together.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, static_cast<float>(_heroPageGap * (_heroCurrentPage + 1))});
  }
  // Entries were added in page order, so the index alone tells the page.
  for (size_t i = 0; i < _heroEntries.size(); ++i)
    if (_heroEntries[i].root)
      _heroEntries[i].root->SetActive(static_cast<int>(i) / HEROES_PER_PAGE == _heroCurrentPage);
  if (_heroesSection && _heroesSection->activeSelf()) PlacePageLabel(_heroCurrentPage, _heroTotalPages);
}

void UIGauntletTeamBuilder::OnHeroes_Clicked() {
  if (_heroesSection) _heroesSection->SetActive(true);
  if (_artifactsSection) _artifactsSection->SetActive(false);
  // The shared label still shows the rune page at this point and has to be rewritten for the
  // heroes.
  PlacePageLabel(_heroCurrentPage, _heroTotalPages);
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIGauntletTeamBuilder::OnArtifacts_Clicked() {
  if (_heroesSection) _heroesSection->SetActive(false);
  if (_artifactsSection) _artifactsSection->SetActive(true);
  PlacePageLabel(_artifactCurrentPage, _artifactTotalPages);
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIGauntletTeamBuilder::OnHerosRight_Clicked() {
  // Wraps around: from the last page the next one is page 0.
  _heroCurrentPage = _heroCurrentPage + 1 > _heroTotalPages - 1 ? 0 : _heroCurrentPage + 1;
  MoveHeroList();
}

void UIGauntletTeamBuilder::OnHerosLeft_Clicked() {
  // Wraps the other way: left of page 0 is the last page.
  _heroCurrentPage = _heroCurrentPage - 1 < 0 ? _heroTotalPages - 1 : _heroCurrentPage - 1;
  MoveHeroList();
}

void UIGauntletTeamBuilder::OnHerosSlider_Clicked(int pageNum) {
  // A negative number means the last page, and a number past the end is cut to it: with 4 pages
  // both -1 and 9 give page 3.
  _heroCurrentPage = pageNum < 0 ? _heroTotalPages - 1 : std::min(pageNum, _heroTotalPages - 1);
  MoveHeroList();
}

void UIGauntletTeamBuilder::OnArtifactsRight_Clicked() {
  ++_artifactCurrentPage;
  // The scroll value runs from 1 on the first page down to 0 on the last, so moving right lowers
  // it.
  _artifactScroll -= _artifactPageProgress;
  if (_artifactCurrentPage > _artifactTotalPages - 1) {
    // Past the last page both values return to the start together, so page and scroll stay in
    // step.
    _artifactCurrentPage = 0;
    _artifactScroll = 1;
  }
  _artifactScroll = std::clamp(_artifactScroll, 0.0f, 1.0f);
  // Rebuilds from the list already held, so a list given by an earlier caller is kept while
  // paging.
  RefreshArtifacts(&_runes);
}

void UIGauntletTeamBuilder::OnArtifactsLeft_Clicked() {
  --_artifactCurrentPage;
  _artifactScroll += _artifactPageProgress;
  if (_artifactCurrentPage < 0) {
    // Left of the first page wraps to the last one, where the scroll value is 0.
    _artifactCurrentPage = _artifactTotalPages - 1;
    _artifactScroll = 0;
  }
  _artifactScroll = std::clamp(_artifactScroll, 0.0f, 1.0f);
  RefreshArtifacts(&_runes);
}

// ---------------------------------------------------------------- the run

void UIGauntletTeamBuilder::OnRandomize_Clicked() {
  // The slots are cleared first, because AddHero fills only free ones.
  for (int i = 0; i < 3; ++i) SetSlotHero(i, nullptr);
  HeroCollection& roster = HeroCollection::Instance();
  const std::vector<std::shared_ptr<HeroAsset>> owned = roster.All(HeroCollection::Source::Unlocked);
  try {
    // Draws indices into the owned heroes without repeating them, so the picks are different
    // heroes; AddHero would still refuse one that is already in a slot.
    RandomNoRepeat pick(0, static_cast<int>(owned.size()));
    for (int n = 0; n < 3; ++n) {
      const std::shared_ptr<HeroAsset>& hero = owned[static_cast<size_t>(pick.Next())];
      if (!hero) continue;
      // The paths whose ultimate the hero has unlocked at its level, and its first path once more.
      std::vector<std::shared_ptr<HeroPathAsset>> candidates;
      for (const auto& ref : hero->HeroCards.Paths) {
        auto path = ref.get();
        if (!path) continue;
        auto ultimate = path->Ultimate.get();
        // A path counts only when its ultimate exists and is unlocked at the hero's level.
        if (ultimate && hero->HeroCards.IsUnlocked(hero->Level(), *ultimate)) candidates.push_back(path);
      }
      if (!hero->HeroCards.Paths.empty())
        if (auto first = hero->HeroCards.Paths.front().get()) candidates.push_back(first);
      if (!candidates.empty()) {
        // The extra copy of the first path makes it likelier: with the first and second paths both
        // unlocked the candidates are first, second, first, so the first is drawn two times in
        // three. It is also the fallback when no ultimate is unlocked.
        const auto& path = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
        // The path is set before the hero is slotted, so SetSlotHero finds one and does not
        // replace it with the first, and the slot shows the right ultimate.
        roster.SetCurrentPath(*hero, path.get());
      }
      AddHero(hero);
    }
  } catch (const std::invalid_argument& e) {
    // No owned hero to draw from: the slots stay empty.
    GameLog::Error(e.what());
  }
  // Runs after a failed draw too, since the slots were cleared in any case.
  UpdateColorCounts();
  UpdateTeamStats();
  UpdatePlayButtonStatus();
}

int UIGauntletTeamBuilder::ParseSeed(const std::string& text) {
  int seed = 0;
  // Text that is not a number is logged and becomes seed 0. Play then goes on with that seed
  // instead of stopping.
  if (!TryParseInt(text, seed)) {
    GameLog::Error(SEED_ERROR);
    return 0;
  }
  return seed;
}

void UIGauntletTeamBuilder::OnPlay_Clicked() {
  Settings::LastSeed = ParseSeed(_seedInput ? _seedInput->text() : std::string());
  // Seeded before StartGame, so random draws made while the run is saved and loaded start from the
  // chosen seed.
  Random::InitState(Settings::LastSeed);
  Audio::PlayOneShot("event:/SFX/ui/pregame/ui_pressPlay");
  Music::StopAll();
  bool all = true;
  auto team = Settings::CurrentTeam();
  // The loop does not stop at a free slot: all three IDs are written, so the team matches the
  // slots before it is saved.
  for (int i = 0; i < 3; ++i) {
    const std::string id = _heroes[static_cast<size_t>(i)].HeroID();
    if (team) team->SetHero(i, id);
    all = all && !id.empty();
  }
  // Checked again here, independently of whether the button was enabled.
  if (all) StartGame();
  else ShowMessage("TeamThreeHeroes");
}

void UIGauntletTeamBuilder::ShowMessage(const std::string& key) {
  // The shell's message box is preferred; the screen's own notice is used only when that hook is
  // not set.
  if (FrontEndShell::MessageBox) {
    FrontEndShell::MessageBox(Localizer::Get(key), MessageBoxBtns::Close, nullptr);
    return;
  }
  if (_messageText) _messageText->SetText(Localizer::Get(key));
  if (_message) _message->SetActive(true);
}

void UIGauntletTeamBuilder::StartGame() {
  // Only Arena has its own scene; the other modes, Training included, load the match-ready scene.
  const std::string level =
      Settings::GameMode == GameModeID::Arena ? Settings::Scenes::ARENA_SCENE : Settings::Scenes::MATCH_READY_SCENE;
  StartCoroutine(LoadCO(level));
}

// The level is taken by value because the coroutine outlives StartGame, whose local string is gone
// after the first wait.
Routine UIGauntletTeamBuilder::LoadCO(std::string level) {
  // The screen can be destroyed during a wait, so this Ref is tested after each one before a
  // member is touched.
  Ref<UIGauntletTeamBuilder> self = this;
  // Kept for OnContinueBtn_Clicked, which must not unload the scene that was just loaded.
  _loadingLevel = level;
  if (_loadingPanel) _loadingPanel->SetActive(true);
  if (_progressGroup) _progressGroup->SetActive(true);
  if (_continueBtn) _continueBtn->gameObject()->SetActive(false);
  // A training match is no run: it must not write over the campaign's save slot.
  if (Settings::GameMode == GameModeID::Arena) RunSave::SaveArena(false);
  else if (Settings::GameMode != GameModeID::Training) RunSave::SaveCampaign(false);
  // Raised after the save, so listeners find the run already written.
  EventGauntletStarted::Trigger(this, EventGauntletStarted{});
  co_await Seconds{0.5f};
  if (!self) co_return;
  // Additive loading keeps the current scene, and with it this screen and its coroutine, alive
  // until Continue.
  _loading = SceneManager::LoadSceneAsync(level, LoadSceneMode::Additive);
  // Also ends when the screen is destroyed or when no load operation was returned; the lines below
  // tell the cases apart.
  while (self && _loading && !_loading->isDone()) {
    if (_progressSld) _progressSld->SetFillAmount(_loading->progress());
    co_await NextFrame{};
  }
  if (!self) co_return;
  if (!_loading) GameLog::Error("Team builder: the scene \"" + level + "\" could not be loaded");
  if (_progressGroup) _progressGroup->SetActive(false);
  if (_continueBtn) _continueBtn->gameObject()->SetActive(true);
}

void UIGauntletTeamBuilder::OnContinueBtn_Clicked() {
  // Leaving before the load has finished would leave no run scene to go to.
  if (!_loading || !_loading->isDone()) return;
  // The title scene, with this screen, goes; the loaded run scene stays.
  Scene* own = gameObject()->scene();
  // Unloading takes this screen with it, so OnDestroy then drops the events and stops the menu
  // sound. When this screen's own scene carries the loaded level's name, nothing is unloaded.
  if (own && own->name() != _loadingLevel) SceneManager::UnloadSceneAsync(own->name());
}

void UIGauntletTeamBuilder::OnCancel_Clicked() {
  Ludavox::LudavoxSdk::ShowLudavoxMenu(2);
  // Only hidden, not destroyed: the next Show brings back the same slots and seed text.
  gameObject()->SetActive(false);
  Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_back");
}

// ---------------------------------------------------------------- events

void UIGauntletTeamBuilder::OnHeroUnlocked(void*, EventHeroUnlocked&) {
  if (_provinceStones) _provinceStones->RefreshCurrency();
}

// Handled by redrawing the ultimates in the slots; the heroes, team and gauges are not touched.
void UIGauntletTeamBuilder::OnHeirloomEquipped(void*, EventHeirloomEquipped&) { RefreshHeirlooms(); }

void UIGauntletTeamBuilder::OnHeroPathChanged(void*, EventHeroPathChanged& e) {
  for (int i = 0; i < 3; ++i) {
    HeroSlot& s = _heroes[static_cast<size_t>(i)];
    // Either side may be null, and the match is by ID because the event may carry another object
    // for the same hero.
    if (s.hero && e.Hero && s.hero->ID == e.Hero->ID) {
      // Setting the same hero again redraws the slot with its new path's ultimate. The search ends
      // here, since CheckHero keeps a hero from being added twice.
      SetSlotHero(i, s.hero);
      return;
    }
  }
}
