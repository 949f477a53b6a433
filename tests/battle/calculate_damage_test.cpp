// The damage formulas: caster side by the caster's kind, target side by the target's kind.

#include <functional>
#include <string>
#include <vector>

#include "calculate_support.h"

namespace calculate_test {
namespace {

// One row of the caster-side tables. The rows are brace lists filled by position, so reordering or
// inserting a field shifts the values of every row that reaches past that point. Trailing fields
// left out keep the defaults below, which describe a plain, direct, non-critical hit.
struct DamageCase {
  std::string name;
  Who caster;
  Who target;
  int base;
  int expected;
  // Runs just before the calculation to set up the statuses the row needs. A row that must reach
  // the later fields without any setup writes {} here, which replaces this no-op with an empty
  // function.
  std::function<void(CalculateTest&)> arrange = [](CalculateTest&) {};
  DamageSource source = DamageSource::Direct;
  // Selects which school's power counts. With elemental flat 2 and percent 0.5, a base of 10
  // becomes 10 + 2 + 5 = 17 for Elemental but stays 10 for Arcana.
  ComboType type = ComboType::None;
  // Only what the call asks for. A status can still force a critical: the Razorblade row leaves
  // this false and expects 4 to become 8.
  bool isCrit = false;
  bool preview = false;
  // Off by default, so a row checks the caster side alone. The two Vulnerable rows show the
  // difference: 5 becomes 8 with it on and stays 5 with it off.
  bool useTargetEffects = false;
  // The row owns the asset because the call receives just a raw pointer to it.
  std::shared_ptr<CardAsset> asset = nullptr;
};

using D = DamageSource;
using E = HeroEffects;

// Hero bonuses are shares of the base added side by side, not multiplied together: critical plus
// 50 % on 10 gives 10 + 10 + 5 = 25, not 30. Each share is rounded before it is added or taken
// away. A critical share of 0.5 on 5 is 2.5, rounded to 2, giving 7, and the slowed cut on 5 is
// also 2, leaving 3.
std::vector<DamageCase> HeroCasterCases() {
  // clang-format off
  return {
      {"percent is of the base, not of the flat total", Who::Hero, Who::Hero, 10, 18,
       [](CalculateTest& t) { t.S->SetPowerFlat(3); t.S->SetDamagePercent(0.5f); }},
      {"plain critical doubles", Who::Hero, Who::Hero, 7, 14, {}, D::Direct, ComboType::None, true},
      {"critical share rounds half to even", Who::Hero, Who::Hero, 5, 7,
       [](CalculateTest& t) { t.S->CritDamage = 0.5f; }, D::Direct, ComboType::None, true},
      {"critical then base percent", Who::Hero, Who::Hero, 10, 25,
       [](CalculateTest& t) { t.S->SetDamagePercent(0.5f); }, D::Direct, ComboType::None, true},
      {"slowed takes half, halves to even", Who::Hero, Who::Hero, 5, 3,
       [](CalculateTest& t) { t.S->Set(E::Slowed); t.S->SetSlowPercentStacks(1); }},
      {"slowed spares damage over time", Who::Hero, Who::Hero, 5, 5,
       [](CalculateTest& t) { t.S->Set(E::Slowed); t.S->SetSlowPercentStacks(1); }, D::DOT},
      {"slowed flag without stacks slows nothing", Who::Hero, Who::Hero, 5, 5,
       [](CalculateTest& t) { t.S->Set(E::Slowed); }},
      {"razorblade is always critical", Who::Hero, Who::Hero, 4, 8,
       [](CalculateTest& t) { t.S->Set(E::Razorblade); }},
      {"jungle hacker against a weakened target", Who::Hero, Who::Hero, 4, 8,
       [](CalculateTest& t) { t.S->Set(E::JungleHacker); t.Carry(t.target, EffectID::Weak); }},
      {"jungle hacker against a sound target", Who::Hero, Who::Hero, 4, 4,
       [](CalculateTest& t) { t.S->Set(E::JungleHacker); }},
      {"jungle hacker without a target", Who::Hero, Who::Nobody, 4, 4,
       [](CalculateTest& t) { t.S->Set(E::JungleHacker); }},
      {"snake tooth against poison", Who::Hero, Who::Minion, 4, 8,
       [](CalculateTest& t) { t.S->Set(E::SnakeTooth); t.Carry(t.minionTarget, EffectID::Poison); }},
      {"trinket against hex", Who::Hero, Who::Hero, 4, 8,
       [](CalculateTest& t) { t.S->Set(E::VodooTrinket); t.Carry(t.target, EffectID::Hex); }},
      {"wand against burn", Who::Hero, Who::Hero, 4, 8,
       [](CalculateTest& t) { t.S->Set(E::FieryWand); t.Carry(t.target, EffectID::Burn); }},
      {"school flat and percent", Who::Hero, Who::Hero, 10, 17,
       [](CalculateTest& t) { t.S->ElementalPowerFlat = 2; t.S->ElementalPowerPercent = 0.5f; },
       D::Direct, ComboType::Elemental},
      {"another school's power does not apply", Who::Hero, Who::Hero, 10, 10,
       [](CalculateTest& t) { t.S->ElementalPowerFlat = 2; t.S->ElementalPowerPercent = 0.5f; },
       D::Direct, ComboType::Arcana},
      {"light school", Who::Hero, Who::Hero, 10, 13,
       [](CalculateTest& t) { t.S->LightPowerFlat = 1; t.S->LightPowerPercent = 0.2f; },
       D::Direct, ComboType::Light},
      {"schools without power terms", Who::Hero, Who::Hero, 10, 10,
       [](CalculateTest& t) { t.S->ElementalPowerFlat = 2; }, D::Direct, ComboType::Shock},
      {"weak cuts to zero, not below", Who::Hero, Who::Hero, 2, 0,
       [](CalculateTest& t) { t.S->SetPowerFlat(1); t.S->SetWeakFlat(4); }},
      {"languish subtracts weak twice", Who::Hero, Who::Hero, 10, 4,
       [](CalculateTest& t) { t.S->SetWeakFlat(3); t.S->Set(E::Languish); }},
      {"raw damage adds flat", Who::Hero, Who::Hero, 10, 12,
       [](CalculateTest& t) { t.S->SetDamageRaw(2); }},
      {"power stacks add half", Who::Hero, Who::Hero, 10, 15,
       [](CalculateTest& t) { t.S->SetPowerPercentStacks(1); }},
      {"meltdown counts power twice", Who::Hero, Who::Hero, 10, 20,
       [](CalculateTest& t) { t.S->SetPowerPercentStacks(2); t.S->Set(E::Meltdown); }},
      // These flags take their numbers from their scripts (the hunting rifle, the oblivion staff,
      // the champion's chain, the precision scope, the first-attack and feral instinct bonuses),
      // and no status remembers a bone spike's card yet: set without a script they change
      // nothing.
      {"flags without their scripts change nothing", Who::Hero, Who::Hero, 10, 15,
       [](CalculateTest& t) {
         // One stack is worth half the base, so 15 is fully explained by this line, and a flag
         // below that added anything would push the result past it.
         t.S->SetPowerPercentStacks(1);
         t.caster->SetHealth(40);
         for (E flag : {E::HuntingRifle, E::OblivionStaff, E::ChampionsChain, E::PrecisionScope,
                        E::FirstAttackDamageBonus, E::FeralInstinct})
           t.S->Set(flag);
       },
       D::Direct, ComboType::None, false, true, false, CalculateTest::CardNamed("c", RangeType::Ranged)},
      {"bone spike bonus without a status remembering its card", Who::Hero, Who::Hero, 10, 20,
       [](CalculateTest& t) {
         // The critical alone turns 10 into 20, so the bonus of 3 must not appear in the result.
         t.S->BoneSpikeBonus = 3;
         // The effect sits on the caster here, while the earlier rows that use Carry put it on the
         // target.
         t.Carry(t.caster, EffectID::BoneSpike);
       },
       D::Direct, ComboType::None, true, false, false, CalculateTest::CardNamed("spike+")},
      {"negative base is raised to zero before the bonuses", Who::Hero, Who::Hero, -5, 2,
       [](CalculateTest& t) { t.S->SetPowerFlat(2); }},
      {"target side applied when asked", Who::Hero, Who::Hero, 5, 8,
       [](CalculateTest& t) { t.T->Set(E::Vulnerable); }, D::Direct, ComboType::None, false, false, true},
      {"target side skipped otherwise", Who::Hero, Who::Hero, 5, 5,
       [](CalculateTest& t) { t.T->Set(E::Vulnerable); }},
  };
  // clang-format on
}

// A minion's percent works on the total after its flat power, unlike a hero's: 10 + 3 = 13, half
// of that is 6.5, rounded to 6, giving 19. The other caster keeps its 10 although the row sets
// flat power and asks for a critical, and with no caster at all the target's Vulnerable still
// lifts 4 to 6.
std::vector<DamageCase> OtherCasterCases() {
  // clang-format off
  return {
      {"minion percent is of the flat total, halves to even", Who::Minion, Who::Hero, 10, 19,
       [](CalculateTest& t) { t.M->PowerStacks = 3; t.M->SetPowerPercent(0.5f); }},
      {"minion critical", Who::Minion, Who::Minion, 5, 10, {}, D::Minion, ComboType::None, true},
      {"pestilent gash makes minion hits critical", Who::Minion, Who::Hero, 5, 10,
       [](CalculateTest& t) { t.T->Set(E::PestilentGash); }},
      {"minion weakness, flat and percent", Who::Minion, Who::Hero, 10, 7,
       [](CalculateTest& t) { t.M->WeakFlat = 2; t.M->WeakPercent = 0.1f; }},
      {"minion power only for direct and minion damage", Who::Minion, Who::Hero, 10, 10,
       [](CalculateTest& t) { t.M->PowerStacks = 3; t.M->SetPowerPercent(0.5f); }, D::DOT},
      {"hero takes more from minions", Who::Minion, Who::Hero, 5, 7,
       [](CalculateTest& t) { t.T->BonusDamageFromMinionPercent = 0.5f; }},
      {"bonus from minions needs a hero target", Who::Minion, Who::Minion, 5, 5,
       [](CalculateTest& t) { t.T->BonusDamageFromMinionPercent = 0.5f; }},
      {"no damage from minions even when vulnerable", Who::Minion, Who::Hero, 10, 0,
       [](CalculateTest& t) { t.T->Set(E::NoDmgFromMinions); t.T->Set(E::Vulnerable); },
       D::Minion, ComboType::None, true, false, true},
      {"negative minion damage", Who::Minion, Who::Other, -4, 0},
      {"other caster passes the damage", Who::Other, Who::Hero, 10, 10,
       [](CalculateTest& t) { t.S->SetPowerFlat(5); }, D::Direct, ComboType::None, true},
      {"no caster, target side still applies", Who::Nobody, Who::Minion, 4, 6,
       [](CalculateTest& t) { t.MT->Set(MinionEffects::Vulnerable); }, D::Direct, ComboType::None,
       false, false, true},
  };
  // clang-format on
}

// Shared loop for both caster tables. Nothing here undoes what a row's setup changed, so every row
// depends on the Fresh call made before its own setup.
void RunCases(CalculateTest& t, const std::vector<DamageCase>& cases) {
  for (const auto& c : cases) {
    // Puts the row's name in a failure message. The check below is an EXPECT, so one wrong row
    // does not hide the rows after it.
    SCOPED_TRACE(c.name);
    t.Fresh();
    // Rows that pass {} hold an empty std::function, and calling one throws
    // std::bad_function_call.
    if (c.arrange) c.arrange(t);
    // The flag given to Pick tells the two sides apart, since one row may name the same kind for
    // both caster and target. The card argument is null for the whole table, so marking a card as
    // critical needs a test of its own.
    int got = Calculate::Damage(c.source, c.type, c.base, t.Pick(c.caster, false), t.Pick(c.target, true), nullptr,
                                c.isCrit, c.preview, c.useTargetEffects, c.asset.get());
    EXPECT_EQ(got, c.expected);
  }
}

// Adds no state of its own; it gives these tests their own suite name, and RunCases can still take
// them as a CalculateTest.
class CalculateDamageTest : public CalculateTest {};

TEST_F(CalculateDamageTest, HeroCasterSide) { RunCases(*this, HeroCasterCases()); }

TEST_F(CalculateDamageTest, MinionAndOtherCasterSide) { RunCases(*this, OtherCasterCases()); }

// Damage also writes to the card it is given. One card is used for all the calls, so each check
// depends on the mark left by the call before it.
TEST_F(CalculateDamageTest, HeroCasterMarksTheCardCriticalOrNot) {
  auto asset = CardNamed("c");
  auto card = CardLogic::Create(asset, local, caster);
  // An ASSERT, because the card is dereferenced from here on.
  ASSERT_NE(card, nullptr);

  Calculate::Damage(D::Direct, ComboType::None, 5, caster, target, card.get(), true, true, false);
  EXPECT_TRUE(card->IsCritical) << "set in preview too";
  // The mark is still true from the previous call, so this passes only if a non-critical hit
  // actively clears it.
  Calculate::Damage(D::Direct, ComboType::None, 5, caster, target, card.get(), false, false, false);
  EXPECT_FALSE(card->IsCritical);

  // With this set on the card, the hit is critical although the call passes false: 5 doubles to 10
  // and the mark goes back to true.
  card->VaviruianBow = true;
  EXPECT_EQ(Calculate::Damage(D::Direct, ComboType::None, 5, caster, target, card.get(), false, false, false), 10);
  EXPECT_TRUE(card->IsCritical);

  card->IsCritical = true;
  Calculate::Damage(D::Direct, ComboType::None, 5, minion, target, card.get(), true, false, false);
  EXPECT_TRUE(card->IsCritical) << "a minion's hit leaves the card alone";
}

// A row for the target side alone. The damage is the amount arriving there, with no school or
// critical left to apply, but the caster still matters because Deathwish is read from a hero
// caster. Fields are filled by position here too.
struct TargetCase {
  std::string name;
  Who caster;
  Who target;
  int damage;
  int expected;
  std::function<void(CalculateTest&)> arrange = [](CalculateTest&) {};
  DamageSource source = DamageSource::Direct;
  // Immunity is ignored in a preview: the immune rows expect 10 to stay 10 with this set and to
  // drop to 0 for a direct hit without it.
  bool preview = false;
};

// Heroes and minions combine the vulnerable shares differently. On a hero each share is taken from
// the incoming 5 and rounded up to 3, so one, two and three of them give 8, 11 and 14. On a minion
// each share is taken from the running total with halves going to even: 5 + 2 = 7, 7 + 4 = 11, 11
// + 6 = 17. Indomitable Will cuts 31 to 15 but leaves 30 alone, so its limit itself is not
// reduced.
std::vector<TargetCase> TargetCases() {
  using ME = MinionEffects;
  // Their numbers come from scripts not built yet (the rigor mortis and blade parry artifacts, the
  // Guardian stance): the flags alone change nothing.
  auto unbuilt = [](CalculateTest& t) {
    for (E flag : {E::RigorMortis, E::GuardianStance, E::BladeParry}) t.T->Set(flag);
  };
  // clang-format off
  return {
      {"no target, negative raised", Who::Hero, Who::Nobody, -3, 0},
      {"hero vulnerable rounds halves up", Who::Hero, Who::Hero, 5, 8,
       [](CalculateTest& t) { t.T->Set(E::Vulnerable); }},
      {"hero vulnerable with deathwish", Who::Hero, Who::Hero, 5, 11,
       [](CalculateTest& t) { t.T->Set(E::Vulnerable); t.S->Set(E::Deathwish); }},
      {"hero vulnerable, deathwish and exposed add the same share", Who::Hero, Who::Hero, 5, 14,
       [](CalculateTest& t) { t.T->Set(E::Vulnerable); t.S->Set(E::Deathwish); t.T->Set(E::ExposedWeakness); }},
      {"deathwish of a minion caster does not count", Who::Minion, Who::Hero, 5, 8,
       [](CalculateTest& t) { t.T->Set(E::Vulnerable); t.S->Set(E::Deathwish); }},
      {"vulnerable ignores artifact damage", Who::Hero, Who::Hero, 5, 5,
       [](CalculateTest& t) { t.T->Set(E::Vulnerable); }, D::Artifact},
      {"minion vulnerable halves to even", Who::Hero, Who::Minion, 5, 7,
       [](CalculateTest& t) { t.MT->Set(ME::Vulnerable); }},
      {"minion vulnerable compounds with deathwish", Who::Hero, Who::Minion, 5, 11,
       [](CalculateTest& t) { t.MT->Set(ME::Vulnerable); t.S->Set(E::Deathwish); }},
      {"minion vulnerable compounds three times", Who::Hero, Who::Minion, 5, 17,
       [](CalculateTest& t) { t.MT->Set(ME::Vulnerable); t.S->Set(E::Deathwish); t.MT->Set(ME::ExposedWeakness); }},
      {"immune hero, direct", Who::Hero, Who::Hero, 10, 0,
       [](CalculateTest& t) { t.T->Set(E::Immune); }},
      {"immune hero, poison goes on through the steps", Who::Hero, Who::Hero, 10, 8,
       [](CalculateTest& t) { t.T->Set(E::Immune); t.T->ReduceDamageFlat = 2; }, D::Poison},
      {"immune hero, hex goes on", Who::Hero, Who::Hero, 10, 10,
       [](CalculateTest& t) { t.T->Set(E::Immune); }, D::Hex},
      {"immune hero in preview", Who::Hero, Who::Hero, 10, 10,
       [](CalculateTest& t) { t.T->Set(E::Immune); }, D::Direct, true},
      {"immune minion, any source", Who::Hero, Who::Minion, 10, 0,
       [](CalculateTest& t) { t.MT->Set(ME::Immune); }, D::Poison},
      {"immune minion in preview", Who::Hero, Who::Minion, 10, 10,
       [](CalculateTest& t) { t.MT->Set(ME::Immune); }, D::Direct, true},
      {"flags whose scripts are not built change nothing", Who::Hero, Who::Hero, 5, 5, unbuilt},
      {"flat reduction", Who::Hero, Who::Hero, 10, 7, [](CalculateTest& t) { t.T->ReduceDamageFlat = 3; }},
      {"negative flat reduction adds nothing", Who::Hero, Who::Hero, 10, 10,
       [](CalculateTest& t) { t.T->ReduceDamageFlat = -3; }},
      {"percent reduction rounds half to even", Who::Hero, Who::Hero, 10, 8,
       [](CalculateTest& t) { t.T->ReduceDamagePercent = 0.25f; }},
      {"reduction below zero is raised", Who::Hero, Who::Hero, 2, 0,
       [](CalculateTest& t) { t.T->ReduceDamageFlat = 5; }},
      {"indomitable will halves above 30 %", Who::Hero, Who::Hero, 31, 15,
       [](CalculateTest& t) { t.T->Set(E::IndomitableWill); }},
      {"indomitable will leaves 30 %", Who::Hero, Who::Hero, 30, 30,
       [](CalculateTest& t) { t.T->Set(E::IndomitableWill); }},
      {"other target unchanged", Who::Hero, Who::Other, 10, 10},
      {"other target, negative raised", Who::Hero, Who::Other, -1, 0},
  };
  // clang-format on
}

// Calls the target step directly, so no caster bonus can mix into the expected numbers.
TEST_F(CalculateDamageTest, TargetSide) {
  // The loop keeps the returned vector alive until it ends, so holding each row by reference is
  // fine.
  for (const auto& c : TargetCases()) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.arrange) c.arrange(*this);
    EXPECT_EQ(Calculate::AdjustDamageByTargetEffects(c.source, c.damage, Pick(c.caster, false), Pick(c.target, true),
                                                     nullptr, c.preview),
              c.expected);
  }
}

