// The retaliation traits on the small battle fixture: which hits on their bearer each answers,
// what it queues against the attacker, and the once-per-turn-cycle answers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appliers_scene_support.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/traits/retaliation_traits.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

namespace appliers_test {
namespace {

// Gives each trait through a real applier card and lands hits one at a time, draining the command
// queue after each so that the answer is visible when a hit returns. Burn, Shock and Hex answers
// are read as stacks on the attacker, while Nature answers leave no status and are tallied from
// damage events.
class RetaliationTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    for (int lane = 0; lane < 3; ++lane)
      for (HeroVisual* h : {Ally(lane), Foe(lane)}) {
        // With armour, ward and shield gone from both sides, hit amounts reach health
        // undiminished, which the percentage answers depend on.
        h->DestroyArmor();
        h->DestroyWard();
        h->DestroyShield();
      }
    EventDamage::Subcribe(_onDamage);
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to leave the static event before the fixture is
    // destroyed.
    EventDamage::Unsubcribe(_onDamage);
    EffectSceneTest::TearDown();
  }
  // The trait card: the class in its first slot with the amount and the second amount.
  void GiveTrait(const std::string& applier, HeroVisual* bearer, int amount, int amount2 = 0) {
    // The bearer is both caster and target, so the trait ends up on the hero whose card applied
    // it.
    Fire(*MakeCard(applier, amount, amount2, 0, ComboType::None, AffectedTargets::Single, bearer), bearer,
         SlotOf(bearer));
    Drain();
  }
  static BoardSlot* SlotOf(ICharacter* c) { return command_support::SlotOf(c); }
  void Hit(ICharacter* target, ICharacter* dealer, int amount, DamageSource type = DamageSource::Direct) {
    // The hit runs at once instead of being queued, so the drain below runs what the traits queued
    // in reply.
    DealDamageCommand(type, ComboType::None, IdOf(target), IdOf(dealer), amount, false, nullptr, false, false, false)
        .StartCommandExecution();
    Drain();
  }
  static int Stacks(EffectID id, ICharacter* c) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }

  // What the attacker in the first lane got back.
  enum class Got { Burn, Shock, Nature };
  // Burn and Shock are current stacks, but Nature is a running sum that the test must reset
  // itself.
  int Answered(Got got) const {
    if (got == Got::Burn) return Stacks(EffectID::Burn, Ally(0));
    if (got == Got::Shock) return Stacks(EffectID::Shock, Ally(0));
    return natureBack;
  }

  // The Nature hits the bearer sent back.
  int natureBack = 0, natureHits = 0;

 private:
  // The type and combo filter keeps out the hits made by Hit, which carry no combo.
  EventDamage::Handler _onDamage{[this](void*, EventDamage& e) {
    if (e.Type == DamageSource::Artifact && e.Combo == ComboType::Nature) {
      natureBack += e.Amount();
      ++natureHits;
    }
  }};
};

