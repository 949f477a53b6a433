// Resilience and Toughness on the small battle fixture: the hits the hero's pipeline lets through
// while they last, their defensive-buff ticks with and without the bracers, the commands' target
// rule, and the appliers that share or multiply stacks.

#include <gtest/gtest.h>

#include <memory>

#include "appliers_scene_support.h"
#include "artifacts/artifact_flag_scripts.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/events/records_match.h"

namespace appliers_test {
namespace {

// A heal-over-time pool under the Regen id, as the Regen count of the appliers reads it.
struct TestRegen : BaseStatusEffect {
  EffectID Effect() const override { return EffectID::Regen; }
  EffectTypeID EffectType() const override { return EffectTypeID::Regen; }
};

class ResilienceTest : public EffectSceneTest {
 protected:
  static int Stacks(EffectID id, HeroVisual* h) { return BaseStatusEffect::GetStackCount(id, h->ID()); }
  void Give(HeroVisual* h, int resilience, int toughness) {
    if (resilience > 0) ApplyResilienceCommannd(h, h, resilience, 1, nullptr).StartCommandExecution();
    if (toughness > 0) ApplyToughnessCommand(h, h, toughness, 1, nullptr).StartCommandExecution();
    Frame();
  }
  int Hit(HeroVisual* target, int amount) {
    int before = target->Health();
    DealDamageCommand(DamageSource::Direct, ComboType::None, target->ID(), 0, amount, false, nullptr, false, false,
                      false)
        .StartCommandExecution();
    return before - target->Health();
  }
};

TEST_F(ResilienceTest, TheHitThatLandsUnderToughnessAndResilience) {
  struct Case {
    int resilience, toughness, hit, lands;
  };
  const Case cases[] = {
      {0, 1, 5, 2},                  // 2.5 rounds to even
      {0, 1, 7, 4},                  // 3.5 rounds to even
      {3, 1, 10, 2},                 // halved to 5, then 3 off
      {3, 0, 10, 7}, {0, 4, 10, 5},  // the Toughness stacks do not matter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.resilience) + "R " + std::to_string(c.toughness) + "T hit " + std::to_string(c.hit));
    HeroVisual* foe = Foe(2);
    BaseStatusEffect::RemoveAllFromObject(foe->ID());
    foe->SetHealth(foe->MaxHealth());
    Frame();
    Give(foe, c.resilience, c.toughness);
    EXPECT_EQ(Hit(foe, c.hit), c.lands);
  }
}

TEST_F(ResilienceTest, ResilienceGoesAtItsFirstDefensiveTickUnlessTheBracersKeepSome) {
  struct Case {
    bool bracers;
    int keep;
    int after;  // stacks after one tick; -1: the status has ended
  };
  const Case cases[] = {{false, 0, -1}, {true, 2, 2}, {true, 10, 6}, {true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bracers) + " keep " + std::to_string(c.keep));
    HeroVisual* h = Ally(1);
    BaseStatusEffect::RemoveAllFromObject(h->ID());
    Frame();
    scripts.clear();
    if (c.bracers) Equip<Artifact_JuggernautBracers>(h, "Artifact_JuggernautBracers", std::to_string(c.keep));
    Give(h, 6, 0);
    EventTurnBuffDefenseTrigger::Trigger(nullptr, EventTurnBuffDefenseTrigger(local()));
    auto* status = h->gameObject()->GetComponent<StatusEffect_Resilience>();
    if (c.after < 0) {
      EXPECT_TRUE(!status || status->Ended());
      EXPECT_FALSE(h->Effects()->Has(HeroEffects::Resilience));
    } else {
      ASSERT_TRUE(status && !status->Ended());
      EXPECT_EQ(status->Amount(), c.after);
      EXPECT_TRUE(h->Effects()->Has(HeroEffects::Resilience));
    }
  }
  // Toughness loses one stack per tick instead.
  Give(Ally(2), 0, 2);
  EventTurnBuffDefenseTrigger::Trigger(nullptr, EventTurnBuffDefenseTrigger(local()));
  EXPECT_EQ(Stacks(EffectID::Toughness, Ally(2)), 1);
}

TEST_F(ResilienceTest, TheCommandsPutTheirStatusOnBattleHeroesOnlyAndIgnoreStasis) {
  HeroVisual* h = Ally(1);
  h->Effects()->Set(HeroEffects::Stasis);
  Give(h, 2, 2);
  EXPECT_EQ(Stacks(EffectID::Resilience, h), 2);
  EXPECT_EQ(Stacks(EffectID::Toughness, h), 2);
  // The empty summon slot's placeholder gets nothing, and nothing fails.
  ICharacter* empty = AllySlot(4)->Character();
  ApplyResilienceCommannd(empty, h, 3, 1, nullptr).StartCommandExecution();
  ApplyToughnessCommand(empty, h, 3, 1, nullptr).StartCommandExecution();
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(IdOf(empty)), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ResilienceTest, CurrentToAlliesSharesTheTargetsStacksWithItsRowButNotTheCaster) {
  Give(Ally(1), 4, 0);
  auto card = MakeCard("ApplyResilienceCurrentToAllies", 0);
  Fire(*card, Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(0)), 0);  // the caster stands beside the target
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(1)), 8);
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(2)), 4);
}

