// The game's own start-up: the desktop's stand-in for the publisher library signs in the local
// account, the account handler loads its remembered slot, the stores open under that account's
// folder, the loading scene runs once and the home screen follows. Notices from the library
// that are malformed or refused are logged, and the game goes on with the account it has.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.h"
#include "campaign/first_battle_support.h"
#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "foundation/content/card_list.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/run_history.h"
#include "sdk/ludavox_events.h"
#include "sdk/ludavox_handler.h"
#include "ui/front/team_builder.h"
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
    app_boot::RegisterScenes();
    app_boot::Boot();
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
  EXPECT_GE(Logged(engine::LogType::Log, "LudavoxSdkDummyImpl ShowLudavoxMenu."), 1)
      << "the home screen shows the menu";
  // The home comes once the loading scene has done its work and taken itself away: nothing of it
  // stays over the home.
  engine::Scene* loading = engine::SceneManager::GetSceneByName("Loading");
  EXPECT_FALSE(loading && loading->isLoaded()) << "the loading scene is still up under the home";
  for (const char* part : {"Ludavox", "Profiles", "locale", "has no side to take its id from"})
    EXPECT_EQ(Logged(engine::LogType::Error, part), 0) << part;
  // The achievements answer the stores and the slates for the whole application.
  EXPECT_TRUE(ProfilesManager::ProfileLoaded);
  EXPECT_TRUE(HeroSlateSkinAsset::AchievementEarned);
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

// The console's commands about the profile work on the profile the game loaded: the game installs
// their answers when it boots.
TEST_F(StartUpTest, TheConsolesProfileCommandsWorkOnTheLoadedProfile) {
  ASSERT_TRUE(BootToHome());
  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  Console* console = Console::Instance();
  std::vector<std::string> out;
  const int listener =
      console->AddOnExecOutput([&out](const std::string& text, const Console::Color&) { out.push_back(text); });
  auto said = [&out](const std::string& line) { return std::find(out.begin(), out.end(), line) != out.end(); };

  console->Exec("apexLevel 7");
  EXPECT_EQ(profile->MaxApexLevels, 7);
  console->Exec("apexLevel");
  EXPECT_TRUE(said("Max Apex Levels 7"));

  console->Exec("exportCards");
  EXPECT_TRUE(said("Card list exported"));
  std::ifstream csv(fs::path(engine::Application::persistentDataPath()) / "cardlist.csv");
  std::vector<std::string> lines;
  for (std::string line; std::getline(csv, line);) lines.push_back(line);
  const std::vector<std::shared_ptr<CardAsset>> cards = CardList::Instance().All();
  ASSERT_FALSE(cards.empty());
  ASSERT_EQ(lines.size(), cards.size() + 1) << "a header and a line per card of the catalogue";
  EXPECT_EQ(lines[0], "Working,Name,Notes");
  EXPECT_EQ(lines[1], "," + cards.front()->name + ",");

  ASSERT_FALSE(HeroCollection::Instance().All(HeroCollection::Source::Locked).empty())
      << "the account starts with heroes to unlock";
  console->Exec("unlockAll");
  EXPECT_TRUE(said("Everything unlocked"));
  EXPECT_TRUE(HeroCollection::Instance().All(HeroCollection::Source::Locked).empty());
  for (const std::shared_ptr<HeroAsset>& hero : HeroCollection::Instance().All(HeroCollection::Source::Unlocked))
    EXPECT_EQ(HeroCollection::Instance().GetXP(*hero), HeroCollection::MAX_XP) << hero->name;
  EXPECT_EQ(profile->HighestDifficultyBeaten, GameDifficulty::Apex);
  EXPECT_EQ(profile->GetXP_Province(Province::Uzir), Profile::MAX_PROVINCE_XP);
  console->RemoveOnExecOutput(listener);
}

}  // namespace
}  // namespace start_up_test
