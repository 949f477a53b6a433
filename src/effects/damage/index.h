#pragma once
// The damage card effects (DealDamage...): an amount worked out for each target slot and dealt to
// the slot's character by a DealDamageCommand (commands/damage_commands.h). This header declares
// nothing; it is the folder's index.
//
//   damage_to_target.h     the common form: EffectTotal dealt to the slot's character
//   damage_common.h        what the families below share: the formula, the counts they read, the
//                          hit command built, queued or run at once
//   damage_and_per.h       DealDamageAndPer...: the base plus an amount per counted unit
//   damage_per_count.h     DealDamagePer...: an amount that grows with a count
//   damage_conditions.h    DealDamageBonus<Cond> and kin: an amount set by a condition
//   damage_extra.h         DealExtraDamage...: a bonus, an outright kill or a gain beside the hit
//   damage_kill_rewards.h  DealDamageIfKill..., ...OnKill: a reward when the hit kills
//   damage_multihit.h      DealDamageIncreaseMultihit...: extra hits of the card's channel
//   damage_targets.h       ToForwardTarget, ToLane, ...: the effect picks its own target
//   execute_effects.h      the execute effects (a hero at a quarter of its health or less dies)
//                          and the lose-health effect
