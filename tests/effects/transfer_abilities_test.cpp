// The transfer abilities on the small battle fixture (no intellect, no heal or damage bonuses):
// what moves from whom to whom, and how much.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"
#include "status/stat_status_effects.h"

namespace appliers_test {
namespace {

class TransferAbilitiesTest : public EffectSceneTest {
 protected:
  template <class S>
  void Give(ICharacter* c, int amount) {
    BaseStatusEffect::Add<S>(IdOf(c), IdOf(c), 3, amount, 0, false);
    Frame();
  }
  static int Stacks(EffectID id, ICharacter* c) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
};

TEST_F(TransferAbilitiesTest, TheCastersDebuffsGoToTheTargetOrAreSharedOutOverItsRow) {
  struct Row {
    const char* cls;
    int v1, v2;
    int had;                // the caster's poison
    std::vector<int> foes;  // the poison each enemy hero ends with, lane by lane
    int left;               // the caster's poison after
  };
  const std::vector<Row> rows = {
      {"AbilityTransferDebuffsToTarget", 2, 3, 5, {0, 6, 0}, 0},  // 2 taken, times 3 given and taken
      {"AbilityTransferDebuffsToTarget", 2, 0, 5, {0, 2, 0}, 3},
      {"AbilityTransferDebuffsToTarget", 0, 0, 4, {0, 4, 0}, 0},
      // The row takes what the caster holds, in turn, never more.
      {"AbilityTransferDebuffsToTargetSplash", 0, 0, 4, {4, 0, 0}, 0},
      {"AbilityTransferDebuffsToTargetSplash", 3, 0, 4, {3, 1, 0}, 0},
      {"AbilityTransferDebuffsToTargetSplash", 1, 0, 4, {1, 1, 1}, 1},
  };
  for (const Row& r : rows) {
    for (int lane = 0; lane < 3; ++lane)
      BaseStatusEffect::RemoveEffectFromObject(EffectID::Poison, Foe(lane)->ID(), 1000);
    Give<StatusEffect_Poison>(Ally(0), r.had);
    CastCard(r.cls, Ally(0), FoeSlot(1), r.v1, r.v2);
    for (int lane = 0; lane < 3; ++lane)
      EXPECT_EQ(Stacks(EffectID::Poison, Foe(lane)), r.foes[lane]) << r.cls << " " << r.v1 << " lane " << lane;
    EXPECT_EQ(Stacks(EffectID::Poison, Ally(0)), r.left) << r.cls << " " << r.v1;
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Poison, Ally(0)->ID(), 1000);
    Frame();
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TransferAbilitiesTest, BuffsComeToTheCasterAndAnAllysDamageOverTimeIsTakenOn) {
  // Every stack of every buff, with Value1 0; power is a major buff, which moves only with Value3.
  Give<StatusEffect_Power>(Foe(1), 3);
  CastCard("AbilityTransfer", Ally(0), FoeSlot(1), 0);
  EXPECT_EQ(Stacks(EffectID::Power, Foe(1)), 3);
  CastCard("AbilityTransfer", Ally(0), FoeSlot(1), 0, 0, 1);
  EXPECT_EQ(Stacks(EffectID::Power, Ally(0)), 3);
  EXPECT_EQ(Stacks(EffectID::Power, Foe(1)), 0);
  // An ally's burn is laid on the caster as well, and the ally is cleansed; cast on the caster
  // itself it does nothing.
  Give<StatusEffect_Burn>(Ally(1), 2);
  CastCard("AbilityTransferDebuffsToSelf", Ally(0), AllySlot(0), 0);
  EXPECT_EQ(Stacks(EffectID::Burn, Ally(0)), 0);
  EXPECT_EQ(Stacks(EffectID::Burn, Ally(1)), 2);
  CastCard("AbilityTransferDebuffsToSelf", Ally(0), AllySlot(1), 0);
  EXPECT_EQ(Stacks(EffectID::Burn, Ally(0)), 2);
  EXPECT_EQ(Stacks(EffectID::Burn, Ally(1)), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TransferAbilitiesTest, HealthRegenerationAndShieldChangeHands) {
  // A heal of 10 for the ally, half of it paid by the caster.
  Ally(1)->SetHealth(Ally(1)->MaxHealth() - 20);
  const int mine = Ally(0)->Health();
  CastCard("AbilityTransferHealth", Ally(0), AllySlot(1), 10, 0, 50);
  EXPECT_EQ(Ally(1)->Health(), Ally(1)->MaxHealth() - 10);
  EXPECT_EQ(Ally(0)->Health(), mine - 5);
  // The whole regeneration with Value1 0; none to give, nothing shot.
  Give<StatusEffect_HOT>(Ally(0), 6);
  CastCard("AbilityTransferRegen", Ally(0), AllySlot(2), 0);
  EXPECT_EQ(Stacks(EffectID::Regen, Ally(2)), 6);
  EXPECT_EQ(Stacks(EffectID::Regen, Ally(0)), 0);
  fx.clear();
  CastCard("AbilityTransferRegen", Ally(0), AllySlot(2), 0);
  EXPECT_TRUE(fx.empty());
  // 5 of a hero's 12 shield to the caster; the rest of it breaks.
  Foe(1)->AddShield(ShieldType::Direct_Shield, 12, Foe(1)->ID());
  const int shield = Ally(0)->Shield();
  CastCard("AbilityTransferShields", Ally(0), FoeSlot(1), 5);
  EXPECT_EQ(Ally(0)->Shield(), shield + 5);
  EXPECT_EQ(Foe(1)->Shield(), 0);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
