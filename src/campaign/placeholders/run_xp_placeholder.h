#pragma once
// The run's XP manager is not in the game yet. Until it is, the run hands its calls to these
// answers, which nothing installs: no XP is kept and the total reads 0. This file goes when the XP
// manager is built and the run calls it directly.

#include "foundation/boundary/boundary_answer.h"

enum class XPSource : int;

struct RunXPPlaceholder {
  static inline BoundaryAnswer<void()> Reset{"RunXP.Reset"};
  // Adds XP from the source, for no hero in particular.
  static inline BoundaryAnswer<void(int amount, XPSource source)> Add{"RunXP.Add"};
  static inline BoundaryAnswer<int()> Total{"RunXP.Total"};
};
