/*
 * Builds the hero details page with its row of tabs and fills it from a HeroAsset. Create makes
 * the widgets once and hides the tabs; Show stores the hero, writes its data into the widgets,
 * activates the page and then opens a tab through the same handlers as the buttons. Every tab
 * handler starts from HideAll, so one tab's content shows at a time. The heirloom, starting-card,
 * ultimate and frame tabs read their data again each time they open. A path choice goes into the
 * hero at once and a frame choice into HeroCollection, and the settings are saved when the page is
 * destroyed.
 */
#include "ui/details/hero_page.h"

#include <algorithm>
#include <cmath>

#include "board/card_view_links.h"
#include "campaign/achievements/achievements.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/hero_collection.h"
#include "ui/achievements/achievement_screens.h"
#include "ui/details/custom_hero_path.h"
#include "ui/details/hero_card_choice.h"
#include "ui/details/hero_cards.h"
#include "ui/details/item_details_panel.h"
#include "ui/rewards/battle_won.h"
#include "ui/shell/ui_controller.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The hero on the left, the tab buttons along the top, the tab on the rest: x from -330 to 640.
constexpr float LEFT_X = -505, TAB_X = 150;
// The statistics tab's column, x from STATS_X - 110 to STATS_X + 110, clear of its first card at
// CARDS_ORIGIN.x - 90: each value ends at the column's right edge, its caption starts at the left.
constexpr float STATS_X = -245, STATS_W = 220;
// Eight tabs from the hero column to the panel's close button (its left edge at x 475).
constexpr float TABS_Y = 318, TAB_W = 98, TAB_STEP = 102, TAB_X0 = -290;
// The statistics tab's cards at full size, four to a row; a longer list shrinks to five to a row.
constexpr Vector2 CARDS_ORIGIN{-30, 150};
// Eight cards fill two rows of four; the last of them stands at x = -30 + 3 * 184 = 522 and y =
// 150 - 275 = -125.
constexpr Vector2 CARDS_STEP{184, -275};
constexpr int CARD_COLUMNS = 4, FULL_SIZE_CARDS = 8;
constexpr Vector2 SMALL_CARDS_ORIGIN{-40, 175};
// At the smaller step the ninth card, index 8, is column 3 of row 1: x = -40 + 450 = 410 and y =
// 175 - 215 = -40.
constexpr Vector2 SMALL_CARDS_STEP{150, -215};
constexpr int SMALL_CARD_COLUMNS = 5;
constexpr Vector2 FRAME_SIZE{140, 140};
// The starting-cards tab: its tiles in one row, as many as the tab holds.
constexpr float CHOICES_PER_ROW = 6, CHOICE_GAP = 12;
const Color CAPTION{0.75f, 0.72f, 0.62f, 1};
const Color MARKER{0.95f, 0.8f, 0.3f, 1};
// The values from 0 up are indexes into _activeButtonBorders, so their order and that array belong
// together. NoMarker is negative, so ShowTab can tell it from an index.
enum Marker : int { MarkInfo = 0, MarkAbilities, MarkUltimates, MarkHeirlooms, MarkFrame, NoMarker = -1 };

// Each panel is centred on its parent at the full reference size, so positions inside it are
// measured from the same centre as on the page.
GameObject* Panel(engine::Transform* parent, const std::string& name) {
  GameObject* panel = GameObject::Create(name, parent);
  screen::Place(panel, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  return panel;
}

engine::Image* Picture(engine::Transform* t, const std::string& name, Vector2 at, Vector2 size) {
  engine::Image* img = screen::Box(t, name, {0.5f, 0.5f}, at, size, Color(1, 1, 1, 1));
  // The size given is a frame: a sprite of another shape is fitted into it instead of being
  // stretched.
  img->SetPreserveAspect(true);
  // Pictures are for display only and let pointer events through to what lies behind them.
  img->raycastTarget = false;
  return img;
}

// A caption and its value on one row of a column that wide, centred at at.x.
engine::Text* StatRow(engine::Transform* t, const std::string& key, Vector2 at, float width) {
  // For a column centred at -245 and 220 wide, the caption's centre is -245 - 110 + 65 = -290, so
  // its left edge is the column's, -355. The value's centre is -175 and its right edge -135. Only
  // the value label is returned, as the caption is written once here and doesn't change with the
  // hero.
  screen::Label(t, key + "Caption", 18, {at.x - width / 2 + 65, at.y}, {130, 28}, engine::TextAnchor::MiddleLeft)
      ->SetText(Localizer::Get(key));
  return screen::Label(t, key, 20, {at.x + width / 2 - 40, at.y}, {80, 28}, engine::TextAnchor::MiddleRight);
}

// A read-only bar: a filled image over its track, with its caption on the left.
engine::Image* Bar(engine::Transform* t, const std::string& name, Vector2 at, Vector2 size,
                   const std::string& captionKey = "") {
  if (!captionKey.empty())
    screen::Label(t, name + "Caption", 16, {at.x - size.x / 2 - 70, at.y}, {130, 24}, engine::TextAnchor::MiddleRight)
        ->SetText(Localizer::Get(captionKey));
  // The track is made before the fill and has the same place and size, so the fill draws over it
  // and the track shows where the bar is empty.
  screen::Box(t, name + "Track", {0.5f, 0.5f}, at, size, Color(0.15f, 0.15f, 0.18f, 1))->raycastTarget = false;
  engine::Image* fill = screen::Box(t, name, {0.5f, 0.5f}, at, size, Color(0.35f, 0.65f, 0.95f, 1));
  // The Filled type is what makes SetFillAmount show as a part of the bar's length.
  fill->SetType(engine::Image::Type::Filled);
  fill->raycastTarget = false;
  return fill;
}

// Stats are measured against 5: a 3 fills 0.6 of the bar.
float Share(int stat) { return static_cast<float>(stat) / 5.0f; }

std::string LevelText(const HeroAsset& hero) {
  return Localizer::Get("Level") + " " + std::to_string(static_cast<int>(hero.Level()));
}

// Level 20 shows a full bar, to go with the "Max" text that HeroXPText gives for the same level.
float XPShare(const HeroAsset& hero) { return hero.Level() == HERO_LEVEL::Level_20 ? 1.0f : hero.LevelUpProgess(); }

std::string SchoolIcon(ComboType school) { return CardPresentation::ComboIcon(school); }

void PlayClick() { engine::Audio::PlayOneShot(UIController::CLICK_SOUND); }

template <class F>
engine::Button* Tab(engine::Transform* t, const std::string& name, const std::string& key, int i, F onClick) {
  // Tabs are 98 wide at steps of 102, so 4 units lie between them. The last one, i = 7, is centred
  // at -290 + 714 = 424 and ends at 473, just short of the close button.
  engine::Button* b = screen::TextButton(t, name, {0.5f, 0.5f}, {TAB_X0 + TAB_STEP * static_cast<float>(i), TABS_Y},
                                         {TAB_W, 40}, Localizer::Get(key), 16);
  b->onClick.AddListener(onClick);
  return b;
}

}  // namespace

std::string HeroXPText(const HeroAsset& hero) {
  // The top level is handled first, so XPToNextLevel isn't asked about a hero that has no next
  // level to show.
  if (hero.Level() == HERO_LEVEL::Level_20) return Localizer::Get("Max");
  return std::to_string(hero.XP()) + "/" + std::to_string(hero.XPToNextLevel());
}

// ---- skin and frame entries ----

