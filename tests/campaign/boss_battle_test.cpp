// A province boss battle built by the game's own path from fixture content: the boss's hero asset
// names its behaviour, which holds the boss side in its lanes, keeps the allies from reviving,
// rotates the boss's passives at its side's turns and ends the battle in victory once the boss
// dies, while its allies still stand.

#include <gtest/gtest.h>

#include <memory>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "campaign/core/boss_behaviour.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace boss_battle_test {
namespace {

using BossBattleTest = first_battle_support::FirstBattleFixture;

TEST_F(BossBattleTest, TheBossRotatesItsPassivesAndItsDeathWinsTheBattle) {
  FirstBattleSetup setup;
  setup.wavePath = "Waves/Boss Battle";
  scene = BuildFirstBattle(setup);
  for (int i = 0; i < 3000 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn()) << "the boss battle starts without a boss panel";

  HeroVisual* boss = scene.enemy.hero[1];
  ASSERT_TRUE(boss && boss->heroAsset && boss->heroAsset->IsBoss);
  auto* behaviour = boss->gameObject()->GetComponent<BossBehaviour>();
  ASSERT_TRUE(behaviour && behaviour->SetUp()) << "the boss's extra data names its behaviour";
  EXPECT_EQ(behaviour->Passives().size(), 3u);
  for (int lane : {0, 2}) EXPECT_FALSE(scene.enemy.hero[lane]->CanRevive()) << "lane " << lane;
  for (HeroVisual* enemy : scene.enemy.hero) EXPECT_TRUE(enemy->Effects()->Has(HeroEffects::CantMove));

  // The boss side has had its first turn: one passive is active, and its mark is on the boss.
  ASSERT_NE(behaviour->LastPassivePick(), -1);
  const EffectID marks[] = {EffectID::DemonicShroud, EffectID::AcidFumes, EffectID::PlatedSkin};
  for (int i = 0; i < 60; ++i) Frame();
  const EffectID active = marks[behaviour->LastPassivePick()];
  EXPECT_TRUE(BaseStatusEffect::HasEffect(active, boss->ID()));
  const int firstPick = behaviour->LastPassivePick();

  // Another round: the next passive replaces the first, whose mark ends.
  ClickEndTurn();
  for (int i = 0; i < 3000 && !PlayersTurn() && !completed; ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  ASSERT_NE(behaviour->LastPassivePick(), firstPick) << "three passives: no repeat within a cycle";
  EXPECT_FALSE(BaseStatusEffect::HasEffect(marks[firstPick], boss->ID()));

  // The boss falls: the battle is won a few seconds later, its allies still standing.
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, boss->ID(), scene.local.hero[0]->ID(),
                                      9999, false, nullptr, false, false, true)
      ->AddToQueue();
  for (int i = 0; i < 60 * 10 && !completed; ++i) Frame();
  ASSERT_TRUE(completed);
  EXPECT_EQ(reason, BattleCompleteReason::Victory);
  EXPECT_TRUE(scene.enemy.hero[0]->Health() > 0 || scene.enemy.hero[2]->Health() > 0)
      << "the boss's death alone won it";
  Frames(30);
  EXPECT_EQ(boss->gameObject()->GetComponent<BossBehaviour>(), nullptr) << "the behaviour leaves with the battle";
  EXPECT_FALSE(scene.enemy.hero[0]->Effects()->Has(HeroEffects::CantMove));
}

}  // namespace
}  // namespace boss_battle_test
