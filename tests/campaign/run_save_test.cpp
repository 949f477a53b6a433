// A run saved and continued the game's own way: the first battle's run, signed in on a fresh data
// folder, autosaves into its slot's file; a fresh run manager continues it from that file and gets
// every value back once (nothing lost, nothing doubled), under the same run id and run record.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
#include "campaign/run/run_save.h"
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

  // Every value of a record by name, each list as its ids (sorted where a restore may reorder it),
  // and only the parts the record has.
  static std::map<std::string, std::string> Values(const RunSaveRecord& r, bool sortLists) {
    auto join = [&](std::vector<std::string> ids) {
      if (sortLists) std::sort(ids.begin(), ids.end());
      std::string out;
      for (const auto& id : ids) out += id + ",";
      return out;
    };
    auto potions = [&](const std::vector<SavedPotion>& list) {
      std::vector<std::string> out;
      for (const auto& p : list) out.push_back(std::to_string(p.ConsumableType));
      return join(out);
    };
    auto n = [](auto v) { return std::to_string(static_cast<long long>(v)); };
    // clang-format off
    std::map<std::string, std::string> v{
        {"GameOver", n(r.GameOver)}, {"Difficulty", n(r.Difficulty)}, {"Seed", n(r.Seed)},
        {"SquadJSON", r.SquadJSON.value_or("<none>")}, {"HasRun", n(r.HasRun)}, {"SaveError", n(r.SaveError)},
        {"Gold", n(r.Gold)}, {"Shards", n(r.Shards)}, {"BossStones", n(r.BossStones)},
        {"Hearts", std::to_string(r.Hearts)}, {"RunXP", n(r.RunXP)}, {"CurrentAct", n(r.CurrentAct)},
        {"ConsecutiveDayCounter", n(r.ConsecutiveDayCounter)}, {"EssenceCommon", n(r.EssenceCommon)},
        {"EssenceRare", n(r.EssenceRare)}, {"EssenceEpic", n(r.EssenceEpic)},
        {"VekorsPrimaryType", n(r.VekorsPrimaryType)}, {"VekorsSecondaryType", n(r.VekorsSecondaryType)},
        {"ExtraBossHealth", n(r.ExtraBossHealth)}, {"TeleportCharges", n(r.TeleportCharges)},
        {"CataclysmDamage", n(r.CataclysmDamage)}, {"CompletedShardBattles", n(r.CompletedShardBattles)},
        {"CampCharges", n(r.CampCharges)}, {"Fragments", n(r.Fragments)}, {"Turns", n(r.Turns)},
        {"DayTime", n(r.DayTime)}, {"IsDay", n(r.IsDay)}, {"UsedArtifactIDList", join(r.UsedArtifactIDList)},
        {"BackpackAritfacts", join(Ids(r.BackpackAritfacts))}, {"BackpackNewAritfacts", join(Ids(r.BackpackNewAritfacts))},
        {"BoonIDs", join(r.BoonIDs)}, {"Banes", r.Banes ? n(r.Banes->size()) : "<none>"}};
    // clang-format on
    for (size_t i = 0; i < 4; ++i) v["ActSuperEliteID" + n(i)] = r.ActSuperEliteID[i];
    for (size_t i = 0; i < 3; ++i) {
      v["ShrinesUsesLeft" + n(i)] = n(r.ShrinesUsesLeft[i]);
      v["QuestJSON" + n(i)] = r.QuestJSON[i];
      if (r.Has.Health[i]) v["Health" + n(i)] = n(r.Health[i]);
      if (r.Has.WoundedHealth[i]) v["WoundedHealth" + n(i)] = n(r.WoundedHealth[i]);
      if (r.Has.EquipedArtifacts[i]) v["EquipedArtifacts" + n(i)] = join(Ids(r.EquipedArtifacts[i]));
      if (r.Has.UnlockedSlots[i]) v["UnlockedSlots" + n(i)] = n(r.UnlockedSlots[i]);
    }
    if (r.Has.AP) v["AP"] = std::to_string(r.StartingAP) + "/" + std::to_string(r.RefreshAP);
    if (r.Has.Potions)
      v["Potions"] = potions(r.BackpackPotions) + "|" + potions(r.BackpackNewPotions) + "|" + potions(r.EquipedPotions);
    if (r.Has.TeamEffects) v["TeamEffectsJSON"] = r.TeamEffectsJSON;
    if (r.Has.Corruption) v["NextCorruptedNodeMilestone"] = n(r.NextCorruptedNodeMilestone);
    if (r.Has.ShardsFallen)
      v["ShardsFallen"] = n(r.ShardsFallen.Easy) + n(r.ShardsFallen.Normal) + n(r.ShardsFallen.Hard) +
                          n(r.ShardsFallen.Boss) + n(r.ShardsFallen.Cataclysm);
    if (r.Has.ShardDifficulty) v["ShardDifficulty"] = n(r.ShardDifficulty);
    if (r.Has.Nodes) v["Nodes"] = n(r.Nodes.size());
    return v;
  }
  // The names of `handed` whose value `back` does not give back alike.
  static std::vector<std::string> Differences(const RunSaveRecord& handed, const RunSaveRecord& back, bool sortLists) {
    std::vector<std::string> out;
    const auto a = Values(handed, sortLists), b = Values(back, sortLists);
    for (const auto& [name, value] : a) {
      auto it = b.find(name);
      if (it == b.end() || it->second != value)
        out.push_back(name + ": " + value + " -> " + (it == b.end() ? "<missing>" : it->second));
    }
    return out;
  }
};