UIHeroSkinEntry* UIHeroSkinEntry::Create(engine::Transform* parent) {
  engine::Image* img = screen::Box(parent, "SkinEntry", {0.5f, 0.5f}, {0, 0}, {120, 120}, Color(1, 1, 1, 1));
  img->SetPreserveAspect(true);
  auto* e = img->gameObject()->AddComponent<UIHeroSkinEntry>();
  e->_skinImg = img;
  e->_locked =
      screen::Box(img->transform(), "Locked", {0.5f, 0.5f}, {0, 0}, {120, 120}, Color(0, 0, 0, 0.6f))->gameObject();
  auto* button = img->gameObject()->AddComponent<engine::Button>();
  // The click listener tests this Ref, so an entry destroyed by a rebuild of the skin list is not
  // called.
  engine::Ref<UIHeroSkinEntry> self = e;
  button->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });
  return e;
}

// The label and the image belong to the page, not to the entry: they are kept as plain pointers
// for OnClicked to write to, so they must outlive the entry. A missing skin is shown as locked.
void UIHeroSkinEntry::Load(engine::Text* lbl, engine::Image* img, const std::shared_ptr<HeroSkinAsset>& skin) {
  _skin = skin;
  _descLbl = lbl;
  _heroImg = img;
  if (_skinImg && skin) _skinImg->SetSprite(skin->FullImage);
  if (_locked) _locked->SetActive(!skin || !skin->Owned());
}

// A click on an owned skin only changes what the page shows: the description and the portrait.
// Nothing is stored, and the next Show sets the portrait again.
void UIHeroSkinEntry::OnClicked() {
  if (!_skin || !_skin->Owned()) return;
  if (_descLbl) _descLbl->SetText(_skin->Description);
  // A skin without a full image leaves the portrait as it is instead of blanking it.
  if (_heroImg && !_skin->FullImage.empty()) _heroImg->SetSprite(_skin->FullImage);
}

// Only the shade follows the result. OnClicked doesn't look at the shade but asks the skin again
// whether it is owned.
void UIHeroSkinEntry::OnPurchased(bool result) {
  if (_locked) _locked->SetActive(!result);
}

bool UIHeroSkinEntry::Locked() const { return _locked && _locked->activeSelf(); }

UIHeroSlateEntry* UIHeroSlateEntry::Create(engine::Transform* parent) {
  engine::Image* img = screen::Box(parent, "FrameEntry", {0.5f, 0.5f}, {0, 0}, FRAME_SIZE, Color(1, 1, 1, 1));
  img->SetPreserveAspect(true);
  auto* e = img->gameObject()->AddComponent<UIHeroSlateEntry>();
  e->_slateImage = img;
  e->_lockImage =
      screen::Box(img->transform(), "Lock", {0.5f, 0.5f}, {0, 0}, FRAME_SIZE, Color(0, 0, 0, 0.6f))->gameObject();
  e->_selectedGO =
      screen::Box(img->transform(), "Selected", {0.5f, 0}, {0, -8}, {FRAME_SIZE.x, 6}, MARKER)->gameObject();
  // The button gets no listener here. UpdatePageFrames adds one, because a choice concerns the
  // page: the roster and the other entries' marks change with it.
  e->_button = img->gameObject()->AddComponent<engine::Button>();
  return e;
}

void UIHeroSlateEntry::Load(const std::shared_ptr<HeroSlateSkinAsset>& slate, bool selected) {
  _slate = slate;
  if (_slateImage && slate) _slateImage->SetSprite(slate->Image);
  // A null slate counts as locked, and the picture then stays as it was.
  _unlocked = slate && slate->Owned();
  if (_lockImage) _lockImage->SetActive(!_unlocked);
  SetSelected(selected);
}

bool UIHeroSlateEntry::Selected() const { return _selectedGO && _selectedGO->activeSelf(); }

void UIHeroSlateEntry::SetSelected(bool on) {
  if (_selectedGO) _selectedGO->SetActive(on);
}

// ---- the page ----

