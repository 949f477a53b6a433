// Damage and heal over time on battle heroes: what each trigger of the target's own side deals or
// heals, how the stacks decay, the artifact rules on the hits, the one-turn marks and the
// channelled twins that only carry the flag.

#include <functional>
#include <stdexcept>
#include <string>

#include "status/over_time_status_effects.h"
#include "support/status_battle_scene.h"

namespace overtime_test {
using status_scene::Hit;
using OverTimeTest = status_scene::StatusSceneTest;
namespace {

struct DotCase {
  const char* name;
  std::function<BaseStatusEffect*(int target, int caster, int duration, int amount)> add;
  HeroEffects flag;
  DamageSource source;
};
void PrintTo(const DotCase& c, std::ostream* os) { *os << c.name; }

class DamageOverTime : public OverTimeTest, public ::testing::WithParamInterface<DotCase> {};

// Each of the three damages over time, applied twice, deals its stacks before decaying, one
// stack less each time, only on its own side's trigger, and clears its flag when it runs out.
TEST_P(DamageOverTime, DealsItsStacksThenDecaysOnItsOwnSidesTrigger) {
  const DotCase& c = GetParam();
  BaseStatusEffect* s = c.add(hero->ID(), foe->ID(), 1, 2);
  ASSERT_TRUE(s);
  const EffectID id = s->Effect();
  EXPECT_EQ(c.add(hero->ID(), foe->ID(), 1, 2), s);
  EXPECT_EQ(s->Amount(), 4);
  Frame();
  EXPECT_TRUE(HasFlag(hero, c.flag));

  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(enemy()));
  Settle();
  EXPECT_TRUE(HitsOn(hero).empty());
  EXPECT_EQ(s->Amount(), 4);

  const int health = hero->Health();
  for (int i = 0; i < 4; ++i) {
    EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local()));
    Settle();
  }
  EXPECT_EQ(HitsOn(hero), (std::vector<int>{4, 3, 2, 1}));
  for (const Hit& h : hits) EXPECT_EQ(h.type, c.source);
  EXPECT_EQ(hero->Health(), health - 10);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(id, hero->ID()));
  EXPECT_FALSE(HasFlag(hero, c.flag));
}

// Made to last for ever, the hit is the whole amount on every trigger.
TEST_P(DamageOverTime, ThatNeverExpiresDealsItsWholeAmountEachTime) {
  const DotCase& c = GetParam();
  BaseStatusEffect* s = c.add(hero->ID(), foe->ID(), BaseStatusEffect::DOESNT_EXPIRE, 3);
  Frame();
  for (int i = 0; i < 3; ++i) {
    EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local()));
    Settle();
  }
  EXPECT_EQ(HitsOn(hero), (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(s->Amount(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamageOverTime,
    ::testing::Values(DotCase{"Poison",
                              [](int t, int c, int d, int a) {
                                return BaseStatusEffect::Add<StatusEffect_Poison>(t, c, d, a, 0, false);
                              },
                              HeroEffects::Poison, DamageSource::Poison},
                      DotCase{"Burn",
                              [](int t, int c, int d, int a) {
                                return BaseStatusEffect::Add<StatusEffect_Burn>(t, c, d, a, 0, false);
                              },
                              HeroEffects::Burn, DamageSource::Burn},
                      DotCase{"DOT",
                              [](int t, int c, int d, int a) {
                                return BaseStatusEffect::Add<StatusEffect_DOT>(t, c, d, a, 0, false);
                              },
                              HeroEffects::DOT, DamageSource::DOT}),
    [](const ::testing::TestParamInfo<DotCase>& i) { return std::string(i.param.name); });

TEST_F(OverTimeTest, PoisonAndBurnHitInsideTheTriggerWhileDamageOverTimeIsQueued) {
  BaseStatusEffect::Add<StatusEffect_Poison>(hero->ID(), foe->ID(), 1, 2, 0, false);
  BaseStatusEffect::Add<StatusEffect_Burn>(ally->ID(), foe->ID(), 1, 3, 0, false);
  auto* dot = BaseStatusEffect::Add<StatusEffect_DOT>(hero->ID(), foe->ID(), 1, 5, 0, false);
  Frame();
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local()));
  EXPECT_EQ(HitsOn(hero), std::vector<int>{2});
  EXPECT_EQ(HitsOn(ally), std::vector<int>{3});
  EXPECT_EQ(dot->Amount(), 4);  // decayed already; its hit of 5 waits in the queue
  Settle();
  EXPECT_EQ(HitsOn(hero), (std::vector<int>{2, 5}));
}

// A hit run inside the trigger that kills its target ends the target's statuses in the middle of
// the raise; the burn's own decay and the poison after it then do nothing.
TEST_F(OverTimeTest, AHitThatKillsInsideTheTriggerEndsCleanly) {
  Hurt(hero, hero->Health() - 2);
  BaseStatusEffect::Add<StatusEffect_Burn>(hero->ID(), foe->ID(), 1, 5, 0, false);
  BaseStatusEffect::Add<StatusEffect_Poison>(hero->ID(), foe->ID(), 1, 4, 0, false);
  Frame();
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local()));
  Settle();
  EXPECT_TRUE(hero->IsDead());
  EXPECT_EQ(HitsOn(hero).size(), 1u);
  // Only the knock-out's corruption mark is left on the hero.
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(hero->ID()), 1);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Corrupted, hero->ID()));
  EXPECT_FALSE(HasFlag(hero, HeroEffects::Burn));
  EXPECT_FALSE(HasFlag(hero, HeroEffects::Poison));
}

