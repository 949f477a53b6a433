#pragma once
// The kill-reward damage effects (DealDamageIfKill..., ...OnKill, DealDamageAndHealIfKilledTarget,
// DealDamageThenExecuteIfKillGainAP): the hit of the common form runs at once inside Execute, so
// the target's death and everything it sets off have happened when the reward is decided; the
// hit killed when the target's health, read through its slot, went from above 0 to below 1.
// Value1 is the base damage and Value2 the reward (AP, chi, fury, shield, healing, cards);
// rewards that are commands are queued, the others happen at once.
//
// DealDamageThenExecuteIfKillGainAP also finishes off a target the hit left at a quarter of its
// health or less ("Executed"; bosses and the breach shard answer "Can't Execute") and pays Value2
// AP for the kill or the execution. The card rewards float the cards that actually arrived.

void RegisterDamageKillRewardEffects();