UIItemDetailsHero* UIItemDetailsHero::Create(engine::Transform* parent, bool ownCanvas) {
  GameObject* root = Panel(parent, "HeroDetails");
  // The page is built inactive and stays hidden until Show activates it.
  root->SetActive(false);
  if (ownCanvas) MakeModalPanel(root, SORTING_ORDER);
  auto* p = root->AddComponent<UIItemDetailsHero>();
  engine::Transform* t = root->transform();
  engine::Ref<UIItemDetailsHero> self = p;
  // Wraps a page method as a listener. The Ref is tested on each call, so a click that arrives
  // after the page is destroyed does nothing.
  auto call = [self](void (UIItemDetailsHero::*f)()) {
    return [self, f] {
      if (self) (self.get()->*f)();
    };
  };

  // The left column.
  p->_commonBGPanel =
      screen::Box(t, "CommonBG", {0.5f, 0.5f}, {LEFT_X, 0}, {250, 700}, Color(0.1f, 0.1f, 0.13f, 0.9f))->gameObject();
  p->_portrait = Picture(t, "Portrait", {LEFT_X, 200}, {190, 190});
  p->_nameLbl = screen::Label(t, "HeroName", 28, {LEFT_X, 80}, {240, 40});
  p->_nameLbl->SetFont(engine::text::kSerifFont);
  p->_heroClassImage = Picture(t, "ClassIcon", {LEFT_X - 100, 80}, {30, 30});
  p->_heroLvlLbl = screen::Label(t, "HeroLevel", 20, {LEFT_X, 45}, {240, 28});
  p->_xpSlider = Bar(t, "XPBar", {LEFT_X, 20}, {200, 14});
  p->_xpLbl = screen::Label(t, "XP", 16, {LEFT_X, 0}, {200, 24});
  p->_heroProvince = screen::Label(t, "HeroProvince", 17, {LEFT_X, -28}, {240, 26});
  p->_heroProvince->SetColor(CAPTION);
  // The two school icons sit in a panel of their own, so HideAll can switch them on together while
  // Show hides just the second.
  p->_schoolIconPanel = Panel(t, "Schools");
  p->_heroSchool_A = Picture(p->_schoolIconPanel->transform(), "SchoolA", {LEFT_X - 22, -62}, {36, 36});
  p->_heroSchool_B = Picture(p->_schoolIconPanel->transform(), "SchoolB", {LEFT_X + 22, -62}, {36, 36});
  p->_shortDescLbl =
      screen::Label(t, "ShortDescription", 16, {LEFT_X, -160}, {230, 150}, engine::TextAnchor::UpperCenter);
  p->_unlockHeroAchievement = UIAchievementEntry::Create(t, "UnlockHeroAchievement");
  screen::Place(p->_unlockHeroAchievement->gameObject(), {0.5f, 0.5f}, {STATS_X + 115, -250},
                {UIAchievementEntry::WIDTH, UIAchievementEntry::HEIGHT});
  // Stays hidden until Show meets a locked hero and finds an achievement for it.
  p->_unlockHeroAchievement->gameObject()->SetActive(false);
  engine::Button* back = screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {LEFT_X, -310}, {200, 50},
                                            Localizer::Get("HeroProfile_Back"), 22);
  back->onClick.AddListener(call(&UIItemDetailsHero::OnBackBtn_Clicked));

  // The tab buttons, each with its marker under it (the overview, skins and buy tabs have none).
  const std::pair<const char*, void (UIItemDetailsHero::*)()> tabs[] = {
      {"HeroDetails_TabInfo", &UIItemDetailsHero::OnInfoBtn_Clicked},
      {"HeroDetails_TabOverview", &UIItemDetailsHero::OnOverviewBtn_Clicked},
      {"HeroDetails_TabCards", &UIItemDetailsHero::OnCardsBtn_Clicked},
      {"HeroDetails_TabUltimates", &UIItemDetailsHero::OnUltimateBtn_Clicked},
      {"HeroDetails_TabHeirlooms", &UIItemDetailsHero::OnHeirloomsBtn_Clicked},
      {"HeroDetails_TabSkins", &UIItemDetailsHero::OnSkinsBtn_Clicked},
      {"HeroDetails_TabFrames", &UIItemDetailsHero::OnSlateBtn_Clicked},
      {"HeroDetails_TabChoices", &UIItemDetailsHero::OnChoicesBtn_Clicked}};
  // Runs parallel to tabs, one marker for each button: entry 6, the frames tab, gives MarkFrame,
  // which is index 4 of the borders. A tab added or moved needs the same change here.
  const int markerOf[] = {MarkInfo,      NoMarker, MarkAbilities, MarkUltimates,
                          MarkHeirlooms, NoMarker, MarkFrame,     NoMarker};
  // The buttons are picked by position further down: 3 and 6 as the ultimates and frames buttons,
  // 2 to 7 for the list hidden for monsters. Those numbers must follow any change in the order of
  // tabs.
  std::array<engine::Button*, 8> buttons{};
  for (int i = 0; i < 8; ++i) {
    // The localization key also serves as the button's object name.
    buttons[static_cast<size_t>(i)] = Tab(t, tabs[i].first, tabs[i].first, i, call(tabs[i].second));
    if (markerOf[i] == NoMarker) continue;
    GameObject* mark = screen::Box(t, std::string(tabs[i].first) + "Marker", {0.5f, 0.5f},
                                   {TAB_X0 + TAB_STEP * static_cast<float>(i), TABS_Y - 24}, {TAB_W, 4}, MARKER)
                           ->gameObject();
    p->_activeButtonBorders[static_cast<size_t>(markerOf[i])] = mark;
  }
  p->_buttonEquipUltimates = buttons[3];
  p->_buttonFrame = buttons[6];

  // Statistics: the numbers and texts on the left of the tab, the cards on the right.
  p->_infoPanel = Panel(t, "InfoPanel");
  engine::Transform* info = p->_infoPanel->transform();
  p->_heroClass = screen::Label(info, "HeroClass", 22, {STATS_X, 270}, {220, 32});
  p->_heroHealth = StatRow(info, "HeroStats_Health", {STATS_X, 235}, STATS_W);
  p->_heroArmor = StatRow(info, "HeroStats_Armor", {STATS_X, 207}, STATS_W);
  p->_heroWard = StatRow(info, "HeroStats_Ward", {STATS_X, 179}, STATS_W);
  p->_heroMight = StatRow(info, "Might", {STATS_X, 151}, STATS_W);
  p->_heroSpirit = StatRow(info, "Spirit", {STATS_X, 123}, STATS_W);
  // The captions stand in the order in which Show lists the stats: offence, difficulty, endurance,
  // utility. Bar i is filled from stat i, so the two lists must change together.
  const char* const statKeys[] = {"HeroDetails_Offence", "Difficulty", "HeroDetails_Endurance", "HeroDetails_Utility"};
  for (size_t i = 0; i < p->_statBars.size(); ++i)
    p->_statBars[i] = Bar(info, std::string("StatBar") + std::to_string(i),
                          {STATS_X + STATS_W / 2 - 55, 90 - 22.0f * static_cast<float>(i)}, {110, 10}, statKeys[i]);
  p->_passiveDesc =
      screen::Label(info, "PassiveDescription", 15, {STATS_X, -30}, {STATS_W, 80}, engine::TextAnchor::UpperCenter);
  p->_descriptionLbl =
      screen::Label(info, "Description", 15, {STATS_X, -110}, {STATS_W, 70}, engine::TextAnchor::UpperLeft);
  p->_bioLbl = screen::Label(info, "Bio", 14, {STATS_X, -255}, {STATS_W, 190}, engine::TextAnchor::UpperLeft);
  // Only the parent is made here; LoadCards fills it with widgets for each hero.
  p->_heroCards = Panel(info, "HeroCards")->transform();

  // Overview.
  p->_overview = Panel(t, "Overview");
  engine::Transform* ov = p->_overview->transform();
  p->_heroOverviewPortrait = Picture(ov, "OverviewPortrait", {-170, 130}, {300, 300});
  p->_passiveCard = UICard::Create(ov, "PassiveCard");
  screen::Place(p->_passiveCard->gameObject(), {0.5f, 0.5f}, {525, 120}, UICard::SIZE);
  p->_passiveCard->DraggingEnabled = false;
  // Hidden until Show finds a hero passive to load into it.
  p->_passiveCard->gameObject()->SetActive(false);
  p->_heroOverviewName = screen::Label(ov, "OverviewName", 30, {180, 250}, {400, 44});
  p->_heroOverviewName->SetFont(engine::text::kSerifFont);
  p->_heroOverviewLvlLbl = screen::Label(ov, "OverviewLevel", 20, {180, 212}, {400, 28});
  p->_xpOverviewSlider = Bar(ov, "OverviewXPBar", {180, 188}, {240, 12});
  p->_xpOverviewLbl = screen::Label(ov, "OverviewXP", 16, {180, 168}, {240, 24});
  p->_heroOverviewClass = screen::Label(ov, "OverviewClass", 20, {180, 135}, {400, 28});
  p->_heroOverviewProvince = screen::Label(ov, "OverviewProvince", 18, {180, 105}, {400, 28});
  p->_heroOverviewHealth = StatRow(ov, "HeroStats_Health", {180, 65}, 240);
  p->_heroOverviewArmor = StatRow(ov, "HeroStats_Armor", {180, 37}, 240);
  p->_heroOverviewWard = StatRow(ov, "HeroStats_Ward", {180, 9}, 240);
  const char* const overviewKeys[] = {"HeroDetails_Attack", "HeroDetails_Speed", "HeroDetails_Endurance",
                                      "HeroDetails_Utility"};
  for (size_t i = 0; i < p->_overviewBars.size(); ++i)
    p->_overviewBars[i] = Bar(ov, std::string("OverviewBar") + std::to_string(i),
                              {220, -30 - 24.0f * static_cast<float>(i)}, {160, 12}, overviewKeys[i]);
  p->_heroOverviewDesc =
      screen::Label(ov, "OverviewDescription", 17, {TAB_X, -170}, {760, 100}, engine::TextAnchor::UpperCenter);

  // The paged card list.
  p->_cardsPanel = UIHeroCards::Create(t);
  // The list places itself at the centre when made, so it is moved by TAB_X here. Its slots are
  // measured from the tab's centre: the first column, at -285 in the list, stands at -135 on the
  // page.
  screen::Place(p->_cardsPanel->gameObject(), {0.5f, 0.5f}, {TAB_X, 0}, screen::REFERENCE);

  // Ultimates: one card per path with its equip button, then the chosen path's cards.
  p->_ultimatePanel = Panel(t, "UltimatePanel");
  engine::Transform* ult = p->_ultimatePanel->transform();
  for (int i = 0; i < PATHS; ++i) {
    // The columns stand 230 apart from x = -150: path A at -150, B at 80, C at 310.
    const float x = -150 + 230.0f * static_cast<float>(i);
    UICard* card = UICard::Create(ult, "Ultimate" + std::string(1, static_cast<char>('A' + i)));
    screen::Place(card->gameObject(), {0.5f, 0.5f}, {x, 165}, UICard::SIZE);
    card->DraggingEnabled = false;
    card->gameObject()->SetActive(false);
    p->_ultCards[static_cast<size_t>(i)] = card;
    engine::Button* equip = screen::TextButton(ult, "Equip" + std::string(1, static_cast<char>('A' + i)), {0.5f, 0.5f},
                                               {x, 16}, {150, 36}, Localizer::Get("HeroDetails_Equip"), 17);
    // The path's index is captured by value, so each button keeps its own.
    equip->onClick.AddListener([self, i] {
      if (self) self->OnPath_Clicked(i);
    });
    p->_ultEquipButtons[static_cast<size_t>(i)] = equip;
    p->_ultEquipOverlays[static_cast<size_t>(i)] =
        screen::Box(ult, "Equipped" + std::to_string(i), {0.5f, 0.5f}, {x, -6}, {150, 6}, MARKER)->gameObject();
    // The caption takes the same place as the equip button. OnUltimateBtn_Clicked shows one of the
    // two: the button on an open path, the caption on a locked one.
    p->_ultUnlocked[static_cast<size_t>(i)] =
        screen::Label(ult, "UltUnlocked" + std::to_string(i), 16, {x, 16}, {200, 28});
    p->_ultUnlocked[static_cast<size_t>(i)]->gameObject()->SetActive(false);
  }
  p->_customPathBtn = screen::TextButton(ult, "CustomPathButton", {0.5f, 0.5f}, {530, 165}, {180, 44},
                                         Localizer::Get("CustomPath_Open"), 18);
  p->_customPathBtn->onClick.AddListener(call(&UIItemDetailsHero::OnCustomPath_Clicked));
  p->_pathsPanel = Panel(ult, "PathsPanel");
  p->_pathDetails = Panel(ult, "PathDetails");
  engine::Transform* path = p->_pathDetails->transform();
  p->_pathName = screen::Label(path, "PathName", 22, {-130, -40}, {380, 30}, engine::TextAnchor::MiddleLeft);
  p->_pathDescription =
      screen::Label(path, "PathDescription", 15, {340, -40}, {540, 44}, engine::TextAnchor::MiddleLeft);
  // Addresses of the members, so that one loop can make and store all five slots: the ultimate
  // first, then cards A to D, at x = -235, -45, 145, 335 and 525.
  UIHeroDetailsCard** slots[] = {&p->_pathUltimate, &p->_pathCardA, &p->_pathCardB, &p->_pathCardC, &p->_pathCardD};
  for (int i = 0; i < 5; ++i)
    *slots[i] = UIHeroDetailsCard::Create(path, "PathCard", {-235 + 190.0f * static_cast<float>(i), -190});

  p->_heirloomsPanel = UIHeroHeirloom::Create(t);
  screen::Place(p->_heirloomsPanel->gameObject(), {0.5f, 0.5f}, {TAB_X, 0}, screen::REFERENCE);

  // Skins: a row of skins, the chosen one's description under them.
  p->_skins = Panel(t, "Skins");
  GameObject* skinRow = GameObject::Create("SkinList", p->_skins->transform());
  screen::Place(skinRow, {0.5f, 0.5f}, {TAB_X, 150}, {900, 130});
  p->_skinRootList = skinRow->transform();
  p->_skinsLbl = screen::Label(p->_skins->transform(), "SkinDescription", 18, {TAB_X, -20}, {700, 120});

  // Frames: two rows of four, the arrows, the page label and the slider.
  p->_slates = Panel(t, "Frames");
  engine::Transform* fr = p->_slates->transform();
  GameObject* frameRoot = GameObject::Create("FrameList", fr);
  screen::Place(frameRoot, {0.5f, 0.5f}, {TAB_X, 60}, {700, 360});
  // Holds just the entries of the current page; UpdatePageFrames empties and refills it, so
  // nothing else should be put under it.
  p->_frameListRoot = frameRoot->transform();
  p->_leftFrameBtn = screen::TextButton(fr, "LeftFrames", {0.5f, 0.5f}, {TAB_X - 200, -200}, {60, 44}, "<", 24);
  p->_leftFrameBtn->onClick.AddListener(call(&UIItemDetailsHero::OnLeftFrames_Clicked));
  p->_rightFrameBtn = screen::TextButton(fr, "RightFrames", {0.5f, 0.5f}, {TAB_X + 200, -200}, {60, 44}, ">", 24);
  p->_rightFrameBtn->onClick.AddListener(call(&UIItemDetailsHero::OnRightFrames_Clicked));
  p->_pgFrameLbl = screen::Label(fr, "FramePage", 18, {TAB_X, -190}, {200, 26});
  p->_pageFrameSlider = DetailsPageSlider(fr, {TAB_X, -220}, 240, call(&UIItemDetailsHero::PageSliderFrames_Clicked));

  // Starting cards: the three card places on top, the hero's card tiles under them.
  p->_choicesPanel = Panel(t, "CardChoices");
  engine::Transform* ch = p->_choicesPanel->transform();
  screen::Label(ch, "Title", 22, {TAB_X, 250}, {700, 32})->SetText(Localizer::Get("HeroDetails_StartingCards"));
  for (size_t i = 0; i < p->_choiceSlotLbls.size(); ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    engine::Image* place =
        screen::Box(ch, "Card" + letter, {0.5f, 0.5f}, {TAB_X - 240 + 240.0f * static_cast<float>(i), 190}, {220, 56},
                    Color(0.14f, 0.16f, 0.22f, 1));
    place->gameObject()->tag = "Card" + letter;
    p->_choiceSlotLbls[i] = screen::Label(place->transform(), "Card", 17, {0, 0}, {210, 50});
    p->_choiceSlotLbls[i]->SetOverflow(engine::TextOverflow::Ellipsis);
  }
  GameObject* row = GameObject::Create("ChoiceRow", ch);
  // Wide enough for six tiles with a gap each: 6 * (150 + 12) = 972.
  screen::Place(row, {0.5f, 0.5f}, {TAB_X, 10},
                {CHOICES_PER_ROW * (UIHeroCardChoice::SIZE.x + CHOICE_GAP), UIHeroCardChoice::SIZE.y});
  p->_choiceRow = row->transform();
  screen::Label(ch, "Hint", 16, {TAB_X, -130}, {760, 50})->SetText(Localizer::Get("HeroDetails_StartingCardsHint"));

  p->_buy = Panel(t, "Buy");
  // For a monster Show hides the tabs from cards to starting cards and the XP bar with its text,
  // which leaves the statistics and overview tabs.
  p->_disableForMonster = {buttons[2]->gameObject(),   buttons[3]->gameObject(), buttons[4]->gameObject(),
                           buttons[5]->gameObject(),   buttons[6]->gameObject(), buttons[7]->gameObject(),
                           p->_xpSlider->gameObject(), p->_xpLbl->gameObject()};
  // The custom path's editor, last so that it stands over the tabs.
  p->_customPath = UICustomHeroPath::Create(t);
  // Runs once the panels exist, since it can hide only those already stored in the page's members.
  p->HideAll();
  return p;
}