TEST_F(ResilienceTest, AndCurrentToAlliesGivesTheCasterValue1AndTheOthersTheTargetsStacksMore) {
  Give(Ally(1), 4, 0);
  auto card = MakeCard("ApplyResilienceAndCurrentToAllies", 2);
  Fire(*card, Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(0)), 2);
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(1)), 4 + 6);
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(2)), 6);
}

TEST_F(ResilienceTest, MultRaisesTheStacksAtOnceWithoutACommand) {
  Give(Ally(1), 4, 0);
  auto card = MakeCard("ApplyResilienceMult", 3, 0, 0);
  Fire(*card, Ally(0), AllySlot(1));
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(1)), 12);
  // Value3 caps the counted stacks: 12 + min(12, 5) x 2.
  auto capped = MakeCard("ApplyResilienceMult", 3, 0, 5);
  Fire(*capped, Ally(0), AllySlot(1));
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(1)), 22);
  // A target without Resilience gains nothing.
  Fire(*card, Ally(0), AllySlot(2));
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(2)), 0);
}

TEST_F(ResilienceTest, PerRegenCountsUpToValue2AndSpendsTheMultipliedAmount) {
  BaseStatusEffect::Add<TestRegen>(Ally(0)->ID(), Ally(0)->ID(), 1, 5, 0, false);
  Frame();
  auto card = MakeCard("ApplyResiliencePerRegen", 2, 3, 1);
  Fire(*card, Ally(0), AllySlot(0));
  EXPECT_EQ(Stacks(EffectID::Regen, Ally(0)), 0);  // 6 spent from 5
  Drain();
  EXPECT_EQ(Stacks(EffectID::Resilience, Ally(0)), 6);
  // Without any Regen nothing is queued.
  Fire(*card, Ally(0), AllySlot(1));
  EXPECT_TRUE(Command::CommandQueue().empty());
}

TEST_F(ResilienceTest, AppliersThatCountTheCardOrTheShield) {
  struct Case {
    const char* effectClass;
    int v1, v2;
    int shield;  // the target's shield
    int apCost;  // the card's current cost
    int expected;
  };
  const Case cases[] = {
      {"ApplyResilience", 3, 1, 0, 1, 3},
      {"ApplyResiliencePerAP", 2, 0, 0, 3, 6},
      {"ApplyResiliencePerAP", 2, 0, 0, 0, 0},
      {"ApplyResilienceMultIfNoCost", 2, 3, 0, 0, 6},
      {"ApplyResilienceMultIfNoCost", 2, 3, 0, 1, 2},
      {"ApplyResiliencePerShield", 2, 3, 7, 1, 4},
      // A shield step of 0 is read as 1 instead of dividing by zero.
      {"ApplyResiliencePerShield", 1, 0, 3, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effectClass);
    HeroVisual* h = Ally(1);
    BaseStatusEffect::RemoveAllFromObject(h->ID());
    Frame();
    h->SetShield(c.shield);
    auto card = MakeCard(c.effectClass, c.v1, c.v2);
    card->SetCurrentAPCost(c.apCost);
    Fire(*card, Ally(0), AllySlot(1));
    Drain();
    EXPECT_EQ(Stacks(EffectID::Resilience, h), c.expected);
  }
}

TEST_F(ResilienceTest, ToughnessIfGuardNeedsTheGuardStanceAndMultDoublesTheStacks) {
  auto ifGuard = MakeCard("ApplyToughnessIfGuard", 2, 1);
  Fire(*ifGuard, Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Toughness, Ally(1)), 0);
  EXPECT_EQ(fx.size(), 1u);  // the visuals play either way
  Ally(0)->Effects()->Set(HeroEffects::StanceGuard);
  Fire(*ifGuard, Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Toughness, Ally(1)), 2);

  auto mult = MakeCard("ApplyToughnessMult", 0, 1);
  Fire(*mult, Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Toughness, Ally(1)), 4);
  fx.clear();
  Fire(*mult, Ally(0), AllySlot(2));  // nothing to double: no command and no visuals
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_TRUE(fx.empty());
}

}  // namespace
}  // namespace appliers_test
