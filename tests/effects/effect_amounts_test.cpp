// The damage and heal card effects, cast on the small battle fixture: a table of effect classes
// with their three amounts against the health that lands once the queue has run. The casting
// hero carries 2 flat power and 3 flat heal bonus, so the table tells where the formulas were
// applied, and how often.

#include <gtest/gtest.h>

#include <string>

#include "appliers_scene_support.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "effects/damage/damage_to_target.h"
#include "effects/heals/heal_effects.h"

namespace appliers_test {
namespace {

class EffectAmountsTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    caster = Ally(0);
    caster->Effects()->SetPowerFlat(2);
    caster->Effects()->HealBonusFlat = 3;
  }
  HeroVisual* caster = nullptr;
};

struct AmountCase {
  const char* effectClass;
  int v1, v2, v3;
  bool enemyTarget;    // the monster in lane 3 (40 health), else the second hero (45 health) at 20
  bool withCaster;     // false: the card has no caster (the battle-wide character deals it)
  int expectedChange;  // health after minus health before
};

TEST_F(EffectAmountsTest, EachClassLandsItsAmount) {
  const AmountCase cases[] = {
      // Base damage through the formula (+2 power) for a hero caster.
      {"DealDamageToTarget", 7, 0, 0, true, true, -9},
      // Value3 1 switches the formula off: the raw base damage.
      {"DealDamageToTarget", 7, 0, 1, true, true, -7},
      // No caster: the raw base damage.
      {"DealDamageToTarget", 7, 0, 0, true, false, -7},
      {"DealDamageToTargetInstantly", 7, 0, 0, true, true, -9},
      // The heal formula (+3) applied by the command.
      {"HealDamageToTarget", 5, 0, 0, false, true, 8},
      // Value3 % of the maximum health (20 % of 45 = 9), then the formula.
      {"HealDamageToTarget", 5, 0, 20, false, true, 12},
      // All missing health (25); the bonus cannot heal past the maximum.
      {"HealDamageToTargetAll", 0, 0, 0, false, true, 25},
      {"HealDamageIfUnderHP", 5, 0, 21, false, true, 8},
      {"HealDamageIfUnderHP", 5, 0, 20, false, true, 0},
      // (5 + 3) x 2 at exactly the threshold.
      {"HealDamageBonusLowHP", 5, 2, 20, false, true, 16},
      {"HealDamageBonusLowHP", 5, 2, 19, false, true, 8},
      // The caster is at full health: (5 + 3) x 2.
      {"HealDamageMultIfFullHP", 5, 2, 0, false, true, 16},
      // Value3 replaces it by 20 % of the target's maximum, without the formula.
      {"HealDamageMultIfFullHP", 5, 2, 20, false, true, 9},
      {"HealDamageMultIfImmune", 5, 2, 0, false, true, 8},
      // The target is not casting at the caster: 5 through the formula once.
      {"HealDamageMultIfTargeted", 5, 2, 0, false, true, 8},
      {"HealDamageMultIfTargeted", 5, 2, 1, false, true, 8},
      {"HealPercentMaxHPToTarget", 20, 0, 0, false, true, 12},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(std::string(c.effectClass) + " " + std::to_string(c.v1) + "/" + std::to_string(c.v2) + "/" +
                 std::to_string(c.v3));
    HeroVisual* target = c.enemyTarget ? Foe(2) : Ally(1);
    BoardSlot* slot = c.enemyTarget ? FoeSlot(2) : AllySlot(1);
    target->SetHealth(c.enemyTarget ? target->MaxHealth() : 20);
    int before = target->Health();
    auto card = MakeCard(c.effectClass, c.v1, c.v2, c.v3, ComboType::None, AffectedTargets::Single, caster);
    ASSERT_TRUE(card);
    Fire(*card, c.withCaster ? static_cast<ICharacter*>(caster) : nullptr, slot);
    Drain();
    EXPECT_EQ(target->Health() - before, c.expectedChange);
  }
}

TEST_F(EffectAmountsTest, SpiritCountsOnceInTheFormulaAndOnceMoreForEachExtraStep) {
  caster->Effects()->SpiritFlat = 2;
  Ally(1)->SetHealth(10);
  auto card = MakeCard("HealDamageBonusIfSpirit", 5, 3, 0, ComboType::None, AffectedTargets::Single, caster);
  Fire(*card, caster, AllySlot(1));
  Drain();
  // 5 + 3 heal bonus + 2 spirit through the formula, plus 2 x (3 - 1).
  EXPECT_EQ(Ally(1)->Health(), 10 + 14);
}

TEST_F(EffectAmountsTest, InstantDamageHasLandedWhenExecuteReturnsAndQueuedDamageHasNot) {
  int full = Foe(2)->MaxHealth();
  auto instant = MakeCard("DealDamageToTargetInstantly", 6, 0, 0, ComboType::None, AffectedTargets::Single, caster);
  Fire(*instant, caster, FoeSlot(2));
  EXPECT_EQ(Foe(2)->Health(), full - 8);
  auto queued = MakeCard("DealDamageToTarget", 6, 0, 0, ComboType::None, AffectedTargets::Single, caster);
  Fire(*queued, caster, FoeSlot(2));
  EXPECT_EQ(Foe(2)->Health(), full - 8);
  Drain();
  EXPECT_EQ(Foe(2)->Health(), full - 16);
}

}  // namespace
}  // namespace appliers_test