// The subscription kept here is dropped in OnDestroy, so that no event reaches a destroyed page.
void UIItemDetailsHero::Start() { _onCardsSaved.Keep(this, &UIItemDetailsHero::OnCardsSaved); }

void UIItemDetailsHero::OnDestroy() {
  _onCardsSaved.Drop();
  // Paths and frames chosen here are the profile's: a page that showed a hero saves it as it goes.
  if (_hero) Settings::Save();
}

void UIItemDetailsHero::OnCardsSaved(void*, EventCardsSaved& e) {
  // Saves for another hero are ignored; the comparison is by ID, so another object for the same
  // hero still counts. The refresh goes through Show and so ends on the statistics tab.
  if (_hero && e.Hero && e.Hero->ID == _hero->ID) Show(_hero, false);
}

// Gives each card once, at the place where it first appears, with the ultimates moved to the end.
// From card A, an ultimate, card B and A again comes A, B, ultimate.
std::vector<std::shared_ptr<CardAsset>> UIItemDetailsHero::ListedCards(const HeroAsset& hero) {
  std::vector<std::shared_ptr<CardAsset>> out;
  for (const std::shared_ptr<CardAsset>& card : hero.AllCards()) {
    if (!card) continue;
    // Null cards never enter the list, so the comparison can read every ID without a test.
    const bool placed = std::any_of(out.begin(), out.end(), [&](const auto& c) { return c->ID == card->ID; });
    if (!placed) out.push_back(card);
  }
  // The ultimates end the list, in their order.
  std::stable_partition(out.begin(), out.end(), [](const auto& c) { return c->UltimateCost <= 0; });
  return out;
}

