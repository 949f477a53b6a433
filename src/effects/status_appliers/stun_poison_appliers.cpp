/*
 * Turns a card's values into stun, immobilize and poison commands. An Execute finds the slot's
 * character, tests a condition or works out an amount, queues the command by character ID and then
 * plays the projectile. Stacks, stats and hands are read when Execute runs, not when the queued
 * command does. Some appliers return before the projectile when there is nothing to lay, while
 * others play it regardless, so the order of the early returns matters.
 */
#include "effects/status_appliers/stun_poison_appliers.h"

#include <algorithm>
#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

void QueueStun(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card) {
  applier_common::Queue(std::make_shared<ApplyStunCommand>(IdOf(target), IdOf(caster), amount, duration, card));
}

void QueuePoison(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card) {
  applier_common::Queue(std::make_shared<ApplyPoisonCommand>(IdOf(target), IdOf(caster), amount, duration, card, true));
}

// The conditional stuns: Value1 for Value2 turns while the condition holds; the projectile plays
// either way.
void StunIf(AbilityEffects& e, BoardSlot* slot, bool show, bool holds) {
  if (holds) QueueStun(SlotCharacter(slot), e.Caster, e.Value1, e.Value2, e.CardLogic);
  PlayDefaultFX(e, slot, e.Value1, show);
}

// Reads one stat through a member pointer, with 0 for a null character. In the comparisons below
// an empty slot therefore counts as 0 shield, ward or health.
int Value(ICharacter* c, int (ICharacter::*get)() const) { return c ? (c->*get)() : 0; }

}  // namespace

// ---- stun ----

void ApplyStun::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueStun(SlotCharacter(slot), Caster, Value1, Value2, CardLogic);
  // The stun is already queued here; a channelled card skips only the projectile.
  if (applier_fx::Channeled(CardLogic)) return;
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyStunIfDevotion::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Carries is tested as well as the count because with Value3 at 0 or less the count alone would
  // pass for a caster without Devotion.
  bool devoted =
      damage_common::Carries(Caster, EffectID::Devotion) && damage_common::Stacks(Caster, EffectID::Devotion) >= Value3;
  StunIf(*this, slot, showDefaultFX, devoted);
}

void ApplyStunIfElementalCardsInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The count starts at 1, so Value2 3 needs two Elemental cards in hand. A caster that is not a
  // hero stays at 1 and passes only when Value2 is 1 or less.
  int count = 1;
  if (AsHero(Caster))
    count += applier_common::HandCountUntilMissing(
        Caster, [](const CardAsset& a) { return a.comboType == ::ComboType::Elemental; },
        "Can't find One Card Manager, or HeroVisual isn't the caster");
  // Value2 is the threshold here, so the duration is fixed at 1.
  if (count >= Value2) QueueStun(SlotCharacter(slot), Caster, Value1, 1, CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyStunIfMoreShieldThanTarget::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The comparison is strict: equal shields do not stun.
  StunIf(*this, slot, showDefaultFX,
         Value(SlotCharacter(slot), &ICharacter::Shield) < Value(Caster, &ICharacter::Shield));
}

void ApplyStunIfMoreWardThanTarget::Execute(BoardSlot* slot, bool showDefaultFX) {
  StunIf(*this, slot, showDefaultFX, Value(SlotCharacter(slot), &ICharacter::Ward) < Value(Caster, &ICharacter::Ward));
}

void ApplyStunIfTargetBurn::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Carries keeps a Value2 of 0 from stunning a target that has no Burn.
  if (damage_common::Carries(target, EffectID::Burn) && damage_common::Stacks(target, EffectID::Burn) >= Value2) {
    QueueStun(target, Caster, 1, 1, nullptr);
    // Value2 is both the threshold and the price: a target with 5 Burn and Value2 3 is stunned and
    // keeps 2. The Burn is taken during Execute, while the stun still waits in the queue.
    if (Value3 > 0) damage_common::RemoveStacks(target, EffectID::Burn, Value2);
  }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyStunIfTargetHasMoreHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  StunIf(*this, slot, showDefaultFX,
         Value(Caster, &ICharacter::Health) < Value(SlotCharacter(slot), &ICharacter::Health));
}

