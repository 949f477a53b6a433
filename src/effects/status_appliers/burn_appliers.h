#pragma once
// The card effects that put burn or the generic damage over time on their targets. Each works
// out an amount from its three values and the board when it runs on a slot and hands it to
// ApplyBurnCommand or ApplyDOTCommand (queued, with intellect scaling on); stacking and the
// refusals belong to the commands and the status base. Value2 is the duration unless the class
// says otherwise.
//
// An amount below 1 that a class still queues adds nothing: the status base refuses it.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_BURN_APPLIER(Name)                            \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 burn for Value2 turns; a channelled card shows no projectile.
SHARDLANE_BURN_APPLIER(ApplyBurn)
// Runs the burn at once, then shields the caster by the target's burn times Value2 (capped at
// Value3 when Value3 is above 0).
SHARDLANE_BURN_APPLIER(ApplyBurnAndShieldSelfPerBurn)
// Value1, plus Value2 while the card's combo is active; Value2 is also the duration.
SHARDLANE_BURN_APPLIER(ApplyBurnBonusIfCombo)
// The target's burn times Value1 (capped at Value2 when Value2 is above 0), for one turn, to each
// row neighbour of the target; the target itself gets nothing.
SHARDLANE_BURN_APPLIER(ApplyBurnCurrentToAdjacent)
// Value1 only while a minion stands in the summon slot of the hero caster's lane.
SHARDLANE_BURN_APPLIER(ApplyBurnIfMinionInLane)
// Doubles the target's burn (adds as many stacks as it has); nothing for a target without burn.
SHARDLANE_BURN_APPLIER(ApplyBurnMult)
// Value1 times Value2 while a minion stands in the hero caster's lane, else Value1.
SHARDLANE_BURN_APPLIER(ApplyBurnMultIfMinionInLane)
// Value1 times the minions of the local side.
SHARDLANE_BURN_APPLIER(ApplyBurnPerAllMinions)
// Value1 times the caster's Devotion, for one turn.
SHARDLANE_BURN_APPLIER(ApplyBurnPerDevotion)
// (Value1 + 1) per Elemental card in the caster hero's hand, for one turn.
SHARDLANE_BURN_APPLIER(ApplyBurnPerElementalCardInHand)
// Value1 times (the target hero's fury - 1); Value1 for a target that is not a hero.
SHARDLANE_BURN_APPLIER(ApplyBurnPerFury)
// Value1 times the caster's Power, for one turn; Value1 when the caster has no Power.
SHARDLANE_BURN_APPLIER(ApplyBurnPerPower)
// Value1 times (the caster's burn + Value3), for one turn.
SHARDLANE_BURN_APPLIER(ApplyBurnPerSelfBurn)
// The caster's shield as burn, for one turn, to the target and its row neighbours; Value3 above 0
// destroys the caster's shield first.
SHARDLANE_BURN_APPLIER(ApplyBurnPerShieldSplash)
// Value1 to the target and its row neighbours while the hero caster holds Power, else to the
// target alone.
SHARDLANE_BURN_APPLIER(ApplyBurnSplashIfPower)
// Twice Value1 of damage over time, for every target.
SHARDLANE_BURN_APPLIER(ApplyDOTExtraMinions)
// Doubles the target's damage over time; nothing for a target without it.
SHARDLANE_BURN_APPLIER(ApplyDOTMult)

#undef SHARDLANE_BURN_APPLIER

// Value1 of total damage over Value2 turns to every target of the activation.
class ApplyDOT : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  // The amount of the latest Execute.
  int ModifiedDamage() const { return _modifiedDamage; }
  void SetModifiedDamage(int value) { _modifiedDamage = value; }

 private:
  int _modifiedDamage = 0;
};

// Adds the burn and damage-over-time appliers to the card-effect table.
void RegisterBurnEffects();