// Needs _hero to be set, as it is dereferenced without a test; Show stores it before calling this.
void UIItemDetailsHero::LoadCards() {
  // The old widgets are destroyed before the list is cleared, since _cardWidgets is how they are
  // found. A Ref whose widget is already gone is skipped.
  for (const engine::Ref<UICard>& w : _cardWidgets)
    if (w) engine::Destroy(w->gameObject());
  _cardWidgets.clear();
  const std::vector<std::shared_ptr<CardAsset>> cards = ListedCards(*_hero);
  // One test chooses origin, step, columns and scale together: 8 cards still show at full size,
  // while 9 switch the whole grid to the small layout.
  const bool full = cards.size() <= FULL_SIZE_CARDS;
  const Vector2 origin = full ? CARDS_ORIGIN : SMALL_CARDS_ORIGIN, step = full ? CARDS_STEP : SMALL_CARDS_STEP;
  const int columns = full ? CARD_COLUMNS : SMALL_CARD_COLUMNS;
  const float scale = full ? 1.0f : CARD_SCALE;
  for (size_t i = 0; i < cards.size(); ++i) {
    UICard* w = UICard::Create(_heroCards, "HeroCard");
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    screen::Place(w->gameObject(), {0.5f, 0.5f},
                  {origin.x + step.x * static_cast<float>(col), origin.y + step.y * static_cast<float>(row)},
                  UICard::SIZE);
    // The widget keeps its full card size and is shrunk by its scale, so its contents shrink with
    // it.
    w->transform()->SetLocalScale({scale, scale, 1});
    w->DraggingEnabled = false;
    w->Load(cards[i], transform()->parent(), true);
    w->gameObject()->SetActive(true);
    _cardWidgets.push_back(w);
  }
}

void UIItemDetailsHero::LoadSkins() {
  // Runs from the last child to the first, so the remaining indexes stay right even if a child
  // leaves the list as it is destroyed.
  for (int i = _skinRootList->childCount() - 1; i >= 0; --i) engine::Destroy(_skinRootList->GetChild(i)->gameObject());
  GlobalDataHolder* data = GlobalDataHolder::CreateFromContent();
  // Without the global data the skin row stays empty, because the old entries are already on their
  // way out.
  if (!data) return;
  std::vector<std::shared_ptr<HeroSkinAsset>> skins = data->Get_HeroSkins(*_hero);
  // Owned skins come first, and each group keeps its order. A null skin counts as not owned and
  // ends up behind them.
  std::stable_partition(skins.begin(), skins.end(), [](const auto& s) { return s && s->Owned(); });
  for (size_t i = 0; i < skins.size(); ++i) {
    UIHeroSkinEntry* entry = UIHeroSkinEntry::Create(_skinRootList);
    // Seven entries fill the 900 wide row: their centres run from -390 to 390, and with half a
    // tile of 60 the edges lie at -450 and 450.
    screen::Place(entry->gameObject(), {0.5f, 0.5f}, {-390 + 130.0f * static_cast<float>(i), 0}, {120, 120});
    // The entry gets the page's own description label and portrait, which it changes when clicked.
    entry->Load(_skinsLbl, _portrait, skins[i]);
  }
}

// Fills the whole page from the hero and opens it. The order matters: _hero is stored first
// because the loaders and tab handlers below read it, and a tab is opened last because the card
// list switches itself on while loading. A null hero leaves the page as it was.
void UIItemDetailsHero::Show(const std::shared_ptr<HeroAsset>& hero, bool heirloomPage) {
  if (!hero) return;
  engine::Audio::PlayOneShot(OPEN_SOUND);
  _hero = hero;
  const std::string name = hero->Localized_Name(), desc = hero->Localized_Description();
  const std::string province = EnumExtensions::Localize(hero->Province),
                    heroClass = EnumExtensions::Localize(hero->Class);
  const std::string portrait = Art::PortraitOf(*hero);
  GlobalSettings* gs = GlobalSettings::Instance();

  // Header.
  if (_nameLbl) _nameLbl->SetText(name);
  if (_portrait) _portrait->SetSprite(portrait);
  if (_shortDescLbl) _shortDescLbl->SetText(desc);
  if (_heroLvlLbl) _heroLvlLbl->SetText(LevelText(*hero));
  if (_heroProvince) _heroProvince->SetText(Localizer::Get("Province") + ": " + province);
  if (_heroClassImage && gs) _heroClassImage->SetSprite(gs->GetClassIcon(hero->Class));

  // Passive: the first passive's card when it is a hero passive.
  std::shared_ptr<CardAsset> passive = !hero->Passives.empty() && hero->Passives.front().Type == HeroPassiveType::Hero
                                           ? hero->Passives.front().Card.get()
                                           : nullptr;
  // A hero without a hero passive first in its list gets the card hidden and an empty description,
  // so nothing remains from the hero shown before.
  if (_passiveCard) {
    _passiveCard->gameObject()->SetActive(passive != nullptr);
    if (passive) _passiveCard->LoadPassive(passive, _overview->transform(), true);
  }
  if (_passiveDesc)
    _passiveDesc->SetText(passive ? Localizer::Get("Passive") + ": " + passive->Localized_Description()
                                  : std::string());

  if (_heroSchool_A) _heroSchool_A->SetSprite(SchoolIcon(hero->ComboType_Primary));
  if (_heroSchool_B) {
    // A hero with one school shows just the first icon; the second is hidden, not left with the
    // last hero's sprite.
    _heroSchool_B->gameObject()->SetActive(hero->ComboType_Secondary != ComboType::None);
    _heroSchool_B->SetSprite(SchoolIcon(hero->ComboType_Secondary));
  }
  if (_xpLbl) _xpLbl->SetText(HeroXPText(*hero));
  if (_xpSlider) _xpSlider->SetFillAmount(XPShare(*hero));

  // Ownership: a locked hero greys and shows the achievement that unlocks it.
  const bool unlocked = HeroCollection::Instance().Unlocked(*hero);
  // White shows the portrait in its own colours; the locked tint dims all three channels alike and
  // keeps it opaque.
  if (_portrait) _portrait->SetColor(unlocked ? Color(1, 1, 1, 1) : Color(LOCKED_TINT, LOCKED_TINT, LOCKED_TINT, 1));
  if (_unlockHeroAchievement) {
    std::shared_ptr<AchievementAsset> achievement;
    // The achievement is found by name: for a hero asset named "Ranger" it is "Ranger Discovered".
    // It is looked up for a locked hero only.
    if (!unlocked) {
      GameLog::Normal("Hero Name " + hero->name);
      if (AchievementManager* achievements = AchievementManager::Instance())
        achievement = achievements->GetByName(hero->name + " Discovered");
    }
    // An unlocked hero, a missing manager and an unknown name all leave the pointer null, and each
    // of them hides the entry.
    _unlockHeroAchievement->gameObject()->SetActive(achievement != nullptr);
    if (achievement) _unlockHeroAchievement->Load(achievement);
  }

  // Statistics.
  if (_heroHealth) _heroHealth->SetText(std::to_string(hero->MaxHealth));
  if (_heroArmor) _heroArmor->SetText(std::to_string(hero->BaseArmor));
  if (_heroWard) _heroWard->SetText(std::to_string(hero->BaseWard));
  if (_heroMight) _heroMight->SetText(std::to_string(hero->StartingMight));
  if (_heroSpirit) _heroSpirit->SetText(std::to_string(hero->StartingSpirit));
  if (_heroClass) _heroClass->SetText(heroClass);
  LoadCards();
  LoadSkins();
  if (_descriptionLbl)
    _descriptionLbl->SetText(Localizer::Get("HeroDetails_Class") + ": " + heroClass + "\n" +
                             Localizer::Get("Difficulty") + ": " + EnumExtensions::Localize(hero->HeroDifficulty) +
                             "\n" + Localizer::Get("Province") + ": " + province + "\n");
  if (_bioLbl) _bioLbl->SetText(hero->Localized_Bio());
  // The order here is the order of the bars on the statistics tab; a stat moved in this list would
  // show under another caption.
  const int stats[] = {hero->StatOffense, hero->StatDifficulty, hero->StatEndurance, hero->StatUtility};
  // One loop fills the bars of both tabs. It runs by the length of _statBars, so _overviewBars
  // must not be shorter, nor stats.
  for (size_t i = 0; i < _statBars.size(); ++i) {
    if (_statBars[i]) _statBars[i]->SetFillAmount(Share(stats[i]));
    if (_overviewBars[i]) _overviewBars[i]->SetFillAmount(Share(stats[i]));
  }

  // Overview.
  if (_heroOverviewPortrait) _heroOverviewPortrait->SetSprite(portrait);
  if (_heroOverviewName) _heroOverviewName->SetText(name);
  if (_heroOverviewDesc) _heroOverviewDesc->SetText(desc);
  if (_heroOverviewProvince) _heroOverviewProvince->SetText(province);
  if (_heroOverviewClass) _heroOverviewClass->SetText(heroClass);
  if (_heroOverviewHealth) _heroOverviewHealth->SetText(std::to_string(hero->MaxHealth));
  if (_heroOverviewArmor) _heroOverviewArmor->SetText(std::to_string(hero->BaseArmor));
  if (_heroOverviewWard) _heroOverviewWard->SetText(std::to_string(hero->BaseWard));
  if (_xpOverviewLbl) _xpOverviewLbl->SetText(HeroXPText(*hero));
  if (_xpOverviewSlider) _xpOverviewSlider->SetFillAmount(XPShare(*hero));
  if (_heroOverviewLvlLbl) _heroOverviewLvlLbl->SetText(LevelText(*hero));

  // Sets the state both ways, so the tabs and the XP bar come back when a hero is shown after a
  // monster.
  for (GameObject* go : _disableForMonster)
    if (go) go->SetActive(hero->Type == HeroType::Hero);

  // Brings the page in front of its siblings before it becomes visible.
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);

  // This call also activates the list's own object. The tab opened below hides it again through
  // HideAll, so it must not be moved after that.
  if (_cardsPanel) _cardsPanel->Show(hero);
  if (_heirloomsPanel) _heirloomsPanel->Load(hero);
  // The statistics tab resets the page, whichever tab was open for the last hero. With
  // heirloomPage set, the ultimates tab then takes its place.
  OnInfoBtn_Clicked();
  if (heirloomPage) OnUltimateBtn_Clicked();

  // Paths and frames are chosen outside a run only.
  const bool inRun = GameManager_Gauntlet::Instance != nullptr;
  // Must come after the loop over _disableForMonster, which switches both of these buttons on for
  // any hero and would undo the hiding during a run.
  if (_buttonFrame) _buttonFrame->gameObject()->SetActive(!inRun && hero->Type == HeroType::Hero);
  if (_buttonEquipUltimates) _buttonEquipUltimates->gameObject()->SetActive(!inRun && hero->Type == HeroType::Hero);
}

