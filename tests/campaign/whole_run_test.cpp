// A whole seeded run through the game's own path from the shipped content, the AI on both sides:
// the team builder starts it, the squad walks from its start node, each battle it meets is drawn
// from the province's stage pools and fought to its end, XP and gold are paid after each victory,
// the popups chain and each chain's autosave is found in the store, and a defeat ends the run.
// Kept to two battles: each is a whole AI-against-AI battle under the sanitizers.

#include <gtest/gtest.h>

#include <algorithm>

#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/corruption_manager.h"
#include "campaign/world_map_support.h"
#include "persistence/save_game.h"
#include "support/ai_run.h"

namespace whole_run_test {
namespace {

constexpr int kSeed = 20261227;
constexpr int kBattles = 2;
// Far more game time than two battles and the walks between them take.
constexpr int kFrameLimit = 60 * 60 * 30;

using WholeRunTest = world_map_support::RunSceneFixture;

TEST_F(WholeRunTest, ASeededRunWalksFightsAndIsPaidThroughTheGamesOwnPath) {
  test_support::AiRun ai(kSeed, kBattles);
  while (!ai.Done() && ai.Frames() < kFrameLimit) ai.Step(*app);
  ASSERT_EQ(ai.Fault(), "");
  ASSERT_TRUE(ai.Done()) << "the run stalled waiting for " << ai.Waiting() << " after " << ai.record().battles.size()
                         << " battles";
  const auto& r = ai.record();
  EXPECT_EQ(Settings::LastSeed, kSeed);
  ASSERT_FALSE(r.battles.empty());
  ASSERT_GE(r.path.size(), 2u) << "the squad never left its start node";

  // Every battle's heroes come from the province's stage.
  GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
  ASSERT_TRUE(g && g->GetCurrentStage());
  const auto& pool = g->GetCurrentStage()->_monsters;
  for (const auto& b : r.battles)
    for (const std::string& id : b.wave)
      if (!id.empty()) {
        EXPECT_TRUE(std::any_of(pool.begin(), pool.end(), [&](const auto& m) { return m && m->ID == id; }))
            << id << " is in none of Vaviru's pools";
      }

  // A victory pays XP and the battle's gold; a defeat ends the run.
  int xp = 0, gold = r.goldAfterBattle.empty() ? 0 : r.goldAfterBattle.front();
  for (size_t i = 0; i < r.battles.size() && i < r.xpAfterBattle.size(); ++i) {
    SCOPED_TRACE(i);
    if (r.battles[i].reason == BattleCompleteReason::Victory) {
      EXPECT_GT(r.xpAfterBattle[i], xp) << "a victory paid no XP";
      if (i > 0) {
        EXPECT_GE(r.goldAfterBattle[i], gold);
      }
    }
    xp = r.xpAfterBattle[i];
    gold = r.goldAfterBattle[i];
  }
  if (r.battles.back().reason == BattleCompleteReason::Defeat)
    EXPECT_EQ(r.gameOverReason, static_cast<int>(GameOverReason::Battle));
  else EXPECT_EQ(static_cast<int>(r.battles.size()), kBattles);
  EXPECT_GE(r.autosavesFound, 1) << "no chain's end left its save in the store";
}

// The road to the run's end, on a threat clock of two steps: the first move brings the
// cataclysm, whose rifts put province bosses on the map; the squad walks to one, beats it (the
// AIs play the boss battle a while, then its enemies are struck down), takes the portal to the
// final island, beats the final boss there and the run is won; the game-over panel's button
// leaves the finished run in the store, marked over, and loads the title scene. Every battle's
// enemies are struck down after a while, so no defeat ends the run on the way (the test above
// meets the defeat).
TEST_F(WholeRunTest, TheCataclysmsRiftsLeadToTheBossesAndTheRunEnds) {
  test_support::AiRun ai(kSeed, 12);
  ai.ShortenClock(2);
  ai.StrikeBossesDown();
  ai.StrikeEveryBattleAfter(20);
  while (!ai.Done() && ai.Frames() < kFrameLimit * 3) ai.Step(*app);
  ASSERT_EQ(ai.Fault(), "");
  ASSERT_TRUE(ai.Done()) << "the run stalled waiting for " << ai.Waiting() << " after " << ai.record().battles.size()
                         << " battles";
  const auto& r = ai.record();
  ASSERT_GE(r.gameOverReason, 0) << "the run did not end";
  EXPECT_TRUE(r.leftToTitle);
  EXPECT_TRUE(CorruptionManager::Instance() == nullptr || CorruptionManager::Instance()->CataclysmTriggered);
  SaveGame::Clear();
  auto save = SaveGame::Get(Settings::CurrentSaveSlot);
  ASSERT_TRUE(save && save->Exists());
  EXPECT_TRUE(save->Entry().GameOver) << "a finished run is not offered to continue";
  // Every battle's enemies are struck down in the end, so the road is walked to its end.
  ASSERT_EQ(r.gameOverReason, static_cast<int>(GameOverReason::Victory))
      << "the run ended after " << r.battles.size() << " battles without beating the final boss";
  EXPECT_TRUE(r.reachedFinalIsland);
  ASSERT_GE(r.battles.size(), 2u) << "a province boss and the final boss are two battles";
  EXPECT_EQ(r.battles.back().reason, BattleCompleteReason::Victory);
}

}  // namespace
}  // namespace whole_run_test
