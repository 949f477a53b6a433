#pragma once
// The appliers that give immune stacks (ApplyImmuneCommand), power (ApplyPowerCommand) or wrath
// (ApplyWrathCommand), queued; the commands make every refusal. Value1 is the stacks and Value2
// the duration unless the class says otherwise; several give a duration equal to their amount.
//
// Counts of a hand never see the played card: it has left its hand before its effects land.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_IMMUNE_POWER_APPLIER(Name)                    \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// ---- immune ----
// Value1 for Value2 turns; a channelled card shows no projectile.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmune)
// Value1, plus Value2 while the card's combo is active, for as many turns.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmuneBonusIfCombo)
// The caster's own immune stacks, for one turn, to each character beside it in its row.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmuneFromSelf)
// Value1 to a target holding at least Value3 Devotion.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmuneIfDevotion)
// Value1 to a target at or below Value3 health; nothing at all above it.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmuneIfUnderHP)
// As many as the target's immune stacks (so they double); nothing below 1.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmuneMult)
// Value1 x (the counted hero's hand + 1): the target's hand with Value3 1, else the caster's.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmunePerCardInHand)
// Value1 per step of the caster's Devotion (Value2 stacks a step, each stack below 1), for one
// turn; Value3 1 then spends all the Devotion.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmunePerDevotion)
// Value1 per enemy hero casting at the caster.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmunePerTargeted)
// Value1 x (the cards of the played card's school in the counted hand + 1).
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmunePerThisCardTypeInHand)
// With the card's combo active, Value2 (Value1 + Value2 when the caster aims at itself) for as
// many turns to every slot of the target's row; else Value1 for Value1 turns to the target.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyImmuneSplashIfCombo)

// ---- power and wrath ----
// Value1 for Value2 turns; a channelled card shows no projectile.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPower)
// Value1 with the hero caster's intellect counted here (twice; the command adds none), times
// Value2 for a target below Value3 health.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerBonusLowHP)
// Kills the minion aimed at, at once, and gives the caster Value1; nothing at all for a target
// that is not a minion.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerIfKillAllyMinion)
// Value1 for Value2 turns to a target below Value2 percent of its health.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerIfLowHP)
// Value1 for one turn to a target at or below Value2 percent of its health; nothing at all above.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerIfUnderHP)
// The target's power x (Value1 - 1).
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerMult)
// Value1 x (the counted hand + 1), without intellect.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerPerCardInHand)
// As many as the caster's chi, which stays; nothing below 1.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerPerChi)
// As many as the cards in the hero caster's discard pile (the played card among them), without
// intellect.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerPerDiscardPile)
// Value1 per fury of the target hero above the first.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerPerFury)
// Value1 x (the Light cards in the counted hand + 1).
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerPerLightCard)
// Value1 per Devotion of the caster, which stays, for one turn to every slot of the caster's row.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyPowerSplashPerDevotion)
// Value1 wrath for Value2 turns.
SHARDLANE_IMMUNE_POWER_APPLIER(ApplyWrath)

#undef SHARDLANE_IMMUNE_POWER_APPLIER

// Adds the immune, power and wrath appliers to the card-effect table.
void RegisterImmunePowerEffects();