// ---- tabs ----

void UIItemDetailsHero::HideAll() {
  // Brings the page to the state every tab starts from: markers and tab panels off, but the
  // portrait, the left background and the school icons on. _pathDetails isn't listed because it
  // lies inside the ultimates panel, and LoadPath decides whether it shows.
  for (GameObject* mark : _activeButtonBorders)
    if (mark) mark->SetActive(false);
  if (_portrait) _portrait->gameObject()->SetActive(true);
  for (GameObject* panel : {_overview, _skins, _slates, _infoPanel, _buy, _ultimatePanel, _pathsPanel, _choicesPanel})
    if (panel) panel->SetActive(false);
  if (_cardsPanel) _cardsPanel->gameObject()->SetActive(false);
  if (_heirloomsPanel) _heirloomsPanel->gameObject()->SetActive(false);
  if (_commonBGPanel) _commonBGPanel->SetActive(true);
  if (_schoolIconPanel) _schoolIconPanel->SetActive(true);
}

// Opens one panel after hiding the rest. A null panel leaves every tab hidden, and a negative
// marker lights none.
void UIItemDetailsHero::ShowTab(GameObject* panel, int marker) {
  HideAll();
  if (panel) panel->SetActive(true);
  if (marker >= 0 && _activeButtonBorders[static_cast<size_t>(marker)])
    _activeButtonBorders[static_cast<size_t>(marker)]->SetActive(true);
}

void UIItemDetailsHero::OnInfoBtn_Clicked() {
  ShowTab(_infoPanel, MarkInfo);
  PlayClick();
}

void UIItemDetailsHero::OnOverviewBtn_Clicked() {
  ShowTab(_overview, NoMarker);
  PlayClick();
}

void UIItemDetailsHero::OnCardsBtn_Clicked() {
  // The list isn't loaded again: Show filled it, so the page of cards last looked at is still
  // there when the tab is reopened.
  ShowTab(_cardsPanel ? _cardsPanel->gameObject() : nullptr, MarkAbilities);
  PlayClick();
}

void UIItemDetailsHero::OnHeirloomsBtn_Clicked() {
  ShowTab(_heirloomsPanel ? _heirloomsPanel->gameObject() : nullptr, MarkHeirlooms);
  // Loaded again on each visit, so the marks follow the heirloom the roster holds now.
  if (_heirloomsPanel) _heirloomsPanel->Load(_hero);
  PlayClick();
}

void UIItemDetailsHero::OnChoicesBtn_Clicked() {
  ShowTab(_choicesPanel, NoMarker);
  LoadChoices();
  PlayClick();
}

// Rebuilds the starting-cards tab: clears the row, names the card places, then makes a tile for
// each starter and unlock up to the row's limit.
void UIItemDetailsHero::LoadChoices() {
  if (!_choiceRow) return;
  // The old tiles go at once, so the row holds only new ones when it is refilled; counting down
  // keeps the indexes valid while children are removed.
  for (int i = _choiceRow->childCount() - 1; i >= 0; --i)
    engine::DestroyImmediate(_choiceRow->GetChild(i)->gameObject());
  // Emptied before the hero is tested, so without a hero no reference to a destroyed tile remains.
  _choiceTiles.clear();
  if (!_hero) return;
  const HeroAsset::HeroCardsEntry& cards = _hero->HeroCards;
  const std::vector<std::shared_ptr<CardAsset>> starters = cards.Starters();
  // A place with no starter keeps its letter and shows an empty name, as in "C: ".
  for (size_t i = 0; i < _choiceSlotLbls.size(); ++i)
    if (_choiceSlotLbls[i])
      _choiceSlotLbls[i]->SetText(std::string(1, static_cast<char>('A' + i)) + ": " +
                                  (i < starters.size() ? starters[i]->Localized_Name() : std::string()));
  // The starters are in use from level 1; each unlock shows from the level that opens it.
  auto add = [&](const std::shared_ptr<CardAsset>& card, HERO_LEVEL level, bool used) {
    // The size of _choiceTiles is the running count, which is why each tile is recorded as it is
    // made. Null cards use up no place.
    if (!card || static_cast<int>(_choiceTiles.size()) >= CHOICES_PER_ROW) return;
    UIHeroCardChoice* tile = UIHeroCardChoice::Create(_choiceRow);
    tile->Load(_hero, card, level, used);
    _choiceTiles.emplace_back(tile);
  };
  // Starters go in first, so the limit cuts off unlocks at the end: with three starters, only the
  // first three unlocks get a tile.
  for (const auto& card : starters) add(card, HERO_LEVEL::Level_1, true);
  for (const auto& unlock : cards.Unlocks) add(unlock.Card.get(), unlock.Level, false);
  // The row is centred, which needs the final count, so the tiles are placed after all are made.
  // With a step of 162, three tiles stand at -162, 0 and 162, and six run from -405 to 405.
  const float step = UIHeroCardChoice::SIZE.x + CHOICE_GAP,
              first = -step * (static_cast<float>(_choiceTiles.size()) - 1) / 2;
  for (size_t i = 0; i < _choiceTiles.size(); ++i)
    engine::RectTransform::Of(_choiceTiles[i]->gameObject())
        ->SetAnchoredPosition({first + step * static_cast<float>(i), 0});
}

