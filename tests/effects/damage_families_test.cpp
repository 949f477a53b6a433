// The damage families on the small battle fixture, fired through the card-effect framework from a
// hero with 2 flat power (so the formula shows where it runs: it adds 2): for each class the number
// the damage preview shows beside the health that lands, what the class spends or grants beside
// the hit, and the rules that a careless reading gets wrong (percent thresholds, multipliers lost
// when the formula is off, gains from hits that never landed).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/calculate.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/minion.h"
#include "board/damage_effects.h"
#include "board/hand_visual.h"
#include "board/preview_damage.h"
#include "effects/casts/taunt_effects.h"
#include "effects/resources/chi.h"
#include "effects/resources/overload_effects.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "effects/statuses/spirit_faith.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "status/crowd_control_status_effects.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"
#include "status/stat_status_effects.h"
#include "support/checkout_paths.h"
#include "support/floating_text.h"

namespace appliers_test {
namespace {

class DamageFamiliesTest : public EffectSceneTest {
 public:
  using EffectSceneTest::Hand;
  HeroVisual* FoeHero(int lane) const { return Foe(lane); }
  HeroVisual* AllyHero(int lane) const { return Ally(lane); }
  Minion* AllyWisp(int lane, int health) { return Summon(local(), lane, health); }

 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    Ally(0)->Effects()->SetPowerFlat(2);
    for (int lane = 0; lane < 3; ++lane) Bare(Foe(lane));
  }

  // No shield, armour or ward, full health: every point of a hit shows as lost health.
  static void Bare(ICharacter* c) {
    c->AddShield(ShieldType::Break, -c->Shield(), 0);
    c->AddArmor(ShieldType::Direct_Armor, -c->Armor(), 0);
  }

 public:
  template <class S>
  void Give(ICharacter* c, int stacks) {
    BaseStatusEffect::Add<S>(IdOf(c), IdOf(Ally(0)), 1, stacks, 0, false);
    Frame();  // the status begins (its hero flag) on the next frame
  }
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }

 protected:
  // The preview's number for the card against the character, or -1 when the preview does not
  // ask the class.
  int Preview(CardLogic& card, ICharacter* target, HeroVisual* caster = nullptr) {
    if (!PreviewDamage::HasAbility(card.effect.get())) return -1;
    return Calculate::PreviewCardDamage(caster ? caster : Ally(0), target, card.effect.get(), &card);
  }
};

// One class against the middle enemy hero: what is staged first, the health it loses (-1: the hit
// kills it) and what the class spent or gave beside the hit.
struct Row {
  const char* cls;
  int v1, v2, v3;
  void (*setup)(DamageFamiliesTest&);
  int landed;
  void (*check)(DamageFamiliesTest&);
  int apCost = -1;  // the card's current cost, where the class reads it
};

class DamageFamiliesTableTest : public DamageFamiliesTest, public ::testing::WithParamInterface<Row> {};

TEST_P(DamageFamiliesTableTest, ThePreviewShowsWhatLandsAndTheSideStepsHappen) {
  const Row& r = GetParam();
  if (r.setup) r.setup(*this);
  auto card = MakeCard(r.cls, r.v1, r.v2, r.v3);
  if (r.apCost >= 0) card->SetCurrentAPCost(r.apCost);
  HeroVisual* target = Foe(1);
  int before = target->Health();
  int preview = Preview(*card, target);
  Fire(*card, Ally(0), FoeSlot(1));
  Drain();
  int lost = before - target->Health();
  EXPECT_EQ(lost, r.landed < 0 ? before : r.landed);
  if (preview >= 0 && r.landed >= 0) {
    EXPECT_EQ(preview, lost) << "the preview must show what lands";
  }
  if (r.check) r.check(*this);
  EXPECT_EQ(NewErrors(), 0);
}

using F = DamageFamiliesTest;
HeroVisual* Foe1(F& t) { return t.FoeHero(1); }
HeroVisual* Me(F& t) { return t.AllyHero(0); }

