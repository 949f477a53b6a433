// The heals scaled by a count on the small battle fixture (its heroes have no heal bonuses, so the
// formula leaves amounts as they are): what each counts, who is healed, and what is spent.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "appliers_scene_support.h"
#include "board/hand_visual.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"

namespace appliers_test {
namespace {

// Stacks under an id whose own status is not in the battle yet, as the heals read them.
template <EffectID Id>
struct TestStacks : BaseStatusEffect {
  EffectID Effect() const override { return Id; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

class HealCountEffectsTest : public EffectSceneTest {
 protected:
  template <class S>
  void Give(ICharacter* c, int stacks) {
    BaseStatusEffect::Add<S>(IdOf(c), IdOf(c), 1, stacks, 0, false);
    Frame();
  }
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
  // Casts the card of Ally(0) at the slot and returns what Ally(0) and Ally(1) gained, both set to
  // 10 health first.
  std::pair<int, int> Heal(const std::string& cls, int v1, int v2, int v3, BoardSlot* at) {
    Ally(0)->SetHealth(10);
    Ally(1)->SetHealth(10);
    auto card = MakeCard(cls, v1, v2, v3);
    Fire(*card, Ally(0), at);
    Drain();
    return {Ally(0)->Health() - 10, Ally(1)->Health() - 10};
  }
};

TEST_F(HealCountEffectsTest, StackCountsHealTheCasterAndSpendWhatTheyCounted) {
  Give<TestStacks<EffectID::Rage>>(Ally(0), 4);
  // Value1 plus Value2 per Rage; Value3 1 spends the Rage.
  EXPECT_EQ(Heal("HealDamageAndHealPerRage", 3, 2, 1, AllySlot(1)), std::make_pair(11, 0));
  EXPECT_EQ(Stacks(Ally(0), EffectID::Rage), 0);
  Give<TestStacks<EffectID::Devotion>>(Ally(0), 3);
  EXPECT_EQ(Heal("HealDamagePerDevotion", 2, 0, 0, AllySlot(1)), std::make_pair(6, 0));
  EXPECT_EQ(Stacks(Ally(0), EffectID::Devotion), 3);
  EXPECT_EQ(Heal("HealDamagePerDevotion", 2, 0, 1, AllySlot(1)), std::make_pair(6, 0));
  EXPECT_EQ(Stacks(Ally(0), EffectID::Devotion), 0);
  // The target's Poison, healed to the caster.
  Give<StatusEffect_Poison>(Foe(1), 3);
  EXPECT_EQ(Heal("HealDamagePerPoison", 2, 0, 0, FoeSlot(1)).first, 6);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HealCountEffectsTest, TheRageThresholdIsTheTargetsRage) {
  Give<TestStacks<EffectID::Rage>>(Ally(1), 2);
  EXPECT_EQ(Heal("HealDamageIfRageThresh", 6, 3, 0, AllySlot(1)), std::make_pair(0, 0));
  EXPECT_TRUE(fx.empty());  // nothing at all below the threshold
  Give<TestStacks<EffectID::Rage>>(Ally(1), 1);
  EXPECT_EQ(Heal("HealDamageIfRageThresh", 6, 3, 0, AllySlot(1)), std::make_pair(6, 0));
}

TEST_F(HealCountEffectsTest, CountsOfHandAndBoardHealTheSlot) {
  int hand = static_cast<int>(Ally(0)->handVis ? Ally(0)->handVis->CardsInHand.size() : 0);
  EXPECT_EQ(Heal("HealDamagePerCardInHand", 2, 0, 0, AllySlot(1)).second, 2 + 2 * hand);
  // No minion on the board: nothing is queued, the visual plays all the same.
  fx.clear();
  EXPECT_EQ(Heal("HealDamagePerMinion", 2, 0, 0, AllySlot(1)).second, 0);
  EXPECT_EQ(fx.size(), 1u);
  Summon(local(), 0);
  Summon(enemy(), 2);
  EXPECT_EQ(Heal("HealDamagePerMinion", 2, 0, 0, AllySlot(1)).second, 4);
  // The caster's debuff stacks.
  Give<StatusEffect_Burn>(Ally(0), 3);
  EXPECT_EQ(Heal("HealDamagePerDebuff", 2, 0, 0, AllySlot(1)).second, 6);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HealCountEffectsTest, ShieldIsTurnedIntoHealingOrSharedAsShield) {
  Ally(0)->SetShield(8);
  // At most Value2 points, Value1 each; Value3 1 spends them.
  EXPECT_EQ(Heal("HealDamagePerShieldCap", 1, 5, 1, AllySlot(0)).first, 5);
  EXPECT_EQ(Ally(0)->Shield(), 3);
  Ally(0)->SetShield(9);
  int before = Ally(1)->Shield();
  Heal("HealDamagePerShieldThresh", 2, 4, 0, AllySlot(1));
  EXPECT_EQ(Ally(1)->Shield() - before, 4);  // 9 / 4 = 2, times 2
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HealCountEffectsTest, TheCardsCostAndTheComboScaleTheHeal) {
  auto card = MakeCard("HealPerAPSpent", 3);
  card->SetCurrentAPCost(2);
  Ally(0)->SetHealth(10);
  Fire(*card, Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Ally(0)->Health(), 16);
  // The combo count stays 0: the plain amount, to the caster with Value2 1.
  EXPECT_EQ(Heal("HealPerComboMult", 4, 1, 0, AllySlot(1)), std::make_pair(4, 0));
  EXPECT_EQ(Heal("HealPerComboMult", 4, 0, 0, AllySlot(1)), std::make_pair(0, 4));
}

}  // namespace
}  // namespace appliers_test
