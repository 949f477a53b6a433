#pragma once
// The direct heal card effects: an amount for each affected slot, healed by a queued HealCommand.
// Heal over time is a status (status_appliers/hot_appliers.h). This header declares nothing; it
// is the folder's index.
//
//   heal_effects.h        the direct heals and the heal formula
//   heal_count_effects.h  heals whose amount grows with a count (stacks, cards, minions, casts)