const Row kRows[] = {
    // Per a count: the unit through the formula without the target's defences, times the stacks
    // (at most Value2), the counted stacks spent with Value3 1.
    {"DealDamagePerBurn", 3, 0, 1, [](F& t) { t.Give<StatusEffect_Burn>(Foe1(t), 4); }, 20,
     [](F& t) { EXPECT_EQ(F::Stacks(Foe1(t), EffectID::Burn), 0); }},
    {"DealDamagePerBurn", 3, 2, 1, [](F& t) { t.Give<StatusEffect_Burn>(Foe1(t), 4); }, 10,
     [](F& t) { EXPECT_EQ(F::Stacks(Foe1(t), EffectID::Burn), 2); }},
    {"DealDamagePerSelfBurnThresh", 3, 0, 0, [](F& t) { t.Give<StatusEffect_Burn>(Me(t), 2); }, 10,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Burn), 2); }},
    {"DealDamagePerChi", 2, 2, 1, [](F& t) { t.Give<StatusEffect_Chi>(Me(t), 5); }, 8,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Chi), 0); }},
    {"DealDamagePerPoison", 3, 0, 1, [](F& t) { t.Give<StatusEffect_Poison>(Foe1(t), 4); }, 20,
     [](F& t) { EXPECT_EQ(F::Stacks(Foe1(t), EffectID::Poison), 0); }},
    {"DealDamagePerHex", 3, 2, 0, [](F& t) { t.Give<StatusEffect_Hex>(Foe1(t), 3); }, 10,
     [](F& t) { EXPECT_EQ(F::Stacks(Foe1(t), EffectID::Hex), 3); }},
    {"DealDamagePerRegen", 3, 0, 1, [](F& t) { t.Give<StatusEffect_HOT>(Me(t), 2); }, 10,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Regen), 0); }},
    // The caster's faith and hemorrhage go whole once counted.
    {"DealDamagePerFaith", 3, 1, 1, [](F& t) { t.Give<StatusEffect_Faith>(Me(t), 3); }, 5,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Faith), 0); }},
    {"DealDamagePerHemorrhage", 3, 0, 1, [](F& t) { t.Give<StatusEffect_Hemorrhage>(Me(t), 2); }, 10,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Hemorrhage), 0); }},
    {"DealDamagePerBleed", 2, 3, 0, [](F& t) { t.Give<StatusEffect_Bleed>(Foe1(t), 2); }, 14, nullptr},
    {"DealDamagePerResilience", 3, 0, 1, [](F& t) { t.Give<StatusEffect_Resilience>(Me(t), 2); }, 10,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Resilience), 0); }},
    {"DealDamagePerUniqueDebuff", 3, 0, 0,
     [](F& t) {
       t.Give<StatusEffect_Burn>(Foe1(t), 5);
       t.Give<StatusEffect_Poison>(Foe1(t), 1);
     },
     10, nullptr},
    // The caster's debuffs count, then a cleanse queued ahead of the hit clears them.
    {"DealDamagePerDebuff", 1, 2, 1,
     [](F& t) {
       t.Give<StatusEffect_Burn>(Me(t), 3);
       t.Give<StatusEffect_Poison>(Me(t), 2);
     },
     23, [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Burn), 0); }},
    {"DealDamagePerMinion", 2, 3, 0, [](F& t) { t.AllyWisp(0, 10); }, 9, nullptr},
    {"DealDamagePerMissingHealth", 0, 0, 0, [](F& t) { Me(t)->SetHealth(Me(t)->MaxHealth() - 6); }, 8, nullptr},
    {"DealDamagePerArmorWardMult", 2, 0, 0, [](F& t) { Me(t)->AddArmor(ShieldType::Direct_Armor, 3, 0); }, 8,
     nullptr},
    {"DealDamagePerAPToTarget", 3, 0, 0, nullptr, 10, nullptr, 2},
    {"DealDamagePerAPToTargetAndLoseHP", 3, 2, 0, nullptr, 10,
     [](F& t) { EXPECT_EQ(Me(t)->Health(), Me(t)->MaxHealth() - 4); }, 2},
    // Plus a term: form A adds Value2 raw per stack, form B runs both parts through the formula.
    {"DealDamageAndPerBurn", 4, 3, 1, [](F& t) { t.Give<StatusEffect_Burn>(Foe1(t), 4); }, 18,
     [](F& t) { EXPECT_EQ(F::Stacks(Foe1(t), EffectID::Burn), 0); }},
    {"DealDamageAndPerBurn", 4, 3, 2, [](F& t) { t.Give<StatusEffect_Burn>(Foe1(t), 4); }, 18,
     [](F& t) { EXPECT_EQ(F::Stacks(Foe1(t), EffectID::Burn), 4); }},
    {"DealDamageAndDamagePerBurn", 4, 3, 1, [](F& t) { t.Give<StatusEffect_Burn>(Foe1(t), 4); }, 18,
     [](F& t) { EXPECT_EQ(F::Stacks(Foe1(t), EffectID::Burn), 0); }},
    // Form A2: the per-stack amount through the formula too (3 becomes 5).
    {"DealDamageAndPerWeak", 4, 3, 0, [](F& t) { t.Give<StatusEffect_Weak>(Foe1(t), 2); }, 16, nullptr},
    {"DealDamageAndPerRage", 4, 3, 1, [](F& t) { t.Give<StatusEffect_Rage>(Me(t), 2); }, 16,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Rage), 0); }},
    // Form B: both parts through the formula, the target's defences once on the sum.
    {"DealDamageAndPerHemorrhage", 4, 3, 1, [](F& t) { t.Give<StatusEffect_Hemorrhage>(Me(t), 2); }, 16,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Hemorrhage), 0); }},
    {"DealDamageAndPerResilience", 4, 3, 0, [](F& t) { t.Give<StatusEffect_Resilience>(Me(t), 2); }, 16,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Resilience), 2); }},
    {"DealDamageAndPerSelfBurn", 4, 3, 1, [](F& t) { t.Give<StatusEffect_Burn>(Me(t), 2); }, 16,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Burn), 0); }},
    {"DealDamageAndPerChi", 2, 1, 2, [](F& t) { t.Give<StatusEffect_Chi>(Me(t), 3); }, 13,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Chi), 0); }},
    {"DealDamageAndPerToughness", 2, 3, 0, [](F& t) { t.Give<StatusEffect_Toughness>(Me(t), 2); }, 10, nullptr},
    {"DealDamageAndPerMinionHPInLane", 1, 0, 0, [](F& t) { t.AllyWisp(0, 10); }, 13, nullptr},
    {"DealDamageAndPerAPToTarget", 4, 0, 0, nullptr, 24, nullptr, 3},
    // Bonus, crit and mult under a condition.
    {"DealDamageBonusIfChi", 3, 4, 2, [](F& t) { t.Give<StatusEffect_Chi>(Me(t), 5); }, 11,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Chi), 3); }},
    {"DealDamageBonusIfChi", 3, 4, 3, [](F& t) { t.Give<StatusEffect_Chi>(Me(t), 2); }, 5,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Chi), 0); }},
    {"DealDamageBonusUnderHP", 2, 10, 5, [](F& t) { Foe1(t)->SetHealth(10); }, 9, nullptr},
    {"DealDamageBonusLowHP", 4, 2, 10, [](F& t) { Foe1(t)->SetHealth(12); }, 6, nullptr},
    {"DealDamageBonusLowHP", 4, 2, 10, [](F& t) { Foe1(t)->SetHealth(10); }, -1, nullptr},
    // With Value1 4, Value2 2 and a formula that adds 2: the swap multiplies before the formula
    // (10), the dash, full fury and lower health after it (12); a dash with Value3 1 adds (8).
    {"DealDamageBonusIfSwapped", 4, 2, 0, [](F& t) { Me(t)->Effects()->Swapped = true; }, 10, nullptr},
    {"DealDamageBonusIfSwapped", 4, 2, 0, nullptr, 4, nullptr},  // not swapped: Value1 raw
    {"DealDamageBonusIfDash", 4, 2, 0, [](F& t) { Me(t)->Effects()->Dashed = true; }, 12, nullptr},
    {"DealDamageBonusIfDash", 4, 2, 1, [](F& t) { Me(t)->Effects()->Dashed = true; }, 8, nullptr},
    {"DealDamageBonusMaxFury", 4, 2, 0,
     [](F& t) {
       Me(t)->MaxFury = 10;
       Me(t)->SetHeroFury(10);
     },
     12, nullptr},
    {"DealDamageBonusIfLessThanTarget", 4, 2, 0, [](F& t) { Me(t)->SetHealth(Foe1(t)->Health() - 1); }, 12, nullptr},
    {"DealDamageBonusIfLessThanTarget", 4, 2, 0, [](F& t) { Me(t)->SetHealth(Foe1(t)->Health()); }, 6, nullptr},
    // The bonus of a wounded target comes after the formula; a weak target's bonus runs through it.
    {"DealDamageBonusIfWound", 4, 3, 0, [](F& t) { t.Give<StatusEffect_Wound>(Foe1(t), 1); }, 9, nullptr},
    {"DealDamageBonusIfWeak", 4, 3, 0, [](F& t) { t.Give<StatusEffect_Weak>(Foe1(t), 1); }, 11, nullptr},
    {"DealDamageBonusIfWeak", 4, 3, 0, nullptr, 6, nullptr},
    {"DealDamageBonusPerWound", 1, 2, 1, [](F& t) { t.Give<StatusEffect_Wound>(Foe1(t), 3); }, 9,
     [](F& t) { EXPECT_EQ(F::Stacks(Foe1(t), EffectID::Wound), 0); }},
    {"DealDamageMultIfBurn", 4, 2, 0, [](F& t) { t.Give<StatusEffect_Burn>(Foe1(t), 1); }, 12, nullptr},
    {"DealDamageMultIfTargetPoison", 4, 2, 0, [](F& t) { t.Give<StatusEffect_Poison>(Foe1(t), 1); }, 10, nullptr},
    {"DealDamageMultIfFullHealth", 4, 3, 0, nullptr, 18, nullptr},
    // The stance multipliers work before the formula; a spent strike takes 2 off first.
    {"DealDamageMultIfGuard", 4, 2, 0, [](F& t) { Me(t)->Effects()->Set(HeroEffects::StanceGuard); }, 10, nullptr},
    {"DealDamageMultIfGuard", 4, 2, 0, nullptr, 6, nullptr},
    {"DealDamageMultIfStrike", 4, 2, 0, [](F& t) { Me(t)->Effects()->Set(HeroEffects::StanceStrike); }, 10, nullptr},
    {"DealDamageMultIfStrike", 4, 2, 1, [](F& t) { Me(t)->Effects()->Set(HeroEffects::StanceStrike); }, 8, nullptr},
    {"DealDamageMultIfTargetBurned", 4, 2, 0, [](F& t) { t.Give<StatusEffect_Burn>(Foe1(t), 1); }, 10, nullptr},
    {"DealDamageMultIfTargetBurned", 4, 2, 1, [](F& t) { t.Give<StatusEffect_Burn>(Foe1(t), 1); }, 8, nullptr},
    {"DealDamageMultIfMinionInMyLane", 4, 2, 0, [](F& t) { t.AllyWisp(0, 10); }, 10, nullptr},
    {"DealDamageMultIfMinionInMyLane", 4, 2, 0, nullptr, 6, nullptr},
    // A free card multiplies even with the formula switched off: the multiplier is not dropped.
    {"DealDamageMultIfNoCost", 4, 2, 1, nullptr, 8, nullptr, 0},
    {"DealDamageMultIfNoCost", 4, 2, 0, nullptr, 10, nullptr, 0},
    {"DealDamageCritIfPoison", 4, 0, 0, [](F& t) { t.Give<StatusEffect_Poison>(Foe1(t), 1); }, 10, nullptr},
    {"DealDamageCritIfPoison", 4, 0, 0, nullptr, 6, nullptr},
    // The other crit conditions: the target's statuses, the caster's stacks up to Value2, a free card.
    {"DealDamageCritIfWeak", 4, 0, 0, [](F& t) { t.Give<StatusEffect_Weak>(Foe1(t), 1); }, 10, nullptr},
    {"DealDamageCritIfWeak", 4, 0, 0, nullptr, 6, nullptr},
    {"DealDamageCritIfHex", 4, 0, 0, [](F& t) { t.Give<StatusEffect_Hex>(Foe1(t), 1); }, 10, nullptr},
    {"DealDamageCritIfBlind", 4, 0, 0, [](F& t) { t.Give<StatusEffect_Blind>(Foe1(t), 1); }, 10, nullptr},
    {"DealDamageCritIfBlindOrStun", 4, 0, 0, [](F& t) { t.Give<StatusEffect_Stun>(Foe1(t), 1); }, 10, nullptr},
    {"DealDamageCritIfResilience", 4, 2, 0, [](F& t) { t.Give<StatusEffect_Resilience>(Me(t), 2); }, 10, nullptr},
    {"DealDamageCritIfResilience", 4, 2, 0, [](F& t) { t.Give<StatusEffect_Resilience>(Me(t), 1); }, 6, nullptr},
    {"DealDamageCritIfFree", 4, 0, 0, nullptr, 10, nullptr, 0},
    {"DealDamageCritIfFree", 4, 0, 0, nullptr, 6, nullptr, 1},
    // Sized by health: a percent threshold is a percent of the target's health.
    {"DealDamageUnderHPPercentToTarget", 5, 0, 50, nullptr, 0, nullptr},
    {"DealDamageUnderHPPercentToTarget", 5, 0, 50, [](F& t) { Foe1(t)->SetHealth(Foe1(t)->MaxHealth() / 4); }, 7,
     nullptr},
    {"DealDamageCurrentHPToTarget", 0, 0, 0, [](F& t) { Me(t)->SetHealth(10); }, 12, nullptr},
    {"DealDamageCurrentShield", 0, 0, 0, [](F& t) { Me(t)->AddShield(ShieldType::Direct_Shield, 5, 0); }, 7, nullptr},
    {"DealDamageTargetMissingHP", 0, 0, 0, [](F& t) { Foe1(t)->SetHealth(Foe1(t)->MaxHealth() - 7); }, 7, nullptr},
    {"DealDamageIfUnderHP", 4, 10, 0, [](F& t) { Foe1(t)->SetHealth(10); }, 6, nullptr},
    {"DealDamageIfUnderHP", 4, 10, 0, [](F& t) { Foe1(t)->SetHealth(11); }, 0, nullptr},
    {"DealDamageIfNoFury", 4, 0, 0, [](F& t) { Me(t)->SetHeroFury(0); }, 6, nullptr},
    {"DealDamageIfNoFury", 4, 0, 0,
     [](F& t) {
       Me(t)->MaxFury = 10;
       Me(t)->SetHeroFury(1);
     },
     0, nullptr},
    {"DealPercentageDamageToTarget", 0, 25, 0, [](F& t) { Foe1(t)->SetHealth(10); }, 2, nullptr},
    {"DealMissingHPPercentDamageToTarget", 10, 0, 1, [](F& t) { Me(t)->SetHealth(Me(t)->MaxHealth() / 2); }, 18,
     nullptr},
    // Extra damage per point of the caster's defences, after the formula (4 becomes 6).
    {"DealExtraDamagePerArmorWard", 4, 2, 0, [](F& t) { Me(t)->AddArmor(ShieldType::Direct_Armor, 3, 0); }, 12, nullptr},
    {"DealExtraDamagePerShield", 4, 2, 0, [](F& t) { Me(t)->AddShield(ShieldType::Direct_Shield, 2, 0); }, 10, nullptr},
    {"DealExtraDamagePerWard", 4, 2, 0, [](F& t) { Me(t)->SetWard(2); }, 10, nullptr},
    {"DealExtraDamageToSummons", 4, 50, 0, nullptr, 6, nullptr},  // a hero target: no bonus
    {"DealExtraDamageIfShielded", 10, 50, 0, [](F& t) { Me(t)->AddArmor(ShieldType::Direct_Armor, 1, 0); }, 18,
     nullptr},
    {"DealStealthDamageToTarget", 4, 100, 0, [](F& t) { Me(t)->Effects()->Set(HeroEffects::Stealthed); }, 12,
     nullptr},
    // Kill rewards: the hit runs at once, the reward only when it killed.
    {"DealDamageIfKillGainAP", 500, 2, 0, [](F& t) { Me(t)->SetHeroAP(0); }, -1,
     [](F& t) { EXPECT_EQ(Me(t)->HeroAP(), 2); }},
    {"DealDamageIfKillGainAP", 3, 2, 0, [](F& t) { Me(t)->SetHeroAP(0); }, 5,
     [](F& t) { EXPECT_EQ(Me(t)->HeroAP(), 0); }},
    {"DealDamageGainAPOnKill", 500, 0, 0, [](F& t) { Me(t)->SetHeroAP(0); }, -1,
     [](F& t) { EXPECT_EQ(Me(t)->HeroAP(), 1); }, 1},
    {"DealDamageIfKillGainShield", 500, 5, 0, nullptr, -1, [](F& t) { EXPECT_GE(Me(t)->Shield(), 5); }},
    {"DealDamageIfKillGainChi", 500, 2, 0, nullptr, -1, [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Chi), 2); }},
    {"DealDamageIfKillGainFury", 500, 2, 0,
     [](F& t) {
       Me(t)->MaxFury = 10;
       Me(t)->SetHeroFury(0);
     },
     -1, [](F& t) { EXPECT_EQ(Me(t)->HeroFury(), 2); }},
    {"DealDamageIfKillGainPower", 500, 2, 0, nullptr, -1,
     [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Power), 2); }},
    // The row around the caster, the caster included.
    {"DealDamageIfKillGainPowerSplash", 500, 2, 0, nullptr, -1,
     [](F& t) {
       EXPECT_EQ(F::Stacks(Me(t), EffectID::Power), 2);
       EXPECT_EQ(F::Stacks(t.AllyHero(1), EffectID::Power), 2);
       EXPECT_EQ(F::Stacks(t.AllyHero(2), EffectID::Power), 0);
     }},
    {"DealDamageIfKillGainShieldSplash", 500, 3, 0, nullptr, -1, [](F& t) { EXPECT_GE(t.AllyHero(1)->Shield(), 3); }},
    {"DealDamageIfKillGainStealth", 500, 1, 0, nullptr, -1,
     [](F& t) { EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Stealth, Me(t)->ID())); }},
    {"DealDamageIfKillShieldsteal", 500, 0, 0, [](F& t) { Foe1(t)->SetHealth(9); }, -1,
     [](F& t) { EXPECT_GE(Me(t)->Shield(), 9); }},
    {"DealDamageIfKillHealSplash", 500, 4, 0, [](F& t) { Me(t)->SetHealth(10); }, -1,
     [](F& t) { EXPECT_GT(Me(t)->Health(), 10); }},
    // No kill, no reward.
    {"DealDamageIfKillGainPower", 1, 2, 0, nullptr, 3, [](F& t) { EXPECT_EQ(F::Stacks(Me(t), EffectID::Power), 0); }},
    {"DealDamageIfKillTauntSplash", 3, 0, 0, nullptr, 5, nullptr},
    {"DealDamageAndHealIfKilledTarget", 500, 4, 1, [](F& t) { Me(t)->SetHealth(10); }, -1,
     [](F& t) { EXPECT_EQ(Me(t)->Health(), 10); }},
    {"DealDamageAndHealIfKilledTarget", 500, 4, 0, [](F& t) { Me(t)->SetHealth(10); }, -1,
     [](F& t) { EXPECT_GT(Me(t)->Health(), 10); }},
    // Gains from what the hit took: the target's health, not the amount aimed.
    {"DealDamageGainShield", 8, 0, 0, [](F& t) { Foe1(t)->SetHealth(4); }, -1,
     [](F& t) { EXPECT_EQ(Me(t)->Armor(), 4); }},
};

