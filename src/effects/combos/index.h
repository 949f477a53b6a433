#pragma once
// Combos: combo points on a character and the effects that read them. This header declares
// nothing; it is the folder's index.
//
//   combo_appliers.h            ApplyCombo and its variants: points to a character's combo tracker
//   combo_finishers.h           what every finisher shares; the members in
//                               combo_damage_finishers.cpp (a hit), combo_support_finishers.cpp
//                               (statuses, heals, cards instead) and school_finishers.cpp (bound
//                               to one school)
//   arcane_combo_effects.h      effects that act only under an open Arcane combo