// The record the run hands its store is the record the restore reads, value for value, and a run
// continued from it hands the same record again.
TEST_F(RunSaveTest, TheRecordHandedToTheStoreIsTheOneTheRestoreReads) {
  StartRun();
  GameManager_Gauntlet* g = run();
  g->SetTotalGold(321);
  g->SetHearts(2);
  g->SetFragments(3);
  g->SetTurns(9);
  g->Hero1ShrinesUsesLeft = 4;
  g->SetAct2SuperEliteID("elite-two");
  // A run's final boss has both its schools rolled by now.
  g->_vekorsPrimaryType = ComboType::Void;
  g->_vekorsSecondaryType = ComboType::Arcana;
  ASSERT_TRUE(g->TeamEffects);
  g->TeamEffects->Add(BlessingID::Blessing_of_Uzir, 2);
  ArtifactCollection::Instance().AddToUsedList("used-once");
  const RunSaveRecord handed = RunSave::Record(false, false);
  ASSERT_TRUE(handed.HasRun);
  ASSERT_TRUE(handed.Has.Health[0] && handed.Has.EquipedArtifacts[0] && handed.Has.TeamEffects)
      << "the first battle's run has its heroes, their decks and its team effects";
  ASSERT_TRUE(RunSave::SaveCampaign(false));
  SaveGame::Clear();
  const std::shared_ptr<RunSaveRecord> stored = SaveGame::Get(Settings::CurrentSaveSlot)->ToRunSaveRecord();
  EXPECT_EQ(Differences(handed, *stored, false), std::vector<std::string>{}) << "lost or changed on the way";
  EXPECT_EQ(stored->RunID, Settings::RunID);
  LeaveRun();

  SaveGame::Clear();
  ArtifactCollection::ChangeProfile();
  Settings::LoadSavedGame = true;
  StartRun();
  RunSaveRecord again = RunSave::Record(false, false);
  // The clock runs on while the run starts; the restore puts the equipped items last in the
  // backpack; the heroes' health comes back through their team effects and health histories
  // (the other test follows it).
  RunSaveRecord saved = handed;
  again.RunSeconds = saved.RunSeconds;
  again.Has.Health = again.Has.WoundedHealth = saved.Has.Health = saved.Has.WoundedHealth = {};
  EXPECT_EQ(Differences(saved, again, true), std::vector<std::string>{}) << "the continued run is not the one saved";
}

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
  ASSERT_TRUE(RunSave::SaveCampaign(false));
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
