// The menu bar's team level and bug-report window in a real run on the map. The team level is the
// level of the squad's average XP and follows an award that changes it; its hover box tells what
// it is. The bug-report button opens the window (Escape then opens no menu over it); an empty
// text is refused, a described bug is saved into the profile's folder with what the game was
// doing and nothing of the account, and a report that cannot be written keeps the window open
// with its text. The window at 1280 x 720 is kept as a screenshot and read for its texts.
//
// The bar's hover boxes, as a player meets them: resting the pointer on a counter or button shows
// its box and no other, leaving it hides the box, and each box reads cleanly at 1280 x 720
// (nothing cut, too small, off the screen or overlapping). The battle's controls are hovered on
// the battle bar. In the Arena the difficulty's place tells the Arena's level instead.
//
// The change indicator at the squad's marker: a step onto a node that costs threat shows the cost
// over the tile the squad stood on, in the threat's colour; the indicator rises, flies into the
// threat bar's edge, bursts there and is gone three seconds later. Each resource has its own
// colour and icon and its own counter to fly to; a change of nothing shows nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "campaign/core/xp_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/world_map_support.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/roll_table.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "support/screen_readability.h"
#include "ui/battle/flee_button.h"
#include "ui/map/bug_report_window.h"
#include "ui/map/loot_drop_probability.h"
#include "ui/map/map_view.h"
#include "ui/map/menu_bar.h"
#include "ui/map/traveler_changes.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/shell/settings_screen.h"

namespace {

namespace fs = std::filesystem;

class MenuBarControlsTest : public world_map_support::RunSceneFixture {
 protected:
  void SetUp() override {
    RunSceneFixture::SetUp();
    shots.Open(width, height);
    engine::Screen::SetSafeArea(safeArea);
    StartInVaviru();
    bar = UIGauntletMenuBar::Instance();
    ASSERT_TRUE(bar);
    mode = Settings::GameMode;
  }
  void TearDown() override {
    Settings::GameMode = mode;
    RunSceneFixture::TearDown();
    shots.Close();
    engine::Screen::SetSafeArea(std::nullopt);
    engine::Screen::SetResolution(1280, 720);
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static engine::GameObject* ParentOf(engine::Component* c) {
    return c ? c->transform()->parent()->gameObject() : nullptr;
  }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    for (engine::Transform* t : parent->transform()->children())
      if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
  }
  // The pointer leaves the bar for the empty band under the map's tools.
  void Leave() {
    engine::ScriptedInput::Move({700, 380});
    Frames(2);
  }

  struct Case {
    const char* name;
    std::function<engine::GameObject*()> control;
    engine::GameObject* UIGauntletMenuBar::*box;
    const char* shot = nullptr;
    // A box kept in an array of the bar rather than a field of its own.
    engine::GameObject* const* boxInArray = nullptr;
  };
  engine::GameObject* BoxOf(const Case& c) const { return c.box ? bar->*c.box : *c.boxInArray; }
  // The texts drawn after a text of the box and over it: what hides the box's words.
  static std::vector<std::string> DrawnOver(engine::GameObject* box) {
    const auto keys = test_support::TextKeys({box});
    const std::vector<test_support::DrawnText> drawn = test_support::DrawnTexts(false);
    std::vector<std::string> over;
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (!keys.count({drawn[i].owner, drawn[i].text})) continue;
      for (size_t j = i + 1; j < drawn.size(); ++j)
        for (const engine::Rect& a : drawn[i].lines)
          for (const engine::Rect& b : drawn[j].lines)
            if (!keys.count({drawn[j].owner, drawn[j].text}) && test_support::LinesOverlap(a, b))
              over.push_back("\"" + drawn[j].text + "\" over \"" + drawn[i].text + "\"");
    }
    return over;
  }
  // Hovers each control in turn: its box alone shows, reads cleanly and stands above the rest of
  // the screen; leaving hides it.
  void HoverEach(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      engine::GameObject* control = c.control();
      ASSERT_TRUE(control);
      engine::GameObject* box = BoxOf(c);
      ASSERT_TRUE(box);
      HoverUI(control);
      EXPECT_TRUE(box->activeSelf());
      for (const Case& other : cases)
        if (BoxOf(other) != box) {
          EXPECT_FALSE(BoxOf(other)->activeSelf()) << "with " << other.name;
        }
      Frames(1);
      EXPECT_EQ(test_support::FaultsUnder({box}), std::vector<std::string>{});
      EXPECT_EQ(DrawnOver(box), std::vector<std::string>{});
      if (c.shot) shots.Keep(c.shot);
      Leave();
      EXPECT_FALSE(box->activeSelf());
    }
  }

  UIGauntletTravelerChanges* Changes() const { return bar->_travelerChanges.get(); }
  bool ChangeShown() const { return Changes() && Changes()->gameObject()->activeInHierarchy(); }
  static float Distance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

  test_support::ShotDisplay shots;
  UIGauntletMenuBar* bar = nullptr;
  GameModeID mode = GameModeID::Gauntlet;
  // What of the bar's texts cannot be read on the fixture's screen.
  std::vector<std::string> FaultsOnThisScreen() const {
    return test_support::ReadabilityFaults(
        test_support::TextKeys({bar->gameObject()}),
        [](const std::string&, const std::string&, const engine::Rect&) { return false; }, static_cast<float>(width),
        static_cast<float>(height));
  }
  // The screen the run opens on: the desktop's unless a test fixture sets another.
  int width = 1280, height = 720;
  std::optional<engine::Rect> safeArea;
};

