// Leech and Sunder on the small battle fixture: enemy hitters of a leeched character heal by the
// stacks, a sundered hero's shield gains are halved, each status ends at its side's next debuff
// step, and each command refuses the heroes its enchant protects.

#include <gtest/gtest.h>

#include <memory>

#include "appliers_scene_support.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "effects/statuses/leech_effects.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

namespace appliers_test {
namespace {

// Both helpers cast from Ally(0) and run their command at once, then let a frame pass so that the
// status is in place when they return.
class LeechTest : public EffectSceneTest {
 protected:
  static int Stacks(EffectID id, HeroVisual* h) { return BaseStatusEffect::GetStackCount(id, h->ID()); }
  void Leech(HeroVisual* target, int amount) {
    ApplyLeechCommand(target->ID(), Ally(0)->ID(), amount, 1, nullptr, false).StartCommandExecution();
    Frame();
  }
  void Sunder(HeroVisual* target, int amount) {
    // Unlike the leech command, this one takes the heroes themselves and not their ids.
    SunderCommand(Ally(0), target, amount, nullptr).StartCommandExecution();
    Frame();
  }
};

// Each opposing hitter heals by the 3 stacks, from 20 to 23. The hit events are raised by hand, so
// no damage disturbs the figures, and the heals wait in the queue until Drain.
TEST_F(LeechTest, EveryEnemyHitterHealsByTheStacksWithoutBonuses) {
  HeroVisual* foe = Foe(1);
  Leech(foe, 3);
  // Foe(0) is lowered too; at full health, a heal it should not get could go unnoticed.
  for (HeroVisual* h : {Ally(0), Ally(1), Foe(0)}) h->SetHealth(20);
  // Were the flat bonus counted, Ally(0) would end at 28.
  Ally(0)->Effects()->HealBonusFlat = 5;  // not counted
  EventOnHit::Trigger(nullptr, EventOnHit(foe, Ally(0), nullptr));
  EventOnHit::Trigger(nullptr, EventOnHit(foe, Ally(1), nullptr));
  EventOnHit::Trigger(nullptr, EventOnHit(foe, Foe(0), nullptr));      // its own side
  EventOnHit::Trigger(nullptr, EventOnHit(Foe(2), Ally(1), nullptr));  // another target
  Drain();
  EXPECT_EQ(Ally(0)->Health(), 23);
  EXPECT_EQ(Ally(1)->Health(), 23);
  EXPECT_EQ(Foe(0)->Health(), 20);
}

// The target is a minion here, and the same rule holds: 4 stacks take the hitter from 20 to 24.
TEST_F(LeechTest, ALeechedMinionHealsItsEnemyHittersToo) {
  Minion* wisp = Summon(enemy(), 1);
  ApplyLeechCommand(wisp->ID(), Ally(0)->ID(), 4, 1, nullptr, false).StartCommandExecution();
  Frame();
  Ally(2)->SetHealth(20);
  EventOnHit::Trigger(nullptr, EventOnHit(wisp, Ally(2), nullptr));
  Drain();
  EXPECT_EQ(Ally(2)->Health(), 24);
}

TEST_F(LeechTest, LeechAndSunderEndAtTheirSidesNextDebuffStep) {
  HeroVisual* foe = Foe(1);
  Leech(foe, 3);
  Sunder(foe, 2);
  // The step of the caster's side comes first and must change nothing. Only the step of the side
  // that carries the statuses ends them.
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(local()));
  EXPECT_EQ(Stacks(EffectID::Leech, foe), 3);
  EXPECT_TRUE(foe->Effects()->Has(HeroEffects::Sunder));
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(enemy()));
  // Leech goes all at once, from 3 to 0, where hex would lose a single stack.
  EXPECT_EQ(Stacks(EffectID::Leech, foe), 0);
  EXPECT_FALSE(foe->Effects()->Has(HeroEffects::Leech));
  EXPECT_FALSE(foe->Effects()->Has(HeroEffects::Sunder));
  // An ended Leech heals nobody.
  Ally(0)->SetHealth(20);
  // The hit is raised after the end to prove that the status no longer listens for hits.
  EventOnHit::Trigger(nullptr, EventOnHit(foe, Ally(0), nullptr));
  Drain();
  EXPECT_EQ(Ally(0)->Health(), 20);
}

