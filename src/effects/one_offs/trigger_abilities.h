#pragma once
// The abilities that fire a character's damage- or heal-over-time status out of turn, give
// thorns, heal the caster from a minion's health, and make minions stronger: a minion target, or
// the minion in the hero caster's lane by the target's last hit or by burn stacks spent off the
// target. The triggers and the burn's spending act at once inside Execute; upgrades are queued.

// Adds the trigger abilities to the card-effect table.
void RegisterTriggerAbilityEffects();
