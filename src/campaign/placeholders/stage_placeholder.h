#pragma once
// The stages' enemy pools are not in the game yet. Until they are, the run asks these answers,
// which nothing installs: no enemy can be rolled. This file goes when the pools are built and the
// run calls them directly.

#include <memory>

#include "foundation/boundary/boundary_answer.h"

class HeroAsset;
enum class HeroDifficulty : int;

struct StagePlaceholder {
  // A hero of that difficulty from the current stage's pool.
  static inline BoundaryAnswer<std::shared_ptr<HeroAsset>(HeroDifficulty difficulty, bool elusive)> RollEnemy{
      "Stage.RollEnemy"};
  // A freshly rolled enemy to replace one that fled (shard battles at the milestone's difficulty).
  static inline BoundaryAnswer<std::shared_ptr<HeroAsset>(bool elusive)> RollReplacementEnemy{
      "Stage.RollReplacementEnemy"};
};
