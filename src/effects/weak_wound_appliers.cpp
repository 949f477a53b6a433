/*
 * Works out an amount of Wound while the ability executes, queues a command to apply it, and
 * passes the same amount to the default effects. The Execute methods differ in where the amount
 * comes from: Value1 itself, the target's present stacks, or Value1 scaled by a hand count. They
 * share QueueWound, which gives the command character ids, not pointers.
 */
#include "effects/weak_wound_appliers.h"

#include <memory>

#include "battle/character.h"
#include "battle/hero_effects.h"
#include "battle/minion_effects.h"
#include "effects/applier_common.h"
#include "effects/damage_common.h"
#include "effects/wound_command.h"
#include "status/effect_id.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

// Target comes before caster and both have the same type, so swapped arguments would still
// compile.
void QueueWound(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card, bool intellect) {
  applier_common::Queue(
      std::make_shared<ApplyWoundCommand>(IdOf(target), IdOf(caster), amount, duration, card, intellect));
}

// The character whose count a class reads: the target when Value3 is 1, else the caster.
ICharacter* Counted(const AbilityEffects& e, BoardSlot* slot) {
  return e.Value3 == 1 ? SlotCharacter(slot) : e.Caster;
}

}  // namespace

void ApplyWound::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueWound(SlotCharacter(slot), Caster, Value1, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyWoundMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Counted now, not when the command runs: at 3 stacks, two executions before the queue runs
  // queue 3 each.
  int stacks = applier_common::FlaggedStacks(target, EffectID::Wound, HeroEffects::Wound, MinionEffects::Wounded);
  // Leaves before the effects too, so an unwounded target shows nothing.
  if (stacks < 1) return;
  QueueWound(target, Caster, stacks, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, stacks, showDefaultFX);
}

void ApplyWoundPerCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  int cards = damage_common::HandCount(Counted(*this, slot));
  // Value1 of 2 with 3 cards gives 2 * (1 + 3) = 8; an empty hand still gives Value1.
  int amount = Value1 * (1 + cards);
  // The counted character sets only the amount; the Wound goes to the slot's character either way.
  QueueWound(SlotCharacter(slot), Caster, amount, Value2, CardLogic, false);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void RegisterWoundEffects() {
  AbilityEffectsRegistry::Register<ApplyWound>("ApplyWound");
  AbilityEffectsRegistry::Register<ApplyWoundMult>("ApplyWoundMult");
  AbilityEffectsRegistry::Register<ApplyWoundPerCardInHand>("ApplyWoundPerCardInHand");
}
