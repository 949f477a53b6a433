// The game's own start-up: the desktop's stand-in for the publisher library signs in the local
// account, the account handler loads its remembered slot, the stores open under that account's
// folder, the loading scene runs once and the home screen follows. Notices from the library
// that are malformed or refused are logged, and the game goes on with the account it has.

#include <gtest/gtest.h>

#include <filesystem>

#include "campaign/first_battle_support.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "persistence/profiles.h"
#include "persistence/run_history.h"
#include "sdk/ludavox_events.h"
#include "sdk/ludavox_handler.h"
#include "campaign/team_builder.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/ui_controller.h"
#include "ui/start_up.h"

namespace start_up_test {
namespace {

namespace fs = std::filesystem;

class StartUpTest : public first_battle_support::FirstBattleFixture {
 protected:
  bool SignsIn() const override { return false; }
  void TearDown() override {
    ProfilesManager::DropSlotStores();
    ProfilesManager::Reset();
    FirstBattleFixture::TearDown();
  }
  // Boots the game and plays frames until the home screen shows.
  static bool HomeShown() {
    UIController* shell = UIController::Instance();
    return shell && shell->Visable() && !shell->activeWindows.empty() && shell->activeWindows.back().Window &&
           shell->activeWindows.back().Window->GetComponent<UIHome>();
  }
  bool BootToHome() {
    StartUp::RegisterScenes();
    StartUp::Boot();
    for (int i = 0; i < 60 * 10; ++i) {
      Frame();
      if (HomeShown()) return true;
    }
    return false;
  }
  bool AnyLogHas(const std::string& part) const {
    for (const auto& [type, message] : logs)
      if (message.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(StartUpTest, TheLocalAccountsRememberedSlotLoadsAndItsStoresOpenInItsFolder) {
  engine::Preferences::SetInt(std::string(ProfilesManager::CURRENT_PROFILE_KEY) + "local", 2);
  ASSERT_TRUE(BootToHome()) << "the home screen never came";

  EXPECT_EQ(Settings::Ludavox_ProfileID(), "local");
  ASSERT_TRUE(Profile::Current());
  EXPECT_EQ(Profile::Current()->Slot, ProfileSlotID::Two);
  EXPECT_TRUE(fs::exists(dir / "local" / "profiles.db"));
  EXPECT_TRUE(fs::exists(dir / "local" / "profiles" / "Two" / "dataDB.db"));
  EXPECT_TRUE(LudavoxHandler::Instance() && LudavoxHandler::Instance()->Bound());
  EXPECT_EQ(Logged(engine::LogType::Log, "LudavoxSdkDummyImpl SetupCrashReporter."), 1);
  EXPECT_EQ(Logged(engine::LogType::Log, "LudavoxSdkDummyImpl HideLudavoxMenu."), 2)
      << "the start scene ran twice (at boot and after the account was bound)";
  EXPECT_GE(Logged(engine::LogType::Log, "LudavoxSdkDummyImpl ShowLudavoxMenu."), 1) << "the home screen shows the menu";
  // The home comes once the loading scene has done its work and taken itself away: nothing of it
  // stays over the home.
  engine::Scene* loading = engine::SceneManager::GetSceneByName("Loading");
  EXPECT_FALSE(loading && loading->isLoaded()) << "the loading scene is still up under the home";
  for (const char* part : {"Ludavox", "Profiles", "locale", "has no side to take its id from"})
    EXPECT_EQ(Logged(engine::LogType::Error, part), 0) << part;
}

TEST_F(StartUpTest, MalformedOrRefusedNoticesAreLoggedAndTheGameGoesOnWithItsAccount) {
  ASSERT_TRUE(BootToHome());
  const std::string hostile =
      "{\"eventId\":\"onUserStateChange\",\"eventMsg\":\"{\\\"currentProfile\\\":{\\\"gamerProfileId\\\":"
      "\\\"../../outside\\\",\\\"ludavoxAccessToken\\\":\\\"tok-SECRET\\\"}}\"}";
  for (const std::string& notice : {std::string("{oops"), std::string("{\"eventId\":\"onSomethingElse\"}"), hostile})
    Ludavox::LudavoxEventSenderImpl::AddLudavoxEvent(notice);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Logged(engine::LogType::Error, "a notice that is not a JSON object was dropped"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "the notice \"onSomethingElse\" is not known"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "the signed-in account's id is refused"), 1);
  EXPECT_EQ(Settings::Ludavox_ProfileID(), "local");
  ASSERT_TRUE(Profile::Current());
  EXPECT_TRUE(HomeShown()) << "the home goes on";
  EXPECT_FALSE(AnyLogHas("tok-SECRET"));
  EXPECT_FALSE(AnyLogHas("outside"));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "outside"));
}

}  // namespace
}  // namespace start_up_test