INSTANTIATE_TEST_SUITE_P(Classes, DamageFamiliesTableTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.cls) + "_" + std::to_string(info.index);
                         });

// A lethal effect with a percent threshold kills only below that share of the target's health;
// 0 never kills (read as a whole number it killed every living target).
TEST_F(DamageFamiliesTest, TheLethalThresholdIsAShareOfTheTargetsHealth) {
  struct Case {
    int threshold, healthQuarters;
    bool dies;
  } cases[] = {{0, 4, false}, {0, 1, false}, {50, 4, false}, {50, 1, true}, {101, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.threshold) + "% at " + std::to_string(c.healthQuarters) + "/4");
    HeroVisual* target = Foe(1);
    target->SetHealth(target->MaxHealth() * c.healthQuarters / 4);
    auto card = MakeCard("DealLethalDamageIfUnderPercentHP", 0, 0, c.threshold);
    Fire(*card, Ally(0), FoeSlot(1));
    Drain();
    EXPECT_EQ(target->Health() < 1, c.dies);
    target->SetHealth(target->MaxHealth());
  }
}

// The gain of a hit is what this hit took: a target in Stasis takes nothing, so the caster gains
// nothing (not the target's previous hit), and an empty slot, which keeps no record, neither.
TEST_F(DamageFamiliesTest, AGainFromAHitCountsOnlyAHitThatLanded) {
  auto first = MakeCard("DealDamageGainShield", 3);
  Fire(*first, Ally(0), FoeSlot(1));
  EXPECT_EQ(Ally(0)->Armor(), 5);
  Foe(1)->Effects()->Set(HeroEffects::Stasis);
  auto again = MakeCard("DealDamageGainShield", 3);
  Fire(*again, Ally(0), FoeSlot(1));
  EXPECT_EQ(Ally(0)->Armor(), 5);
  for (const char* cls : {"DealDamageGainShield", "DealDamageHealSplash", "DealDamageGainShieldstealSplash"}) {
    SCOPED_TRACE(cls);
    auto card = MakeCard(cls, 3);
    Fire(*card, Ally(0), FoeSlot(4));
    Drain();
  }
  EXPECT_EQ(Ally(0)->Armor(), 5);
  EXPECT_EQ(NewErrors(), 0);
}

