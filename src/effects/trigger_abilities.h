#pragma once
// The abilities that fire a character's damage- or heal-over-time status out of turn, give
// thorns, and heal the caster from a minion's health. The triggers act at once inside Execute.

// Adds the trigger abilities to the card-effect table.
void RegisterTriggerAbilityEffects();
