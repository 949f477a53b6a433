// What the run puts around a battle, seen through the first battle built by the game's own path:
// the difficulty's enemy power and banes in force while the battle runs and off after it, and the
// battle XP paid to the squad by the kind of node fought, with the difficulty's bonus.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "campaign/core/difficulty.h"
#include "campaign/core/xp_manager.h"
#include "campaign/first_battle_support.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"

namespace run_battle_rewards_test {
namespace {

using RunBattleRewardsTest = first_battle_support::FirstBattleFixture;

TEST_F(RunBattleRewardsTest, AnExpertBattleRunsWithItsBanesAndPaysTheBonusXP) {
  Settings::Difficulty = GameDifficulty::Expert;
  std::vector<EventXP> awards;
  EventXP::Handler onXP{[&](void*, EventXP& e) { awards.push_back(e); }};
  EventXP::Subcribe(onXP);
  scene = BuildFirstBattle();
  // The squad's heroes are the profile's own: their XP is kept in its roster.
  std::map<std::string, int> xpBefore;
  for (HeroVisual* hero : scene.local.hero)
    if (hero && hero->heroAsset) {
      HeroCollection::Instance().Unlock(hero->heroAsset);
      xpBefore[hero->heroAsset->ID] = HeroCollection::Instance().GetXP(*hero->heroAsset);
    }

  // Until the player's first turn: the level is the run's, its bane list is in force.
  for (int i = 0; i < 3000 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  auto* difficulty = run()->GetComponent<DifficultyManager>();
  ASSERT_TRUE(difficulty && difficulty->Current());
  EXPECT_EQ(difficulty->Current()->Difficulty(), GameDifficulty::Expert);
  ASSERT_EQ(BaneAsset::ActiveBanes.size(), 1u);
  EXPECT_TRUE(BaneAsset::ActiveBanes[0]->Script()->Activated) << "the bane acts during the battle";
  HeroVisual* brute = scene.enemy.hero[1];
  ASSERT_TRUE(brute && brute->heroAsset);
  EXPECT_GE(brute->Effects()->PowerPercent(), 0.25f);
  EXPECT_LT(brute->Effects()->PowerPercent(), 0.5f) << "the level's power is applied once";

  ASSERT_TRUE(PlayBattle(true));
  EventXP::Unsubcribe(onXP);
  ASSERT_EQ(reason, BattleCompleteReason::Victory);
  EXPECT_FALSE(BaneAsset::ActiveBanes[0]->Script()->Activated) << "and is off after it";

  // A monster node pays 15 to each hero, plus Expert's 20 %: 18 each, 54 in the run's total.
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0].XPSource, XPSource::NormalBattle);
  EXPECT_EQ(awards[0].Earned, 54);
  EXPECT_EQ(XPManager::Instance().RunTotal, 54);
  EXPECT_EQ(XPManager::Instance().SessionTotal, 54);
  for (HeroVisual* hero : scene.local.hero)
    if (hero && hero->heroAsset) {
      EXPECT_EQ(HeroCollection::Instance().GetXP(*hero->heroAsset), xpBefore[hero->heroAsset->ID] + 18)
          << hero->heroAsset->name;
    }
}

TEST_F(RunBattleRewardsTest, ALostBattlePaysNoXP) {
  Settings::Difficulty = GameDifficulty::Normal;
  scene = BuildFirstBattle();
  ASSERT_TRUE(PlayBattle(false));
  ASSERT_EQ(reason, BattleCompleteReason::Defeat);
  EXPECT_EQ(XPManager::Instance().RunTotal, 0);
  EXPECT_TRUE(XPManager::Instance().XPEvents().empty());
}

TEST(XPTables, LevelsAndBattleAwardsFollowTheirTables) {
  struct Level {
    int xp;
    HERO_LEVEL level;
  } levels[] = {{-5, HERO_LEVEL::Level_1},    {199, HERO_LEVEL::Level_1},   {200, HERO_LEVEL::Level_2},
                {1350, HERO_LEVEL::Level_7},  {5509, HERO_LEVEL::Level_19}, {5510, HERO_LEVEL::Level_20},
                {99999, HERO_LEVEL::Level_20}};
  for (const Level& l : levels) EXPECT_EQ(XPManager::XPToLevel(l.xp), l.level) << l.xp;
  EXPECT_EQ(XPManager::LevelToXP(HERO_LEVEL::Level_7), 1350);
  EXPECT_EQ(XPManager::NextLevelToXP(HERO_LEVEL::Level_19), 5510);
  EXPECT_EQ(XPManager::NextLevelToXP(HERO_LEVEL::Level_20), 2147483647);

  struct Award {
    GauntletNodeType node;
    Province province;
    bool arena;
    bool pays;
    XPSource source;
    int amount;
  } awards[] = {
      {GauntletNodeType::Monster, Province::Vaviru, false, true, XPSource::NormalBattle, 15},
      {GauntletNodeType::CustomEliteMonster, Province::Vaviru, false, true, XPSource::EliteBattle, 30},
      {GauntletNodeType::WorldEvent_MonsterBoss, Province::Uzir, false, true, XPSource::BossBattle, 150},
      {GauntletNodeType::WorldEvent_MonsterBoss, Province::Boss, false, true, XPSource::BossVekorBattle, 240},
      {GauntletNodeType::HeroBattle, Province::Vaviru, false, true, XPSource::HeroBattle, 100},
      {GauntletNodeType::ShardEvent, Province::Vaviru, false, true, XPSource::ShardBattle, 60},
      {GauntletNodeType::Vekor, Province::Boss, false, false, XPSource::Console, 0},
      {GauntletNodeType::Monster, Province::Arena, true, true, XPSource::ShardBattle, 60},
      {GauntletNodeType::WorldEvent_MonsterBoss, Province::Arena, true, true, XPSource::BossBattle, 150},
  };
  for (const Award& a : awards) {
    XPSource source = XPSource::Console;
    EXPECT_EQ(XPManager::BattleSource(a.node, a.province, a.arena, source), a.pays) << static_cast<int>(a.node);
    if (!a.pays) continue;
    EXPECT_EQ(source, a.source) << static_cast<int>(a.node);
    EXPECT_EQ(XPManager::AmountOf(source), a.amount);
  }
}

}  // namespace
}  // namespace run_battle_rewards_test
