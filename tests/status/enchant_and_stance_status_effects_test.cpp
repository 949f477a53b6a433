// The enchantments that react to their hero's deeds, and the guardian's stance, in the small
// battle: laid by their commands, then the battle's own records (plays, turn starts and ends, hits
// and moves) drive them.

#include <climits>
#include <memory>
#include <vector>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/appliers_scene_support.h"
#include "effects/enchantments/enchant_trios.h"
#include "effects/resources/overload_effects.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/enchant_status_effects.h"
#include "status/stance_status_effects.h"

namespace enchant_stance_test {
namespace {

using EnchantStanceTest = appliers_test::EffectSceneTest;

template <class Cmd>
void Lay(HeroVisual* target, HeroVisual* caster, int amount, int duration) {
  std::make_shared<Cmd>(target->ID(), caster->ID(), amount, duration, nullptr)->StartCommandExecution();
}

// The by-id commands lay their status on a living hero only, stasis or not, and a 0 amount lays
// nothing without an error.
TEST_F(EnchantStanceTest, TheCommandsLayOnALivingHeroOnly) {
  HeroVisual* hero = Ally(0);
  hero->Effects()->Set(HeroEffects::Stasis);
  Lay<ApplyEnchantPhoenixFuryCommand>(hero, hero, 1, 2);
  Lay<ApplyEnchantPowerOverwhelmCommand>(hero, hero, 0, 2);
  Lay<ApplyMarkCrusaderStandardCommand>(Foe(0), hero, 1, 1);
  Foe(1)->SetState(HeroState::Dead);
  HeroVisual::Testing_SetHealth(Foe(1), 0);
  Lay<ApplyMarkCrusaderStandardCommand>(Foe(1), hero, 1, 1);
  Frame();
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Enchant_PhoenixFury, hero->ID()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Enchant_PowerOverwhelm, hero->ID()));
  EXPECT_TRUE(Foe(0)->Effects()->Has(HeroEffects::Mark_CrusaderStandard));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Mark_CrusaderStandard, Foe(1)->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

// Crippling poison lays its amount as damage over time on each enemy its hero plays a card at and
// never wears off; celerity only holds its flag.
TEST_F(EnchantStanceTest, CripplingPoisonPoisonsTheEnemiesItsHeroPlaysAt) {
  HeroVisual* hero = Ally(0);
  Lay<ApplyEnchantCripplingPoisonCommand>(hero, hero, 4, 1);
  Lay<ApplyEnchantCelerityCommand>(hero, hero, 1, 1);
  Frame();
  EXPECT_TRUE(hero->Effects()->Has(HeroEffects::Enchant_CripplingPoison));
  EXPECT_TRUE(hero->Effects()->Has(HeroEffects::Enchant_Celerity));
  EventCardPlayed::Trigger(nullptr, EventCardPlayed(nullptr, hero, Ally(1), false));
  EventCardPlayed::Trigger(nullptr, EventCardPlayed(nullptr, hero, Foe(1), false));
  Drain();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::DOT, Ally(1)->ID()), 0);
  EXPECT_GE(BaseStatusEffect::GetStackCount(EffectID::DOT, Foe(1)->ID()), 1);
  for (int i = 0; i < 3; ++i) {
    EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local()));
    EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(local()));
  }
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Enchant_CripplingPoison, hero->ID()));
  BaseStatusEffect::RemoveAllFromObject(hero->ID());
  EXPECT_FALSE(hero->Effects()->Has(HeroEffects::Enchant_CripplingPoison));
  EXPECT_FALSE(hero->Effects()->Has(HeroEffects::Enchant_Celerity));
}

// Feedback shields its hero at the end of the hero's own turn by its amount for each locked
// overload, and nothing without one; the buff-offense trigger counts it down.
TEST_F(EnchantStanceTest, FeedbackShieldsByTheLockedOverload) {
  HeroVisual* hero = Ally(0);
  hero->DestroyShield();
  Lay<ApplyEnchantFeedbackCommand>(hero, hero, 2, 2);
  Frame();
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(local()));
  Drain();
  EXPECT_EQ(hero->Shield(), 0);
  BaseStatusEffect::Add<StatusEffect_OverloadLocked>(hero->ID(), hero->ID(), 1, 3, CardLogic::NO_CARD, false);
  Frame();
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(enemy()));
  Drain();
  EXPECT_EQ(hero->Shield(), 0) << "the other side's turn end";
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(local()));
  Drain();
  EXPECT_EQ(hero->Shield(), 6);
  auto* feedback = hero->gameObject()->GetComponent<StatusEffect_Enchant_Feedback>();
  ASSERT_TRUE(feedback);
  const int turns = feedback->Duration();
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local()));
  EXPECT_EQ(feedback->Duration(), turns - 1);
}

// Phoenix fury adds what a played card cost beyond its overload to its hero's fury; power
// overwhelm grants its power at each turn start of its side and takes one card from the turn draw
// while it lasts.
TEST_F(EnchantStanceTest, PhoenixFuryAndPowerOverwhelmFeedTheirHero) {
  HeroVisual* hero = Ally(0);
  std::shared_ptr<CardLogic> card = MakeCard("DealDamageToTarget", 1);
  card->SetCurrentAPCost(3);
  card->SetOverloadedAPUsed(1);
  auto furyFromAPlay = [&] {
    hero->SetHeroFury(0);
    EventCardPlayed::Trigger(nullptr, EventCardPlayed(card.get(), hero, Foe(0), false));
    return hero->HeroFury();
  };
  const int ownGain = furyFromAPlay();
  Lay<ApplyEnchantPhoenixFuryCommand>(hero, hero, 1, 2);
  const int draws = hero->StartAbilityCards();
  Lay<ApplyEnchantPowerOverwhelmCommand>(hero, hero, 2, 2);
  Frame();
  EXPECT_EQ(hero->StartAbilityCards(), draws - 1);

  EXPECT_EQ(furyFromAPlay() - ownGain, 2) << "the card's 3 AP less the 1 of overload";

  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy()));
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));
  Drain();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Power, hero->ID()), 2);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Enchant_PowerOverwhelm, hero->ID(), INT_MAX);
  EXPECT_EQ(hero->StartAbilityCards(), draws);
}