// The run opened on a phone's screen, 2340 x 1080 with a cut-out taking 90 pixels of its right
// edge, and on a tablet's squarer 2048 x 1536.
class MenuBarPhoneTest : public MenuBarControlsTest {
 protected:
  void SetUp() override {
    width = 2340;
    height = 1080;
    safeArea = engine::Rect(0, 0, 2340 - CUT_OUT, 1080);
    MenuBarControlsTest::SetUp();
  }
  static constexpr float CUT_OUT = 90;
};
class MenuBarTabletTest : public MenuBarControlsTest {
 protected:
  void SetUp() override {
    width = 2048;
    height = 1536;
    MenuBarControlsTest::SetUp();
  }
};

// The screen rectangle of a UI object, in pixels.
engine::Rect OnScreen(engine::GameObject* go) {
  auto c = engine::RectTransform::Of(go)->GetWorldCorners();
  return engine::Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

TEST_F(MenuBarControlsTest, TheTeamLevelFollowsTheSquadsAverageXP) {
  ASSERT_TRUE(bar->_teamLevelText && bar->_teamLevelText->gameObject()->activeInHierarchy());
  const int before = XPManager::TeamLevel();
  EXPECT_EQ(bar->_teamLevelText->text(), std::to_string(before));
  std::vector<std::pair<int, int>> raised;
  EventTeamLevel::Handler heard([&](void*, EventTeamLevel& e) { raised.push_back({e.NewLevel, e.PrevLevel}); });
  EventTeamLevel::Subcribe(heard);
  // An award too small to level the squad raises nothing.
  XPManager::Instance().Add(XPSource::Console, nullptr, 1);
  EXPECT_TRUE(raised.empty());
  // A whole level's worth for each hero raises the squad's level, and the bar shows it.
  XPManager::Instance().Add(XPSource::Console, nullptr, XPManager::LevelToXP(HERO_LEVEL::Level_3));
  EventTeamLevel::Unsubcribe(heard);
  const int after = XPManager::TeamLevel();
  ASSERT_GT(after, before);
  EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{after, before}}));
  EXPECT_EQ(bar->_teamLevelText->text(), std::to_string(after));

  ASSERT_FALSE(bar->_teamLevelInfoBox->activeSelf());
  HoverUI(bar->_teamLevelText->transform()->parent()->gameObject());
  EXPECT_TRUE(bar->_teamLevelInfoBox->activeSelf());
  Frames(2);
  EXPECT_EQ(test_support::FaultsUnder({bar->_teamLevelInfoBox, bar->_teamLevelText->gameObject()}),
            std::vector<std::string>{});
  bar->OnTeamLevel_Rollout();
  EXPECT_FALSE(bar->_teamLevelInfoBox->activeSelf());
}

