/*
 * Exercises one hero's status sheet: its stored values and their clamps, the read-outs derived
 * from them, the calculations, the flag set with its attached scripts, and the operations that
 * refresh or remove groups of statuses. The fixture supplies a fresh hero and sheet for each test,
 * a health text that reveals a redraw, and a record of the calls that reach the statuses. Tables
 * of cases drive many of the tests, with expected numbers picked so that a wrong rounding, order
 * or argument changes the result. Tests that listen to events keep the handler and its captured
 * variables on the stack, so they unsubscribe before the first ASSERT can leave the test. Statuses
 * live in a registry shared by the process, which is why the group tests clear it between passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>
#include <typeinfo>

#include "battle/hero_status_support.h"
#include "board/empty_slot_character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

namespace herostatus_test {
namespace {

// ---- values of a fresh sheet ----

TEST_F(HeroStatusTest, FreshSheetHasItsDefaults) {
  // The upper bound is inclusive and named by its enumerator, so a flag numbered after
  // Enchant_NoMajorDebuffs would go unchecked until the bound is moved.
  for (int f = 0; f <= static_cast<int>(HeroEffects::Enchant_NoMajorDebuffs); ++f)
    EXPECT_FALSE(sheet->Has(static_cast<HeroEffects>(f))) << "flag " << f;
  EXPECT_FLOAT_EQ(sheet->CritDamage, 1.0f);
  EXPECT_FLOAT_EQ(sheet->HandicapGlobalModifier, 0.5f);
  EXPECT_FLOAT_EQ(sheet->FuryMultiplier(), 2.0f);
  EXPECT_FLOAT_EQ(sheet->TotalPower(), 0.0f);
  EXPECT_FLOAT_EQ(sheet->TotalSlow(), 0.0f);
  EXPECT_FLOAT_EQ(sheet->CritChance(), 0.0f);
  EXPECT_FLOAT_EQ(sheet->LifestealPercent(), 0.0f);
  EXPECT_FLOAT_EQ(sheet->HealthHandicapPercent(), 0.0f);
  EXPECT_FLOAT_EQ(sheet->ToughnessPercent(), 0.0f);
  EXPECT_EQ(sheet->PowerFlat(), 0);
  EXPECT_EQ(sheet->HealthFlat, 0);
  EXPECT_FALSE(sheet->Dashed);
  // With the flag never set there is no script to hand out, and the untyped Get answers null
  // instead of throwing.
  EXPECT_EQ(sheet->Get(HeroEffects::VoidHeart), nullptr);
}

// ---- clamps ----

struct ClampCase {
  const char* name;
  // Takes a double for integer and fractional values alike. The macro casts it to the type the
  // getter returns, so one table can hold both kinds.
  std::function<void(HeroStatus&, double)> set;
  std::function<double(const HeroStatus&)> get;
  // Both bounds are themselves legal values: each is what the getter must return after a set
  // beyond it.
  double lo, hi;
};

// clang-format off
#define CLAMP_CASE(Name, lo, hi)                                                                   \
  ClampCase {                                                                                      \
    #Name, [](HeroStatus& s, double v) { s.Set##Name(static_cast<decltype(s.Name())>(v)); },        \
        [](const HeroStatus& s) { return static_cast<double>(s.Name()); }, lo, hi                  \
  }
// clang-format on

// Each clamped value: below its floor stores the floor, above its ceiling the ceiling, and a value
// inside passes unchanged. Stack read-outs are read with no stacks, so they show what is stored.
TEST_F(HeroStatusTest, SettersClampToTheirBounds) {
  // clang-format off
  const ClampCase cases[] = {
      CLAMP_CASE(AgilityPercent, 0, 1000),        CLAMP_CASE(AgilityFlat, 0, 1000),
      CLAMP_CASE(IntelligenceFlat, 0, 1000),      CLAMP_CASE(IntelligencePercent, 0, 1000),
      CLAMP_CASE(HealthPercent, 0, 1000),         CLAMP_CASE(HealthPercentPenalty, 0, 1000),
      CLAMP_CASE(ArmorFlat, 0, 1000),             CLAMP_CASE(WardFlat, 0, 999),
      CLAMP_CASE(PowerFlat, 0, 999),              CLAMP_CASE(PowerPercent, 0, 1000),
      CLAMP_CASE(CritChance, 0, 1000),            CLAMP_CASE(DamagePercent, 0, 1000),
      CLAMP_CASE(DamageRaw, 0, 1000),             CLAMP_CASE(CommandFlat, 0, 1000),
      CLAMP_CASE(CommandPercent, 0, 1000),        CLAMP_CASE(LifeStealStacks, 0, 999),
      CLAMP_CASE(LifestealPercent, 0, 100),       CLAMP_CASE(SyphonHealthStacks, 0, 999),
      CLAMP_CASE(SyphonHealthPercent, 0, 100),    CLAMP_CASE(HealShieldPercent, 0, 100),
      CLAMP_CASE(ThornStacks, 0, 999),            CLAMP_CASE(IgniteStacks, 0, 1000),
      CLAMP_CASE(WeakFlat, 0, 999),               CLAMP_CASE(WeakPercent, 0, 1000),
      CLAMP_CASE(WeakPercentStacks, 0, 10),       CLAMP_CASE(ShockStacks, 0, 999),
      CLAMP_CASE(WrathStacks, 0, 999),            CLAMP_CASE(BleedStacks, 0, 1000),
      CLAMP_CASE(PoisonStacks, 0, 1000),          CLAMP_CASE(HexStacks, 0, 1000),
      CLAMP_CASE(HealthHandicapPercent, 0, 1),    CLAMP_CASE(ToxicStacks, 0, 100),
      CLAMP_CASE(WoundStacks, 0, 999),            CLAMP_CASE(WoundPercentStacks, 0, 10),
      CLAMP_CASE(WoundPercent, 0, 1000),          CLAMP_CASE(BlockStacks, 0, 100),
      CLAMP_CASE(ReturnDamageAmount, 0, 100),     CLAMP_CASE(ReduceMoveCost, 0, 100),
      CLAMP_CASE(PowerHeroCardsBonusPercent, 0, 1000), CLAMP_CASE(VulnerableStacks, 0, 999),
      CLAMP_CASE(VulnerablePercent, 0, 1000),
  };
  // clang-format on
  for (const ClampCase& c : cases) {
    // Each case gets its own sheet, because some getters mix two stored values. WeakPercent also
    // counts WeakPercentStacks, so a sheet shared by the cases would carry one case's stacks into
    // the next read-out. The sheets pile up on the one hero object for the length of the test.
    HeroStatus& s = *heroObject->AddComponent<HeroStatus>();
    // 7 fits inside every range of the table except 0 to 1, where 0.5 is used. Both are exact in
    // float, so the round trip through a float property still passes the double comparison.
    const double mid = c.hi == 1 ? 0.5 : 7;
    // With a floor of 0 this passes -3, which needs a signed parameter type in the setter.
    c.set(s, c.lo - 3);
    EXPECT_DOUBLE_EQ(c.get(s), c.lo) << c.name << " below";
    // For a ceiling of 999 this passes 1024 and expects 999 back; for the 0 to 1 range it passes
    // 26 and expects 1.
    c.set(s, c.hi + 25);
    EXPECT_DOUBLE_EQ(c.get(s), c.hi) << c.name << " above";
    // The inside value comes last, after both clamps, so it also shows that a clamped value does
    // not stick.
    c.set(s, mid);
    EXPECT_DOUBLE_EQ(c.get(s), mid) << c.name << " inside";
  }
}

// One-sided bounds: stack counters never go below 0 and have no ceiling; the gold reduction is
// capped at 1 and has no floor.
TEST_F(HeroStatusTest, OneSidedBounds) {
  sheet->SetPowerPercentStacks(-3);
  EXPECT_EQ(sheet->PowerPercentStacks(), 0);
  // 5000 lies beyond the 999 and 1000 ceilings of the other values, so a ceiling copied from one
  // of them would show here.
  sheet->SetPowerPercentStacks(5000);
  EXPECT_EQ(sheet->PowerPercentStacks(), 5000);
  sheet->SetSlowPercentStacks(-1);
  EXPECT_EQ(sheet->SlowPercentStacks(), 0);
  sheet->SetSlowPercentStacks(12);
  EXPECT_EQ(sheet->SlowPercentStacks(), 12);
  sheet->SetGoldReducePercent(1.7f);
  EXPECT_FLOAT_EQ(sheet->GoldReducePercent(), 1.0f);
  // A negative reduction is kept as it is, so code that reads this share has to expect values
  // below 0.
  sheet->SetGoldReducePercent(-0.5f);
  EXPECT_FLOAT_EQ(sheet->GoldReducePercent(), -0.5f);
}

// Shares below 0.01 are stored as 0 (after the clamp); 0.01 itself stays.
TEST_F(HeroStatusTest, TinySharesAreStoredAsZero) {
  struct Case {
    const char* name;
    std::function<void(HeroStatus&, float)> set;
    std::function<float(const HeroStatus&)> get;
  } cases[] = {
      {"CritChance", [](HeroStatus& s, float v) { s.SetCritChance(v); },
       [](const HeroStatus& s) { return s.CritChance(); }},
      {"LifestealPercent", [](HeroStatus& s, float v) { s.SetLifestealPercent(v); },
       [](const HeroStatus& s) { return s.LifestealPercent(); }},
      {"ToughnessPercent", [](HeroStatus& s, float v) { s.SetToughnessPercent(v); },
       [](const HeroStatus& s) { return s.ToughnessPercent(); }},
      {"DodgeChance", [](HeroStatus& s, float v) { s.SetDodgeChance(v); },
       [](const HeroStatus& s) { return s.DodgeChance(); }},
  };
  for (auto& c : cases) {
    // A visible value goes in first, so the 0 read after 0.005 proves that the small share was
    // written as 0 and not that the call was skipped.
    c.set(*sheet, 0.3f);
    c.set(*sheet, 0.005f);
    EXPECT_FLOAT_EQ(c.get(*sheet), 0.0f) << c.name;
    // Here the floor gives the 0. Toughness and dodge are not in the clamp table above, so this is
    // where their lower bound is checked.
    c.set(*sheet, -0.2f);
    EXPECT_FLOAT_EQ(c.get(*sheet), 0.0f) << c.name;
    c.set(*sheet, 0.01f);
    EXPECT_FLOAT_EQ(c.get(*sheet), 0.01f) << c.name;
  }
}

// A clamp cuts a bonus, so taking the same bonus back leaves the value lower than before.
TEST_F(HeroStatusTest, ClampMakesAddThenSubtractLossy) {
  // 995 + 10 is cut from 1005 to 999, and 999 - 10 leaves 989, six below the start. A bonus that
  // is to be taken back exactly must therefore not have met the ceiling.
  sheet->SetPowerFlat(995);
  sheet->SetPowerFlat(sheet->PowerFlat() + 10);
  EXPECT_EQ(sheet->PowerFlat(), 999);
  sheet->SetPowerFlat(sheet->PowerFlat() - 10);
  EXPECT_EQ(sheet->PowerFlat(), 989);
}

// ---- derived read-outs ----

TEST_F(HeroStatusTest, ReadOutsAddTheirStackShares) {
  // Each lifesteal stack adds 0.1 to the stored share: 0.2 + 3 x 0.1 = 0.5. The getter returns the
  // sum, so writing its result back through the setter would count the stacks twice.
  sheet->SetLifestealPercent(0.2f);
  sheet->SetLifeStealStacks(3);
  EXPECT_FLOAT_EQ(sheet->LifestealPercent(), 0.5f);

  // Same rule as lifesteal: 0.1 + 2 x 0.1 = 0.3.
  sheet->SetSyphonHealthPercent(0.1f);
  sheet->SetSyphonHealthStacks(2);
  EXPECT_FLOAT_EQ(sheet->SyphonHealthPercent(), 0.3f);

  sheet->SetWeakPercent(0.05f);
  // 0.05 + 10 x 0.1 = 1.05. Without the cap the 25 stacks would give 2.55.
  sheet->SetWeakPercentStacks(25);  // capped at 10 stacks
  EXPECT_FLOAT_EQ(sheet->WeakPercent(), 1.05f);

  // No wound share was stored, so the four stacks alone make up the 0.4.
  sheet->SetWoundPercentStacks(4);
  EXPECT_FLOAT_EQ(sheet->WoundPercent(), 0.4f);

  // Haste counts 0.5 a stack, not 0.1: 0.25 + 3 x 0.5 = 1.75.
  sheet->SetHastePercent(0.25f);
  sheet->HasteStacks = 3;
  EXPECT_FLOAT_EQ(sheet->HastePercent(), 1.75f);

  // The toughness bonus multiplies where the stacks above add: 0.4 x (1 + 0.5) = 0.6, not 0.9.
  sheet->Bonus_ToughnessPercent = 0.5f;
  sheet->SetToughnessPercent(0.4f);
  EXPECT_FLOAT_EQ(sheet->ToughnessPercent(), 0.6f);

  // Three toxic stacks read as 1.5 and five overgrowth stacks as 2.5, half a point a stack, and
  // neither read-out is rounded to a whole number.
  sheet->SetToxicStacks(3);
  EXPECT_FLOAT_EQ(sheet->ToxicDamage(), 1.5f);
  sheet->OvergrowthStacks = 5;
  EXPECT_FLOAT_EQ(sheet->OvergrowthHealing(), 2.5f);
}

// Power and Slowed give a fixed share from the first stack on, whatever the count.
TEST_F(HeroStatusTest, PowerAndSlowAreOnOrOff) {
  const struct {
    int stacks;
    float total;
  } cases[] = {{0, 0.0f}, {1, 0.5f}, {7, 0.5f}, {-3, 0.0f}};
  for (auto& c : cases) {
    // The -3 case reaches the totals as 0, since the setter has already raised it to its floor.
    sheet->SetPowerPercentStacks(c.stacks);
    sheet->SetSlowPercentStacks(c.stacks);
    EXPECT_FLOAT_EQ(sheet->TotalPower(), c.total) << c.stacks;
    EXPECT_FLOAT_EQ(sheet->TotalSlow(), c.total) << c.stacks;
  }
}

// round(stacks x 0.1 x max health) in single precision, halves to even.
TEST_F(HeroStatusTest, CurseDamageIsAShareOfMaxHealth) {
  const struct {
    int stacks, maxHealth, expected;
  } cases[] = {{0, 100, 0}, {3, 100, 30}, {1, 25, 2}, {1, 35, 4}, {3, 125, 38}, {2, 0, 0}};
  for (auto& c : cases) {
    // 1 x 0.1 x 25 is 2.5 and goes down to 2, 3.5 goes up to 4, and 37.5 goes up to 38. Single
    // precision matters: the float 0.1 is slightly above a tenth, and widened to double the first
    // product would be just over 2.5 and round to 3.
    sheet->CurseStacks = c.stacks;
    // The maximum is changed on the hero's asset and the next CurseDamage follows it, so the sheet
    // keeps no copy of its own.
    hero->heroAsset->MaxHealth = c.maxHealth;
    EXPECT_EQ(sheet->CurseDamage(), c.expected) << c.stacks << " x " << c.maxHealth;
  }
}

// ---- calculations ----

TEST_F(HeroStatusTest, RespawnBonusXPAndEffectDuration) {
  const struct {
    float base;
    int seconds;
    float percent;
    int expected;
  } respawn[] = {{8, 2, 0.25f, 4}, {8, 10, 0, 1}, {10, 0, 0.25f, 8}, {9, 0, 0.5f, 4}, {3, 0, 0, 3}, {0, 0, 0, 1}};
  // Halves go to the even number: 10 less a quarter is 7.5 and gives 8, 9 less a half is 4.5 and
  // gives 4. The result never drops below 1, whether the seconds exceed the base (8 - 10) or the
  // base is 0.
  for (auto& c : respawn) {
    sheet->RespawnReductionSeconds = c.seconds;
    sheet->RespawnReductionPercent = c.percent;
    EXPECT_EQ(sheet->CalcRespawnTime(c.base), c.expected) << c.base << " - " << c.seconds << " - " << c.percent;
  }

  const struct {
    float bonus;
    int base, expected;
  } xp[] = {{0, 50, 50}, {0.25f, 10, 12}, {0.5f, 3, 4}, {0.5f, 5, 8}, {0.1f, 100, 110}};
  // The bonus is added to the whole and then rounded, halves to even: 10 x 1.25 = 12.5 gives 12, 3
  // x 1.5 = 4.5 gives 4, 5 x 1.5 = 7.5 gives 8.
  for (auto& c : xp) {
    sheet->XPBonusPercent = c.bonus;
    EXPECT_EQ(sheet->CalcBonusXP(c.base), c.expected) << c.bonus << " of " << c.base;
  }

  // The caster's own sheet extends the duration, not the sheet asked.
  HeroVisual* caster = MakeHero("Caster", Asset("Archer", HeroType::Hero, 80), local);
  caster->Effects()->EffectIncreasePercent = 0.5f;
  // A different share on the asked sheet makes a mix-up visible: using it would turn a duration of
  // 3 into 6 instead of 4.
  sheet->EffectIncreasePercent = 1.0f;
  // A character that is no battle hero has no sheet to extend anything.
  auto* slotCharacter = engine::GameObject::Create("Slot")->AddComponent<EmptySlot>();
  EXPECT_EQ(sheet->CalcEffectDuration(3, caster), 4);  // 4.5 to even
  EXPECT_EQ(sheet->CalcEffectDuration(4, caster), 6);
  EXPECT_EQ(sheet->CalcEffectDuration(3, slotCharacter), 3);
  // A null caster is accepted and adds nothing, but the duration is still rounded, 2.5 to the even
  // 2.
  EXPECT_EQ(sheet->CalcEffectDuration(2.5f, nullptr), 2);
}

// The base time passed in has no effect: 2 and 0 both give 0.15 on the local side, and haste does
// not shorten it.
TEST_F(HeroStatusTest, CastingTimeDependsOnlyOnTheSide) {
  EXPECT_FLOAT_EQ(sheet->CalcCastingTime(2.0f), 0.15f);
  sheet->SetHastePercent(5);
  EXPECT_FLOAT_EQ(sheet->CalcCastingTime(0.0f), 0.15f);
  hero->SetOwner(enemy);
  EXPECT_FLOAT_EQ(sheet->CalcCastingTime(2.0f), 0.5f);
  // This cuts the sheet from its hero, whereas the step before moved the hero to the other player.
  // A sheet without a hero gets the same 0.5 as one on the enemy side.
  sheet->Owner = nullptr;
  EXPECT_FLOAT_EQ(sheet->CalcCastingTime(2.0f), 0.5f);
}

// The damage formula gets the hero as caster and each switch in its own place: the hero's power
// adds, a critical hit doubles, and an immune target takes nothing unless its effects are left out
// or the damage is only previewed.
TEST_F(HeroStatusTest, CalcDamageIsTheFormulaWithTheHeroAsCaster) {
  HeroVisual* target = MakeHero("Target", Asset("Ogre", HeroType::Monster, 60), enemy);
  // Immunity makes the two target switches visible. Were useTargetEffects and preview passed in
  // each other's place, the plain immune case would give 12 instead of 0.
  target->Effects()->Set(HeroEffects::Immune);
  const struct {
    const char* name;
    int power;
    ICharacter* target;
    bool isCrit, useTargetEffects, preview;
    int expected;
  } cases[] = {
      {"plain", 0, nullptr, false, true, false, 12},
      {"the hero's power", 3, nullptr, false, true, false, 15},
      {"critical", 0, nullptr, true, true, false, 24},
      {"immune target", 0, target, false, true, false, 0},
      {"immune target, its effects left out", 0, target, false, false, false, 12},
      {"immune target, previewed", 0, target, false, true, true, 12},
  };
  for (const auto& c : cases) {
    // Power is written on every pass, also when it is 0, so the 3 of the second case does not leak
    // into the later ones.
    sheet->SetPowerFlat(c.power);
    EXPECT_EQ(sheet->CalcDamage(DamageSource::Direct, ComboType::None, 12, c.target, c.isCrit, nullptr, false,
                                c.useTargetEffects, c.preview),
              c.expected)
        << c.name;
  }
}

// ---- flags ----

struct FakeScript : BaseArtifactScript {
  // The tests need a script for its address and its type alone, so the base gets null for both of
  // its arguments.
  FakeScript() : BaseArtifactScript(nullptr, nullptr) {}
  float BelowHealthPercent = 0.3f;
};
// A sibling of FakeScript, not a descendant, so a checked cast from one to the other has to fail.
struct OtherScript : BaseArtifactScript {
  OtherScript() : BaseArtifactScript(nullptr, nullptr) {}
};

TEST_F(HeroStatusTest, SetAndUnsetRaiseOnceAndKeepTheLatestScript) {
  // What one raise looked like from inside the handler. flagDuringRaise is sampled at that moment,
  // since asking the sheet after the call would show the new state.
  struct Raise {
    HeroVisual* hero;
    HeroEffects flag;
    bool set;
    bool flagDuringRaise;
    void* sender;
  };
  std::vector<Raise> raises;
  EventHeroStatus::Handler handler([&](void* sender, EventHeroStatus& e) {
    raises.push_back({e.Hero, e.Status, e.Set, sheet->Has(e.Status), sender});
  });
  EventHeroStatus::Subcribe(handler);

  FakeScript first, second;
  sheet->Set(HeroEffects::VoidHeart, &first);
  // The flag is already set, so this call raises nothing, yet it still replaces the stored script
  // with the second one.
  sheet->Set(HeroEffects::VoidHeart, &second);
  EXPECT_TRUE(sheet->Has(HeroEffects::VoidHeart));
  EXPECT_EQ(sheet->Get<FakeScript>(HeroEffects::VoidHeart), &second);
  sheet->Set(HeroEffects::VoidHeart);  // no data: the stored script stays
  EXPECT_EQ(sheet->Get(HeroEffects::VoidHeart), &second);

  // Clearing the flag also drops its script, which is why the typed Get below answers null where a
  // script of the wrong type would throw.
  sheet->Unset(HeroEffects::VoidHeart);
  sheet->Unset(HeroEffects::VoidHeart);  // already clear: nothing raised
  EXPECT_FALSE(sheet->Has(HeroEffects::VoidHeart));
  EXPECT_EQ(sheet->Get<FakeScript>(HeroEffects::VoidHeart), nullptr);
  // Has to come before the ASSERT below, which returns from the test on failure: the handler
  // refers to the local raises vector and must not stay subscribed after it is gone.
  EventHeroStatus::Unsubcribe(handler);

  // Three Sets and two Unsets leave two raises, one for each real change of the flag.
  ASSERT_EQ(raises.size(), 2u);
  EXPECT_EQ(raises[0].hero, hero);
  EXPECT_EQ(raises[0].flag, HeroEffects::VoidHeart);
  EXPECT_TRUE(raises[0].set);
  EXPECT_FALSE(raises[0].flagDuringRaise);  // handlers see the flag as it was
  EXPECT_EQ(raises[0].sender, sheet);
  // The flag still reads as set while it is being cleared, so a handler has to take the new state
  // from the event and not from the sheet.
  EXPECT_FALSE(raises[1].set);
  EXPECT_TRUE(raises[1].flagDuringRaise);
}

// A flag is a bit, not a count: the first Unset clears it for every source.
TEST_F(HeroStatusTest, SharedFlagClearsOnFirstUnset) {
  sheet->Set(HeroEffects::Stunned);
  sheet->Set(HeroEffects::Stunned);
  sheet->Unset(HeroEffects::Stunned);
  EXPECT_FALSE(sheet->Has(HeroEffects::Stunned));
}

TEST_F(HeroStatusTest, GetOfAnotherScriptTypeFails) {
  OtherScript other;
  sheet->Set(HeroEffects::JorasVengance, &other);
  // Asking for the wrong script type is an error and not a null answer, so null keeps its one
  // meaning of no script. The failed call leaves the script in place, as the next line shows.
  EXPECT_THROW(sheet->Get<FakeScript>(HeroEffects::JorasVengance), std::bad_cast);
  EXPECT_EQ(sheet->Get<OtherScript>(HeroEffects::JorasVengance), &other);
}

TEST_F(HeroStatusTest, HasOrAndOverLists) {
  sheet->Set(HeroEffects::Stunned);
  sheet->Set(HeroEffects::Enchant_NoMajorDebuffs);
  using H = HeroEffects;
  // An empty list answers false for any and true for all, the usual convention, so a caller with
  // no required flags passes the AND check.
  const struct {
    std::vector<HeroEffects> flags;
    bool any, all;
  } cases[] = {
      {{}, false, true},
      {{H::Stunned}, true, true},
      {{H::Silenced}, false, false},
      {{H::Silenced, H::Stunned}, true, false},
      {{H::Stunned, H::Enchant_NoMajorDebuffs}, true, true},
  };
  for (auto& c : cases) {
    EXPECT_EQ(sheet->HasOR(c.flags), c.any) << c.flags.size();
    EXPECT_EQ(sheet->HasAND(c.flags), c.all) << c.flags.size();
  }
  // A braced list written straight into the call is accepted as well, without a named vector.
  EXPECT_TRUE(sheet->HasOR({H::Silenced, H::Stunned}));
}

TEST_F(HeroStatusTest, FlagOutsideTheBitSetThrows) {
  // 255 is the last number accepted and 256 the first refused. The enumerator type does not guard
  // this, as a cast can produce any of these numbers, so the check happens at run time in both Set
  // and Has.
  EXPECT_NO_THROW(sheet->Set(static_cast<HeroEffects>(255)));
  EXPECT_THROW(sheet->Has(static_cast<HeroEffects>(256)), std::out_of_range);
  EXPECT_THROW(sheet->Set(static_cast<HeroEffects>(-1)), std::out_of_range);
}

// ---- setters that refresh, log or raise ----

TEST_F(HeroStatusTest, HandicapClampsRefreshesAndReportsTheValuePassed) {
  // Pairs of new and old value, in the order raised.
  std::vector<std::pair<float, float>> seen;
  EventHeroStatusHandicapChanged::Handler handler([&](void*, EventHeroStatusHandicapChanged& e) {
    EXPECT_EQ(e.Status, sheet);
    seen.emplace_back(e.NewValue, e.OldValue);
  });
  EventHeroStatusHandicapChanged::Subcribe(handler);
  sheet->SetHealthHandicapPercent(1.4f);
  EXPECT_FLOAT_EQ(sheet->HealthHandicapPercent(), 1.0f);
  // Asking also puts the stale text back, so each of these checks answers for the one setter call
  // before it.
  EXPECT_TRUE(TakeHealthRedrawn());
  sheet->SetHealthHandicapPercent(-0.2f);
  EXPECT_FLOAT_EQ(sheet->HealthHandicapPercent(), 0.0f);
  EXPECT_TRUE(TakeHealthRedrawn());
  sheet->SetHealthHandicapPercent(0.4f);
  EXPECT_TRUE(TakeHealthRedrawn());
  EventHeroStatusHandicapChanged::Unsubcribe(handler);

  ASSERT_EQ(seen.size(), 3u);
  // The new value is reported as it was passed, 1.4, while the old value is the stored one: the
  // second raise says 1.0, not 1.4. A listener that needs the value in force has to read it from
  // the sheet.
  EXPECT_FLOAT_EQ(seen[0].first, 1.4f);
  EXPECT_FLOAT_EQ(seen[0].second, 0.0f);
  EXPECT_FLOAT_EQ(seen[1].first, -0.2f);
  EXPECT_FLOAT_EQ(seen[1].second, 1.0f);

  // The reduction applies only while its flag is set, and the result stays within 0..1.
  sheet->HandicapReductionPercent = 0.3f;
  EXPECT_FLOAT_EQ(sheet->HealthHandicapPercent(), 0.4f);
  // With the flag set the reduction is subtracted: 0.4 - 0.3 = 0.1. A reduction of 2 would give
  // -1.6 and is held at 0, one of -2 would give 2.4 and is held at 1.
  sheet->Set(HeroEffects::HandicapReduction);
  EXPECT_FLOAT_EQ(sheet->HealthHandicapPercent(), 0.1f);
  sheet->HandicapReductionPercent = 2.0f;
  EXPECT_FLOAT_EQ(sheet->HealthHandicapPercent(), 0.0f);
  sheet->HandicapReductionPercent = -2.0f;
  EXPECT_FLOAT_EQ(sheet->HealthHandicapPercent(), 1.0f);
}

TEST_F(HeroStatusTest, DodgeAndToughnessReportTheirChanges) {
  std::vector<std::pair<float, float>> dodge, tough;
  EventHeroStatusDodgeChanged::Handler d(
      [&](void*, EventHeroStatusDodgeChanged& e) { dodge.emplace_back(e.NewValue, e.OldValue); });
  EventHeroToughnessChanged::Handler t([&](void*, EventHeroToughnessChanged& e) {
    EXPECT_EQ(e.Status, sheet);
    tough.emplace_back(e.NewValue, e.OldValue);
  });
  EventHeroStatusDodgeChanged::Subcribe(d);
  EventHeroToughnessChanged::Subcribe(t);

  sheet->SetDodgeChance(0.25f);
  sheet->SetDodgeChance(0.005f);  // stored as 0, reported as passed
  // Set before the first toughness call, so both reports include it. It is a plain field and
  // raises nothing itself, which leaves two toughness events.
  sheet->Bonus_ToughnessPercent = 0.5f;
  sheet->SetToughnessPercent(0.4f);
  sheet->SetToughnessPercent(0.2f);
  EventHeroStatusDodgeChanged::Unsubcribe(d);
  EventHeroToughnessChanged::Unsubcribe(t);

  ASSERT_EQ(dodge.size(), 2u);
  EXPECT_FLOAT_EQ(dodge[0].first, 0.25f);
  EXPECT_FLOAT_EQ(dodge[0].second, 0.0f);
  EXPECT_FLOAT_EQ(dodge[1].first, 0.005f);
  EXPECT_FLOAT_EQ(dodge[1].second, 0.25f);
  EXPECT_FLOAT_EQ(sheet->DodgeChance(), 0.0f);
  ASSERT_EQ(tough.size(), 2u);
  // Toughness reports the value with its bonus, unlike dodge, which reports the argument: 0.4 x
  // 1.5 = 0.6, then 0.2 x 1.5 = 0.3 with 0.6 as the old value.
  EXPECT_FLOAT_EQ(tough[0].first, 0.6f);
  EXPECT_FLOAT_EQ(tough[0].second, 0.0f);
  EXPECT_FLOAT_EQ(tough[1].first, 0.3f);
  EXPECT_FLOAT_EQ(tough[1].second, 0.6f);
}

TEST_F(HeroStatusTest, DamagePercentWritesTheStoredValueToTheLog) {
  sheet->SetDamagePercent(0.25f);
  // The log shows the value after the clamp, 1000 and not 5000, the opposite of the handicap and
  // dodge events, which carry the argument.
  sheet->SetDamagePercent(5000.0f);
  EXPECT_EQ(NormalLogged("Damage Percent set to 0.25 on Knight"), 1);
  EXPECT_EQ(NormalLogged("Damage Percent set to 1000 on Knight"), 1);
}

// ---- turn start ----

TEST_F(HeroStatusTest, EveryTurnStartClearsDashedAndSwapped) {
  for (int side = 0; side < 2; ++side) {  // one raise per side in a round
    sheet->Dashed = true;
    sheet->Swapped = true;
    // The event names no player in either pass, so the clearing cannot depend on whose turn
    // starts. Both marks are set again on each pass to make the second raise count.
    EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr));
    EXPECT_FALSE(sheet->Dashed) << side;
    EXPECT_FALSE(sheet->Swapped) << side;
  }

  // A disabled sheet does not listen; a destroyed one leaves no handler behind.
  int before = EventTurnStarted::SubcriberCount();
  sheet->SetEnabled(false);
  EXPECT_EQ(EventTurnStarted::SubcriberCount(), before - 1);
  sheet->Dashed = true;
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr));
  EXPECT_TRUE(sheet->Dashed);
  // Listening again puts the count back to where it began, so the drop checked at the end is the
  // work of the destruction and not left over from the disabling.
  sheet->SetEnabled(true);
  engine::Destroy(heroObject);
  // The count is read after a step, which gives the engine its chance to carry out the
  // destruction.
  app->Step(0.1f);
  EXPECT_EQ(EventTurnStarted::SubcriberCount(), before - 1);
}

// ---- status-effect groups ----

// Each stack count the statuses start with; the counts the groups are asked to take stay within it.
constexpr int kStacks = 5;

// One group operation and the trace it must leave: op, ids and count are compared with the
// recorded registry calls, and refreshes with the health text. The ids stand in calling order, and
// refresh calls are recorded with a count of 0.
struct GroupCase {
  const char* name;
  std::function<void(HeroStatus&)> run;
  std::string op;
  std::vector<EffectID> ids;
  int count;
  bool refreshes;
};

// The refresh and remove lists are not mirror images: Bleed is refreshed but stands in no remove
// list, and Leech is removed but not refreshed. Each removal uses a different count, so a count
// that is fixed or mixed up between groups shows. When a remove list changes length, the offsets
// in the RemoveAllStatuses test below have to change with it.
std::vector<GroupCase> GroupCases() {
  using E = EffectID;
  // clang-format off
  return {
      {"RefreshAllNegativeStatuses", [](HeroStatus& s) { s.RefreshAllNegativeStatuses(); }, "refresh",
       {E::Daze, E::Bleed, E::Blind, E::Burn, E::Curse, E::DelayedDamage, E::DOT, E::DOT_RampUp, E::Immobilize,
        E::Hex, E::Polymorph, E::Poison, E::Shock, E::Silence, E::Slowed, E::Stun, E::Toxic, E::Weak, E::Wound,
        E::Vulnerable},
       0, true},
      {"RefreshAllPositiveStatuses", [](HeroStatus& s) { s.RefreshAllPositiveStatuses(); }, "refresh",
       {E::CC_Reduction, E::CritChance, E::Deflect, E::Endurance, E::Frenzy, E::Fury, E::Haste, E::Regen,
        E::Immune, E::Lifesteal, E::Power, E::Stealth, E::SummonUpgrade, E::Thorns, E::Ward, E::Wrath},
       0, true},
      {"RemoveAllNegativeStatuses", [](HeroStatus& s) { s.RemoveAllNegativeStatuses(2); }, "remove",
       {E::Daze, E::Burn, E::Curse, E::DelayedDamage, E::DOT, E::DOT_RampUp, E::Hex, E::Leech, E::Polymorph,
        E::Poison, E::Shock, E::Toxic, E::Weak},
       2, true},
      {"RemoveAllMajorDebuffs", [](HeroStatus& s) { s.RemoveAllMajorDebuffs(1); }, "remove",
       {E::Blind, E::Immobilize, E::Silence, E::Slowed, E::Stun, E::Sunder, E::Wound, E::Vulnerable}, 1, true},
      {"RemoveAllPositiveStatuses", [](HeroStatus& s) { s.RemoveAllPositiveStatuses(3); }, "remove",
       {E::CC_Reduction, E::CritChance, E::Deflect, E::Endurance, E::Frenzy, E::Fury, E::Regen, E::Haste,
        E::Immune, E::Lifesteal, E::Might, E::Overgrowth, E::Resilience, E::Spirit, E::SummonUpgrade,
        E::Thorns, E::Wrath},
       3, true},
      {"RemoveAllMajorBuffs", [](HeroStatus& s) { s.RemoveAllMajorBuffs(4); }, "remove",
       {E::Power, E::Stealth, E::Toughness, E::Ward}, 4, false},
      {"RemoveSpecificStatus", [](HeroStatus& s) { s.RemoveSpecificStatus(EffectID::Chi, 5); }, "remove",
       {E::Chi}, 5, false},
  };
  // clang-format on
}

// Every id the groups name, once, and one they do not name.
std::vector<EffectID> EveryGroupedIdAndAnOutsider(const std::vector<GroupCase>& cases) {
  // Several ids stand in both a refresh and a remove list. Skipping repeats means one status per
  // id, so each group call matches a single recorded entry.
  std::vector<EffectID> all;
  for (const GroupCase& c : cases)
    for (EffectID id : c.ids)
      if (std::find(all.begin(), all.end(), id) == all.end()) all.push_back(id);
  // Absorb is in none of the lists. A group that reached beyond its own ids would leave an extra
  // call for it.
  all.push_back(EffectID::Absorb);
  return all;
}

// With a status of every grouped id on the hero, each group works exactly its own ids, in its
// order, with the count it was given, and the groups that say so redraw the hero's health.
TEST_F(HeroStatusTest, GroupOperationsWorkTheirIdsInOrder) {
  const std::vector<GroupCase> cases = GroupCases();
  const std::vector<EffectID> all = EveryGroupedIdAndAnOutsider(cases);
  for (const GroupCase& c : cases) {
    // The group before may have used up stacks, so every pass begins with an empty registry, full
    // stacks and an empty call record.
    ClearStatuses();
    recorded->Put(kHeroID, all, kStacks);
    // Resets the text after the statuses are put on, so a redraw seen below comes from the group
    // operation.
    TakeHealthRedrawn();
    c.run(*sheet);
    std::vector<RegistryCall> expected;
    for (EffectID id : c.ids) expected.push_back({c.op, static_cast<int>(id), kHeroID, c.count});
    // Comparing whole vectors checks the order, the hero's id and the count, and rejects missing
    // or additional calls.
    EXPECT_EQ(calls, expected) << c.name;
    EXPECT_EQ(TakeHealthRedrawn(), c.refreshes) << c.name;
  }
}

// Everything goes: the four groups with the largest count, then what is left but injuries; the
// injuries go on their own. The newest of a status is the one a single stack removal ends.
TEST_F(HeroStatusTest, RemoveAllStatusesThenRemoveInjuriesAndTheNewestStack) {
  const std::vector<EffectID> all = EveryGroupedIdAndAnOutsider(GroupCases());
  const std::vector<BaseStatusEffect*> statuses = recorded->Put(kHeroID, all, kStacks);
  // The injury has its own effect type, by which the full removal must spare it.
  BaseStatusEffect* injury = recorded->Put(kHeroID, {EffectID::Condition_Gash}, 1, EffectTypeID::Injury)[0];
  TakeHealthRedrawn();
  sheet->RemoveAllStatuses();
  // The sums give the offsets checked below: the negatives start at 0, the major debuffs at 13,
  // the positives at 13 + 8 = 21 and the major buffs at 21 + 17 = 38. Each call is recorded with
  // the five stacks the status held.
  ASSERT_EQ(calls.size(), 13u + 8u + 17u + 4u);
  EXPECT_EQ(calls.front(), (RegistryCall{"remove", static_cast<int>(EffectID::Daze), kHeroID, kStacks}));
  EXPECT_EQ(calls[13], (RegistryCall{"remove", static_cast<int>(EffectID::Blind), kHeroID, kStacks}));
  EXPECT_EQ(calls[21], (RegistryCall{"remove", static_cast<int>(EffectID::CC_Reduction), kHeroID, kStacks}));
  EXPECT_EQ(calls[38], (RegistryCall{"remove", static_cast<int>(EffectID::Power), kHeroID, kStacks}));
  // This includes statuses outside the four groups, such as Bleed, Chi and Absorb. They end too,
  // though the count of 42 shows that no remove call was recorded for them.
  for (BaseStatusEffect* s : statuses) EXPECT_TRUE(s->Ended()) << static_cast<int>(s->Effect());
  EXPECT_FALSE(injury->Ended());
  EXPECT_TRUE(TakeHealthRedrawn());

  sheet->RemoveInjuries();
  EXPECT_TRUE(injury->Ended());

  ClearStatuses();
  BaseStatusEffect* older = recorded->Put(kHeroID, {EffectID::Ammo}, 1)[0];
  // Moves time on between the two statuses. Their timestamps decide which is the newest, and the
  // ASSERT below stops the test if they do not differ.
  app->Step(0.02f);
  BaseStatusEffect* newer = recorded->Put(kHeroID, {EffectID::Ammo}, 1)[0];
  ASSERT_GT(newer->Timestamp, older->Timestamp);
  sheet->RemoveSpecificStatusEffectStack(EffectID::Ammo);
  EXPECT_TRUE(newer->Ended());
  EXPECT_FALSE(older->Ended());
}

// A hero without any status, and one whose statuses have all ended and gone, still has its
// health shown again when everything goes.
TEST_F(HeroStatusTest, RemoveAllStatusesOnAHeroWithoutAnyStillShowsTheHealth) {
  TakeHealthRedrawn();
  sheet->RemoveAllStatuses();
  // The groups record nothing for statuses the hero does not have, so the redraw checked next
  // cannot depend on something having been removed.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(TakeHealthRedrawn());

  recorded->Put(kHeroID, {EffectID::Weak, EffectID::Chi}, kStacks);
  ClearStatuses();
  TakeHealthRedrawn();
  sheet->RemoveAllStatuses();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(TakeHealthRedrawn());
}

// A sheet that belongs to no hero would name id 0, the battle-wide character; it touches nothing.
TEST_F(HeroStatusTest, SheetWithoutHeroTouchesNoStatuses) {
  // One status for each route tried below: Weak and Power for the groups, Chi for the removal by
  // id, Ammo for the single stack.
  const std::vector<BaseStatusEffect*> statuses =
      recorded->Put(kHeroID, {EffectID::Weak, EffectID::Chi, EffectID::Ammo, EffectID::Power}, kStacks);
  BaseStatusEffect* injury = recorded->Put(kHeroID, {EffectID::Condition_Gash}, 1, EffectTypeID::Injury)[0];
  // Cleared after the statuses are put on, so they belong to the real hero and would be there to
  // lose if a call still reached them.
  sheet->Owner = nullptr;
  TakeHealthRedrawn();
  sheet->RemoveAllStatuses();
  sheet->RefreshAllNegativeStatuses();
  sheet->RefreshAllPositiveStatuses();
  sheet->RemoveSpecificStatus(EffectID::Chi, 1);
  sheet->RemoveSpecificStatusEffectStack(EffectID::Ammo);
  sheet->RemoveInjuries();
  EXPECT_TRUE(calls.empty());
  for (BaseStatusEffect* s : statuses) EXPECT_FALSE(s->Ended()) << static_cast<int>(s->Effect());
  EXPECT_FALSE(injury->Ended());
  // The hero's text must stay stale as well, although RemoveAllStatuses redraws it even for a hero
  // with no statuses.
  EXPECT_FALSE(TakeHealthRedrawn());
}

}  // namespace
}  // namespace herostatus_test