// A multiplier taken before the formula is not lost when the formula does not run: a minion's free
// card deals its multiplied amount too.
TEST_F(DamageFamiliesTest, AMinionsFreeCardStillMultiplies) {
  Minion* wisp = Summon(local(), 1);
  for (const char* cls : {"DealDamageMultIfNoCost", "DealDamageMultIfTargeted"}) {
    SCOPED_TRACE(cls);
    auto card = MakeCard(cls, 4, 3, 0);
    card->SetCurrentAPCost(0);
    int before = Foe(1)->Health();
    Fire(*card, wisp, FoeSlot(1));
    Drain();
    int expected = std::string(cls) == "DealDamageMultIfNoCost" ? 12 : 4;
    EXPECT_EQ(before - Foe(1)->Health(), expected);
  }
}

// The cards in hand: the aimed card sits in the hand while it is previewed and has left it when the
// hit is computed, so play counts it back; a card object that has executed once previews the same
// number as before.
TEST_F(DamageFamiliesTest, HandCountsPreviewAndPlayTheSameHand) {
  auto card = MakeCard("DealDamagePerCardInHand", 3);
  int inHand = static_cast<int>(Ally(0)->handVis ? Ally(0)->handVis->CardsInHand.size() : 0);
  int first = Preview(*card, Foe(1));
  EXPECT_EQ(first, 5 * (1 + inHand));
  int before = Foe(1)->Health();
  Fire(*card, Ally(0), FoeSlot(1));
  Drain();
  EXPECT_EQ(before - Foe(1)->Health(), 5 * (1 + inHand + 1));
  EXPECT_EQ(Preview(*card, Foe(1)), first);
}