TEST_F(MenuBarControlsTest, TheBugReportWindowSavesTheReportInTheProfilesFolder) {
  UIBugReportWindow* window = bar->BugReportWindow();
  ASSERT_TRUE(window && bar->_bugReportBtn);
  ASSERT_FALSE(window->Shown());
  HoverUI(bar->_bugReportBtn);
  EXPECT_TRUE(bar->_bugReportInfoBox->activeSelf());
  ClickUI(bar->_bugReportBtn);
  ASSERT_TRUE(window->Shown());
  EXPECT_FALSE(bar->_bugReportInfoBox->activeSelf());
  EXPECT_TRUE(scene.gauntlet->BugReportOpen);
  ASSERT_TRUE(KeyboardShortcuts::Escape.bugReportOpen) << "the run installs the window's question";
  EXPECT_TRUE(KeyboardShortcuts::Escape.bugReportOpen());

  // Nothing to report: refused, nothing saved.
  ClickUI(window->_sendBtn->gameObject());
  EXPECT_TRUE(window->Shown());
  EXPECT_EQ(window->_statusText->text(), Localizer::Get("BugReport_Empty"));
  EXPECT_TRUE(window->LastSaved().empty());

  const std::string bug = "The gold counter froze after the second battle.";
  window->_inputDescription->SetText(bug);
  EXPECT_EQ(window->_statusText->text(), "") << "the refusal goes once the player types";
  Frames(2);
  shots.Keep("bug_report_window_1280x720");
  EXPECT_EQ(test_support::FaultsUnder({window->gameObject()}), std::vector<std::string>{});

  // A report that cannot be written (a file stands where its folder goes): logged, and the window
  // stays open with the text.
  std::string why;
  const auto folder = UIBugReportWindow::ReportFolder(&why);
  ASSERT_TRUE(folder) << why;
  EXPECT_EQ(folder->filename(), UIBugReportWindow::FOLDER);
  fs::create_directories(folder->parent_path());
  std::ofstream(*folder) << "in the way";
  ClickUI(window->_sendBtn->gameObject());
  EXPECT_TRUE(window->Shown());
  EXPECT_EQ(window->_inputDescription->text(), bug);
  EXPECT_EQ(window->_statusText->text(), Localizer::Get("BugReport_NotSaved"));
  EXPECT_EQ(Logged(engine::LogType::Error, "Bug report not saved: cannot make the folder"), 1);
  fs::remove(*folder);

  ClickUI(window->_sendBtn->gameObject());
  EXPECT_FALSE(window->Shown());
  EXPECT_FALSE(scene.gauntlet->BugReportOpen);
  EXPECT_FALSE(KeyboardShortcuts::Escape.bugReportOpen());
  const fs::path saved = window->LastSaved();
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.parent_path(), *folder);
  const std::string text = Read(saved);
  EXPECT_NE(text.find(bug), std::string::npos);
  EXPECT_NE(text.find("Province: Vaviru"), std::string::npos) << text;
  EXPECT_NE(text.find("In battle: no"), std::string::npos) << text;
  ASSERT_FALSE(Settings::Ludavox_ProfileID().empty());
  EXPECT_EQ(text.find(Settings::Ludavox_ProfileID()), std::string::npos) << "the report names no account";
  EXPECT_EQ(Logged(engine::LogType::Log, "Bug report saved to profiles/"), 1);
  EXPECT_TRUE(window->_inputDescription->text().empty()) << "the window opens empty next time";

  // A second report in the same second gets a name of its own and leaves the first as it was.
  const auto again = UIBugReportWindow::Save(*folder, "again", &why);
  ASSERT_TRUE(again) << why;
  EXPECT_NE(*again, saved);
  EXPECT_EQ(Read(saved), text);
}

