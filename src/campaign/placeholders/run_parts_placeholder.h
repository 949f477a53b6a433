#pragma once
// Parts of the run that are not in the game yet and have no placeholder of their own: the run-wide
// components of the run manager's object (the Arena's state). Until they are built, the run hands
// its calls to these answers, which nothing installs: no such component is added. Each answer goes
// when its part is built and the run calls it directly.

#include <optional>

#include "battle/battle_run_hooks.h"
#include "foundation/boundary/boundary_answer.h"

class GameManager_Gauntlet;

struct RunPartsPlaceholder {
  // Adds the Arena state to an Arena run.
  static inline BoundaryAnswer<void(GameManager_Gauntlet* run)> AddArenaState{"RunParts.AddArenaState"};
};
