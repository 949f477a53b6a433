// The trigger, thorns and summon-health abilities on the small battle fixture (no intellect, no
// heal bonuses).

#include <gtest/gtest.h>

#include <string>

#include "appliers_scene_support.h"
#include "commands/damage_commands.h"
#include "effects/statuses/hex_effects.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"

namespace appliers_test {
namespace {

class TriggerAbilitiesTest : public EffectSceneTest {
 protected:
  void Cast(const std::string& cls, BoardSlot* at, int v1, int v2 = 0, int v3 = 0) {
    auto card = MakeCard(cls, v1, v2, v3);
    cards.push_back(card);
    Fire(*card, Ally(0), at);
    Drain();
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(TriggerAbilitiesTest, StatusesFireOutOfTurnAfterWhatTheAbilityLaysFirst) {
  // Nothing to fire, nothing laid.
  int before = Foe(1)->Health();
  Cast("AbilityTriggerHex", FoeSlot(1), 0, 1);
  EXPECT_EQ(Foe(1)->Health(), before);
  // 2 hex, 3 more laid at once, then the 5 strike.
  BaseStatusEffect::Add<StatusEffect_Hex>(Foe(1)->ID(), Ally(0)->ID(), 2, 2, 0, false);
  Frame();
  before = Foe(1)->Health();
  Cast("AbilityTriggerHex", FoeSlot(1), 3, 2);
  EXPECT_EQ(before - Foe(1)->Health(), 5);
  // The poison strikes once for what it holds.
  BaseStatusEffect::Add<StatusEffect_Poison>(Foe(2)->ID(), Ally(0)->ID(), 2, 3, 0, false);
  Frame();
  before = Foe(2)->Health();
  Cast("AbilityTriggerPoison", FoeSlot(2), 0);
  EXPECT_EQ(before - Foe(2)->Health(), 3);
  // Two regeneration triggers: the second heals what the first left of the pool.
  BaseStatusEffect::Add<StatusEffect_HOT>(Ally(1)->ID(), Ally(1)->ID(), 3, 5, 0, false);
  Frame();
  Ally(1)->SetHealth(Ally(1)->MaxHealth() - 8);
  Cast("AbilityTriggerRegen", AllySlot(1), 2);
  EXPECT_EQ(Ally(1)->Health(), Ally(1)->MaxHealth() - 3);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TriggerAbilitiesTest, ThornsAndAMinionsHealthGoWhereTheyAreSent) {
  Cast("AbilityThorns", AllySlot(2), 2, 2);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Thorns, Ally(2)->ID()), 2);
  // Half of 7, to the even 4; the minion loses nothing.
  Minion* m = Summon(enemy(), 0, 7);
  Ally(0)->SetHealth(10);
  Cast("AbilityStealSummonHealth", scene.enemy.slots[3], 0, 50);
  EXPECT_EQ(Ally(0)->Health(), 14);
  EXPECT_EQ(m->Health(), 7);
  // Aimed at a hero it does nothing; the trap master never does anything.
  Cast("AbilityStealSummonHealth", FoeSlot(0), 0, 50);
  EXPECT_EQ(Ally(0)->Health(), 14);
  Cast("AbilityTrapMaster", FoeSlot(0), 5);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TriggerAbilitiesTest, MinionsGrowByTheirAbilitysMeasure) {
  // A minion target grows; a hero target does not.
  Minion* theirs = Summon(enemy(), 1, 5);
  const int attack = theirs->AttackDamage();
  Cast("AbilityUpgradeMinion", scene.enemy.slots[4], 2, 3);
  EXPECT_EQ(theirs->AttackDamage(), attack + 2);
  EXPECT_EQ(theirs->MaxHealth(), 8);
  const int heroMax = Foe(1)->MaxHealth();
  Cast("AbilityUpgradeMinion", FoeSlot(1), 2, 3);
  EXPECT_EQ(Foe(1)->MaxHealth(), heroMax);
  // Burn spent off the target, up to Value3, grows the minion in the caster's lane; with Value3 0
  // nothing is spent and nothing grows.
  Minion* mine = Summon(local(), 0, 5);
  const int mineAttack = mine->AttackDamage();
  BaseStatusEffect::Add<StatusEffect_Burn>(Foe(0)->ID(), Ally(0)->ID(), 3, 5, 0, false);
  Frame();
  Cast("AbilityUpgradeMinionInLanePerTargetBurn", FoeSlot(0), 1, 2, 0);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Burn, Foe(0)->ID()), 5);
  EXPECT_EQ(mine->MaxHealth(), 5);
  Cast("AbilityUpgradeMinionInLanePerTargetBurn", FoeSlot(0), 1, 2, 3);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Burn, Foe(0)->ID()), 2);
  EXPECT_EQ(mine->AttackDamage(), mineAttack + 3);
  EXPECT_EQ(mine->MaxHealth(), 11);
  // The whole of the target's last hit.
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, Foe(2)->ID(), Ally(0)->ID(), 4, false,
                                      nullptr, false, false, false)
      ->StartCommandExecution();
  Cast("AbilityUpgradeMinionByDamageDealt", FoeSlot(2), 0);
  EXPECT_EQ(mine->MaxHealth(), 15);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
