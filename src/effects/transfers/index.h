#pragma once
// Transfers: the effects that move something from one character to another. This header declares
// nothing; it is the folder's index.
//
//   transfer_abilities.h  buffs, debuffs and regeneration moved between caster and target
//   ally_absorb.h         taken from the characters around the target
//   return_effects.h      the caster gets something back from a hit on the target