// Ward removal: a fixed amount, or as much as the hero's last recorded hit took; minions are not
// aimed at, and Stasis does not protect.
TEST_F(DamageFamiliesTest, DampenStripsWardFromHeroes) {
  HeroVisual* target = Foe(1);
  auto hit = MakeCard("DealDamageToTargetInstantly", 2);
  Fire(*hit, Ally(0), FoeSlot(1));  // a hit of 4
  ASSERT_EQ(target->DamageHistory()->LastDamageDealer.Total(), 4);
  struct Case {
    const char* cls;
    int v1, ward, left;
    bool stasis;
  } cases[] = {
      {"ApplyDampen", 5, 3, 0, false}, {"ApplyDampen", 2, 5, 3, true}, {"ApplyDampenPerDamage", 0, 6, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    target->SetWard(c.ward);
    if (c.stasis) target->Effects()->Set(HeroEffects::Stasis);
    auto card = MakeCard(c.cls, c.v1);
    Fire(*card, Ally(0), FoeSlot(1));
    Drain();
    EXPECT_EQ(target->Ward(), c.left);
    target->Effects()->Unset(HeroEffects::Stasis);
  }
  Summon(enemy(), 1);
  auto card = MakeCard("ApplyDampen", 5);
  Fire(*card, Ally(0), FoeSlot(4));
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_EQ(NewErrors(), 0);
}

// A killing blow makes the killed hero's row, itself included, turn its pending casts on the
// killer; a blow that does not kill taunts nobody.
TEST_F(DamageFamiliesTest, AKillThatTauntsTurnsTheKilledHerosRowOnTheKiller) {
  for (bool kills : {false, true}) {
    SCOPED_TRACE(kills);
    auto card = MakeCard("DealDamageIfKillTauntSplash", kills ? 500 : 1);
    Fire(*card, Ally(0), FoeSlot(1));
    std::vector<ICharacter*> taunted;
    for (const auto& command : Command::CommandQueue())
      if (auto* taunt = dynamic_cast<TauntCommand*>(command.get())) {
        EXPECT_EQ(taunt->_caster.get(), Ally(0));
        EXPECT_TRUE(taunt->_redirectMinions);
        taunted.push_back(taunt->_target.get());
      }
    const std::vector<ICharacter*> row = {Foe(0), Foe(1), Foe(2)};
    EXPECT_EQ(taunted, kills ? row : std::vector<ICharacter*>{});
    Drain();
  }
  EXPECT_EQ(NewErrors(), 0);
}

// A kill reward's text says what arrived: AP only for a hero caster, cards only as many as the
// hand took (none with a full hand).
TEST_F(DamageFamiliesTest, AKillRewardShowsOnlyWhatItGave) {
  RegisterDamageEffectsTemplates();
  Settings::SetLanguage(Localizer::Languages::English);
  auto shows = [](const std::string& word) {
    for (const std::string& t : test_support::FloatingTexts())
      if (t == word) return true;
    return false;
  };
  for (int i = 0; i < 5; ++i) {
    auto a = std::make_shared<CardAsset>();
    a->ID = "pile-" + std::to_string(i);
    a->name = "Pile";
    Ally(0)->heroDeck->DrawPile_Add(a);
  }
  struct Case {
    const char* name;
    const char* cls;
    int v2, v3;
    ICharacter* caster;
    ICharacter* target;
    int handBefore;    // cards held before the blow; -1: the hand as it is
    const char* text;  // null: no reward text
    int apGained, drawn;
  };
  Minion* wisp = Summon(local(), 1);
  const int full = Ally(0)->MaxAbilityCards();
  const Case cases[] = {
      {"a hero's kill gains AP", "DealDamageBonusVulnerableIfKillGainAP", 1, 2, Ally(0), Foe(0), -1, "+2 AP", 2, 0},
      {"a minion's kill gains none", "DealDamageBonusVulnerableIfKillGainAP", 1, 2, wisp, Foe(1), -1, nullptr, 0, 0},
      {"a full hand takes no card", "DealDamageDrawCardOnKill", 2, 0, Ally(0), Ally(2), full, nullptr, 0, 0},
      {"two cards drawn", "DealDamageDrawCardOnKill", 2, 0, Ally(0), Foe(2), 0, "+2 Cards", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ClearFloatingTexts();
    if (c.handBefore >= 0) Hand(Ally(0), std::vector<ComboType>(static_cast<size_t>(c.handBefore), ComboType::None));
    const int ap = Ally(0)->HeroAP();
    const size_t pile = Ally(0)->heroDeck->DrawPile().size();
    auto card = MakeCard(c.cls, 500, c.v2, c.v3);
    Fire(*card, c.caster,
         c.target == Ally(2) ? AllySlot(2)
                             : FoeSlot(c.target == Foe(0)   ? 0
                                       : c.target == Foe(1) ? 1
                                                            : 2));
    EXPECT_LT(c.target->Health(), 1);
    EXPECT_EQ(Ally(0)->HeroAP() - ap, c.apGained);
    EXPECT_EQ(static_cast<int>(pile - Ally(0)->heroDeck->DrawPile().size()), c.drawn);
    bool anyReward = false;
    for (const std::string& t : test_support::FloatingTexts())
      anyReward |= t.find(" AP") != std::string::npos || t.find(" Card") != std::string::npos;
    if (c.text) EXPECT_TRUE(shows(c.text));
    else EXPECT_FALSE(anyReward);
    Drain();
  }
  EXPECT_EQ(NewErrors(), 0);
}

// Every damage class of the shipped cards that the damage preview asks, against a bare enemy hero
// with nothing staged: the number the preview shows is the health that lands (up to the health
// there is), since the preview is what the player decides on. Left to their own tests: the counts
// of a hand (the aimed card is in the hand while previewed and has left it when the hit is
// computed, which a card made here never was), the hero facing the caster hit whatever the aim,
// the random roll (previewed as 0 by its rule) and the combo finishers (previewed by their own
// list).
TEST_F(DamageFamiliesTest, EveryPreviewedClassOfTheShippedCardsLandsWhatItPreviews) {
  auto ownTest = [](const std::string& cls) {
    for (const char* part : {"InHand", "InAllHands", "DiscardHand", "ForwardTarget", "RangeToTarget", "ComboFinisher"})
      if (cls.find(part) != std::string::npos) return true;
    return false;
  };
  std::set<std::string> classes;
  const std::regex script("\"AbilityScriptName(?:_Second|_Third)?\"\\s*:\\s*\"(Deal\\w+)\"");
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(SHARDLANE_CONTENT_DIR) + "/Card Importer")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), script), end; it != end; ++it) classes.insert((*it)[1]);
  }
  ASSERT_FALSE(classes.empty());
  int asked = 0;
  for (const std::string& cls : classes) {
    if (ownTest(cls)) continue;
    auto card = MakeCard(cls, 3, 2, 0);
    if (!card || !card->effect || !PreviewDamage::HasAbility(card->effect.get())) continue;
    SCOPED_TRACE(cls);
    ++asked;
    HeroVisual* target = Foe(1);
    target->SetHealth(target->MaxHealth());
    Bare(target);
    const int before = target->Health();
    const int preview = Preview(*card, target);
    Fire(*card, Ally(0), FoeSlot(1));
    Drain();
    EXPECT_EQ(std::min(preview, before), before - target->Health());
    if (target->IsDead()) target->Revive(1.0f, 0, false, false, 0, false);
    target->SetHealth(target->MaxHealth());
  }
  EXPECT_GT(asked, 0);
  EXPECT_EQ(NewErrors(), 0);
}

