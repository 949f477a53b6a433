// Might, Rage and Hemorrhage on the small battle fixture: what Might adds to flat power and when it
// goes, Rage turning into Toughness one conversion a tick, Hemorrhage bursting on its count, and
// the appliers that count.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appliers_scene_support.h"
#include "artifacts/artifact_flag_scripts.h"
#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/statuses/leech_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

namespace appliers_test {
namespace {

class MightRageTest : public EffectSceneTest {
 protected:
  static int Stacks(EffectID id, HeroVisual* h) { return BaseStatusEffect::GetStackCount(id, h->ID()); }
  void BuffTick(Player* side) { EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(side)); }
  void SetUp() override {
    EffectSceneTest::SetUp();
    EventDamage::Subcribe(_onDamage);
  }
  void TearDown() override {
    EventDamage::Unsubcribe(_onDamage);
    EffectSceneTest::TearDown();
  }
  // Frames enough for every burst's two-frame tail to have run.
  void Settle() {
    for (int i = 0; i < 12; ++i) Drain();
  }
  // The Void hits of a burst on the watched hero.
  HeroVisual* watched = nullptr;
  int bursts = 0;

 private:
  EventDamage::Handler _onDamage{[this](void*, EventDamage& e) {
    if (e.Target == watched && e.Type == DamageSource::Artifact && e.Combo == ComboType::Void) ++bursts;
  }};
};

TEST_F(MightRageTest, MightAddsToFlatPowerUntilItsSidesNextBuffTickEndsItWhole) {
  HeroVisual* h = Ally(0);
  const int base = h->Effects()->PowerFlat();
  ApplyMightCommand(h, h, 2, 7, nullptr).StartCommandExecution();
  // Stacked again before it has begun: Begin adds the whole amount once.
  ApplyMightCommand(h, h, 1, 7, nullptr).StartCommandExecution();
  Frame();
  EXPECT_EQ(h->Effects()->PowerFlat(), base + 3);
  EXPECT_TRUE(h->Effects()->Has(HeroEffects::Might));
  ApplyMightCommand(h, h, 3, 7, nullptr).StartCommandExecution();
  EXPECT_EQ(h->Effects()->PowerFlat(), base + 6);
  BuffTick(enemy());  // the other side's tick
  EXPECT_EQ(Stacks(EffectID::Might, h), 6);
  BuffTick(local());
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Might, h->ID()));
  EXPECT_EQ(h->Effects()->PowerFlat(), base);
  EXPECT_FALSE(h->Effects()->Has(HeroEffects::Might));
  // A minion's own flat power takes it too, and a command for a minion gives nothing.
  Minion* wisp = Summon(local(), 1);
  ApplyMightCommand(wisp, h, 4, 1, nullptr).StartCommandExecution();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Might, wisp->ID()));
  ASSERT_TRUE(BaseStatusEffect::Add<StatusEffect_Might>(wisp->ID(), h->ID(), 1, 4, 0, false));
  Frame();
  EXPECT_EQ(command_support::MinionSheet(wisp)->PowerFlat(), 4);
  BuffTick(local());
  EXPECT_EQ(command_support::MinionSheet(wisp)->PowerFlat(), 0);
}

TEST_F(MightRageTest, RageGivesOneToughnessPerTickForEachFiveAndStaysAtZero) {
  struct Case {
    int rage;
    int after[3];      // the stacks after each of three ticks
    int toughness[3];  // the Toughness stacks after each
  };
  const Case cases[] = {{11, {6, 1, 1}, {1, 2, 2}}, {5, {0, 0, 0}, {1, 1, 1}}, {4, {4, 4, 4}, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rage) + " Rage");
    HeroVisual* h = Ally(1);
    BaseStatusEffect::RemoveAllFromObject(h->ID());
    Frame();
    ApplyRageCommand(h, h, c.rage, 1, nullptr).StartCommandExecution();
    Frame();
    for (int i = 0; i < 3; ++i) {
      BuffTick(local());
      Drain();
      EXPECT_EQ(Stacks(EffectID::Rage, h), c.after[i]) << "tick " << i;
      EXPECT_EQ(Stacks(EffectID::Toughness, h), c.toughness[i]) << "tick " << i;
    }
    EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Rage, h->ID()));
    EXPECT_TRUE(h->Effects()->Has(HeroEffects::Rage));
  }
}