// ---- immobilize ----

void ApplyImmobilize::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::Queue(std::make_shared<ApplyImmobilizeCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster),
                                                                 Value1, Value2, CardLogic));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyImmobilizePerCombo::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Only the duration grows with the combo, not Value1: Value2 2 against a hero with 3 points
  // lasts 6 turns. One point, no combo or a target that is not a hero leaves the factor at 1.
  int factor = 1;
  if (HeroVisual* hero = AsHero(target))
    if (HeroCombos* combo = hero->Combo(); combo && combo->Count() >= 2) factor = combo->Count();
  applier_common::Queue(
      std::make_shared<ApplyImmobilizeCommand>(IdOf(target), IdOf(Caster), Value1, factor * Value2, CardLogic));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

// ---- poison ----

void ApplyPoison::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueuePoison(SlotCharacter(slot), Caster, Value1, Value2, CardLogic);
  if (applier_fx::Channeled(CardLogic)) return;
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyPoisonAndMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // With 3 poison on the target, Value1 2 and Value2 3, base is 5 and the amount is 2 + 2 x 5 =
  // 12. Without poison base is 0, so the amount is just Value1.
  int base =
      damage_common::Carries(target, EffectID::Poison) ? damage_common::Stacks(target, EffectID::Poison) + Value1 : 0;
  // The cap holds the base, not the result: in the same example Value3 4 gives 2 + 2 x 4 = 10.
  if (Value3 >= 1) base = std::clamp(base, 0, Value3);
  int amount = Value1 + (Value2 - 1) * base;
  // A Value2 below 1 makes the multiplier negative, so the amount can fall below 1; then neither
  // the command nor the projectile follows.
  if (amount < 1) return;
  QueuePoison(target, Caster, amount, Value2, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyPoisonMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Queues only the difference: 4 poison with Value1 3 gives 8, which is 12 less the 4 already
  // there. Value1 1 gives 0 and ends here.
  int amount = damage_common::Stacks(target, EffectID::Poison) * (Value1 - 1);
  if (amount < 1) return;
  QueuePoison(target, Caster, amount, Value2, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyPoisonPerArrowCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = Value1 * damage_common::HandCount(Caster, [](const CardAsset& a) { return a.Arrow; });
  // Without arrow cards no command is queued, yet the projectile still plays and is given the
  // amount 0.
  if (amount > 0) QueuePoison(SlotCharacter(slot), Caster, amount, 1, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyPoisonPerRegen::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Regen is read from the caster, while the poison goes to the slot's character. Returning here
  // skips the projectile too.
  if (!damage_common::Carries(Caster, EffectID::Regen)) return;
  int amount = Value1 * damage_common::Stacks(Caster, EffectID::Regen);
  QueuePoison(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

// A new applier needs a line here besides its declaration in the header, or this function does not
// add it to the table.
void RegisterStunPoisonEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyStun);
  SHARDLANE_REGISTER_EFFECT(ApplyStunIfDevotion);
  SHARDLANE_REGISTER_EFFECT(ApplyStunIfElementalCardsInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyStunIfMoreShieldThanTarget);
  SHARDLANE_REGISTER_EFFECT(ApplyStunIfMoreWardThanTarget);
  SHARDLANE_REGISTER_EFFECT(ApplyStunIfTargetBurn);
  SHARDLANE_REGISTER_EFFECT(ApplyStunIfTargetHasMoreHP);
  SHARDLANE_REGISTER_EFFECT(ApplyImmobilize);
  SHARDLANE_REGISTER_EFFECT(ApplyImmobilizePerCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyPoison);
  SHARDLANE_REGISTER_EFFECT(ApplyPoisonAndMult);
  SHARDLANE_REGISTER_EFFECT(ApplyPoisonMult);
  SHARDLANE_REGISTER_EFFECT(ApplyPoisonPerArrowCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyPoisonPerRegen);
}
