#pragma once
// Enchantments: statuses of type Enchant that a card or a trait lays for a number of turns.
// This header declares nothing; it is the folder's index.
//
//   enchant_trios.h        the trios that lay them (ApplyEnchant... -> command -> status) and the
//                          rules all enchantments share
//   enchant_support.h      what the handlers share (a row group, the laying slot's third amount)
//   trait_enchants.h       the enchant trait base, and the enchants that traits lay
//   turn_enchantments.h    those that act at a turn start, a turn end or an enchant or buff step
//   hit_enchantments.h     those that answer hits, damage, kills and cards played
//   rule_enchantments.h    those that change a rule while they last (a flag, a status that
//                          counts otherwise, a change taken back at their end)
