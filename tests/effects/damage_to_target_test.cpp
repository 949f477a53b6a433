// The damage common form on the small battle fixture: who the formula runs for, the visuals each
// kind of caster requests, an empty target slot, and the preview asking the same amount that a
// play deals without changing the battle.

#include <gtest/gtest.h>

#include <memory>

#include "appliers_scene_support.h"
#include "battle/calculate.h"
#include "battle/hero_combos.h"
#include "battle/minion.h"
#include "board/preview_damage.h"
#include "effects/damage/damage_to_target.h"
#include "foundation/characters/id_holder.h"

namespace appliers_test {
namespace {

class DamageToTargetTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    Ally(0)->Effects()->SetPowerFlat(2);
  }
};

TEST_F(DamageToTargetTest, AMinionCasterDealsTheRawAmountAndShootsItsSummonProjectile) {
  Minion* wisp = Summon(local(), 1);
  int full = Foe(1)->Health();
  auto card = MakeCard("DealDamageToTarget", 7);
  Fire(*card, wisp, FoeSlot(1));
  Drain();
  EXPECT_EQ(Foe(1)->Health(), full - 7);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_TRUE(fx[0].fireball);
  EXPECT_EQ(fx[0].from, wisp->gameObject());
  EXPECT_EQ(fx[0].to, FoeSlot(1)->gameObject());
}

TEST_F(DamageToTargetTest, AHeroCastersProjectileCarriesTheComputedAmountToTheSlot) {
  auto card = MakeCard("DealDamageToTarget", 7);
  Fire(*card, Ally(0), FoeSlot(1));
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_FALSE(fx[0].fireball);
  EXPECT_TRUE(fx[0].dtDamage);
  EXPECT_EQ(fx[0].amount, 9);
  EXPECT_EQ(fx[0].to, FoeSlot(1)->gameObject());
  EXPECT_EQ(static_cast<DealDamageToTarget*>(card->effect.get())->ModifiedDamage(), 9);

  // With the spell effect drawing the visuals the hit is queued all the same, and nothing is shown.
  Drain();
  fx.clear();
  int before = Foe(1)->Health();
  Fire(*card, Ally(0), FoeSlot(1), false);
  Drain();
  EXPECT_TRUE(fx.empty());
  EXPECT_EQ(Foe(1)->Health(), before - 9);
}

TEST_F(DamageToTargetTest, AnEmptySlotTakesTheHitAsItsPlaceholderAndNothingHappens) {
  auto card = MakeCard("DealDamageToTargetInstantly", 7);
  Fire(*card, Ally(0), FoeSlot(4));
  Drain();
  ASSERT_EQ(fx.size(), 1u);  // the projectile still flies to the empty slot
  EXPECT_EQ(fx[0].to, FoeSlot(4)->gameObject());
  for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(Foe(lane)->Health(), Foe(lane)->MaxHealth());
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(DamageToTargetTest, ThePreviewAsksTheAmountAPlayDealsAndChangesNothing) {
  for (const char* cls : {"DealDamageToTarget", "DealDamageToTargetInstantly"}) {
    SCOPED_TRACE(cls);
    auto card = MakeCard(cls, 7);
    ASSERT_TRUE(PreviewDamage::HasAbility(card->effect.get()));
    int before = Foe(1)->Health();
    EXPECT_EQ(Calculate::PreviewCardDamage(Ally(0), Foe(1), card->effect.get(), card.get()), 9);
    EXPECT_EQ(Foe(1)->Health(), before);
    EXPECT_TRUE(Command::CommandQueue().empty());
  }
}

}  // namespace
}  // namespace appliers_test
