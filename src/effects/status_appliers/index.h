#pragma once
// The status appliers (the card effects named Apply...): each target slot becomes a queued
// command that puts a status on the slot's character (the commands are in commands/, the
// statuses in status/ or effects/statuses/). This header declares nothing; it is the folder's
// index.
//
//   applier_common.h                 the common form every applier shares
//   applier_trio.h, trio_status.h    the applier and the status of a trio (applier -> command ->
//                                    status; the trio's command is commands/trio_command.h)
//   shield_applier_fx.h              what the burn, shield and chi appliers share, and the
//                                    shield appliers' projectile
//   at_once_appliers.h               the Apply... classes that change a value at once
//   backlash_bleed_blind_appliers.h  Backlash (thorns), Bleed, Blind
//   buff_appliers.h                  one buff (or syphon health) each
//   burn_appliers.h                  Burn and the generic damage over time
//   cleanse_appliers.h               ApplyCleanse... and the Chi Mastery trio
//   remove_immune.h                  every Immune status stripped from a hero
//   control_appliers.h               Polymorph, Stasis, a random debuff, Sunder, the pull, fixed cost
//   heal_nullify_appliers.h          heals by a count, nullify, refresh
//   hot_appliers.h                   heal over time
//   immune_power_appliers.h          Immune, Power, Wrath
//   shock_appliers.h                 Shock, Silence, Slowed
//   simple_status_appliers.h         one plain status by its command
//   stance_switch_appliers.h         the Guard and Strike stances
//   stun_poison_appliers.h           Stun, Immobilize, Poison
//   transfer_trap_toxic_appliers.h   Toxic, the trap payloads and the board-counted amounts
//   vulnerable_appliers.h            Vulnerable
//   weak_wound_appliers.h            Weak, Wound
//   board_effect_appliers.h          ApplyBoardEffect...: timed zones on the target slots
