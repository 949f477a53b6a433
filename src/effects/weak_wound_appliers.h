#pragma once
// The appliers that put Wound on their targets through ApplyWoundCommand (queued; the command
// makes every refusal, and gives the plain Wound to channelled cards as well). Value2 is the
// duration unless the class says otherwise.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_WOUND_APPLIER(Name)                           \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 Wound, intellect always on (Value3 is not read); channelled cards show the projectile too.
SHARDLANE_WOUND_APPLIER(ApplyWound)
// Doubles the target's Wound (adds as many stacks as it has); nothing for a target without any.
SHARDLANE_WOUND_APPLIER(ApplyWoundMult)
// Value1 x (1 + the cards in the counted hero's hand), without intellect: the counted character is
// the target when Value3 is 1, else the caster; a character that is not a battle hero holds none.
SHARDLANE_WOUND_APPLIER(ApplyWoundPerCardInHand)

#undef SHARDLANE_WOUND_APPLIER

// Adds the Wound appliers to the card-effect table.
void RegisterWoundEffects();
