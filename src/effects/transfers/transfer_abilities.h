#pragma once
// The abilities that move something from one character to another: the target's buffs to the
// caster, the caster's debuffs to the target or its row (and the target's damage-over-time
// debuffs to the caster), the caster's regeneration, the target's shield, or the caster's health
// as a heal it pays for. The moves of debuff stacks happen at once, inside Execute; the rest is
// queued.
//
// A row transfer splits what the caster holds: each status's amount is read once, and the slots
// of the row take their share in turn until it is spent, so no stack is made from nothing and no
// status is read after its last stack has gone. Empty places of the row take nothing.

#include "effects/framework/ability_effects.h"

// Heals the target by the caster's damage formula on Value1; the caster pays Value3 per cent of
// that heal, sized by its own heal formula, as damage-over-time damage to itself.
class AbilityTransferHealth : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;

  // The latest heal and self-damage computed, overwritten by every execution.
  int ModifiedHealth = 0;
  int ModifiedDamage = 0;
};

// Adds the transfer abilities to the card-effect table.
void RegisterTransferAbilityEffects();
