#pragma once
// The appliers that drive one control command each: Polymorph and Stasis (repeated), Sunder scaled
// by combo points, and the fixed AP cost of the target's cards. None changes anything at once.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_CONTROL_APPLIER(Name)                         \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// For a channelled card one command of Value1 for Value2 turns and no projectile; otherwise
// Value1 such commands (each adds its Value1 to what the ones before it left).
SHARDLANE_CONTROL_APPLIER(ApplyPolymorph)
SHARDLANE_CONTROL_APPLIER(ApplyStasis)
// Value1 Sunder per whole Value2 of the target hero's combo points (a Value2 of 0 gives none).
SHARDLANE_CONTROL_APPLIER(ApplySunderPerComboPoint)
// The target hero's cards cost Value1 AP for Value2 turns (at least one); nothing for any other
// character, and no projectile.
SHARDLANE_CONTROL_APPLIER(ApplySetAPCost)

#undef SHARDLANE_CONTROL_APPLIER

// Adds the control appliers to the card-effect table.
void RegisterControlEffects();
