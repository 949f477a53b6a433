/*
 * Defines the burn and DOT card effects and enters them in the card-effect table by name. The
 * Execute overrides have empty bodies and take unnamed parameters, so running one of these effects
 * queues no command and leaves its slot untouched.
 */
#include "effects/burn_appliers.h"

#include "board/board_slot.h"

// These classes override Execute directly and don't go through ApplierTrioBase, so the applier
// rules (hero guard, instant run, card visual) play no part here.
void ApplyBurn::Execute(BoardSlot*, bool) {}
void ApplyBurnAndShieldSelfPerBurn::Execute(BoardSlot*, bool) {}
void ApplyBurnBonusIfCombo::Execute(BoardSlot*, bool) {}
void ApplyBurnCurrentToAdjacent::Execute(BoardSlot*, bool) {}
void ApplyBurnIfMinionInLane::Execute(BoardSlot*, bool) {}
void ApplyBurnMult::Execute(BoardSlot*, bool) {}
void ApplyBurnMultIfMinionInLane::Execute(BoardSlot*, bool) {}
void ApplyBurnPerAllMinions::Execute(BoardSlot*, bool) {}
void ApplyBurnPerDevotion::Execute(BoardSlot*, bool) {}
void ApplyBurnPerElementalCardInHand::Execute(BoardSlot*, bool) {}
void ApplyBurnPerFury::Execute(BoardSlot*, bool) {}
void ApplyBurnPerPower::Execute(BoardSlot*, bool) {}
void ApplyBurnPerSelfBurn::Execute(BoardSlot*, bool) {}
void ApplyBurnPerShieldSplash::Execute(BoardSlot*, bool) {}
void ApplyBurnSplashIfPower::Execute(BoardSlot*, bool) {}
void ApplyDOTExtraMinions::Execute(BoardSlot*, bool) {}
void ApplyDOTMult::Execute(BoardSlot*, bool) {}
void ApplyDOT::Execute(BoardSlot*, bool) {}

// Nothing in this file calls this function, and the effects can't be found by name until it has
// run. Each class is named twice, as the template argument and as the text key; the compiler
// checks only the first. A mistyped key still builds but registers the effect under the wrong
// name, so a rename has to change both.
void RegisterBurnEffects() {
  AbilityEffectsRegistry::Register<ApplyBurn>("ApplyBurn");
  AbilityEffectsRegistry::Register<ApplyBurnAndShieldSelfPerBurn>("ApplyBurnAndShieldSelfPerBurn");
  AbilityEffectsRegistry::Register<ApplyBurnBonusIfCombo>("ApplyBurnBonusIfCombo");
  AbilityEffectsRegistry::Register<ApplyBurnCurrentToAdjacent>("ApplyBurnCurrentToAdjacent");
  AbilityEffectsRegistry::Register<ApplyBurnIfMinionInLane>("ApplyBurnIfMinionInLane");
  AbilityEffectsRegistry::Register<ApplyBurnMult>("ApplyBurnMult");
  AbilityEffectsRegistry::Register<ApplyBurnMultIfMinionInLane>("ApplyBurnMultIfMinionInLane");
  AbilityEffectsRegistry::Register<ApplyBurnPerAllMinions>("ApplyBurnPerAllMinions");
  AbilityEffectsRegistry::Register<ApplyBurnPerDevotion>("ApplyBurnPerDevotion");
  AbilityEffectsRegistry::Register<ApplyBurnPerElementalCardInHand>("ApplyBurnPerElementalCardInHand");
  AbilityEffectsRegistry::Register<ApplyBurnPerFury>("ApplyBurnPerFury");
  AbilityEffectsRegistry::Register<ApplyBurnPerPower>("ApplyBurnPerPower");
  AbilityEffectsRegistry::Register<ApplyBurnPerSelfBurn>("ApplyBurnPerSelfBurn");
  AbilityEffectsRegistry::Register<ApplyBurnPerShieldSplash>("ApplyBurnPerShieldSplash");
  AbilityEffectsRegistry::Register<ApplyBurnSplashIfPower>("ApplyBurnSplashIfPower");
  AbilityEffectsRegistry::Register<ApplyDOTExtraMinions>("ApplyDOTExtraMinions");
  AbilityEffectsRegistry::Register<ApplyDOTMult>("ApplyDOTMult");
  AbilityEffectsRegistry::Register<ApplyDOT>("ApplyDOT");
}
