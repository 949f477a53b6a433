// The account handler binds the signed-in account's data: a first account loads its remembered
// slot from its own folder and restarts the start scene, a second account's data never mixes with
// the first's, the same account again changes nothing, an id that is no safe folder name is
// refused before anything changes, and a profile that cannot be loaded shows the error panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/focus.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "persistence/run_history.h"
#include "persistence/sqlite_table.h"
#include "sdk/ludavox_handler.h"
#include "support/app_fixture.h"

namespace ludavox_handler_test {
namespace {

namespace fs = std::filesystem;
using Ludavox::LudavoxSdk;

class HandlerTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("ludavox_handler");
    RegisterFoundationAssetTypes();
    engine::SceneManager::Register("Start", [this](engine::Scene&) { ++startLoads; });
    engine::GameObject* go = engine::GameObject::Create("Bridge");
    handler = go->AddComponent<LudavoxHandler>();
    errorPanel = engine::GameObject::Create("ProfileError", go->transform());
    errorPanel->SetActive(false);
    handler->_profileError = errorPanel;
  }
  void TearDown() override {
    ProfilesManager::DropSlotStores();
    ProfilesManager::Reset();
    CloseApp();
  }

  static LudavoxSdk::LudavoxSdkState SignedIn(const std::string& id, const std::string& language = "") {
    LudavoxSdk::LudavoxSdkState s;
    s.currentProfile = LudavoxSdk::LudavoxProfile{id, "log-" + id, "token-" + id, {language, "", ""}};
    return s;
  }

  LudavoxHandler* handler = nullptr;
  engine::GameObject* errorPanel = nullptr;
  int startLoads = 0;
};

TEST_F(HandlerTest, EachAccountGetsItsOwnFolderAndRememberedSlot) {
  // Data of a build before profiles: it becomes the first account's slot One.
  {
    db::Connection legacy((dir / "dataDB.db").string());
    legacy.Exec("create table \"RunEntry\"(\n\"ID\" integer primary key autoincrement not null ,\n\"Turns\" integer )");
    legacy.Exec("insert into RunEntry(Turns) values (17)");
  }
  engine::Preferences::SetInt(std::string(ProfilesManager::CURRENT_PROFILE_KEY) + "acct-b", 3);
  handler->ProcessUserStateChange(SignedIn("acct-a", "de"));
  EXPECT_EQ(Settings::Ludavox_ProfileID(), "acct-a");
  ASSERT_TRUE(Profile::Current());
  EXPECT_EQ(Profile::Current()->Slot, ProfileSlotID::One) << "slot One on an account's first start";
  EXPECT_EQ(handler->Locale(), "de");
  EXPECT_EQ(startLoads, 1);
  EXPECT_FALSE(fs::exists(dir / "dataDB.db"));
  std::vector<RunEntry> runs = RunHistory::Instance().All();
  ASSERT_EQ(runs.size(), 1u) << "the old run is the first account's now";
  EXPECT_EQ(runs[0].Turns, 17);

  handler->ProcessUserStateChange(SignedIn("acct-a"));
  EXPECT_EQ(startLoads, 1) << "the bound account again changes nothing";

  handler->ProcessUserStateChange(SignedIn("acct-b"));
  EXPECT_EQ(Settings::Ludavox_ProfileID(), "acct-b");
  ASSERT_TRUE(Profile::Current());
  EXPECT_EQ(Profile::Current()->Slot, ProfileSlotID::Three);
  EXPECT_TRUE(RunHistory::Instance().All().empty()) << "the first account's runs stay in its folder";
  EXPECT_TRUE(fs::exists(dir / "acct-a" / "profiles" / "One" / "dataDB.db"));
  EXPECT_TRUE(fs::exists(dir / "acct-b" / "profiles" / "Three" / "dataDB.db"));
  EXPECT_EQ(startLoads, 2);
  EXPECT_FALSE(errorPanel->activeSelf());
}

TEST_F(HandlerTest, AnIdThatIsNoSafeFolderNameIsRefusedBeforeAnythingChanges) {
  handler->ProcessUserStateChange(SignedIn("acct-a"));
  for (const std::string& id :
       std::vector<std::string>{"../../elsewhere", "a/b", std::string(65, 'x'), std::string("nul\0id", 6)}) {
    handler->ProcessUserStateChange(SignedIn(id));
    EXPECT_EQ(Settings::Ludavox_ProfileID(), "acct-a") << id;
    ASSERT_TRUE(Profile::Current());
  }
  EXPECT_EQ(Logged(engine::LogType::Error, "the signed-in account's id is refused"), 4);
  EXPECT_EQ(startLoads, 1);
  EXPECT_FALSE(fs::exists(dir.parent_path() / "elsewhere"));
}

TEST_F(HandlerTest, AProfileThatCannotBeLoadedShowsTheErrorPanelAndLoadsNoScene) {
  // The account's folder is taken by a file: nothing can be made or opened under it.
  std::ofstream(dir / "acct-c") << "not a folder";
  handler->ProcessUserStateChange(SignedIn("acct-c"));
  EXPECT_TRUE(errorPanel->activeSelf());
  EXPECT_EQ(startLoads, 0);
  EXPECT_EQ(Settings::Ludavox_ProfileID(), "acct-c") << "the account stays bound";
  EXPECT_TRUE(handler->Bound());
}

TEST_F(HandlerTest, RegainedFocusShowsTheMenuInTheFrontEndOnlyAfterALoss) {
  handler->OnApplicationFocus(true);  // unbound: nothing
  handler->ProcessUserStateChange(SignedIn("acct-a"));
  logs.clear();
  handler->OnApplicationFocus(true);  // focus was never lost
  EXPECT_EQ(Logged(engine::LogType::Log, "ShowLudavoxMenu."), 0);
  handler->OnApplicationFocus(false);
  handler->OnApplicationFocus(true);
  EXPECT_EQ(Logged(engine::LogType::Log, "ShowLudavoxMenu."), 1);
  // The platform's focus reports reach the handler.
  engine::Focus::Notify(false);
  engine::Focus::Notify(true);
  EXPECT_EQ(Logged(engine::LogType::Log, "ShowLudavoxMenu."), 2);
}

}  // namespace
}  // namespace ludavox_handler_test
