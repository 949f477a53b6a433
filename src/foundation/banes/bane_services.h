#pragma once
// What the bane scripts reach outside the foundation: the run manager's threat limits and the
// artifact collection's card-upgrade reduction. Those owners live in the campaign layer and are set
// up after the banes' assets exist, so each is reached through a replaceable function here; the
// owner sets its entry when it is created. An entry that is not set is a service that is not
// there: the scripts that would write to it leave it alone.

#include <functional>

#include "foundation/boundary/boundary_answer.h"

struct BaneServices {
  // Run manager: whether one exists, its threat limit and turns per act (written), and its turns
  // over all acts (read; 90 by default).
  BoundaryAnswer<bool()> HasRunManager{"BaneServices.HasRunManager"};
  BoundaryAnswer<void(int)> SetMaxTurns{"BaneServices.SetMaxTurns"};
  BoundaryAnswer<void(int)> SetTurnsPerAct{"BaneServices.SetTurnsPerAct"};
  BoundaryAnswer<int()> MaxActTurns{"BaneServices.MaxActTurns"};
  // While set, a dying enemy spawns no elusive monster.
  BoundaryAnswer<void(bool)> SetNoElusives{"BaneServices.SetNoElusives"};

  // The random-mutation component's shared count of mutations per enemy hero.
  BoundaryAnswer<int()> GetMutationCount{"BaneServices.GetMutationCount"};
  BoundaryAnswer<void(int)> SetMutationCount{"BaneServices.SetMutationCount"};

  // Artifact collection: the fraction by which its chance to offer an upgraded card is reduced.
  BoundaryAnswer<float()> GetReduceUpdgradeChance{"BaneServices.GetReduceUpdgradeChance"};
  BoundaryAnswer<void(float)> SetReduceUpdgradeChance{"BaneServices.SetReduceUpdgradeChance"};

  static BaneServices& Get();
  // Back to "nothing is set up" (tests, and a fresh application).
  static void Reset();
};
