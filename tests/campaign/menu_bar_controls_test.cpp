// The menu bar's team level and bug-report window in a real run on the map. The team level is the
// level of the squad's average XP and follows an award that changes it; its hover box tells what
// it is. The bug-report button opens the window (Escape then opens no menu over it); an empty
// text is refused, a described bug is saved into the profile's folder with what the game was
// doing and nothing of the account, and a report that cannot be written keeps the window open
// with its text. The window at 1280 x 720 is kept as a screenshot and read for its texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/core/xp_manager.h"
#include "campaign/world_map_support.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "support/screen_readability.h"
#include "ui/map/bug_report_window.h"
#include "ui/map/menu_bar.h"

namespace {

namespace fs = std::filesystem;

class MenuBarControlsTest : public world_map_support::RunSceneFixture {
 protected:
  void SetUp() override {
    RunSceneFixture::SetUp();
    shots.Open(1280, 720);
    StartInVaviru();
    bar = UIGauntletMenuBar::Instance();
    ASSERT_TRUE(bar);
  }
  void TearDown() override {
    RunSceneFixture::TearDown();
    shots.Close();
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  test_support::ShotDisplay shots;
  UIGauntletMenuBar* bar = nullptr;
};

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

}  // namespace