TEST_F(RetaliationTest, EachDamageTraitAnswersOnlyTheDirectEnemyHitsItsTestPasses) {
  struct Case {
    const char* name;
    const char* applier;
    int amount, amount2;
    int hit;
    Got answered;  // what the attacker got
    int expected;
  };
  constexpr Got burn = Got::Burn, shock = Got::Shock, nature = Got::Nature;
  // Static Conduit's second amount is a minimum hit, Vile Effluvium's a maximum. The percentage
  // rows pin the rounding: 1.5 and 2.5 both give 2, yet 10 percent of 15 gives 1, so exact
  // half-to-even arithmetic would not reproduce the table.
  const Case cases[] = {
      {"Searin Skin burns", "ApplySearinSkin", 2, 0, 4, burn, 2},
      {"Static Conduit at its threshold", "ApplyStaticConduit", 3, 5, 5, shock, 3},
      {"Static Conduit below it", "ApplyStaticConduit", 3, 5, 4, shock, 0},
      {"Vile Effluvium at its threshold", "ApplyVileEffluvium", 2, 5, 5, nature, 2},
      {"Vile Effluvium above it", "ApplyVileEffluvium", 2, 5, 6, nature, 0},
      {"Teeth and Claws: half of 3 is 2", "ApplyTeethAndClaws", 50, 0, 3, nature, 2},
      {"Teeth and Claws: half of 5 is 2", "ApplyTeethAndClaws", 50, 0, 5, nature, 2},
      {"Teeth and Claws: a tenth of 15 is 1", "ApplyTeethAndClaws", 10, 0, 15, nature, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroVisual* bearer = Foe(1);
    // Teeth and Claws answers once per turn cycle and no turn starts between rows, so each of its
    // rows needs a freshly applied trait.
    for (HeroVisual* h : {bearer, Ally(0)}) {
      BaseStatusEffect::RemoveAllFromObject(h->ID());
      h->SetHealth(h->MaxHealth());
    }
    Frame();
    GiveTrait(c.applier, bearer, c.amount, c.amount2);
    natureBack = 0;
    // Its own side's hit and an enemy's damage over time are never answered.
    Hit(bearer, Foe(0), 1);
    Hit(bearer, Ally(0), 1, DamageSource::DOT);
    natureBack = 0;
    EXPECT_EQ(Answered(c.answered), 0);
    // For Teeth and Claws this also shows that the two earlier hits did not use up its one answer.
    Hit(bearer, Ally(0), c.hit);
    EXPECT_EQ(Answered(c.answered), c.expected);
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(RetaliationTest, TheOncePerTurnTraitsAnswerTheFirstHitUntilTheirSidesNextTurnStart) {
  HeroVisual* bearer = Foe(2);
  GiveTrait("ApplyVodooAura", bearer, 2);
  // At 100 percent the answer to a hit of 3 cannot round to nothing, so counting hits is enough
  // here.
  GiveTrait("ApplyTeethAndClaws", bearer, 100);
  Hit(bearer, Ally(0), 3);
  Hit(bearer, Ally(1), 3);
  EXPECT_EQ(Stacks(EffectID::Hex, Ally(0)), 2);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Hex, Ally(1)->ID()));
  EXPECT_EQ(natureHits, 1);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));  // not the bearer's side
  Hit(bearer, Ally(1), 3);
  // The count is never reset in this test: still 1 after the other side's turn start, then 2 once
  // the bearer's side has started its turn.
  EXPECT_EQ(natureHits, 1);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy()));
  Hit(bearer, Ally(1), 3);
  EXPECT_EQ(Stacks(EffectID::Hex, Ally(1)), 2);
  EXPECT_EQ(natureHits, 2);
}

TEST_F(RetaliationTest, VoidEffluviumHexesWhoeverLandsACastOrAStrikeOnAMinionBearer) {
  Minion* wisp = Summon(enemy(), 0, 20);
  // Enemy slot 3 is the minion place of lane 0, where the wisp stands; a hero casts the trait
  // because GiveTrait takes only hero bearers.
  Fire(*MakeCard("ApplyVoidEffluvium", 2), Foe(0), scene.enemy.slots[3]);
  Drain();
  // The event is raised directly with target first and dealer second, so the trait is tested
  // without any damage being dealt.
  EventOnHit::Trigger(nullptr, EventOnHit(wisp, Ally(0), nullptr));
  EventOnHit::Trigger(nullptr, EventOnHit(wisp, Foe(1), nullptr));     // its own side
  EventOnHit::Trigger(nullptr, EventOnHit(Foe(0), Ally(1), nullptr));  // another target
  // One drain after all three events lets a wrongly queued Hex land before the checks.
  Drain();
  EXPECT_EQ(Stacks(EffectID::Hex, Ally(0)), 2);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Hex, Foe(1)->ID()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Hex, Ally(1)->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
