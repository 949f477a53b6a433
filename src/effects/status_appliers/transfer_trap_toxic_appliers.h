#pragma once
// Appliers that work their amounts out from the board or carry a trap's payload:
//
//   ApplyToxic                    Toxic of Value1 through a hero caster's damage formula (crit
//                                 included), for Value2.
//   ApplyTransferArmor            the card's main target gains armour equal to the hero caster's
//                                 armour; the caster's shield is broken (its armour stays).
//   ApplyTransferWard             the card's main target gains a ward equal to the hero caster's
//                                 ward, for Value2; the caster's shield is broken (its ward stays).
//   ApplyTransferShockToAdjacent  the target's whole shock moves: each row neighbour gets all of
//                                 it for Value2, and the target loses it.
//   ApplyTrap                     queues the trap command with the payload the card's trap
//                                 activation left on the effect.
//
// The transfer appliers give to the card's main target once per executed slot and do nothing for
// a caster that is not a battle hero.

#include "effects/framework/ability_effects.h"

class ApplyTransferArmor : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  // The amount last transferred, which the visual shows.
  int ModifiedShield = 0;
};

class ApplyTransferWard : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int ModifiedShield = 0;
};

// Adds the appliers to the card-effect table.
void RegisterTransferTrapToxicEffects();
