// Spirit and Faith on the small battle fixture: Spirit's stacks added to its bearer's heals until
// its side's debuff step, Faith shielding the weakest living hero of its side at each buff step,
// its cap, and the counting appliers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appliers_scene_support.h"
#include "battle/calculate.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/statuses/spirit_faith.h"
#include "foundation/events/records_match.h"

namespace appliers_test {
namespace {

class SpiritFaithTest : public EffectSceneTest {
 protected:
  static int Stacks(EffectID id, HeroVisual* h) { return BaseStatusEffect::GetStackCount(id, h->ID()); }
  void BuffTick(Player* side) { EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(side)); }
  void DebuffTick(Player* side) { EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(side)); }
  void Faith(HeroVisual* h, int stacks) {
    ApplyFaithCommand(h, h, stacks, 1, nullptr).StartCommandExecution();
    Frame();
  }
};

TEST_F(SpiritFaithTest, SpiritAddsToTheBearersHealsUntilItsSidesDebuffStep) {
  HeroVisual* healer = Ally(0);
  HeroVisual* patient = Ally(1);
  patient->SetHealth(1);
  const int plain = Calculate::Heal(HealType::Direct, ComboType::None, healer, patient, 10, nullptr);
  ApplySpiritCommand(healer, healer, 3, 1, nullptr).StartCommandExecution();
  Frame();
  EXPECT_EQ(Calculate::Heal(HealType::Direct, ComboType::None, healer, patient, 10, nullptr), plain + 3);
  ApplySpiritCommand(healer, healer, 2, 1, nullptr).StartCommandExecution();
  EXPECT_EQ(healer->Effects()->SpiritFlat, 5);
  BuffTick(local());  // not its step
  EXPECT_EQ(Stacks(EffectID::Spirit, healer), 5);
  DebuffTick(local());
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Spirit, healer->ID()));
  EXPECT_EQ(healer->Effects()->SpiritFlat, 0);
}

TEST_F(SpiritFaithTest, FaithShieldsTheWeakestLivingHeroOfItsSideThenLosesAStack) {
  struct Case {
    const char* name;
    int first, again;     // again 0: no re-application before the tick
    int shielded, after;  // the stacks counted at the tick; -1: ended
  };
  const Case cases[] = {
      {"4 shields for 8 and drops to 3", 4, 0, 4, 3},
      {"1 shields for 2 and ends", 1, 0, 1, -1},
      {"a first 7 stays above the cap until its tick", 7, 0, 7, 5},
      {"a re-application brings it within the cap", 4, 3, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroVisual* bearer = Foe(0);
    BaseStatusEffect::RemoveAllFromObject(bearer->ID());
    Frame();
    // The first hero of the side is down; of the others the one with 12 health is the weakest.
    Foe(0)->SetHealth(0);
    Foe(1)->SetHealth(30);
    Foe(2)->SetHealth(12);
    for (HeroVisual* h : {Foe(1), Foe(2), Ally(0)}) h->DestroyShield();
    Faith(bearer, c.first);
    if (c.again) ApplyFaithCommand(bearer, bearer, c.again, 1, nullptr).StartCommandExecution();
    const int expected = Calculate::Armor(ShieldType::Direct_Shield, ComboType::None, bearer, Foe(2), c.shielded * 2);
    BuffTick(local());  // the other side's step does nothing
    BuffTick(enemy());
    Drain();
    EXPECT_EQ(Foe(2)->Shield(), expected);
    EXPECT_EQ(Foe(1)->Shield(), 0);
    EXPECT_EQ(Ally(0)->Shield(), 0) << "never a hero of the other side";
    if (c.after < 0) EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Faith, bearer->ID()));
    else EXPECT_EQ(Stacks(EffectID::Faith, bearer), c.after);
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(SpiritFaithTest, ThePerAppliersGiveOneStatusPerStackOfTheOther) {
  HeroVisual* h = Ally(1);
  Fire(*MakeCard("ApplySpiritPerFaith", 2, 1), Ally(0), AllySlot(1));
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Spirit, h->ID())) << "no Faith, no Spirit";
  Faith(h, 3);
  Fire(*MakeCard("ApplySpiritPerFaith", 2, 1), Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Spirit, h), 6);
  Fire(*MakeCard("ApplyFaithPerSpirit", 1, 1), Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Faith, h), 5) << "3 and 6 more, capped";
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
