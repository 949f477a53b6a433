// A run saved and continued the game's own way: the first battle's run, signed in on a fresh data
// folder, autosaves into its slot's file; a fresh run manager continues it from that file and gets
// every value back once (nothing lost, nothing doubled), under the same run id and run record.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/core/team_effects.h"
#include "campaign/core/xp_manager.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"
#include "support/checkout_paths.h"
#include "ui/battle/first_battle.h"

namespace run_save_test {
namespace {

class RunSaveTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  // Builds the run scene and steps until its start sequence lets it save.
  void StartRun() {
    scene = BuildFirstBattle();
    ASSERT_TRUE(run());
    for (int i = 0; i < 2000 && !run()->CanSave; ++i) Frame();
    ASSERT_TRUE(run()->CanSave) << "the start sequence did not finish";
  }
  void LeaveRun() {
    engine::DestroyImmediate(scene.root);
    scene = {};
    Frame();
  }

  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<ArtifactAsset>>& list) {
    std::vector<std::string> out;
    for (const auto& a : list) out.push_back(a ? a->ID : "<null>");
    return out;
  }
  std::vector<std::string> DeckIds(int hero) const {
    return Ids(scene.local.deck[static_cast<size_t>(hero)]->Artifacts());
  }
};

TEST_F(RunSaveTest, AnAutosavedRunComesBackOnceIntoAFreshRunManager) {
  Settings::Difficulty = GameDifficulty::Hard;
  StartRun();
  GameManager_Gauntlet* g = run();
  g->_vekorsPrimaryType = ComboType::Nature;
  g->_vekorsSecondaryType = ComboType::Light;
  g->SetTotalGold(777);
  g->SetHearts(3);
  g->SetBossStones(2);
  g->SetFragments(4);
  g->SetTeleportCharges(2);
  g->SetCampCharges(1);
  g->SetTurns(17);
  g->GameTime = 99;
  g->Hero2ShrinesUsesLeft = 6;
  ArtifactCollection::Instance().AddToUsedList("used-artifact");
  ASSERT_TRUE(g->TeamEffects);
  g->TeamEffects->Add(BlessingID::Blessing_of_Uzir, 3);
  g->TeamEffects->Add(CurseID::Curse_Of_Rot, 3);
  const int maxAP = scene.local.hero[0]->MaxHeroAP;
  // 100 to each hero, and Hard's 10 %: 330 in the run's total.
  XPManager::Instance().Add(XPSource::Console, nullptr, 100);
  ASSERT_EQ(XPManager::Instance().RunTotal, 330);
  const std::vector<std::string> backpack = Ids(g->BackpackArtifacts);
  const std::vector<std::string> deck0 = DeckIds(0), deck2 = DeckIds(2);
  ASSERT_FALSE(backpack.empty()) << "the run starts with its squad's cards";
  const int health1 = scene.local.hero[1]->Health();
  const std::string runID = Settings::RunID;
  ASSERT_FALSE(runID.empty());
  ASSERT_TRUE(SaveGame::Save(false));
  LeaveRun();

  // A fresh start reads the slot's file, not what the last run left in memory.
  SaveGame::Clear();
  ArtifactCollection::ChangeProfile();
  Settings::LoadSavedGame = true;
  Settings::Difficulty = GameDifficulty::Casual;
  int activations = 0;
  EventBlessingActivated::Handler onBlessing{[&](void*, EventBlessingActivated&) { ++activations; }};
  EventCurseActivated::Handler onCurse{[&](void*, EventCurseActivated&) { ++activations; }};
  EventBlessingActivated::Subcribe(onBlessing);
  EventCurseActivated::Subcribe(onCurse);
  StartRun();
  EventBlessingActivated::Unsubcribe(onBlessing);
  EventCurseActivated::Unsubcribe(onCurse);
  g = run();
  EXPECT_EQ(Settings::RunID, runID) << "the run goes on under its save's id";
  ASSERT_TRUE(g->TeamEffects);
  EXPECT_EQ(g->TeamEffects->Count(BlessingID::Blessing_of_Uzir), 3);
  EXPECT_EQ(g->TeamEffects->Count(CurseID::Curse_Of_Rot), 3);
  EXPECT_EQ(scene.local.hero[0]->MaxHeroAP, maxAP) << "the curse of rot is back once";
  EXPECT_EQ(activations, 0) << "a restore announces nothing: the run history counted them when they came";
  EXPECT_EQ(XPManager::Instance().RunTotal, 330);
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Hard) << "a run saved without a pre-save keeps its difficulty";
  EXPECT_EQ(g->VekorsPrimaryType(), ComboType::Nature);
  EXPECT_EQ(g->VekorsSecondaryType(), ComboType::Light) << "the final boss keeps both its forms";
  EXPECT_EQ(g->TotalGold(), 777);
  EXPECT_FLOAT_EQ(g->Hearts(), 3);
  EXPECT_EQ(g->BossStones(), 2);
  EXPECT_EQ(g->Fragments(), 4);
  EXPECT_EQ(g->TeleportCharges(), 2);
  EXPECT_EQ(g->CampCharges(), 1);
  EXPECT_EQ(g->Turns(), 17);
  EXPECT_GE(g->GameTime, 99);
  EXPECT_EQ(g->Hero2ShrinesUsesLeft, 6);
  EXPECT_EQ(scene.local.hero[1]->Health(), health1);
  const std::vector<std::string> used = ArtifactCollection::Instance().UsedArtifactIDs();
  EXPECT_EQ(std::count(used.begin(), used.end(), "used-artifact"), 1);
  // Every item is back once: the backpack holds what it held (the equipped items last), and each
  // hero carries what it carried.
  std::vector<std::string> restored = Ids(g->BackpackArtifacts), saved = backpack;
  std::sort(restored.begin(), restored.end());
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(restored, saved);
  EXPECT_EQ(DeckIds(0), deck0);
  EXPECT_EQ(DeckIds(2), deck2);

  // One record for the run, continued rather than made again.
  size_t records = 0;
  for (const RunEntry& entry : RunHistory::Instance().All()) records += entry.SaveID == runID ? 1 : 0;
  EXPECT_EQ(records, 1u);
}

}  // namespace
}  // namespace run_save_test