void UIItemDetailsHero::OnSkinsBtn_Clicked() {
  ShowTab(_skins, NoMarker);
  PlayClick();
}

void UIItemDetailsHero::OnBuyBtn_Clicked() {
  ShowTab(_buy, NoMarker);
  PlayClick();
}

// Gives null without a hero and for an index outside the hero's list of paths, so callers can ask
// for every column even when a hero has fewer paths.
std::shared_ptr<HeroPathAsset> UIItemDetailsHero::Path(int i) const {
  if (!_hero || i < 0 || i >= static_cast<int>(_hero->HeroCards.Paths.size())) return nullptr;
  return _hero->HeroCards.Paths[static_cast<size_t>(i)].get();
}

// Shows one column for each path and then marks the one in use. Every column is set in full on
// each visit, because the widgets are shared by all heroes.
void UIItemDetailsHero::OnUltimateBtn_Clicked() {
  HideAll();
  if (_ultimatePanel) _ultimatePanel->SetActive(true);
  if (_hero) {
    // LoadPath does more than draw: with a current path it sets that same path again and raises
    // EventHeroPathChanged, so merely opening this tab raises the event.
    LoadPath(_hero->CurrentPath());
    // Held within 1 to 20 because the number is cast back to HERO_LEVEL for the unlock test.
    const int level = std::clamp(static_cast<int>(_hero->Level()), 1, 20);
    for (int i = 0; i < PATHS; ++i) {
      std::shared_ptr<HeroPathAsset> path = Path(i);
      std::shared_ptr<CardAsset> ultimate = path ? path->Ultimate.get() : nullptr;
      UICard* card = _ultCards[static_cast<size_t>(i)];
      // A path without an ultimate hides its card, button and caption. The other columns keep
      // their places, so a gap remains.
      if (!ultimate) {
        GameLog::Normal("No Ult for Path " + std::to_string(i));
        if (card) card->gameObject()->SetActive(false);
        if (_ultEquipButtons[static_cast<size_t>(i)])
          _ultEquipButtons[static_cast<size_t>(i)]->gameObject()->SetActive(false);
        if (_ultUnlocked[static_cast<size_t>(i)]) _ultUnlocked[static_cast<size_t>(i)]->gameObject()->SetActive(false);
        continue;
      }
      if (card) {
        card->Load(ultimate, transform(), true);
        card->gameObject()->SetActive(true);
      }
      // The first path is always open; the others open with their ultimate's unlock level.
      const bool open = i == 0 || _hero->HeroCards.IsUnlocked(static_cast<HERO_LEVEL>(level), *ultimate);
      // A locked path's card is still shown, only darkened, so the player can read what the level
      // will open.
      if (card) {
        if (open) card->BrightenCard(true);
        else card->DarkenCard();
      }
      if (_ultEquipButtons[static_cast<size_t>(i)])
        _ultEquipButtons[static_cast<size_t>(i)]->gameObject()->SetActive(open);
      if (engine::Text* caption = _ultUnlocked[static_cast<size_t>(i)]) {
        // The opposite of the button's state, as the two share one spot.
        caption->gameObject()->SetActive(!open);
        caption->SetText(Localizer::Get("Unlocked_At_Level") + " " +
                         std::to_string(static_cast<int>(_hero->HeroCards.GetUnlockLevel(*ultimate))));
      }
    }
    // The marks are cleared after the columns are filled, and then those that match the current
    // path are lit.
    ResetUltButtonStates();
    if (std::shared_ptr<HeroPathAsset> current = _hero->CurrentPath()) {
      std::shared_ptr<CardAsset> currentUlt = current->Ultimate.get();
      GameLog::Normal("Current Path Ult is " + (currentUlt ? currentUlt->name : std::string()));
      // The match is by ultimate, not by path: a current path that isn't in the hero's list still
      // marks the column whose ultimate it uses.
      for (int i = 0; i < PATHS; ++i) {
        std::shared_ptr<HeroPathAsset> path = Path(i);
        if (!path) {
          GameLog::Normal("Can't access Path " + std::to_string(i) + " to enable button state");
          continue;
        }
        if (path->Ultimate.get() == currentUlt && _ultEquipOverlays[static_cast<size_t>(i)])
          _ultEquipOverlays[static_cast<size_t>(i)]->SetActive(true);
      }
    }
  }
  if (_activeButtonBorders[MarkUltimates]) _activeButtonBorders[MarkUltimates]->SetActive(true);
  PlayClick();
}

// Opens the path editor over the page and handles its result in a callback that may run much
// later.
void UIItemDetailsHero::OnCustomPath_Clicked() {
  if (!_customPath || !_hero) return;
  // The callback outlives this call, so it holds a Ref and returns early if the page has been
  // destroyed meanwhile.
  engine::Ref<UIItemDetailsHero> self = this;
  // The editor takes the tab's place until it is saved.
  const bool ultimates = _ultimatePanel && _ultimatePanel->activeSelf();
  if (_ultimatePanel) _ultimatePanel->SetActive(false);
  // The panel was hidden above, so its earlier state travels in the ultimates flag; the callback
  // shows the panel again only if it was open before.
  _customPath->Show(_hero, [self, ultimates](const std::shared_ptr<HeroPathAsset>& path) {
    if (!self) return;
    if (ultimates && self->_ultimatePanel) self->_ultimatePanel->SetActive(true);
    // Makes the path from the editor the hero's current one. A null path just hides the details
    // and leaves the hero's choice alone.
    self->LoadPath(path);
    // No column's button was clicked for this path, so the marks are cleared and none is lit.
    self->ResetUltButtonStates();
  });
  PlayClick();
}

// The index must be below PATHS, since the mark is looked up without a test. LoadPath both shows
// the path and makes it the hero's current one, so the click needs no further step to equip it.
void UIItemDetailsHero::OnPath_Clicked(int i) {
  std::shared_ptr<HeroPathAsset> path = Path(i);
  LoadPath(path);
  if (!path) GameLog::Error(std::string("No path ") + static_cast<char>('A' + i));
  ResetUltButtonStates();
  if (_ultEquipOverlays[static_cast<size_t>(i)]) _ultEquipOverlays[static_cast<size_t>(i)]->SetActive(true);
}

void UIItemDetailsHero::ResetUltButtonStates() {
  for (GameObject* mark : _ultEquipOverlays)
    if (mark) mark->SetActive(false);
}

bool UIItemDetailsHero::EquippedMarkShown(int path) const {
  // The index isn't checked: it must be from 0 to PATHS - 1.
  GameObject* mark = _ultEquipOverlays[static_cast<size_t>(path)];
  return mark && mark->activeSelf();
}