TEST_F(LeechTest, ASunderedHeroGainsHalfItsShieldRoundedUpExceptOnARefresh) {
  HeroVisual* foe = Foe(1);
  Sunder(foe, 1);
  struct Case {
    ShieldType type;
    int gain, lands;
  };
  // Half of 5 is 2.5 and lands as 3; 4 lands as 2; a gain of 1 still lands as 1, so rounding up
  // keeps the smallest gain from vanishing. Refresh brings its full 5.
  const Case cases[] = {{ShieldType::Direct_Shield, 5, 3},
                        {ShieldType::Direct_Shield, 4, 2},
                        {ShieldType::Direct_Shield, 1, 1},
                        {ShieldType::Refresh, 5, 5}};
  for (const Case& c : cases) {
    // Shield adds up, so it is emptied first and the reading is this gain alone.
    foe->SetShield(0);
    foe->AddShield(c.type, c.gain, Ally(0)->ID());
    EXPECT_EQ(foe->Shield(), c.lands) << c.gain;
  }
}

// The second command neither adds to the first nor replaces it: the amount stays 2, not 5 or 7,
// and the duration stays a single step.
TEST_F(LeechTest, SunderAppliedAgainKeepsItsFirstAmountAndOneStep) {
  HeroVisual* foe = Foe(1);
  Sunder(foe, 2);
  Sunder(foe, 5);
  auto* status = foe->gameObject()->GetComponent<StatusEffect_Sunder>();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->Amount(), 2);
  EXPECT_EQ(status->Duration(), 1);
}

TEST_F(LeechTest, EachCommandRefusesTheHeroesItsEnchantProtects) {
  struct Case {
    HeroEffects flag;
    bool leeched, sundered;
  };
  // The two enchants guard against different commands: the one against major debuffs stops Sunder
  // and lets Leech through, the one against minor debuffs does the reverse. Stasis stops both.
  const Case cases[] = {{HeroEffects::Enchant_NoMajorDebuffs, true, false},
                        {HeroEffects::Enchant_NoMinorDebuffs, false, true},
                        {HeroEffects::Stasis, false, false}};
  for (const Case& c : cases) {
    HeroVisual* foe = Foe(2);
    BaseStatusEffect::RemoveAllFromObject(foe->ID());
    Frame();
    foe->Effects()->Set(c.flag);
    Leech(foe, 2);
    Sunder(foe, 2);
    EXPECT_EQ(Stacks(EffectID::Leech, foe) > 0, c.leeched) << static_cast<int>(c.flag);
    EXPECT_EQ(BaseStatusEffect::HasEffect(EffectID::Sunder, foe->ID()), c.sundered) << static_cast<int>(c.flag);
    // The next row uses the same hero, so a flag left on would protect it there too.
    foe->Effects()->Unset(c.flag);
  }
}

// Without leech on the target the card gives 2 times 3, which is 6. The second cast finds leech
// there and adds only the plain 2, making 8.
TEST_F(LeechTest, TheAppliers) {
  auto mult = MakeCard("ApplyLeechMultIfNoLeech", 2, 3);
  Fire(*mult, Ally(0), FoeSlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Leech, Foe(1)), 6);
  Fire(*mult, Ally(0), FoeSlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Leech, Foe(1)), 8);

  // Sunder only for a slot holding a hero: the empty summon slot queues nothing.
  auto sunder = MakeCard("ApplySunder", 1);
  Fire(*sunder, Ally(0), FoeSlot(4));
  // Looked at before any Drain, so this shows that nothing was queued at all, not that a queued
  // command did nothing.
  EXPECT_TRUE(Command::CommandQueue().empty());
  Fire(*sunder, Ally(0), FoeSlot(1));
  Drain();
  EXPECT_TRUE(Foe(1)->Effects()->Has(HeroEffects::Sunder));
}

}  // namespace
}  // namespace appliers_test
