#pragma once
// The corruption manager (the clock that corrupts the map's nodes and ends in the cataclysm) is
// not in the game yet. Until it is, the run asks these answers, which nothing installs: no
// corruption, no cataclysm. This file goes when the corruption manager is built and the run calls
// it directly.

#include "foundation/boundary/boundary_answer.h"

class GameManager_Gauntlet;

struct CorruptionPlaceholder {
  // Corruption has reached the cataclysm.
  static inline BoundaryAnswer<bool()> Cataclysm{"Corruption.Cataclysm"};
  // Adds the corruption manager to the run manager's object.
  static inline BoundaryAnswer<void(GameManager_Gauntlet* run)> AddManager{"Corruption.AddManager"};
  static inline BoundaryAnswer<void(int amount)> SetNextCorruptedNodeMilestone{
      "Corruption.SetNextCorruptedNodeMilestone"};
};
