#pragma once
// The run's team effects (the blessings and curses the party holds) are not in the game yet. Until
// they are, the run asks these answers, which nothing installs: no blessing is held. This file goes
// when the team effects are built and the run calls them directly.

#include <string>

#include "foundation/boundary/boundary_answer.h"

enum class BlessingID : int;

struct TeamEffectsPlaceholder {
  // The party holds the blessing.
  static inline BoundaryAnswer<bool(BlessingID blessing)> HasBlessing{"TeamEffects.HasBlessing"};
  // Restores the team effects from their saved JSON text.
  static inline BoundaryAnswer<void(const std::string& json)> Restore{"TeamEffects.Restore"};
};
