#pragma once
// The boon manager is not in the game yet. Until it is, the run asks this answer, which nothing
// installs: no boon adds gold. This file goes when the boon manager is built and the run calls it
// directly.

#include "foundation/boundary/boundary_answer.h"

struct BoonsPlaceholder {
  // The held wealth boon's bonus for an amount of gold gained; 0 while none is held.
  static inline BoundaryAnswer<int(int gained)> WealthBonusGold{"Boons.WealthBonusGold"};
};
