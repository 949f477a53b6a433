#pragma once
// What the stores ask of the run while it is played, at moments the run does not call them: the
// run's backpack (the loot rolls leave out the cards it holds enough copies of) and where the run
// stands when a loot pick is recorded. The run installs them with its scene's links and takes
// them back with it; unset, a store answers as outside a run.

#include <memory>
#include <optional>
#include <vector>

#include "foundation/boundary/boundary_answer.h"
#include "foundation/types/campaign_types.h"

class ArtifactAsset;
enum class ActID : int;

// Where the run stands: its province, act, milestone and steps taken.
struct RunPlace {
  ::Province Province = ::Province::None;
  ActID Act{};
  ::Milestone Milestone = ::Milestone::VeryEasy;
  int Steps = 0;
};

class RunAnswers {
 public:
  using ArtifactList = std::vector<std::shared_ptr<ArtifactAsset>>;
  // The run's backpack, or null outside a run.
  static inline BoundaryAnswer<const ArtifactList*()> Backpack{"Run.Backpack"};
  // Where the run stands; none outside a run (the province is still the map's).
  static inline BoundaryAnswer<RunPlace()> Place{"Run.Place"};
};
