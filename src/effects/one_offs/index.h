#pragma once
// Card effects that share no family rule, each doing one thing. This header declares nothing; it
// is the folder's index.
//
//   single_effects.h       interrupt, swap, take AP, cheaper card, armour, minion into shield, ...
//   hero_stat_abilities.h  defences, health and statuses changed directly
//   trigger_abilities.h    over-time statuses fired out of turn, thorns, minions made stronger
