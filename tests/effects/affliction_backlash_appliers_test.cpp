// Affliction, the arcane avatar, the armour of the fallen and the absorb and armour appliers, then
// the backlash, bleed and blind appliers, on the small battle fixture: what each queues for which
// target, with what numbers, and what the marks do when their moment comes.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "commands/damage_commands.h"
#include "effects/resources/chi.h"
#include "effects/shields/affliction_armour_appliers.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"
#include "status/return_status_effects.h"
#include "status/shock_status_effect.h"

namespace appliers_test {
namespace {

class AfflictionBacklashAppliersTest : public EffectSceneTest {
 protected:
  // Fires the class at the character's slot from a card of the caster (Ally(0) unless given) and
  // lets everything land.
  std::shared_ptr<CardLogic> Apply(const std::string& cls, ICharacter* on, int v1, int v2 = 0, int v3 = 0,
                                   HeroVisual* caster = nullptr, bool comboActive = false) {
    HeroVisual* by = caster ? caster : Ally(0);
    auto card = MakeCard(cls, v1, v2, v3, ComboType::None, AffectedTargets::Single, by);
    card->ComboActive = comboActive;
    cards.push_back(card);
    Fire(*card, by, SlotOf(on));
    Drain();
    return card;
  }
  void Hit(ICharacter* target, ICharacter* source, int amount) {
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, IdOf(target), IdOf(source), amount,
                                        false, nullptr, false, false, false)
        ->AddToQueue();
    Drain();
  }
  static void Clear(ICharacter* c, EffectID id) { BaseStatusEffect::RemoveEffectFromObject(id, IdOf(c), INT_MAX); }
  template <class T>
  static void Give(ICharacter* c, int amount, int duration = 3) {
    BaseStatusEffect::Add<T>(IdOf(c), IdOf(c), duration, amount, 0, false);
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(AfflictionBacklashAppliersTest, EachTrioLandsOnTheTargetsItAcceptsWithItsNumbers) {
  const std::vector<TrioRow> rows = {
      // amount 0: nothing lands
      {"ApplyAffliction", 2, 0, false, false, EffectID::Affliction, 2, 2},
      {"ApplyAffliction", 2, 0, true, false, EffectID::Affliction, 0, 0},
      {"ApplyAffliction", 2, 0, false, true, EffectID::Affliction, 0, 0},
      // The avatar's first value is its duration, its second its amount.
      {"ApplyArcaneAvatar", 3, 1, false, false, EffectID::ArcaneAvatar, 1, 3},
      {"ApplyArcaneAvatar", 3, 1, true, false, EffectID::ArcaneAvatar, 0, 0},
      {"ApplyArcaneAvatar", 3, 1, false, true, EffectID::ArcaneAvatar, 0, 0},
      {"ApplyArmorOfTheFallen", 4, 0, false, false, EffectID::ArmorOfTheFallen, 4, 4},
      {"ApplyArmorOfTheFallen", 4, 0, true, false, EffectID::ArmorOfTheFallen, 4, 4},
      {"ApplyArmorOfTheFallen", 4, 0, false, true, EffectID::ArmorOfTheFallen, 0, 0},
  };
  Minion* wisp = Summon(local(), 1, 30);
  ExpectTrioRows(rows, wisp);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, TheAvatarHoldsItsFlagUntilItEnds) {
  Apply("ApplyArcaneAvatar", Ally(1), 2, 1);
  EXPECT_TRUE(Ally(1)->Effects()->Has(HeroEffects::ArcaneAvatar));
  Clear(Ally(1), EffectID::ArcaneAvatar);
  Drain();
  EXPECT_FALSE(Ally(1)->Effects()->Has(HeroEffects::ArcaneAvatar));
}

TEST_F(AfflictionBacklashAppliersTest, AfflictionBlightsOnlyWhatItsBearerAimsAcrossTheBoard) {
  Apply("ApplyAffliction", Ally(1), 1);
  auto card = MakeCard("ApplyBlind", 1);
  struct Cast {
    HeroVisual* caster;
    HeroVisual* target;
    int blight;  // on the target afterwards
  } casts[] = {{Ally(1), Ally(2), 0}, {Ally(1), Ally(1), 0}, {Ally(0), Foe(0), 0}, {Ally(1), Foe(0), 1}};
  for (const Cast& c : casts) {
    EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(card.get(), c.caster, c.target));
    Drain();
    EXPECT_EQ(Stacks(c.target, EffectID::Blight), c.blight);
    Clear(c.target, EffectID::Blight);
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, ArmourOfTheFallenAnswersEveryEnemyHitWithResilience) {
  Apply("ApplyArmorOfTheFallen", Ally(1), 4);
  Hit(Ally(1), Ally(0), 2);  // a friend's blow is no enemy hit
  EventOnHit::Trigger(nullptr, EventOnHit(Ally(1), Ally(0), nullptr));
  Drain();
  EXPECT_EQ(Stacks(Ally(1), EffectID::Resilience), 0);
  for (int hit = 1; hit <= 2; ++hit) {
    EventOnHit::Trigger(nullptr, EventOnHit(Ally(1), Foe(0), nullptr));
    Drain();
    EXPECT_EQ(Stacks(Ally(1), EffectID::Resilience), 4 * hit);
  }
  // The mark is not used up by answering.
  EXPECT_EQ(Stacks(Ally(1), EffectID::ArmorOfTheFallen), 4);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, ArmourDoubledAtLowHealthPassesTheArmourFormulaOnce) {
  // The caster's flat armour bonus of 2 turns 4 into 6; doubled that is 12. Passing the doubled
  // amount through the formula again would give 14.
  Ally(0)->Effects()->ShieldBonusFlat = 2;
  struct Case {
    int health, armour;
  } cases[] = {{10, 12}, {11, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    Ally(1)->SetHealth(c.health);
    Ally(1)->DestroyArmor();
    Apply("ApplyArmorDoubleLowHP", Ally(1), 4, 10);
    EXPECT_EQ(Ally(1)->Armor(), c.armour);
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, AbsorbingAppliersTakeFromOthersAndNeverFromTheCaster) {
  Foe(0)->AddShield(ShieldType::Direct_Shield, 5, IdOf(Foe(0)));
  Foe(0)->AddArmor(ShieldType::Direct_Armor, 3, IdOf(Foe(0)));
  Foe(0)->AddWard(ShieldType::Direct_Ward, 2, IdOf(Foe(0)));
  const int shield = Ally(0)->Shield(), armour = Ally(0)->Armor();
  Apply("ApplyAbsorbShield", Foe(0), 0);
  EXPECT_EQ(Ally(0)->Shield(), shield + 5);
  EXPECT_EQ(Foe(0)->Shield(), 0);

  Foe(0)->AddShield(ShieldType::Direct_Shield, 4, IdOf(Foe(0)));
  Apply("ApplyAbsorbArmorWard", Foe(0), 0, 2);
  EXPECT_EQ(Ally(0)->Armor(), armour + 3);
  EXPECT_EQ(Stacks(Ally(0), EffectID::Ward), 2);  // the ward comes as the ward status
  EXPECT_EQ(Foe(0)->Armor(), 3);                  // the armour is copied, not taken
  EXPECT_EQ(Foe(0)->Shield(), 0);
  EXPECT_EQ(Foe(0)->Ward(), 0);

  // Aimed at the caster itself, neither queues anything.
  const int shieldNow = Ally(0)->Shield(), armourNow = Ally(0)->Armor();
  Apply("ApplyAbsorbShield", Ally(0), 0);
  Apply("ApplyAbsorbArmorWard", Ally(0), 0, 2);
  EXPECT_EQ(Ally(0)->Shield(), shieldNow);
  EXPECT_EQ(Ally(0)->Armor(), armourNow);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, AbsorbGoesToHeroesOnlyAndAddMaxHealthChangesNoHealth) {
  Minion* wisp = Summon(local(), 1, 30);
  Apply("ApplyAbsorb", wisp, 1, 2);
  EXPECT_EQ(Status(wisp, EffectID::Absorb), nullptr);
  Apply("ApplyAbsorb", Ally(1), 1, 2);
  EXPECT_NE(Status(Ally(1), EffectID::Absorb), nullptr);

  const int health = Ally(2)->Health(), max = Ally(2)->MaxHealth();
  Apply("ApplyAddMaxHealth", Ally(2), 5);
  EXPECT_EQ(Ally(2)->Health(), health);
  EXPECT_EQ(Ally(2)->MaxHealth(), max);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, BacklashAppliersGiveTheThornsTheirRuleCounts) {
  struct Case {
    const char* cls;
    int v1, v2, v3;
    HeroVisual* on;
    int handOfCaster;  // cards in Ally(0)'s hand
    int thorns;
    bool comboActive = false;
  } cases[] = {
      {"ApplyBacklash", 3, 1, 0, Ally(1), 0, 3},
      {"ApplyBacklashBonusIfCombo", 2, 2, 0, Ally(1), 0, 2},
      {"ApplyBacklashBonusIfCombo", 2, 2, 0, Ally(1), 0, 4, true},
      // Per card in the caster's hand, one more round when cast on itself.
      {"ApplyBacklashPerCardInHand", 2, 1, 0, Ally(1), 3, 6},
      {"ApplyBacklashPerCardInHand", 2, 1, 0, Ally(0), 3, 8},
      // The counted hand is the target's with Value3 1: Ally(1) holds none here.
      {"ApplyBacklashPerCardInHand", 2, 1, 1, Ally(1), 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Hand(Ally(0), std::vector<ComboType>(c.handOfCaster, ComboType::None));
    Hand(Ally(1), {});
    Apply(c.cls, c.on, c.v1, c.v2, c.v3, nullptr, c.comboActive);
    EXPECT_EQ(Stacks(c.on, EffectID::Thorns), c.thorns);
    Clear(c.on, EffectID::Thorns);
    Drain();
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, BacklashFromRegenResilienceAndShieldCountsWhatItIsNamedFor) {
  Give<StatusEffect_HOT>(Ally(1), 5);
  Apply("ApplyBacklashPerRegen", Ally(1), 0, 1, 0);  // one thorn per point without a step
  EXPECT_EQ(Stacks(Ally(1), EffectID::Thorns), 5);
  Clear(Ally(1), EffectID::Thorns);
  Apply("ApplyBacklashPerRegen", Ally(1), 0, 1, 2);
  EXPECT_EQ(Stacks(Ally(1), EffectID::Thorns), 2);
  Clear(Ally(1), EffectID::Thorns);

  Give<StatusEffect_Resilience>(Ally(2), 7);
  Apply("ApplyBacklashPerResilience", Ally(2), 0, 3, 0);
  BaseStatusEffect* thorns = Status(Ally(2), EffectID::Thorns);
  ASSERT_NE(thorns, nullptr);
  EXPECT_EQ(thorns->Amount(), 2);
  EXPECT_EQ(thorns->Duration(), 3);
  EXPECT_EQ(Stacks(Ally(2), EffectID::Resilience), 7);
  Clear(Ally(2), EffectID::Thorns);
  Apply("ApplyBacklashPerResilience", Ally(2), 0, 3, 1);  // Value3 spends the resilience at once
  EXPECT_EQ(Stacks(Ally(2), EffectID::Thorns), 2);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Resilience, IdOf(Ally(2))));
  Clear(Ally(2), EffectID::Thorns);

  // The caster's shield, not its armour, sets the thorns.
  Ally(0)->DestroyShield();
  Ally(0)->DestroyArmor();
  Ally(0)->AddShield(ShieldType::Direct_Shield, 6, IdOf(Ally(0)));
  Ally(0)->AddArmor(ShieldType::Direct_Armor, 2, IdOf(Ally(0)));
  Apply("ApplyBacklashPerShield", Ally(1), 0, 1);
  EXPECT_EQ(Stacks(Ally(1), EffectID::Thorns), 6);
  Clear(Ally(1), EffectID::Thorns);

  // Without the counted status nothing lands.
  Apply("ApplyBacklashPerRegen", Foe(0), 0, 1);
  EXPECT_EQ(Stacks(Foe(0), EffectID::Thorns), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, BacklashMultGrowsTheThornsAtOnceWithinItsCap) {
  struct Case {
    int v1, v3, before, after;
  } cases[] = {{3, 2, 5, 9}, {2, 0, 5, 10}, {3, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    if (c.before > 0) Give<StatusEffect_Thorns>(Ally(1), c.before);
    Drain();
    auto card = MakeCard("ApplyBacklashMult", c.v1, 0, c.v3);
    Fire(*card, Ally(0), AllySlot(1));  // no command: the change is there at once
    EXPECT_EQ(Stacks(Ally(1), EffectID::Thorns), c.after);
    Clear(Ally(1), EffectID::Thorns);
    Drain();
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, BleedAppliersGiveTheirAmounts) {
  Minion* foeWisp = Summon(enemy(), 0, 30);
  Apply("ApplyBleed", Foe(1), 2, 1);
  EXPECT_EQ(Stacks(Foe(1), EffectID::Bleed), 2);
  Apply("ApplyBleed", foeWisp, 3, 1);
  EXPECT_EQ(Stacks(foeWisp, EffectID::Bleed), 3);

  // The target's bleed again, whatever Value1 says; nothing without any.
  Apply("ApplyBleedMult", Foe(2), 5, 1);
  EXPECT_EQ(Stacks(Foe(2), EffectID::Bleed), 0);
  const int queued = static_cast<int>(Command::CommandQueue().size());
  auto card = MakeCard("ApplyBleedMult", 5, 1);
  Fire(*card, Ally(0), FoeSlot(1));
  EXPECT_EQ(static_cast<int>(Command::CommandQueue().size()), queued + 1);
  Drain();

  Hand(Ally(0), {});
  Apply("ApplyBleedPerCardInHand", Foe(2), 2, 1);
  EXPECT_EQ(Stacks(Foe(2), EffectID::Bleed), 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AfflictionBacklashAppliersTest, BlindAppliersBlindOnTheirConditionsAndChiIsPaidAtOnce) {
  Minion* foeWisp = Summon(enemy(), 0, 30);
  Apply("ApplyBlind", foeWisp, 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Blind, IdOf(foeWisp)));
  Apply("ApplyBlind", Foe(0), 1);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Blind, IdOf(Foe(0))));

  // Shock: at least Value2 of it.
  Give<StatusEffect_Shock>(Foe(1), 1);
  Apply("ApplyBlindIfTargetShocked", Foe(1), 1, 2);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Blind, IdOf(Foe(1))));
  Give<StatusEffect_Shock>(Foe(1), 1);
  Apply("ApplyBlindIfTargetShocked", Foe(1), 1, 2);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Blind, IdOf(Foe(1))));

  // Chi: too little spends nothing; enough is spent before the blind command runs.
  Give<StatusEffect_Chi>(Ally(0), 1);
  Drain();
  Apply("ApplyBlindIfHaveChi", Foe(2), 1, 2, 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Blind, IdOf(Foe(2))));
  EXPECT_EQ(Stacks(Ally(0), EffectID::Chi), 1);
  Give<StatusEffect_Chi>(Ally(0), 1);
  Drain();
  auto card = MakeCard("ApplyBlindIfHaveChi", 1, 2, 1);
  Fire(*card, Ally(0), FoeSlot(2));
  EXPECT_EQ(Stacks(Ally(0), EffectID::Chi), 0);
  Drain();
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Blind, IdOf(Foe(2))));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