// The classes that pick their own targets, cast by the first local hero (lane 0; its formula adds
// 2, so Value1 3 deals 5): who is hit, whatever slot the card was aimed at.
TEST_F(DamageFamiliesTest, TheClassesThatPickTheirOwnTargetsHitWhomTheirRuleNames) {
  auto fire = [&](const char* cls, int v1, BoardSlot* at) {
    auto card = MakeCard(cls, v1);
    Fire(*card, Ally(0), at);
    Drain();
  };
  auto lost = [](HeroVisual* h) { return h->MaxHealth() - h->Health(); };
  auto heal = [&] {
    for (int lane = 0; lane < 3; ++lane) {
      if (Foe(lane)->IsDead()) Foe(lane)->Revive(1.0f, 0, false, false, 0, false);
      Foe(lane)->SetHealth(Foe(lane)->MaxHealth());
      Bare(Foe(lane));
    }
  };
  // The enemy hero facing the caster, also when the card was aimed at a minion.
  Minion* wisp = Summon(enemy(), 1, 30);
  fire("DealDamageToForwardTarget", 3, scene.enemy.slots[4]);
  EXPECT_EQ(lost(Foe(0)), 5);
  EXPECT_EQ(wisp->Health(), 30);
  heal();
  // The front of the aimed lane: its minion when one stands there, else its hero.
  fire("DealDamageToLane", 3, FoeSlot(1));
  EXPECT_EQ(wisp->Health(), 25);
  EXPECT_EQ(lost(Foe(1)), 0);
  fire("DealDamageToLane", 3, FoeSlot(2));
  EXPECT_EQ(lost(Foe(2)), 5);
  wisp->Die(0);
  Drain();
  heal();
  // The healthiest living enemy hero, the first of equals.
  Foe(0)->SetHealth(20);
  Foe(1)->SetHealth(40);
  Foe(2)->SetHealth(40);
  fire("DealDamageToHighestHealthEnemy", 3, FoeSlot(0));
  EXPECT_EQ(Foe(1)->Health(), 35);
  EXPECT_EQ(Foe(2)->Health(), 40);
  heal();
  // At the edge of its row, the one living neighbour.
  fire("DealDamageToRandomAdjacent", 3, FoeSlot(0));
  EXPECT_EQ(lost(Foe(0)), 0);
  EXPECT_EQ(lost(Foe(1)), 5);
  heal();
  // A blow expected to kill sends a second full hit to a living neighbour of the row; one that
  // leaves the target standing does not.
  Foe(1)->SetHealth(6);
  fire("DealDamageOKHitRandom", 3, FoeSlot(1));
  EXPECT_EQ(Foe(1)->Health(), 1);
  EXPECT_EQ(lost(Foe(0)) + lost(Foe(2)), 0);
  Foe(1)->SetHealth(5);
  fire("DealDamageOKHitRandom", 3, FoeSlot(1));
  EXPECT_LT(Foe(1)->Health(), 1);
  EXPECT_EQ(lost(Foe(0)) + lost(Foe(2)), 5);
  EXPECT_EQ(NewErrors(), 0);
}

