// The local account the desktop signs in with: its profile loads on start (slot One the first
// time, the remembered slot after), the data of builds without profiles moves into its slot One
// without overwriting anything, and the console lists what the stores hold.

#include "account/local_account.h"
#include "devtools/console/console.h"
#include "engine/core/preferences.h"
#include "persistence/run_history.h"
#include "persistence/store_console.h"
#include "persistence/store_support.h"

namespace store_test {
namespace {

class LocalAccountTest : public StoreTest {
 protected:
  fs::path LocalSlot(const char* slot) const { return dir / "local" / "profiles" / slot / "dataDB.db"; }
};

TEST_F(LocalAccountTest, SigningInLoadsTheRememberedProfileAndMovesOldDataOnce) {
  // A database of a build before profiles, in the data folder itself.
  {
    db::Connection legacy((dir / "dataDB.db").string());
    legacy.Exec("create table \"RunEntry\"(\n\"ID\" integer primary key autoincrement not null ,\n\"Turns\" integer )");
    legacy.Exec("insert into RunEntry(Turns) values (17)");
  }
  Profile* profile = LocalAccount::SignIn();
  ASSERT_TRUE(profile);
  EXPECT_EQ(Settings::Ludavox_ProfileID(), "local");
  EXPECT_EQ(profile->Slot, ProfileSlotID::One);
  EXPECT_FALSE(fs::exists(dir / "dataDB.db"));
  ASSERT_TRUE(fs::exists(LocalSlot("One")));
  std::vector<RunEntry> runs = RunHistory::Instance().All();
  ASSERT_EQ(runs.size(), 1u) << "the old run is the account's now";
  EXPECT_EQ(runs[0].Turns, 17);
  EXPECT_TRUE(fs::exists(dir / "local" / "profiles.db"));

  // The next start loads the slot the account chose last.
  ProfilesManager::LoadProfile(ProfileSlotID::Three);
  ProfilesManager::DropSlotStores();
  ProfilesManager::Reset();
  profile = LocalAccount::SignIn();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->Slot, ProfileSlotID::Three);
  EXPECT_TRUE(ProfilesManager::Get(ProfileSlotID::One)) << "slot One's profile stays";

  // An old file that finds slot One taken stays where it is, and says so.
  WriteFile(dir / "dataDB.db", "another old file");
  MigrateToProfiles::Run();
  EXPECT_EQ(ReadFile(dir / "dataDB.db"), "another old file");
  EXPECT_EQ(Logged(engine::LogType::Error, "profiles/One/dataDB.db exists already"), 1);
  EXPECT_EQ(RunHistory::Instance().All().size(), 0u) << "slot Three's own runs";
}

TEST_F(LocalAccountTest, AStoredIdThatIsNoSafeFolderNameGivesWayToTheDefault) {
  engine::Preferences::SetString(LocalAccount::ACCOUNT_ID_KEY, "../../elsewhere");
  ASSERT_TRUE(LocalAccount::SignIn());
  EXPECT_EQ(Settings::Ludavox_ProfileID(), "local");
  EXPECT_EQ(engine::Preferences::GetString(LocalAccount::ACCOUNT_ID_KEY, ""), "local");
  EXPECT_EQ(Logged(engine::LogType::Error, "the stored account id is not a safe folder name"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "elsewhere"), 0) << "the id itself is not logged";
  EXPECT_FALSE(fs::exists(dir.parent_path() / "elsewhere"));
}

TEST_F(LocalAccountTest, TheConsoleListsTheProfilesAndTheLastRun) {
  ASSERT_TRUE(LocalAccount::SignIn());
  RegisterStoreConsoleCommands();
  RunHistory::Instance().Start("run-1");
  RunHistory::Instance().End(0, GameOverReason::QuitMap, 0.5f);
  std::vector<std::string> out;
  Console* console = Console::Instance();
  int listener = console->AddOnExecOutput([&out](const std::string& text, const Console::Color&) { out.push_back(text); });
  console->Exec("profiles");
  console->RemoveOnExecOutput(listener);
  auto has = [&](const std::string& part) {
    return std::any_of(out.begin(), out.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("* One: last played ")) << ::testing::PrintToString(out);
  EXPECT_TRUE(has("  Two: no profile"));
  EXPECT_TRUE(has("Last run: started ")) << ::testing::PrintToString(out);
  EXPECT_TRUE(has("in progress")) << "a run saved and left is still in play";
  EXPECT_TRUE(has("No battle recorded in the last run"));
}

}  // namespace
}  // namespace store_test