TEST_F(OverTimeTest, SnakeToothTurnsPoisonIntoHealing) {
  hero->Effects()->Set(HeroEffects::SnakeTooth);
  Hurt(hero, 10);
  const int health = hero->Health();
  auto* poison = BaseStatusEffect::Add<StatusEffect_Poison>(hero->ID(), foe->ID(), 1, 3, 0, false);
  Frame();
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local()));
  EXPECT_TRUE(HitsOn(hero).empty());
  ASSERT_EQ(HealsOn(hero), std::vector<int>{3});
  EXPECT_EQ(heals.back().type, HealType::Artifact);
  EXPECT_EQ(hero->Health(), health + 3);
  EXPECT_EQ(poison->Amount(), 2);
}

// The circlet's cap is its script's: its flag set without the script stops the burn's hit.
TEST_F(OverTimeTest, ASunCircletFlagWithoutItsScriptStopsTheBurnHit) {
  hero->Effects()->Set(HeroEffects::SunCirclet);
  auto* burn = BaseStatusEffect::Add<StatusEffect_Burn>(hero->ID(), foe->ID(), 1, 5, 0, false);
  Frame();
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local()));
  EXPECT_TRUE(HitsOn(hero).empty());
  EXPECT_EQ(burn->Amount(), 4);  // it decays all the same
}

TEST_F(OverTimeTest, RegenerationHealsUpToTheMissingHealthAndSpendsOnlyWhatItHealed) {
  auto* regen = BaseStatusEffect::Add<StatusEffect_HOT>(hero->ID(), ally->ID(), 1, 10, 0, false);
  Frame();
  EXPECT_TRUE(HasFlag(hero, HeroEffects::Regeneration));

  // At full health nothing is healed and the pool stays whole.
  EventTurnHOTTrigger::Trigger(nullptr, EventTurnHOTTrigger(local()));
  Settle();
  EXPECT_TRUE(HealsOn(hero).empty());
  EXPECT_EQ(regen->Amount(), 10);

  Hurt(hero, 4);
  EventTurnHOTTrigger::Trigger(nullptr, EventTurnHOTTrigger(local()));
  Settle();
  EXPECT_EQ(HealsOn(hero), std::vector<int>{4});
  EXPECT_EQ(heals.back().type, HealType::Regen);
  EXPECT_EQ(hero->Health(), hero->MaxHealth());
  EXPECT_EQ(regen->Amount(), 6);

  // A card setting it off: with tick the heal is spent from the pool, without it is not.
  Hurt(hero, 2);
  EXPECT_EQ(regen->TriggerRegen(false), 2);
  EXPECT_EQ(regen->Amount(), 6);
  Settle();
  Hurt(hero, 5);
  EXPECT_EQ(regen->TriggerRegen(true), 5);
  EXPECT_EQ(regen->Amount(), 1);
  Settle();
  Hurt(hero, 3);
  EventTurnHOTTrigger::Trigger(nullptr, EventTurnHOTTrigger(local()));
  Settle();
  EXPECT_EQ(HealsOn(hero), (std::vector<int>{4, 2, 5, 1}));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Regen, hero->ID()));
  EXPECT_FALSE(HasFlag(hero, HeroEffects::Regeneration));
}

TEST_F(OverTimeTest, RegenerationThatNeverExpiresHealsEveryTurnWithoutShrinking) {
  auto* regen =
      BaseStatusEffect::Add<StatusEffect_HOT>(hero->ID(), ally->ID(), BaseStatusEffect::DOESNT_EXPIRE, 3, 0, false);
  Frame();
  for (int i = 0; i < 2; ++i) {
    Hurt(hero, 5);
    EventTurnHOTTrigger::Trigger(nullptr, EventTurnHOTTrigger(local()));
    Settle();
  }
  EXPECT_EQ(HealsOn(hero), (std::vector<int>{3, 3}));
  EXPECT_EQ(regen->Amount(), 3);
}

// The regeneration's caster may leave the battle before its heals are done; they still land.
TEST_F(OverTimeTest, RegenerationWhoseCasterHasLeftStillHeals) {
  BaseStatusEffect::Add<StatusEffect_HOT>(hero->ID(), ally->ID(), 1, 6, 0, false);
  Frame();
  engine::Destroy(ally->gameObject());
  Frame();
  Hurt(hero, 4);
  EventTurnHOTTrigger::Trigger(nullptr, EventTurnHOTTrigger(local()));
  Settle();
  EXPECT_EQ(HealsOn(hero), std::vector<int>{4});
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Regen, hero->ID()), 2);
}