// The extra hits each multihit class writes on its card whenever its amount is worked out (the
// preview's call here), read by the card's channel when it starts.
TEST_F(DamageFamiliesTest, EachMultihitClassCountsItsExtraHitsByItsRule) {
  struct Row {
    const char* cls;
    int v2, v3;
    void (*setup)(DamageFamiliesTest&);
    int hits;
  };
  // clang-format off
  const Row rows[] = {
      {"DealDamageIncreaseMultihitPerArrow", 0, 0, [](F& t) { t.Hand(Me(t), {ComboType::None, ComboType::None, ComboType::None}, {true, false, true}); }, 2},
      {"DealDamageIncreaseMultihitPerArrow", 0, 5, nullptr, 5},
      {"DealDamageIncreaseMultihitPerChi", 2, 0, [](F& t) { t.Give<StatusEffect_Chi>(Me(t), 3); }, 6},
      {"DealDamageIncreaseMultihitPerChi", 2, 5, nullptr, 0},
      {"DealDamageIncreaseMultihitPerFaith", 2, 0, [](F& t) { t.Give<StatusEffect_Faith>(Me(t), 2); }, 4},
      {"DealDamageIncreaseMultihitPerHemorrhage", 1, 4, [](F& t) { t.Give<StatusEffect_Hemorrhage>(Me(t), 2); }, 4},
      {"DealDamageIncreaseMultihitPerHex", 2, 2, [](F& t) { t.Give<StatusEffect_Hex>(Foe1(t), 7); }, 2},
      {"DealDamageIncreaseMultihitPerHex", 2, 0, [](F& t) { t.Give<StatusEffect_Hex>(Foe1(t), 7); }, 3},
      {"DealDamageIncreaseMultihitIfMoved", 3, 0, [](F& t) { Me(t)->Effects()->Dashed = true; }, 3},
      {"DealDamageIncreaseMultihitIfMoved", 3, 0, nullptr, 0},
      {"DealDamageIncreaseMultihitIfStrike", 2, 0, [](F& t) { Me(t)->Effects()->Set(HeroEffects::StanceStrike); }, 2},
      {"DealDamageIncreaseMultihitIfStrike", 2, 0, nullptr, 0},
      {"DealDamageIncreaseMultihitIfCombo", 2, 0, nullptr, 0},
      {"DealDamageIncreaseMultihitIfTargeted", 2, 0, nullptr, 0},
      {"DealDamageIncreaseMultihitPerTargeted", 2, 0, nullptr, 0},
      // Without overload spent or held, the count the card had stays.
      {"DealDamageIncreaseHitPerOverload", 0, 0, nullptr, 7},
      {"DealDamageIncreaseHitPerOverload", 0, 0, [](F& t) { t.Give<StatusEffect_Overload>(Me(t), 3); }, 1},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.cls) + " " + std::to_string(r.v2) + "/" + std::to_string(r.v3));
    if (r.setup) r.setup(*this);
    auto card = MakeCard(r.cls, 3, r.v2, r.v3);
    card->SetCurrentAPCost(1);
    card->HitBonusAmount = 7;
    Preview(*card, Foe(1));
    EXPECT_EQ(card->HitBonusAmount, r.hits);
    Me(*this)->Effects()->Dashed = false;
    Me(*this)->Effects()->Unset(HeroEffects::StanceStrike);
    for (EffectID id : {EffectID::Chi, EffectID::Faith, EffectID::Hemorrhage, EffectID::Overload})
      BaseStatusEffect::RemoveEffectFromObject(id, Me(*this)->ID(), INT_MAX);
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Hex, Foe(1)->ID(), INT_MAX);
    Frame();
  }
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