TEST_F(MenuBarControlsTest, EachControlOfTheMapShowsItsBoxAndLeavingHidesIt) {
  // Corruption spreading on every step puts its marks beside the day; the quest log's button shows
  // while a quest is active.
  auto spreads = std::make_shared<BaneAsset>();
  spreads->_effect = BaneAsset::ID::CorruptionSpreadsOnStep;
  spreads->_maxRanks = 1;
  spreads->CurrentRank(1);
  BaneAsset::ActiveBanes.push_back(spreads);
  bar->UpdateDayText();
  bar->_questLogBtn->SetActive(true);

  using B = UIGauntletMenuBar;
  HoverEach({
      {"province", [&] { return ParentOf(bar->_currentProvinceText); }, &B::_provinceInfoBox},
      {"difficulty", [&] { return Child(ParentOf(bar->_actText), "DifficultyHover"); }, &B::_difficultyInfoBox,
       "menu_bar_difficulty_box_1280x720"},
      {"daytime", [&] { return ParentOf(bar->_currentDayText); }, &B::_daytimeInfoBox},
      {"corruption", [&] { return bar->_corruptionSpreadSprites.front(); }, &B::_corruptionInfoBox},
      {"turns", [&] { return bar->_turnsText->gameObject(); }, &B::_turnsInfoBox, "menu_bar_turns_box_1280x720"},
      {"threat", [&] { return bar->_threatBarImage->gameObject(); }, &B::_threatInfoBox,
       "menu_bar_threat_box_1280x720"},
      {"milestone", [&] { return Child(bar->_threatBarGroup, "Milestone1"); }, &B::_milestoneInfoBox},
      {"final milestone", [&] { return Child(bar->_threatBarGroup, "Milestone3"); }, &B::_milestoneFinalInfoBox},
      {"hearts", [&] { return ParentOf(bar->_heartsText); }, &B::_heartsInfoBox},
      {"gold", [&] { return bar->_goldGroup; }, &B::_goldInfoBox, "menu_bar_gold_box_1280x720"},
      {"essence", [&] { return ParentOf(bar->_fragmentsLbl); }, &B::_essenceInfoBox},
      {"shard battles", [&] { return ParentOf(bar->_completedShardsText); }, &B::_completedShardBattlesInfoBox},
      {"camp", [&] { return bar->_campBtn->gameObject(); }, &B::_campInfoBox},
      {"travel", [&] { return bar->_teleportBtn->gameObject(); }, &B::_teleportInfoBox},
      {"backpack", [&] { return bar->_backpackBtn; }, &B::_backpackInfoBox},
      {"act 1 super-elite", [&] { return bar->_superEliteBtns[0]->gameObject(); }, nullptr, nullptr,
       &bar->_superElitePortraitBoxes[0]},
      {"act 2 super-elite", [&] { return bar->_superEliteBtns[1]->gameObject(); }, nullptr, nullptr,
       &bar->_superElitePortraitBoxes[1]},
      {"act 3 super-elite", [&] { return bar->_superEliteBtns[2]->gameObject(); }, nullptr, nullptr,
       &bar->_superElitePortraitBoxes[2]},
      {
          "act 4 super-elite",
          [&] { return bar->_superEliteBtns[3]->gameObject(); },
          nullptr,
          nullptr,
          &bar->_superElitePortraitBoxes[3],
      },
      {"tier", [&] { return Child(ParentOf(bar->_actText), "TierHover"); }, &B::_tierInfoBox},
      {"settings", [&] { return bar->_settingsBtn->gameObject(); }, &B::_settingsInfoBox},
      {"menu", [&] { return bar->_quitBtn->gameObject(); }, &B::_quitInfoBox, "menu_bar_quit_box_1280x720"},
      {"map", [&] { return bar->_mapBtn->gameObject(); }, &B::_mapInfoBox},
      {"boss stones", [&] { return bar->_bossStonesBtn->gameObject(); }, &B::_bossStonesInfoBox},
      {"status help", [&] { return bar->_helpStatusEffectsBtn->gameObject(); }, &B::_helpStatusEffectsInfoBox},
      {"quest log", [&] { return bar->_questLogBtn; }, &B::_questLogInfoBox, "menu_bar_quest_log_box_1280x720"},
      {"rations", [&] { return ParentOf(bar->_rationsText); }, &B::_rationsInfoBox},
      {"team level", [&] { return ParentOf(bar->_teamLevelText); }, &B::_teamLevelInfoBox},
      {"bug report", [&] { return bar->_bugReportBtn; }, &B::_bugReportInfoBox},
  });
  // The box of the marks of corruption names what they mean.
  EXPECT_EQ(bar->_corruptionInfoBox->GetComponentsInChildren<engine::Text>(true).back()->text(),
            Localizer::Get("MenuBar_Corruption_Info"));
}

