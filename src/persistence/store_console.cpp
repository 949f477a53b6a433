/*
 * Registers one console command that reads the stores from the outside in: the profile slots, then
 * a run, then a battle of that run. Each level picks the key for the next, and the output ends
 * with a plain message at the first level that holds nothing.
 */
#include "persistence/store_console.h"

#include "foundation/console/console.h"
#include "persistence/battle_history.h"
#include "persistence/profiles.h"
#include "persistence/run_history.h"

namespace {

std::string Slot(ProfileSlotID slot) { return store_paths::SlotName(slot); }

void ListProfiles(const std::vector<std::string>&, const Console::OutputDelegate& out) {
  const ProfileSlotID current = ProfilesManager::CurrentProfileID();
  // Slot None (0) is skipped, and a slot without a row still gets its line, so five lines come out
  // whatever is stored.
  for (int i = 1; i <= 5; ++i) {
    const auto slot = static_cast<ProfileSlotID>(i);
    std::optional<Profile> row = ProfilesManager::Get(slot);
    std::string line = (slot == current ? "* " : "  ") + Slot(slot) + ": ";
    if (!row) line += "no profile";
    else
      line += "last played " + db::FormatDateTime(row->LastPlayed) + ", runs completed " +
              std::to_string(row->RunsCompleted) + ", mastery " + std::to_string(row->MasteryLevel);
    out(line, Console::NORMAL);
  }
  std::vector<RunEntry> runs = RunHistory::Instance().All();
  if (runs.empty()) {
    out("No run recorded in profile slot " + Slot(current), Console::NORMAL);
    return;
  }
  // The first run counts as the last one played, while the last battle is taken from the back of
  // its list: the two lookups are relied on for opposite orders.
  const RunEntry& run = runs.front();
  out("Last run: started " + db::FormatDateTime(run.StartTime) + ", " + (run.InProgress ? "in progress" : "ended") +
          ", turns " + std::to_string(run.Turns) + ", gold earned " + std::to_string(run.GoldEarned) + ", seconds " +
          std::to_string(run.RunTimeSeconds),
      Console::NORMAL);
  std::vector<BattleEntry> battles = BattleHistory::Instance().FindAll(run.SaveID.value_or(""));
  if (battles.empty()) {
    out("No battle recorded in the last run", Console::NORMAL);
    return;
  }
  const BattleEntry& battle = battles.back();
  out("Last battle: " + std::string(battle.Completed ? "completed" : "not completed") + ", turns " +
          std::to_string(battle.Turns) + ", seconds " + std::to_string(battle.Seconds) + ", outcome " +
          std::to_string(static_cast<int>(battle.Outcome)),
      Console::NORMAL);
}

}  // namespace

void RegisterStoreConsoleCommands() {
  // Only the address matters: being static, it stays valid and unique as the command's owner mark.
  static const int owner = 0;
  Console::Add("profiles", ListProfiles, &owner, "List the profiles and the last run and battle", "profiles");
}