class TotalEffect : public AbilityEffects {
 public:
  int EffectTotal(ICharacter* target, ICharacter*, ::CardLogic*, bool preview) override {
    lastTarget = target;
    lastPreview = preview;
    return 42;
  }
  // Not owned, and null until EffectTotal has been called with a target.
  ICharacter* lastTarget = nullptr;
  bool lastPreview = false;
};

// The effect's name decides whether it counts as damage. HealDamage expects 0 despite the word in
// its name, and a damaging effect aimed at the caster itself expects 0 as well.
TEST_F(CalculateDamageTest, CardEffectPreview) {
  struct Case {
    std::string name;
    bool selfCast;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{"DirectDamage", false, 42},
                                         {"DamageOverTime", false, 42},
                                         {"HealDamage", false, 0},
                                         {"Heal", false, 0},
                                         {"DirectDamage", true, 0}}) {
    SCOPED_TRACE(c.name);
    // Made anew for every case, so a recorded target cannot be left over from the case before.
    TotalEffect effect;
    effect.Name = c.name;
    ICharacter* on = c.selfCast ? static_cast<ICharacter*>(caster) : target;
    EXPECT_EQ(Calculate::PreviewCardDamage(caster, on, &effect, nullptr), c.expected);
    // The expected total doubles as a switch: the recorded values are checked just where damage is
    // expected. For the zero cases the test does not say whether the effect was asked.
    if (c.expected) {
      EXPECT_EQ(effect.lastTarget, target);
      // The caller passes no preview flag, so PreviewCardDamage has to supply true itself.
      EXPECT_TRUE(effect.lastPreview);
    }
  }
  // A null effect gives 0 and one logged error instead of a crash. The exact count also means that
  // none of the previews above may log that message.
  EXPECT_EQ(Calculate::DamageCardEffect(caster, target, nullptr, nullptr), 0);
  EXPECT_EQ(Logged(engine::LogType::Error, "card effect is missing"), 1);
}

// Checks that the hero's own entry point applies both sides in the right order. The flat 3 comes
// first, 2 + 3 = 5, then Vulnerable adds 2.5 rounded up to 3, giving 8. Without the target side it
// would be 5, and with Vulnerable taken on the bare base it would be 6.
TEST_F(CalculateDamageTest, TheHeroSheetsDamageIsTheFormula) {
  S->SetPowerFlat(3);
  T->Set(E::Vulnerable);
  EXPECT_EQ(S->CalcDamage(D::Direct, ComboType::None, 2, target, false, nullptr, false, true, false), 8);
}

}  // namespace
}  // namespace calculate_test
