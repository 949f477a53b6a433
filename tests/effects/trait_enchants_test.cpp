// The enchant traits on the small battle fixture: how they count down and stack, and what each
// does while it lasts.

#include <gtest/gtest.h>

#include <memory>

#include "appliers_scene_support.h"
#include "battle/calculate.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/enchantments/trait_enchants.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "spells/spell_effect_base.h"

namespace appliers_test {
namespace {

// Each test lays one enchant on a hero through its command, then drives the events that should use
// it, wear it down or end it, and reads the result from the hero or the status effect registry.
// Turns pass only when a test calls BuffTick for the bearer's side, so durations are exact. A
// Frame or Drain comes before checks that depend on queued work.
class TraitEnchantTest : public EffectSceneTest {
 protected:
  // Reads the first entry only, and gives -1 when the hero has no such effect, so a missing effect
  // can't pass for one with 0 turns left.
  static int DurationOf(EffectID id, HeroVisual* h) {
    auto list = BaseStatusEffect::GetEffects(id, h->ID());
    return list && !list->empty() ? list->front()->Duration() : -1;
  }
  void BuffTick(Player* side) { EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(side)); }
  // The target is fixed at Foe(0), so two readings differ only by what changed on the attacker or
  // that foe.
  float DamagePercent(HeroVisual* h) {
    return Calculate::DamagePercent(DamageSource::Direct, ComboType::None, h, Foe(0), nullptr, nullptr);
  }
};

TEST_F(TraitEnchantTest, DeathMarkCountsDownAtItsSidesBuffStepAndALayingAddsTurns) {
  HeroVisual* h = Foe(1);
  DeathMarkCommand(Ally(0), h, 5, 2, nullptr).StartCommandExecution();
  Frame();
  EXPECT_TRUE(h->Effects()->Has(HeroEffects::Enchant_DoubleComboPoints));
  BuffTick(enemy());
  EXPECT_EQ(DurationOf(EffectID::DeathMark, h), 1);
  DeathMarkCommand(Ally(0), h, 9, 2, nullptr).StartCommandExecution();
  // Turns add up: 2 laid, 1 ticked away, 2 more laid gives 3.
  EXPECT_EQ(DurationOf(EffectID::DeathMark, h), 3);
  // The stack count keeps the first laying's 5; the second's 9 neither replaces it nor adds to it.
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::DeathMark, h->ID()), 5);
  for (int i = 0; i < 3; ++i) BuffTick(enemy());
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::DeathMark, h->ID()));
  EXPECT_FALSE(h->Effects()->Has(HeroEffects::Enchant_DoubleComboPoints));
}

TEST_F(TraitEnchantTest, ACocoonTurnsEachShieldGainIntoAHealOverTimeButNotARefresh) {
  HeroVisual* h = Ally(1);
  EnchantEssenceCocoonCommand(h, h, 4, 2, nullptr).StartCommandExecution();
  Frame();
  // The refresh has to come first: once the direct gain has laid Regen, its absence could no
  // longer be checked.
  h->AddShield(ShieldType::Refresh, 3, h->ID());
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Regen, h->ID()));
  h->AddShield(ShieldType::Direct_Shield, 3, h->ID());
  Drain();
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Regen, h->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TraitEnchantTest, AMarshAuraHealsItsBearerForEachMinionDyingInItsCastersLane) {
  HeroVisual* bearer = Ally(0);
  bearer->SetHealth(bearer->MaxHealth() - 10);
  MarshAuraCommand(Ally(1), bearer, 3, 2, nullptr).StartCommandExecution();
  Frame();
  // Lane 0 is the bearer's own lane and lane 1 the caster's, so this death shows that the bearer's
  // lane doesn't count.
  Minion* otherLane = Summon(enemy(), 0);
  Minion* sameLane = Summon(enemy(), 1);
  otherLane->Die(Ally(0)->ID());
  Drain();
  EXPECT_EQ(bearer->MaxHealth() - bearer->Health(), 10);
  sameLane->Die(Ally(0)->ID());
  Drain();
  // One death in lane 1 heals the aura's 3, taking the missing health from 10 to 7.
  EXPECT_EQ(bearer->MaxHealth() - bearer->Health(), 7);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TraitEnchantTest, WildBloomRaisesTheFreshHandWhileItLasts) {
  HeroVisual* h = Ally(2);
  const int draw = h->StartAbilityCards();
  WildBloomCommand(h, h, 1, 1, nullptr).StartCommandExecution();
  Frame();
  EXPECT_EQ(h->StartAbilityCards(), draw + 1);
  BuffTick(local());
  EXPECT_EQ(h->StartAbilityCards(), draw);
}

TEST_F(TraitEnchantTest, TheFirstAttackBonusHoldsUntilASpellLandsOnTheOtherSideAndReturnsAtRoundEnd) {
  HeroVisual* h = Ally(0);
  const float plain = DamagePercent(h);
  FirstAttackDamageBonusCommand(h, h, 30, 2, 0).StartCommandExecution();
  Frame();
  EXPECT_FLOAT_EQ(DamagePercent(h), plain + 0.3f);
  // A spell of its own on its own side keeps it; one on an enemy uses it up. (The fixture has no
  // card effect index, which the spells report; they land all the same.)
  auto card = MakeCard("ApplyMight", 1, 1);
  for (BoardSlot* slot : {AllySlot(1), FoeSlot(0)}) {
    SpellEffectBase::Create("SpellEffect_Instant", AllySlot(0), slot, h, card.get(), false);
    for (int i = 0; i < 30; ++i) Frame();
    // The ally slot must come first, while the bonus is still unspent; 30 percent reads as 0.3
    // here.
    EXPECT_FLOAT_EQ(DamagePercent(h), slot == AllySlot(1) ? plain + 0.3f : plain);
  }
  EventRoundEnd::Trigger(nullptr, EventRoundEnd(enemy()));
  EXPECT_FLOAT_EQ(DamagePercent(h), plain + 0.3f);
  // Spending the bonus took no turns off it, so both of its 2 turns are still there to tick away.
  for (int i = 0; i < 2; ++i) BuffTick(local());
  EXPECT_FALSE(h->Effects()->Has(HeroEffects::FirstAttackDamageBonus));
  EXPECT_FLOAT_EQ(DamagePercent(h), plain);
}

}  // namespace
}  // namespace appliers_test
