#pragma once
// The appliers that put Ward on heroes through ApplyWardCommand (queued, with the characters
// themselves; heroes only, intellect always on, a hero in Stasis shows "STASIS"). Value2 is the
// duration; an amount below 1 is queued and then refused by the status base.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_WARD_APPLIER(Name)                            \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 ward; no projectile.
SHARDLANE_WARD_APPLIER(ApplyWard)
// Value1 ward per point of the squad's fury above the first.
SHARDLANE_WARD_APPLIER(ApplyWardPerFury)
// As much ward as the slot character's armour, to the card's main target.
SHARDLANE_WARD_APPLIER(ApplyWardPerShield)

#undef SHARDLANE_WARD_APPLIER

// The caster's ward now, to every slot but the caster's own.
class ApplyWardCurrentToAdjacent : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int ModifiedWard() const { return _modifiedWard; }
  void SetModifiedWard(int value) { _modifiedWard = value; }

 private:
  int _modifiedWard = 0;
};

// Adds the ward appliers to the card-effect table.
void RegisterWardEffects();
