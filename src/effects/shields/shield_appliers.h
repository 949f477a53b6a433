#pragma once
// The card effects that give shield: a pool on the character that absorbs damage and is used up
// by it. Each queues an ApplyShieldCommand (characters, not ids, and the card's school) for the
// character in its slot unless its class says otherwise; Value1 is the base amount and Value2
// and Value3 have the role their class gives them (a shield has no duration). The command adds
// the amount through the armour formula, so classes that also run the formula themselves apply it
// twice.
//
// Conditions are judged when Execute runs: a hero that loses its Guard stance or Regeneration
// before the command runs still gets the amount computed earlier.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_SHIELD_APPLIER(Name)                          \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 of shield.
SHARDLANE_SHIELD_APPLIER(ApplyShield)
// Value1 of shield, run at once: the shield is on the target when Execute returns.
SHARDLANE_SHIELD_APPLIER(ApplyShieldInstantly)
// Value1 times Value2 for a target without shield, else Value1.
SHARDLANE_SHIELD_APPLIER(ApplyShieldBonusIfNoShield)
// Value1 plus Value2 per chi stack of the target.
SHARDLANE_SHIELD_APPLIER(ApplyShieldBonusPerChi)
// Value1 plus Value2 per fury of the hero caster above the card's AP cost.
SHARDLANE_SHIELD_APPLIER(ApplyShieldBonusPerFury)
// Value1 plus Value2 per Spirit stack of the hero caster.
SHARDLANE_SHIELD_APPLIER(ApplyShieldBonusPerSpirit)
// Value1 plus Value2 while the card's combo is active.
SHARDLANE_SHIELD_APPLIER(ApplyShieldIfComboShield)
// Value1; while the card's combo is active a hero target first draws Value2 cards.
SHARDLANE_SHIELD_APPLIER(ApplyShieldIfComboDrawACard)
// Value1 to the caster while it holds its Guard stance; Value3 above 0 then ends the stance.
SHARDLANE_SHIELD_APPLIER(ApplyShieldIfGuard)
// Value1 to the caster while the target hero is casting at it.
SHARDLANE_SHIELD_APPLIER(ApplyShieldIfTargetedByTarget)
// Value1 of armour (through ApplyArmorCommand): it takes a fixed part off every hit and stays.
SHARDLANE_SHIELD_APPLIER(ApplyArmor)

#undef SHARDLANE_SHIELD_APPLIER

// The classes that keep the amount of their latest Execute for their projectile.
class ModifiedArmorShieldApplier : public AbilityEffects {
 public:
  int ModifiedArmor() const { return _modifiedArmor; }
  void SetModifiedArmor(int value) { _modifiedArmor = value; }

 protected:
  int _modifiedArmor = 0;
};

// Value1, times Value2 on a hero with Regeneration; the formula runs here and in the command.
class ApplyShieldBonusHOT : public ModifiedArmorShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// The formula on Value1, then + Value2 (Value3 1) or x Value2 (other Value3) when the hero caster
// dashed this turn.
class ApplyShieldBonusIfDash : public ModifiedArmorShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// The formula on Value1, x Value2 when the hero caster swapped lanes this turn.
class ApplyShieldBonusIfSwapped : public ModifiedArmorShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// The formula on Value1, + Value3 when the target's health is at most Value2. Gives shield.
class ApplyArmorBonusLowHP : public ModifiedArmorShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds the shield appliers to the card-effect table.
void RegisterShieldEffects();
