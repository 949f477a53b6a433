// The shipped first battle, built through the game's own path and played through one whole
// round, leaves no boundary answer unset but those whose part of the game is not built yet. The
// list below names each with the part that will answer it; it only shrinks: an answer that the
// game now sets must leave the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "campaign/battle/first_battle.h"
#include "campaign/first_battle_support.h"
#include "foundation/boundary/boundary_answer.h"
#include "foundation/events/records_match.h"

namespace battle_wiring_test {
namespace {

using first_battle_support::BATTLE_LIMIT_SECS;

// Unset in a real battle because what answers them is not in the game yet.
const std::map<std::string, std::string> kNotBuiltYet = {
    {"MenuBar.UpdateRemainingObjectives", "the run's menu bar"},
    {"MenuBar.UpdateBattleTypeTitle", "the run's menu bar"},
    {"MenuBar.UpdateBattleIcon", "the run's menu bar"},
    {"MenuBar.UpdateMiniPortraits", "the run's menu bar"},
    {"MenuBar.ShowBoon", "the run's menu bar"},
    {"MenuBar.GoldShower", "the run's menu bar"},
    {"BattleScreens.PreviewCard", "the battle screens' card preview"},
    {"BattleScreens.DamageBreakdown", "the battle screens' damage breakdown"},
    {"BattleScreens.StatusEffectLabel", "the battle screens' status label"},
    {"BattleScreens.ShowDeckView", "the battle screens' deck view"},
    {"BattleScreens.CardMovement", "the battle screens' card-movement banner"},
    {"BattleScreens.ShowDeckManipulator", "the battle screens' deck-manipulation screen"},
    {"BattleScreens.UpdateAPBar", "the battle overlays' AP bar"},
    {"BattleScreens.ShowCenterMessage", "the battle's centre message"},
    {"BattleScreens.BattlegroundPlaced", "the battleground's shard scenery"},
    {"BattleScreens.PreviewCardAsset", "the battle screens' card preview"},
    {"BattleScreens.SetPreviewCard", "the battle screens' card preview"},
    {"BattleScreens.TogglePreviewCard", "the battle screens' card preview"},
    {"BattleScreens.PreviewCardView", "the battle screens' card preview"},
    {"BattleScreens.ShowArtifactPreview", "the battle screens' artifact preview"},
    {"BattleScreens.HideArtifactPreview", "the battle screens' artifact preview"},
    {"Corruption.Cataclysm", "the corruption manager"},
    {"Blessings.HasBlessing", "the run's blessings"},
    {"WorldMap.InTutorialProvince", "the world map"},
    {"WorldMap.ShrineBattle", "the world map"},
    {"Stage.RollEnemy", "the stage's enemy pools"},
    {"Collection.ChosenSlate", "the player's hero collection"},
    {"Items.ItemOf", "the run's items"},
};

class BattleWiringTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
};

TEST_F(BattleWiringTest, AWholeRoundLeavesOnlyTheAnswersOfUnbuiltPartsUnset) {
  int roundsEnded = 0;
  EventRoundEndLate::Handler onRound{[&roundsEnded](void*, EventRoundEndLate&) { ++roundsEnded; }};
  EventRoundEndLate::Subcribe(onRound);
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.gauntlet);
  Frame();
  WatchCardFiling();
  float clock = 0;
  while (roundsEnded < 1 && !completed && clock < BATTLE_LIMIT_SECS) {
    if (PlayersTurn()) {
      PlayTurn();
      for (int i = 0; i < 600 && PlayersTurn() && !completed; ++i) Frame();
    }
    Frame();
    clock += first_battle_support::DT;
  }
  EventRoundEndLate::Unsubcribe(onRound);
  ASSERT_GE(roundsEnded, 1) << "the first round did not end";

  EXPECT_TRUE(BattleRunHooks::RunInstalled()) << "the run manager did not install its answers to the battle";
  // The played cards reached their piles and left the board.
  ExpectPlayedCardsLeftTheBoard();

  std::vector<std::string> unset = boundary::Unset();
  for (const std::string& name : unset)
    EXPECT_TRUE(kNotBuiltYet.count(name)) << name << " is unset in a real battle";
  for (const auto& [name, part] : kNotBuiltYet)
    EXPECT_NE(std::find(unset.begin(), unset.end(), name), unset.end())
        << name << " (" << part << ") is set now: take it off the list of unbuilt parts";
}

}  // namespace
}  // namespace battle_wiring_test
