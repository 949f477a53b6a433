// Return effects on the small battle fixture, fired as a card fires them: after the card's own
// damage has been queued, so the returns that read the hit read the one the card lands.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appliers_scene_support.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/statuses/hex_effects.h"
#include "effects/transfers/return_effects.h"

namespace appliers_test {
namespace {

class ReturnTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    for (int lane = 0; lane < 3; ++lane)
      for (HeroVisual* h : {Ally(lane), Foe(lane)}) {
        h->DestroyArmor();
        h->DestroyWard();
        h->DestroyShield();
      }
  }
  // The card's damage is queued, then its return effect fires; then the queue runs.
  void HitThenReturn(const std::string& effect, HeroVisual* caster, int lane, int damage, int v1, int v2, int v3 = 0) {
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, Foe(lane)->ID(), caster->ID(), damage,
                                        false, nullptr, false, false, false)
        ->AddToQueue();
    Fire(*MakeCard(effect, v1, v2, v3), caster, FoeSlot(lane), false);
    Drain();
  }
};

TEST_F(ReturnTest, AReturnReadsTheHitItsOwnCardLandsNotTheOneBefore) {
  // An earlier, bigger hit on the target is its record when the return effect runs.
  DealDamageCommand(DamageSource::Direct, ComboType::None, Foe(0)->ID(), Ally(1)->ID(), 20, false, nullptr, false,
                    false, false)
      .StartCommandExecution();
  struct Case {
    int v1, v2, armour;
  };
  for (const Case& c : {Case{3, 50, 5}, Case{3, 0, 3}}) {
    SCOPED_TRACE(std::to_string(c.v2) + "%");
    Ally(0)->DestroyArmor();
    HitThenReturn("ReturnArmorToCaster", Ally(0), 0, 10, c.v1, c.v2);
    EXPECT_EQ(Ally(0)->Armor(), c.armour);
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ReturnTest, ReturnDamageToTargetHealsTheCasterAndStrikesTheTargetAgain) {
  Ally(0)->SetHealth(Ally(0)->MaxHealth() - 10);
  const int before = Foe(1)->Health();
  HitThenReturn("ReturnDamageToTarget", Ally(0), 1, 8, 0, 50);
  EXPECT_EQ(Ally(0)->MaxHealth() - Ally(0)->Health(), 6);
  EXPECT_EQ(before - Foe(1)->Health(), 12);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ReturnTest, AConditionalLifestealHealsOnlyWhenItsConditionHolds) {
  struct Case {
    int hex, v3;
    bool heals;
  };
  for (const Case& c : {Case{2, 3, false}, Case{3, 3, true}}) {
    SCOPED_TRACE(std::to_string(c.hex) + " Hex, " + std::to_string(c.v3) + " asked");
    BaseStatusEffect::RemoveAllFromObject(Foe(2)->ID());
    Frame();
    ApplyHexCommand(Foe(2)->ID(), Ally(2)->ID(), c.hex, 1, nullptr, false).StartCommandExecution();
    Frame();
    Ally(2)->SetHealth(Ally(2)->MaxHealth() - 10);
    HitThenReturn("ReturnHealthToCasterIfHex", Ally(2), 2, 6, 0, 0, c.v3);
    EXPECT_EQ(Ally(2)->MaxHealth() - Ally(2)->Health(), c.heals ? 4 : 10);
  }
  // No minion in the caster's lane: nothing is queued at all.
  Fire(*MakeCard("ReturnHealthToMinion", 0, 0), Ally(1), FoeSlot(1), false);
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
