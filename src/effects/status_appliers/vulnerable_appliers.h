#pragma once
// The appliers that put Vulnerable on their targets through ApplyVulnerableCommand (queued; the
// command makes every refusal and gives channelled cards the channelled twin). Value2 is the
// duration and intellect is on unless the class says otherwise.
//
// Counts of a hand are taken only when the hero tested (the slot's character with Value3 1, else
// the caster) is a battle hero, and only from a battle-hero caster's own hand.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_VULNERABLE_APPLIER(Name)                      \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 Vulnerable, intellect on with Value3 0; a channelled card shows no projectile.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerable)
// Value1 for Value1 turns to a target with at least Value2 combo points.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerableIfComboCount)
// Value1 while the hero caster holds its Guard stance; Value3 above 0 ends the stance at once.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerableIfGuard)
// Value1 while the hero caster holds its Strike stance; Value3 above 0 ends the stance at once.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerableIfStrike)
// As many as the target has (so they double); nothing for a target without any.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerableMult)
// Value1 x (1 + the Arcana cards in the caster's hand).
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerablePerArcanaCardInHand)
// As many as the target's Backlash (Thorns); nothing below 1.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerablePerBacklash)
// Value1 x (1 + the cards in the caster's hand), without intellect.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerablePerCardInHand)
// Value1 x the Hemorrhage of the caster (Value3 below 1) or the target, for one turn; nothing at
// all without Hemorrhage.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerablePerHemorrhage)
// As many as the target's Power; nothing below 1.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerablePerPower)
// As many as the target's Shock; nothing below 1.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerablePerShock)
// Value1 x the Toughness of the caster (Value3 below 1) or the target, for one turn; nothing at
// all without Toughness.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerablePerToughness)
// Value1 x (1 + the Void cards in the caster's hand), without intellect.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerablePerVoidCardInHand)
// Value1 per whole Value2 of the target's Wound (a Value2 of 0 gives none); nothing at all
// without Wound.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerablePerXWound)
// Value1 to the character in the target slot's lane on the caster's enemy board (its minion, else
// its hero), which the card then counts as hit unless it is channelled.
SHARDLANE_VULNERABLE_APPLIER(ApplyVulnerableToLane)

#undef SHARDLANE_VULNERABLE_APPLIER

// Adds the Vulnerable appliers to the card-effect table.
void RegisterVulnerableEffects();
