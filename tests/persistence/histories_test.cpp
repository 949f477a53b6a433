// The run and battle histories: a battle's lists reach the file and read back with their totals,
// the battle notices are raised whatever the file did, and a run in play is no completed run.

#include "foundation/events/records_cards.h"
#include "persistence/battle_history.h"
#include "persistence/run_history.h"
#include "persistence/store_support.h"

namespace store_test {
namespace {

// Start hands back the entry of the battle in play, the test fills it through that pointer, and
// End sends it to the file. The rows are then asked for anew from FindAll.
TEST_F(StoreTest, ABattleRecordKeepsItsListsAndTotals) {
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  BattleEntry* battle = BattleHistory::Instance().Start("run-1");
  ASSERT_TRUE(battle);
  battle->Turns = 6;
  // The fifth value is what APSpent_Total adds up: 3 + 2 gives the 5 expected below.
  battle->CardsPlayed = {{"c1", "Strike", "h1", "Hero", 3, true, 1.5f, "m1", "Monster", false},
                         {"c2", "Guard", "h1", "Hero", 2, true, 2.5f, "", "", false}};
  // The shield part counts in the totals: the hero's hit of 7 with Shield 2 makes
  // TotalDamage_Dealt 9, the monster's 4 with 0 makes TotalDamage_Taken 4.
  battle->Damage = {{DamageSource::Direct, "Direct", "h1", "Hero", "m1", "Monster", 7, 2, 1.5f, false, "", "", true},
                    {DamageSource::Direct, "Direct", "m1", "Monster", "h1", "Hero", 4, 0, 2.0f, false, "", "", false}};
  battle->Deaths = {{"m1", "Monster", "h1", "Hero", false, true, 3.0f}};
  battle->Artifacts = {{"a1", "Charm", "h1", "Hero", true}};
  BattleHistory::Instance().End();

  std::vector<BattleEntry> rows = BattleHistory::Instance().FindAll("run-1");
  ASSERT_EQ(rows.size(), 1u);
  BattleEntry& back = rows[0];
  EXPECT_TRUE(back.Completed);
  EXPECT_EQ(back.Turns, 6);
  // The checks on Completed and Turns come before Load; those on the lists and the totals come
  // after it.
  back.Load();
  ASSERT_EQ(back.CardsPlayed.size(), 2u);
  EXPECT_EQ(back.CardsPlayed[0].CardName, "Strike");
  EXPECT_EQ(back.CardsPlayed[1].TimeStamp, 2.5f);
  ASSERT_EQ(back.Damage.size(), 2u);
  EXPECT_EQ(back.Damage[0].Shield, 2);
  ASSERT_EQ(back.Deaths.size(), 1u);
  EXPECT_EQ(back.Deaths[0].KilledByName, "Hero");
  ASSERT_EQ(back.Artifacts.size(), 1u);
  EXPECT_EQ(back.Artifacts[0].ArtifactName, "Charm");
  EXPECT_EQ(back.APSpent_Total, 5);
  EXPECT_EQ(back.TotalDamage_Dealt, 9);
  EXPECT_EQ(back.TotalDamage_Taken, 4);
  EXPECT_TRUE(BattleHistory::Instance().FindAll("run-2").empty());
}

TEST_F(StoreTest, TheBattleNoticesAreRaisedWhateverTheFileDid) {
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  // Asked for before the file is locked, so that Start and End are the calls that meet the lock.
  BattleHistory::Instance();
  int started = 0, ended = 0;
  // A notice without a battle adds 0, so a count of 1 also shows that the notice carried its
  // battle. The handlers hold references to these locals and must be unsubscribed before the test
  // returns.
  EventBattleStarted::Handler onStart([&](void*, EventBattleStarted& e) { started += e.Battle != nullptr; });
  EventBattleEnded::Handler onEnd([&](void*, EventBattleEnded& e) { ended += e.Battle != nullptr; });
  EventBattleStarted::Subcribe(onStart);
  EventBattleEnded::Subcribe(onEnd);
  {
    // Another program holds the file for the whole battle.
    db::Connection holder(SlotFile().string());
    // SQLite locks between connections even inside one process, so a second connection can play
    // the other program.
    holder.Exec("BEGIN EXCLUSIVE");
    BattleHistory::Instance().Start("run-1");
    BattleHistory::Instance().End();
    holder.Exec("ROLLBACK");
  }
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 1);
  // The text stops at "battle's" to match whatever follows; at least one report is asked for, not
  // one per call.
  EXPECT_GE(Logged(engine::LogType::Error, "Profile slot One, the battle history: recording the battle's"), 1);
  EventBattleStarted::Unsubcribe(onStart);
  EventBattleEnded::Unsubcribe(onEnd);
}

TEST_F(StoreTest, ARunInPlayIsNoCompletedRun) {
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  RunHistory& runs = RunHistory::Instance();
  runs.Start("run-a");
  EXPECT_EQ(runs.CompletedCount(), 0) << "a run played for the first time is in play";
  runs.End(0, GameOverReason::QuitMap, 0);
  EXPECT_EQ(runs.CompletedCount(), 0) << "saved and left, still in play";
  runs.Start("run-a");
  EXPECT_EQ(runs.All().size(), 1u) << "continuing finds its row";
  // The reason decides: QuitMap above left the run in play, while Battle completes the same row.
  runs.End(0, GameOverReason::Battle, 0.25f);
  EXPECT_EQ(runs.CompletedCount(), 1);
  runs.Start("run-b");
  // No End is called for run-b; clearing its flag alone takes the count from 1 to 2.
  runs.SetInprogress("run-b", false);
  EXPECT_EQ(runs.CompletedCount(), 2) << "a deleted save ends its run";
}

}  // namespace
}  // namespace store_test
