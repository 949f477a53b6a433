#pragma once
// The appliers that put Weak (ApplyWeakCommand, which always asks for intellect and gives
// channelled cards the channelled twin) or Wound (ApplyWoundCommand, the plain Wound for every
// card) on their targets, queued; the commands make every refusal. Value2 is the duration unless
// the class says otherwise.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_WOUND_APPLIER(Name)                           \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 Weak; channelled cards show the projectile too.
SHARDLANE_WOUND_APPLIER(ApplyWeak)
// Value1 while a minion stands in the hero caster's lane; nothing at all otherwise.
SHARDLANE_WOUND_APPLIER(ApplyWeakIfMinionInLane)
// Value1 x the Hex of the counted character, held at Value2 when Value2 is 1 or more, for one turn.
SHARDLANE_WOUND_APPLIER(ApplyWeakPerHex)
// Value1 x (1 + the Light cards in the counted hero's hand), for as many turns.
SHARDLANE_WOUND_APPLIER(ApplyWeakPerLightCard)
// Value1 x (1 + the cards of the played card's school in the local side's hands), for one turn.
SHARDLANE_WOUND_APPLIER(ApplyWeakPerThisCardTypeInAllHands)
// Value1 Wound, intellect always on (Value3 is not read); channelled cards show the projectile too.
SHARDLANE_WOUND_APPLIER(ApplyWound)
// Doubles the target's Wound (adds as many stacks as it has); nothing for a target without any.
SHARDLANE_WOUND_APPLIER(ApplyWoundMult)
// Value1 x (1 + the cards in the counted hero's hand), without intellect: the counted character is
// the target when Value3 is 1, else the caster; a character that is not a battle hero holds none.
SHARDLANE_WOUND_APPLIER(ApplyWoundPerCardInHand)

#undef SHARDLANE_WOUND_APPLIER

// Adds the Weak and Wound appliers to the card-effect table.
void RegisterWoundEffects();