// Each act's super-elite shows in its own portrait: a met one with its picture and name (a press
// opens its profile), one not met yet with the question mark. The corner's settings button opens
// the settings window and the menu button the pause menu.
TEST_F(MenuBarControlsTest, EachActsSuperEliteAndTheCornersSettingsAndMenu) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  ASSERT_TRUE(run);
  std::shared_ptr<HeroAsset> elite = HeroCollection::Instance().FromName("Warden");
  ASSERT_TRUE(elite);
  run->SetAct2SuperEliteID(elite->ID);
  run->SetAct4SuperEliteID(elite->ID);
  Frames(1);
  ASSERT_FALSE(bar->_actQuestionSprite.empty());
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("act " + std::to_string(k + 1));
    const bool met = k == 1 || k == 3;
    EXPECT_EQ(bar->_actPortraits[static_cast<size_t>(k)]->sprite(),
              met ? Art::PortraitOf(*elite) : bar->_actQuestionSprite);
    EXPECT_EQ(bar->_superElitePortraitInfos[static_cast<size_t>(k)]->text(),
              met ? elite->Localized_Name() : Localizer::Get("Unknown"));
  }
  UIGauntletHeroProfilePopup* profile = UIGauntletHeroProfilePopup::Instance();
  ASSERT_TRUE(profile);
  ClickUI(bar->_superEliteBtns[2]->gameObject());
  EXPECT_FALSE(profile->Shown()) << "an act whose super-elite is not met opens a profile";
  ClickUI(bar->_superEliteBtns[3]->gameObject());
  EXPECT_TRUE(profile->Shown());
  EXPECT_EQ(profile->Hero(), elite);
  profile->OnClick_Close();
  Frames(2);

  // The run's pause menu with its settings window, as the game's start-up builds it beside the run.
  GameManager* gm = GameManager::Instance;
  ASSERT_TRUE(gm && this->run.battle.root);
  UIInGameMenu* menu = UIInGameMenu::Build(this->run.battle.root->transform());
  gm->_menuScreen = menu->gameObject();
  gm->_settingsWindow = menu->_settingsWindow;
  ASSERT_TRUE(menu->_settingsWindow);
  ClickUI(bar->_settingsBtn->gameObject());
  EXPECT_TRUE(menu->_settingsWindow->activeSelf()) << "the settings button opens no settings";
  menu->_settingsWindow->SetActive(false);
  Frames(1);
  ClickUI(bar->_quitBtn->gameObject());
  EXPECT_TRUE(gm->_menuScreen->activeSelf()) << "the menu button opens no pause menu";
}

// On a phone the bar's canvas matches the screen's height, the top bar's colour runs on to both
// edges of the wide screen, and the corner's buttons step in from the cut-out; nothing of the bar
// is cut or overlaps.
TEST_F(MenuBarPhoneTest, ThePhonesWideScreenHasTheBarFromEdgeToEdgeAndTheButtonsClearOfItsCutOut) {
  Frames(3);
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1.0f);
  engine::GameObject* top = bar->_topBarExploration;
  engine::Rect left = OnScreen(Child(top, "WingLeft")), right = OnScreen(Child(top, "WingRight"));
  EXPECT_LE(left.x, 0.0f) << "the bar stops short of the left edge";
  EXPECT_GE(right.x + right.width, 2340.0f) << "the bar stops short of the right edge";
  // The bug report's button stands 6 units in from the bar's end, and 60 more beside a cut-out
  // (a unit is 1.5 pixels here); the others stay to its left.
  const engine::Rect barRect = OnScreen(top), report = OnScreen(bar->_bugReportBtn);
  EXPECT_NEAR(barRect.x + barRect.width - (report.x + report.width), (6 + 60) * 1.5f, 1.0f);
  for (engine::GameObject* button : {bar->_settingsBtn->gameObject(), bar->_quitBtn->gameObject()})
    EXPECT_LT(OnScreen(button).x + OnScreen(button).width, report.x) << button->name;
  shots.Keep("menu_bar_phone_2340x1080");
  EXPECT_EQ(FaultsOnThisScreen(), std::vector<std::string>{});
}