TEST_F(OverTimeTest, BleedAndWoundMarkUntilTheirSidesDebuffTrigger) {
  auto* bleed = BaseStatusEffect::Add<StatusEffect_Bleed>(hero->ID(), foe->ID(), 1, 5, 0, false);
  auto* wound =
      BaseStatusEffect::Add<StatusEffect_Wound>(hero->ID(), foe->ID(), BaseStatusEffect::DOESNT_EXPIRE, 1, 0, false);
  Frame();
  EXPECT_TRUE(HasFlag(hero, HeroEffects::Bleed));
  EXPECT_TRUE(HasFlag(hero, HeroEffects::Wound));
  // Bleeding again raises the one-turn duration and keeps the first stacks.
  EXPECT_EQ(BaseStatusEffect::Add<StatusEffect_Bleed>(hero->ID(), foe->ID(), 1, 3, 0, false), bleed);
  EXPECT_EQ(bleed->Amount(), 5);
  EXPECT_EQ(bleed->Duration(), 1);

  // A wounded hero gains half of a direct heal.
  Hurt(hero, 20);
  const int health = hero->Health();
  hero->Heal(HealType::Direct, 10, ally->ID(), false);
  EXPECT_EQ(hero->Health(), health + 5);

  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(enemy()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Bleed, hero->ID()));
  decayed = 0;
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(local()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Bleed, hero->ID()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Wound, hero->ID()));  // even when made permanent
  EXPECT_EQ(decayed, 0);
  EXPECT_FALSE(HasFlag(hero, HeroEffects::Bleed));
  EXPECT_FALSE(HasFlag(hero, HeroEffects::Wound));
  (void)wound;
}

TEST_F(OverTimeTest, ChanneledTwinsCarryOnlyTheFlag) {
  auto* poison = BaseStatusEffect::Add<StatusEffect_Poison_Channeled>(hero->ID(), foe->ID(), 1, 2, 0, false);
  auto* wound = BaseStatusEffect::Add<StatusEffect_Wound_Channeled>(hero->ID(), foe->ID(), 1, 1, 0, false);
  auto* regen = BaseStatusEffect::Add<StatusEffect_HOT_Channeled>(hero->ID(), foe->ID(), 1, 5, 0, false);
  added = 0;
  Frame();
  EXPECT_EQ(added, 2);  // the debuff twin begins without the added record
  EXPECT_TRUE(HasFlag(hero, HeroEffects::Poison));
  EXPECT_TRUE(HasFlag(hero, HeroEffects::Wound));
  EXPECT_FALSE(HasFlag(hero, HeroEffects::Regeneration));

  Hurt(hero, 10);
  for (int i = 0; i < 3; ++i) {
    EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local()));
    EventTurnHOTTrigger::Trigger(nullptr, EventTurnHOTTrigger(local()));
    EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(local()));
    Settle();
  }
  EXPECT_TRUE(HitsOn(hero).empty());
  EXPECT_TRUE(HealsOn(hero).empty());
  // The debuff twin lost one stack per debuff trigger; the channels never decay.
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Poison_Channeled, hero->ID()));
  EXPECT_FALSE(HasFlag(hero, HeroEffects::Poison));
  EXPECT_EQ(wound->Amount(), 1);
  EXPECT_EQ(regen->Amount(), 5);
  EXPECT_TRUE(HasFlag(hero, HeroEffects::Wound));
  EXPECT_THROW(wound->Refresh(), std::logic_error);
  EXPECT_THROW(regen->Refresh(), std::logic_error);
  (void)poison;
}

// A status and its twin share one flag bit; the one that ends first leaves the flag to the one
// that stays, whichever it is.
TEST_F(OverTimeTest, TheFlagStaysWhileTheOtherOfThePairLives) {
  auto* poison = BaseStatusEffect::Add<StatusEffect_Poison>(hero->ID(), foe->ID(), 1, 1, 0, false);
  auto* twin = BaseStatusEffect::Add<StatusEffect_Poison_Channeled>(hero->ID(), foe->ID(), 1, 5, 0, false);
  Frame();
  poison->End();
  EXPECT_TRUE(HasFlag(hero, HeroEffects::Poison));
  twin->End();
  EXPECT_FALSE(HasFlag(hero, HeroEffects::Poison));

  auto* wound = BaseStatusEffect::Add<StatusEffect_Wound>(ally->ID(), foe->ID(), 1, 1, 0, false);
  auto* channel = BaseStatusEffect::Add<StatusEffect_Wound_Channeled>(ally->ID(), foe->ID(), 1, 1, 0, false);
  Frame();
  channel->End();
  EXPECT_TRUE(HasFlag(ally, HeroEffects::Wound));
  wound->End();
  EXPECT_FALSE(HasFlag(ally, HeroEffects::Wound));
}

}  // namespace
}  // namespace overtime_test