TEST_F(MightRageTest, HemorrhageBurstsWhenItsCountReachesTheThresholdAndGivesUpThoseStacks) {
  struct Case {
    const char* name;
    int first, gain;  // gain 0: a tick of the bearer's side instead
    int chalice;      // 0: none
    int bursts;
    int left;  // -1: ended
  };
  const Case cases[] = {
      {"2 gaining 1", 2, 1, 0, 1, -1},
      {"2 gaining 5 bursts twice", 2, 5, 0, 2, 1},
      {"a first 4 bursts only at its tick", 4, 0, 0, 1, -1},
      {"a chalice of 5 raises the threshold", 2, 2, 5, 0, 4},
      {"and the stacks a burst gives up", 4, 2, 5, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroVisual* h = Ally(2);
    BaseStatusEffect::RemoveAllFromObject(h->ID());
    scripts.clear();
    h->SetHealth(h->MaxHealth());
    Frame();
    if (c.chalice) Equip<Artifact_BloodChalice>(h, "Artifact_BloodChalice", std::to_string(c.chalice));
    bursts = 0;
    watched = h;
    ApplyHemorrhageCommand(h, h, c.first, 1, nullptr).StartCommandExecution();
    Frame();
    EXPECT_EQ(bursts, 0) << "a first application never bursts";
    if (c.gain > 0) ApplyHemorrhageCommand(h, h, c.gain, 1, nullptr).StartCommandExecution();
    else BuffTick(local());
    Settle();
    EXPECT_EQ(bursts, c.bursts);
    if (c.left < 0) EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Hemorrhage, h->ID()));
    else EXPECT_EQ(Stacks(EffectID::Hemorrhage, h), c.left);
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(MightRageTest, ACrimsonTalismanCleansesItsBearerBeforeEachBurst) {
  HeroVisual* h = Ally(0);
  Equip<Artifact_CrimsonTalisman>(h, "Artifact_CrimsonTalisman", "1");
  ASSERT_TRUE(BaseStatusEffect::Add<StatusEffect_Leech>(h->ID(), Foe(0)->ID(), 3, 3, 0, false));
  ApplyHemorrhageCommand(h, h, 2, 1, nullptr).StartCommandExecution();
  Frame();
  ApplyHemorrhageCommand(h, h, 1, 1, nullptr).StartCommandExecution();
  Settle();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Leech, h->ID()));
}

TEST_F(MightRageTest, TheCountingAppliersTakeTheirCountWhenTheyRun) {
  HeroVisual* h = Ally(0);
  // Per Hemorrhage: Value1 per stack on the caster; Value3 1 removes them all without a burst.
  watched = h;
  ApplyHemorrhageCommand(h, h, 2, 1, nullptr).StartCommandExecution();
  Frame();
  auto perHemorrhage = MakeCard("ApplyMightPerHemorrhage", 3, 0, 1);
  Fire(*perHemorrhage, h, AllySlot(0));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Hemorrhage, h->ID()));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Might, h), 6);
  EXPECT_EQ(bursts, 0);
  // Without Hemorrhage it queues nothing.
  Fire(*perHemorrhage, h, AllySlot(0));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Might, h), 6);

  // Bonus if combo: Value2 more while the combo is live.
  auto combo = MakeCard("ApplyMightBonusIfCombo", 1, 4);
  combo->ComboActive = true;
  Fire(*combo, h, AllySlot(1));
  combo->ComboActive = false;
  Fire(*combo, h, AllySlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Might, Ally(1)), 6);

  // Per targeted: nobody aims at the caster, so nothing lands.
  Fire(*MakeCard("ApplyRagePerTargeted", 2, 1), h, AllySlot(2));
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Rage, Ally(2)->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