// On a tablet the canvas matches the width, the top bar needs no more than its own length and the
// corner's buttons keep their place at its end.
TEST_F(MenuBarTabletTest, TheTabletsSquarerScreenKeepsTheBarsOwnLayout) {
  Frames(3);
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 0.0f);
  EXPECT_FLOAT_EQ(OnScreen(Child(bar->_topBarExploration, "WingLeft")).width, 0.0f);
  const engine::Rect barRect = OnScreen(bar->_topBarExploration), report = OnScreen(bar->_bugReportBtn);
  EXPECT_NEAR(barRect.x + barRect.width - (report.x + report.width), 6 * 1.6f, 1.0f) << "a unit is 1.6 pixels here";
  shots.Keep("menu_bar_tablet_2048x1536");
  EXPECT_EQ(FaultsOnThisScreen(), std::vector<std::string>{});
}

// The threat box lists the reward odds of the run's progress band as authored (not scaled to 100),
// and reads them again on the next rollover once the run has moved into the next band.
TEST_F(MenuBarControlsTest, TheThreatBoxShowsTheLootOddsOfTheRunsBand) {
  using E = RollTableAsset::Entry;
  RollTableAsset::RollData& general = RollTable::Instance()->_general;
  const RollTableAsset::RollData kept = general;
  general._a1a = E(60, 30, 9, 1);
  general._a1b = E(50, 50, 25, 5);
  GameManager_Gauntlet* g = scene.gauntlet;
  g->SetTurns(0);
  engine::GameObject* threat = bar->_threatBarImage->gameObject();
  HoverUI(threat);
  UILootDropProbability* odds = bar->_lootDropProbability.get();
  ASSERT_TRUE(odds && odds->gameObject()->activeInHierarchy());
  struct Row {
    const char* name;
    const char* first;
    float firstValue;
    const char* second;
  };
  const Row rows[] = {{"Common", "60%", 0.6f, "50%"},
                      {"Rare", "30%", 0.3f, "50%"},
                      {"Epic", "9%", 0.09f, "25%"},
                      {"Legendary", "1%", 0.01f, "5%"}};
  for (int i = 0; i < UILootDropProbability::ROWS; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(odds->_titles[i]->text(), Localizer::Get(rows[i].name));
    EXPECT_NE(odds->_titles[i]->text(), std::string("Localization key: ") + rows[i].name);
    EXPECT_EQ(odds->_values[i]->text(), rows[i].first);
    EXPECT_FLOAT_EQ(odds->_sliders[i]->value(), rows[i].firstValue);
  }
  EXPECT_NE(odds->_sliderColor[0]->color(), odds->_sliderColor[3]->color()) << "each bar in its rarity's colour";
  Leave();
  // A fifth of the clock gone: the second band of the first act.
  g->SetTurns(static_cast<int>(std::lround(g->MaxTurns * 0.2)));
  ASSERT_EQ(general.BandOf(g->TurnPercent()), RollTableAsset::Band::a1b);
  HoverUI(threat);
  for (int i = 0; i < UILootDropProbability::ROWS; ++i)
    EXPECT_EQ(odds->_values[i]->text(), rows[i].second) << rows[i].name;
  Leave();
  general = kept;
}

TEST_F(MenuBarControlsTest, TheBattlesControlsShowTheirBoxesOnTheBattleBar) {
  bar->ToggleBattleMenuBar(true);
  using B = UIGauntletMenuBar;
  HoverEach({
      {"battle log", [&] { return bar->_battleLogBtn; }, &B::_battleLogInfoBox, "menu_bar_battle_log_box_1280x720"},
      {"flee", [&] { return bar->_fleeBtn->gameObject(); }, &B::_fleeInfoBox},
      {"lane swaps", [&] { return ParentOf(bar->_turnSwapText); }, &B::_turnSwapInfoBox},
      {"action points", [&] { return ParentOf(bar->_apText); }, &B::_apInfoBox, "menu_bar_ap_box_1280x720"},
  });
  bar->ToggleBattleMenuBar(false);
}

