#pragma once
// Marks: statuses that wait on a character for a trigger (each a trio, the applying card's
// picture as its icon). Monster traits are marks too, in traits/. This header declares nothing;
// it is the folder's index.
//
//   card_marks.h        marks that act once on their trigger and end (ApplyMark...)
//   mark_trios.h        marks that put a lasting trait on a hero
//   sleep_trap_marks.h  Sleep, WebTrap and WardenTrap: marks that wait for a hit
