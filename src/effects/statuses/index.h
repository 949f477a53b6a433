#pragma once
// Statuses that live here together with the card effects that give them (the statuses without
// effects of their own are in status/). This header declares nothing; it is the folder's index.
//
//   hex_effects.h            Hex, a Void damage over time (its appliers: hex_appliers.cpp)
//   leech_effects.h          Leech and its twin debuff (appliers: leech_appliers.cpp)
//   resilience_effects.h     Resilience and Toughness (appliers: resilience_appliers.cpp)
//   might_rage_hemorrhage.h  Might, Rage, Hemorrhage
//   spirit_faith.h           Spirit and Faith
//   devotion_corrupted.h     Devotion and Corrupted
//   ritual_curse.h           Ritual Curse: a card that grows each time it is cast
//   wrath_of_umbra.h         the Wrath of Umbra bane: monsters grow as a battle lasts
