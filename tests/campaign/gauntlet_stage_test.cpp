// A province's stage composing the battles of its nodes, on the small battle fixture's monsters:
// the rolls that avoid the wave's sides, the refusal of a stage too small to fight, the super-elite
// tiers that give each hero once, and the run's own copy of the authored stage.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "campaign/core/gauntlet_stage.h"
#include "campaign/runflow_support.h"
#include "engine/core/random.h"
#include "foundation/assets/hero_asset.h"

namespace runflow_test {
namespace {

class GauntletStageTest : public RunflowTest {
 protected:
  void SetUp() override {
    RunflowTest::SetUp();
    RegisterGauntletStageTypes();
  }
  // Two monsters of each hero difficulty, so a roll always has one to avoid the other with.
  std::shared_ptr<GauntletStage> Stage() {
    auto stage = std::make_shared<GauntletStage>();
    for (HeroDifficulty d : {HeroDifficulty::Easy, HeroDifficulty::Normal, HeroDifficulty::Difficult})
      for (int i = 0; i < 2; ++i) {
        auto m = monsterAssets[static_cast<size_t>(i)]->Clone();
        m->HeroDifficulty = d;
        m->ID += "-" + std::to_string(static_cast<int>(d));
        stage->_monsters.push_back(m);
      }
    return stage;
  }
};

TEST_F(GauntletStageTest, AMonsterWaveHasThreeEnemiesAndItsLeftAndMiddleDiffer) {
  Build();
  auto stage = Stage();
  for (int seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    auto wave = stage->GetRandomMonsterBattle(nullptr, false);
    ASSERT_TRUE(wave && wave->Left && wave->Middle && wave->Right);
    EXPECT_NE(wave->Left, wave->Middle) << "seed " << seed;
    EXPECT_EQ(wave->TotalEnemies, 3);
    EXPECT_EQ(wave->NodeType, GauntletNodeType::Monster);
    EXPECT_EQ(stage->CurrentBattle, wave);
  }
  // The same seed composes the same wave.
  engine::Random::InitState(7);
  auto first = stage->GetRandomMonsterBattle(nullptr, false)->ToSquad();
  engine::Random::InitState(7);
  EXPECT_EQ(stage->GetRandomMonsterBattle(nullptr, false)->ToSquad(), first);

  auto elite = stage->GetRandomMonsterEliteBattle(nullptr, true);
  EXPECT_EQ(elite->NodeType, GauntletNodeType::MonsterElite);
  EXPECT_TRUE(elite->ShardBattle);
}

TEST_F(GauntletStageTest, AStageWithTooFewMonstersRefusesItsBattlesAndSaysWhy) {
  Build();
  auto stage = Stage();
  stage->_monsters = monsterAssets;
  auto kept = stage->GetRandomMonsterBattle(nullptr, false);
  stage->_monsters.resize(1);
  EXPECT_EQ(stage->GetRandomMonsterBattle(nullptr, false), kept);
  EXPECT_EQ(stage->GetShardBattle(nullptr), kept);
  EXPECT_EQ(stage->GetRandomMonsterSuperEliteBattle(nullptr, false, false), kept);
  EXPECT_GE(Errors("_monsters: not enough monsters"), 3);
  // Without a boss wave of any kind the boss pick says so and keeps the battle.
  EXPECT_EQ(stage->GetBossBattle(), kept);
  EXPECT_EQ(Errors("no boss battle"), 1);
  stage->_monstersBoss = GauntletWave::Of(monsterAssets);
  EXPECT_EQ(stage->GetBossBattle(), stage->_monstersBoss);
  EXPECT_EQ(stage->Boss(), monsterAssets[1]);
}

TEST_F(GauntletStageTest, SuperElitesComeFromTheTierOfTheRunsShardBattlesOnceEach) {
  Build();
  Frame();
  auto stage = Stage();
  auto corrupted = monsterAssets[0]->Clone();
  corrupted->IsCorruptedHero = true;
  stage->_superElitesEasy = {monsterAssets[1], corrupted};
  stage->_superElitesNormal = {monsterAssets[2]};
  stage->_superElitesHard = {};
  EXPECT_EQ(stage->GetRandomMonsterSuperEliteBattle(nullptr, false, true)->Middle, corrupted);
  EXPECT_EQ(stage->GetRandomMonsterSuperEliteBattle(nullptr, false, true)->Middle, monsterAssets[1])
      << "a tier without a corrupted hero left offers any of its heroes";
  EXPECT_TRUE(stage->_superElitesEasy.empty());
  run()->SetCompletedShardBattles(1);
  EXPECT_EQ(stage->GetRandomMonsterSuperEliteBattle(nullptr, false, false)->Middle, monsterAssets[2]);
  run()->SetCompletedShardBattles(2);
  auto wave = stage->GetRandomMonsterSuperEliteBattle(nullptr, false, false);
  EXPECT_TRUE(wave->Middle) << "an empty hard tier rolls a monster";
  EXPECT_EQ(wave->NodeType, GauntletNodeType::MonsterSuperElite);
}

TEST_F(GauntletStageTest, EachRunPicksFromItsOwnCopyOfTheAuthoredStage) {
  Build();
  Frame();
  auto first = GauntletStage::ForProvince(Province::Vaviru);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->_monsters.size(), 3u);
  EXPECT_EQ(Errors("Stages/Vaviru: _monsters[3]"), 1) << "a path that names nothing is reported and left out";
  EXPECT_EQ(first->Colors(), (std::vector<ComboType>{ComboType::Nature, ComboType::Void, ComboType::Elemental}));
  first->GetRandomMonsterSuperEliteBattle(nullptr, false, false);
  EXPECT_TRUE(first->_superElitesEasy.empty());
  auto next = GauntletStage::ForProvince(Province::Vaviru);
  EXPECT_EQ(next->_superElitesEasy.size(), 1u) << "the next run still meets the super elite";
  EXPECT_EQ(GauntletStage::ForProvince(Province::Uzir), nullptr);
  EXPECT_EQ(Errors("Stages/Uzir: the province has no stage"), 1);
}

}  // namespace
}  // namespace runflow_test