TEST_F(MenuBarControlsTest, InTheArenaTheDifficultysPlaceTellsTheArenasLevel) {
  Settings::GameMode = GameModeID::Arena;
  HoverUI(ParentOf(bar->_actText));
  EXPECT_TRUE(bar->_difficultyArenaInfoBox->activeSelf());
  EXPECT_FALSE(bar->_difficultyInfoBox->activeSelf());
  EXPECT_EQ(bar->_difficultyArenaLevelText->text(), " " + Localizer::Get("Level") + " 0") << "no Arena save: level 0";
  Frames(1);
  EXPECT_EQ(test_support::FaultsUnder({bar->_difficultyArenaInfoBox}), std::vector<std::string>{});
  Leave();
  EXPECT_FALSE(bar->_difficultyArenaInfoBox->activeSelf());
}

TEST_F(MenuBarControlsTest, AStepsThreatShowsAtTheMarkerAndFliesIntoTheThreatBar) {
  UIGauntletTravelerChanges* changes = Changes();
  ASSERT_TRUE(changes);
  UIGauntletNode* from = run.world->CurrentNode();
  UIGauntletNode* target =
      Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && n->ThisNodeCorruption() >= 1; });
  ASSERT_TRUE(from && target);
  const int cost = target->ThisNodeCorruption();
  const engine::Vector3 marker = run.world->_traveler->Position;
  ASSERT_FALSE(ChangeShown());
  target->MoveToNode();
  ASSERT_TRUE(ChangeShown()) << "the step's threat shows at once";
  EXPECT_EQ(changes->_text->text(), "<color=#CC209E>+" + std::to_string(cost));
  // Over the tile the squad stood on when it set out: the marker's place on the screen.
  const engine::Vector2 at = UIGauntletMapView::CanvasPointOf(marker);
  const engine::Vector2 anchored = engine::RectTransform::Of(bar->_changesAnchor)->anchoredPosition();
  EXPECT_NEAR(anchored.x, at.x, 0.5f);
  EXPECT_GT(anchored.y, at.y) << "above the tile's middle";
  Frames(20);
  shots.Keep("traveler_change_threat_1280x720");
  EXPECT_EQ(test_support::FaultsUnder({changes->gameObject()}), std::vector<std::string>{});
  bool read = false;
  for (const std::string& drawn : test_support::DrawnStrings())
    read |= engine::text::StripRichText(drawn) == "+" + std::to_string(cost);
  EXPECT_TRUE(read) << "a player reads the amount";

  // It rises for a second, flies for three quarters of one into the threat bar's edge and bursts.
  Frames(static_cast<int>((UIGauntletTravelerChanges::RISE_SECONDS + UIGauntletTravelerChanges::FLIGHT_SECONDS) * 60) +
         6);
  EXPECT_LT(Distance(changes->transform()->position(), bar->ThreatBarEdgePos->position()), 1.0f);
  EXPECT_TRUE(changes->_burstParticles->activeSelf()) << "the threat's burst at the bar";
  EXPECT_FALSE(changes->_burstGoldParticles->activeSelf());
  Frames(static_cast<int>(UIGauntletTravelerChanges::BURST_SECONDS * 60) + 6);
  EXPECT_FALSE(ChangeShown());
  EXPECT_FALSE(changes->_burstParticles->activeSelf());
  EXPECT_FLOAT_EQ(changes->_cg->alpha(), 1.0f) << "opaque again for the next change";
}

