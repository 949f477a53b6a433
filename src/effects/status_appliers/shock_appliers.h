#pragma once
// The appliers that put Shock (ApplyShockCommand: it multiplies by a repented target's multiplier
// and raises EventShocked), Silence (ApplySilenceCommand, heroes only) or Slowed
// (ApplySlowedCommand) on their targets, queued; the commands make every refusal. Intellect is on
// for Shock and Silence; Value2 is the duration unless the class says otherwise. Several Shock
// appliers read or spend the caster's chi or faith.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_SHOCK_APPLIER(Name)                           \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 Shock; channelled cards show the projectile too.
SHARDLANE_SHOCK_APPLIER(ApplyShock)
// Value1, plus Value2 while the card's combo is active.
SHARDLANE_SHOCK_APPLIER(ApplyShockBonusIfCombo)
// Value1, times Value2 while the caster holds at least Value3 faith.
SHARDLANE_SHOCK_APPLIER(ApplyShockBonusIfFaith)
// Value1 for one turn while the caster holds at least Value2 chi, which it then spends; the
// projectile carries 0 when nothing is queued.
SHARDLANE_SHOCK_APPLIER(ApplyShockIfHasChi)
// Value1 to a target at or below Value2 health; nothing at all above it.
SHARDLANE_SHOCK_APPLIER(ApplyShockIfUnderHP)
// Value1, plus Value2 when the target has no Shock yet.
SHARDLANE_SHOCK_APPLIER(ApplyShockMultIfNoShock)
// Value1 x the caster's chi (always queued); Value3 above 0 then spends all the chi.
SHARDLANE_SHOCK_APPLIER(ApplyShockPerChi)
// Value1 x the caster's faith, queued when above 0; nothing at all without faith; Value3 1 then
// ends the faith.
SHARDLANE_SHOCK_APPLIER(ApplyShockPerFaith)

// Value1 Silence; channelled cards show the projectile too.
SHARDLANE_SHOCK_APPLIER(ApplySilence)
// Value1 Silence to a target with less health than the caster; the projectile plays either way.
SHARDLANE_SHOCK_APPLIER(ApplySilenceIfTargetLessHP)
// Value1 commands of Value1 Slowed each (one for a channelled card, which shows no projectile);
// intellect with Value3 0.
SHARDLANE_SHOCK_APPLIER(ApplySlowed)
// Value1 Slowed; with the card's combo active, to every slot of the row around the target.
SHARDLANE_SHOCK_APPLIER(ApplySlowedIfComboSplash)

#undef SHARDLANE_SHOCK_APPLIER

// Adds the Shock, Silence and Slowed appliers to the card-effect table.
void RegisterShockEffects();