// Shows a path and also makes it the hero's current one, so it can't serve as a mere preview. With
// null it hides the details and returns before the hero is touched, which keeps the earlier
// choice.
void UIItemDetailsHero::LoadPath(const std::shared_ptr<HeroPathAsset>& path) {
  if (!path) {
    if (_pathDetails) _pathDetails->SetActive(false);
    return;
  }
  if (_pathDetails) _pathDetails->SetActive(true);
  if (_pathName) _pathName->SetText(path->Localized_Name());
  if (_pathDescription) _pathDescription->SetText(path->Localized_Description());
  // The slots of a path are loaded as unlocked, so none of these cards is darkened here.
  if (_pathUltimate) _pathUltimate->Load(path->Ultimate.get(), Localizer::Get("Ultimate"), true);
  const std::pair<UIHeroDetailsCard*, const HeroPathAsset::CardEntry*> entries[] = {
      {_pathCardA, &path->A}, {_pathCardB, &path->B}, {_pathCardC, &path->C}, {_pathCardD, &path->D}};
  // The caption is the number of copies: a count of 2 reads "x2".
  for (const auto& [slot, entry] : entries)
    if (slot) slot->Load(entry->Card.get(), "x" + std::to_string(entry->Count), true);
  if (_hero) {
    // The hero is changed before the event is raised, so a listener that reads the current path
    // finds the new one.
    _hero->SetCurrentPath(path);
    EventHeroPathChanged::Trigger(this, EventHeroPathChanged(_hero.get(), path.get()));
  }
}

// ---- frames ----

int UIItemDetailsHero::FramePages() const {
  // Rounded up, so one frame more than a full page adds a page. The minimum of 1 keeps the last
  // page index at 0 for an empty list.
  return std::max(1, (static_cast<int>(_frameList.size()) + FRAMES_PER_PAGE - 1) / FRAMES_PER_PAGE);
}

void UIItemDetailsHero::OnSlateBtn_Clicked() {
  HideAll();
  PlayClick();
  // The list is built again on every visit, from all slates except those for monsters. Without the
  // global data it stays empty and the tab shows a single blank page.
  _frameList.clear();
  if (GlobalDataHolder* data = GlobalDataHolder::CreateFromContent())
    for (const std::shared_ptr<HeroSlateSkinAsset>& slate : data->Get_SlatesAll())
      if (slate && slate->Type != HeroSlateSkinAsset::TypeID::Monster) _frameList.push_back(slate);
  // The page is remembered between visits and may lie past the end of a shorter list, so it is
  // lowered before anything is drawn from it.
  _currentFramePage = std::min(_currentFramePage, FramePages() - 1);
  UpdatePageFrames();
  if (_activeButtonBorders[MarkFrame]) _activeButtonBorders[MarkFrame]->SetActive(true);
  if (_slates) _slates->SetActive(true);
}

// Redraws the current page of frames: the label and slider first, then the entries, which are
// destroyed and made anew each time.
void UIItemDetailsHero::UpdatePageFrames() {
  const int pages = FramePages();
  if (_pgFrameLbl) _pgFrameLbl->SetText(DetailsPageText(_currentFramePage, pages));
  if (_pageFrameSlider) {
    _pageFrameSlider->maxValue = static_cast<float>(pages - 1);
    // Written without notifying, because the slider's listener ends in this same method.
    _pageFrameSlider->SetValueWithoutNotify(static_cast<float>(_currentFramePage));
  }
  if (!_frameListRoot) return;
  for (int i = _frameListRoot->childCount() - 1; i >= 0; --i)
    engine::Destroy(_frameListRoot->GetChild(i)->gameObject());
  // The hero's frame comes from the roster and is only compared here; without a hero no entry is
  // marked.
  std::shared_ptr<HeroSlateSkinAsset> frame = _hero ? HeroCollection::Instance().GetFrame(*_hero) : nullptr;
  engine::Ref<UIItemDetailsHero> self = this;
  for (int i = 0; i < FRAMES_PER_PAGE; ++i) {
    const size_t index = static_cast<size_t>(i + FRAMES_PER_PAGE * _currentFramePage);
    // The last page may be partly filled: the first index past the list ends the loop.
    if (index >= _frameList.size()) break;
    std::shared_ptr<HeroSlateSkinAsset> slate = _frameList[index];
    UIHeroSlateEntry* entry = UIHeroSlateEntry::Create(_frameListRoot);
    // Four to a row: the columns stand at x = -255, -85, 85 and 255, the rows at y = 90 and -90.
    // Entry 5 is at -85, -90.
    screen::Place(entry->gameObject(), {0.5f, 0.5f},
                  {-255 + 170.0f * static_cast<float>(i % 4), 90 - 180.0f * static_cast<float>(i / 4)}, FRAME_SIZE);
    entry->Load(slate, frame && slate->Equals(*frame));
    // The listener holds its own shared pointer to the slate, so the frame it stands for stays
    // valid even after _frameList is rebuilt.
    entry->_button->onClick.AddListener([self, slate] {
      if (self) self->OnFrame_Clicked(slate);
    });
  }
}

// An owned frame becomes the hero's. One not owned shows the achievement that gives it, and a
// frame that names no achievement does nothing.
void UIItemDetailsHero::OnFrame_Clicked(const std::shared_ptr<HeroSlateSkinAsset>& slate) {
  if (!slate || !_hero) return;
  if (slate->Owned()) {
    HeroCollection::Instance().SetFrame(*_hero, slate->ID);
    // Only the marks of the entries on screen are changed, with no rebuild. Frames on other pages
    // get theirs from the roster when their page is drawn.
    for (int i = 0; i < _frameListRoot->childCount(); ++i)
      if (auto* entry = _frameListRoot->GetChild(i)->gameObject()->GetComponent<UIHeroSlateEntry>())
        entry->SetSelected(entry->Slate() && entry->Slate()->Equals(*slate));
    return;
  }
  if (slate->AchievementNeeded.empty()) return;
  if (std::shared_ptr<AchievementAsset> achievement =
          engine::Resources::Load<AchievementAsset>(slate->AchievementNeeded))
    UIAchievementReward::ShowFor(*achievement);
  else GameLog::Error("No achievement " + slate->AchievementNeeded + " for the frame " + slate->ID);
}

void UIItemDetailsHero::OnLeftFrames_Clicked() {
  const int pages = FramePages();
  if (pages <= 1) return;
  // Wraps backwards without a negative number: from page 0 of 4, (0 + 3) % 4 = 3.
  _currentFramePage = (_currentFramePage + pages - 1) % pages;
  UpdatePageFrames();
}

void UIItemDetailsHero::OnRightFrames_Clicked() {
  const int pages = FramePages();
  if (pages <= 1) return;
  // From the last page of 4, (3 + 1) % 4 = 0 goes back to the first.
  _currentFramePage = (_currentFramePage + 1) % pages;
  UpdatePageFrames();
}

void UIItemDetailsHero::PageSliderFrames_Clicked() {
  if (!_pageFrameSlider) return;
  // The slider's float is rounded to the nearest page and kept between the first and the last.
  _currentFramePage = std::clamp(static_cast<int>(std::lround(_pageFrameSlider->value())), 0, FramePages() - 1);
  UpdatePageFrames();
}

// ---- back ----

void UIItemDetailsHero::OnBackBtn_Clicked() {
  // When the parent is an item details panel, the whole panel is closed, not just this page, which
  // would leave the panel open and empty. Under any other parent, or none, the page hides itself.
  engine::Transform* parent = transform()->parent();
  if (UIItemDetails* panel = parent ? parent->gameObject()->GetComponent<UIItemDetails>() : nullptr)
    panel->OnClose_Clicked();
  else gameObject()->SetActive(false);
  PlayClick();
}

// Unlike OnBackBtn_Clicked this doesn't look at the parent: it hides the page and nothing around
// it.
void UIItemDetailsHero::OnBackBtn_InGame_Clicked() {
  PlayClick();
  gameObject()->SetActive(false);
}

// The result isn't used: the page is drawn again in either case, which reads ownership afresh and
// returns to the statistics tab. Before any hero was shown, Show ignores the null hero.
void UIItemDetailsHero::ItemBought_Callback(bool) { Show(_hero, false); }
