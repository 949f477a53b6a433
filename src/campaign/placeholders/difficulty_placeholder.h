#pragma once
// The difficulty manager (the levels of a campaign's difficulty) is not in the game yet. Until it
// is, the run hands its call to this answer, which nothing installs: no level is activated. This
// file goes when the difficulty manager is built and the run calls it directly.

#include "foundation/boundary/boundary_answer.h"

struct DifficultyPlaceholder {
  // Activates the current difficulty level on the coming battle.
  static inline BoundaryAnswer<void()> Activate{"Difficulty.Activate"};
};
