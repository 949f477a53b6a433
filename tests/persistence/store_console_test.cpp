// The console lists what the stores hold until the start screen does: the five profile slots and
// the last run and battle of the current one.

#include "persistence/store_console.h"
#include "foundation/console/console.h"
#include "persistence/run_history.h"
#include "persistence/store_support.h"

namespace store_test {
namespace {

class StoreConsoleTest : public StoreTest {};

TEST_F(StoreConsoleTest, TheConsoleListsTheProfilesAndTheLastRun) {
  ASSERT_TRUE(ProfilesManager::LoadProfile(ProfileSlotID::One));
  RegisterStoreConsoleCommands();
  RunHistory::Instance().Start("run-1");
  RunHistory::Instance().End(0, GameOverReason::QuitMap, 0.5f);
  std::vector<std::string> out;
  Console* console = Console::Instance();
  int listener =
      console->AddOnExecOutput([&out](const std::string& text, const Console::Color&) { out.push_back(text); });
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