// A guardian of amount 2 halves the hits on the heroes beside it and takes what gets past their
// shield as a hit of its own; its own share is not passed on, and a hero that moves away from it
// loses the guard.
TEST_F(EnchantStanceTest, TheGuardianHalvesItsNeighboursHitsAndSharesWhatGetsThrough) {
  HeroVisual* guardian = Ally(1);
  HeroVisual* left = Ally(0);
  HeroVisual* right = Ally(2);
  for (HeroVisual* h : {guardian, left, right}) {
    h->DestroyArmor();
    h->DestroyWard();
    h->DestroyShield();
  }
  std::shared_ptr<CardLogic> hit =
      MakeCard("DealDamageToTarget", 11, 0, 0, ComboType::None, AffectedTargets::Single, Foe(0));
  int before = left->Health();
  Fire(*hit, Foe(0), AllySlot(0), false);
  Drain();
  const int whole = before - left->Health();
  ASSERT_GE(whole, 6);

  Lay<ApplyEnchantGuardianStanceCommand>(guardian, guardian, 2, 1);
  Frame();
  ASSERT_TRUE(GuardianStance::Of(left) && GuardianStance::Of(right));
  EXPECT_FALSE(GuardianStance::Of(guardian));
  left->AddShield(ShieldType::Direct_Shield, 2, left->ID());
  before = left->Health();
  const int guardianBefore = guardian->Health();
  Fire(*hit, Foe(0), AllySlot(0), false);
  Drain();
  // The stance's amount is scaled by its caster's intellect: the guard divides by what it holds.
  const int by = GuardianStance::Of(left)->ReduceBy;
  ASSERT_GE(by, 2);
  EXPECT_EQ(before - left->Health(), whole / by - 2) << "divided, then the shield";
  EXPECT_EQ(guardianBefore - guardian->Health(), whole / by - 2);

  const int shared = guardian->Health();
  right->Damage(DamageSource::StatusEffect, ComboType::None, 8, Foe(0)->ID(), false, false);
  Drain();
  EXPECT_EQ(guardian->Health(), shared) << "a status effect's damage is not shared";

  // The right neighbour trades places with the guardian: the guard goes where the neighbours are.
  right->Move(guardian->boardSlot()->ID, false, true, true);
  guardian->Move(2, false, true, false);
  Frame();
  EXPECT_TRUE(GuardianStance::Of(right));
  EXPECT_FALSE(GuardianStance::Of(left)) << "the left hero stands two lanes away now";
  BaseStatusEffect::RemoveAllFromObject(guardian->ID());
  EXPECT_FALSE(GuardianStance::Of(right));
}

// A second guardian's guard on a shared neighbour stays when the first guardian's stance ends.
TEST_F(EnchantStanceTest, AnEndingGuardianLeavesAnotherGuardiansGuard) {
  HeroVisual* first = Ally(0);
  HeroVisual* shared = Ally(1);
  HeroVisual* second = Ally(2);
  Lay<ApplyEnchantGuardianStanceCommand>(first, first, 2, 1);
  Frame();
  Lay<ApplyEnchantGuardianStanceCommand>(second, second, 3, 1);
  Frame();
  ASSERT_TRUE(GuardianStance::Of(shared));
  EXPECT_EQ(GuardianStance::Of(shared)->Caster(), second);
  BaseStatusEffect::RemoveAllFromObject(first->ID());
  ASSERT_TRUE(GuardianStance::Of(shared));
  EXPECT_EQ(GuardianStance::Of(shared)->Caster(), second);
  EXPECT_EQ(NewErrors(), 0);
}

// The absorb stance marks the other heroes of its row (each carrying the ally flag while marked),
// and strips the markers when it ends.
TEST_F(EnchantStanceTest, TheAbsorbStanceMarksItsRowsAlliesAndStripsTheMarkersAtItsEnd) {
  HeroVisual* hero = Ally(1);
  BaseStatusEffect::Add<StatusEffect_Stance_AbsorbAllyDamage>(hero->ID(), hero->ID(), 2, 1, CardLogic::NO_CARD, true);
  Frame();
  Frame();
  for (HeroVisual* h : {Ally(0), Ally(2)}) {
    EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Stance_Ally_AbsorbAllyDamage, h->ID())) << h->Name();
    EXPECT_TRUE(h->Effects()->Has(HeroEffects::Stance_Ally_AbsorbAllyDamage)) << h->Name();
  }
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stance_Ally_AbsorbAllyDamage, hero->ID())) << "not its own hero";
  for (int i = 0; i < 3; ++i) EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Stance_AbsorbAllyDamage, hero->ID())) << "a stance never decays";
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Stance_Ally_AbsorbAllyDamage, Ally(0)->ID())) << "nor a marker";
  BaseStatusEffect::RemoveAllFromObject(hero->ID());
  for (HeroVisual* h : {Ally(0), Ally(2)}) {
    EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stance_Ally_AbsorbAllyDamage, h->ID())) << h->Name();
    EXPECT_FALSE(h->Effects()->Has(HeroEffects::Stance_Ally_AbsorbAllyDamage)) << h->Name();
  }
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace enchant_stance_test
