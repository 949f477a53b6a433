#pragma once
// Monster, boss and hero traits: marks that never tick, each a mark trio on a living battle hero
// not in Stasis, grouped by what sets them off. This header declares nothing; it is the folder's
// index.
//
//   trait_support.h         a trait's identity in one line, and the board questions traits ask
//   arrival_traits.h        act when attached (two take it back when they end)
//   lifetime_traits.h       act when attached or when they end
//   turn_start_traits.h     act at the start of their side's turn
//   turn_start_auras.h      cleansing, sands, blasts and bonds at a turn start
//   turn_end_traits.h       strike when a turn ends
//   bearer_hit_traits.h     act on the bearer's hits, casts and kills
//   hit_answer_traits.h     answer hits on the bearer
//   hits_taken_traits.h     grow stronger from the hits the bearer takes
//   damage_taken_traits.h   driven by the damage or health the bearer loses
//   retaliation_traits.h    punish an enemy for hurting the bearer
//   revival_traits.h        change what happens when the bearer dies or is struck
//   gold_traits.h           take the run's gold when the bearer deals damage
//   resource_traits.h       work on cards and resources