TEST_F(MenuBarControlsTest, EachChangeHasItsResourcesColourAndFliesToItsCounter) {
  UIGauntletTravelerChanges* changes = Changes();
  ASSERT_TRUE(changes);
  struct Case {
    GauntletChanges kind;
    int amount;
    std::string text;
    MenuBarLocation counter;
    engine::GameObject* UIGauntletTravelerChanges::*burst;
  };
  const Case cases[] = {
      {GauntletChanges::Gold, 50, "<color=#FFAF20>+50", MenuBarLocation::Gold,
       &UIGauntletTravelerChanges::_burstGoldParticles},
      {GauntletChanges::Essence, -3, "<color=#ADFF2F>-3", MenuBarLocation::Essence,
       &UIGauntletTravelerChanges::_burstEssenceParticles},
      {GauntletChanges::Health, 7, "<color=#ADFF2F>+7", MenuBarLocation::Health,
       &UIGauntletTravelerChanges::_burstHealthParticles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bar->ShowChanges(c.kind, c.amount);
    ASSERT_TRUE(ChangeShown());
    EXPECT_EQ(changes->_text->text(), c.text);
    if (c.kind == GauntletChanges::Gold) {
      Frames(20);
      shots.Keep("traveler_change_gold_1280x720");
      EXPECT_EQ(test_support::FaultsUnder({changes->gameObject()}), std::vector<std::string>{});
    }
    Frames(
        static_cast<int>((UIGauntletTravelerChanges::RISE_SECONDS + UIGauntletTravelerChanges::FLIGHT_SECONDS) * 60) +
        26);
    EXPECT_LT(Distance(changes->transform()->position(), bar->GetMenuIconLoc(c.counter)), 1.0f);
    EXPECT_TRUE((changes->*c.burst)->activeSelf());
    Frames(static_cast<int>(UIGauntletTravelerChanges::BURST_SECONDS * 60) + 6);
    EXPECT_FALSE(ChangeShown());
  }
  // Nothing changed: nothing shows. Another kind keeps the text it had, and with no counter to
  // burst at it is put away when its flight ends.
  bar->ShowChanges(GauntletChanges::Gold, 0);
  EXPECT_FALSE(ChangeShown());
  bar->ShowChanges(GauntletChanges::Rations, 2);
  EXPECT_EQ(changes->_text->text(), "<color=#ADFF2F>+7");
  Frames(static_cast<int>((UIGauntletTravelerChanges::RISE_SECONDS + UIGauntletTravelerChanges::FLIGHT_SECONDS) * 60) +
         26);
  EXPECT_FALSE(ChangeShown());
  EXPECT_EQ(UIGauntletTravelerChanges::SignedAmount(-2.6f), "-3");
}

// A burst marks the indicator's arrival at its counter, so an indicator put away on its way
// bursts nothing; one that arrives shows its burst there until it is put away.
TEST_F(MenuBarControlsTest, AnIndicatorHiddenOnItsWayBurstsNothingAndOneThatArrivesBursts) {
  UIGauntletTravelerChanges* changes = Changes();
  ASSERT_TRUE(changes);
  auto bursting = [&] {
    for (engine::GameObject* b : {changes->_burstParticles, changes->_burstGoldParticles,
                                  changes->_burstHealthParticles, changes->_burstEssenceParticles})
      if (b->activeSelf()) return true;
    return false;
  };
  const int flight =
      static_cast<int>((UIGauntletTravelerChanges::RISE_SECONDS + UIGauntletTravelerChanges::FLIGHT_SECONDS) * 60);
  bar->ShowChanges(GauntletChanges::Essence, 4);
  Frames(static_cast<int>(UIGauntletTravelerChanges::RISE_SECONDS * 60) + 10);
  changes->gameObject()->SetActive(false);
  Frames(flight + 26);
  EXPECT_FALSE(bursting());

  bar->ShowChanges(GauntletChanges::Gold, 25);
  Frames(flight + 30);
  EXPECT_TRUE(changes->_burstGoldParticles->activeSelf());
  shots.Keep("traveler_change_gold_burst_1280x720");
  EXPECT_EQ(changes->_text->text(), "<color=#FFAF20>+25");
  Frames(static_cast<int>(UIGauntletTravelerChanges::BURST_SECONDS * 60) + 6);
  EXPECT_FALSE(bursting());
  EXPECT_FALSE(ChangeShown());
}

}  // namespace
