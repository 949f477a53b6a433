#pragma once
// What the bane scripts reach outside the foundation: the run manager's threat limits and the
// artifact collection's card-upgrade reduction. Those owners live in the campaign layer and are set
// up after the banes' assets exist, so each is reached through a replaceable function here; the
// owner sets its entry when it is created. An entry that is not set is a service that is not
// there: the scripts that would write to it leave it alone.

#include <functional>

struct BaneServices {
  // Run manager: whether one exists, its threat limit and turns per act (written), and its turns
  // over all acts (read; 90 by default).
  std::function<bool()> HasRunManager;
  std::function<void(int)> SetMaxTurns;
  std::function<void(int)> SetTurnsPerAct;
  std::function<int()> MaxActTurns;
  // While set, a dying enemy spawns no elusive monster.
  std::function<void(bool)> SetNoElusives;

  // The random-mutation component's shared count of mutations per enemy hero.
  std::function<int()> GetMutationCount;
  std::function<void(int)> SetMutationCount;

  // Artifact collection: the fraction by which its chance to offer an upgraded card is reduced.
  std::function<float()> GetReduceUpdgradeChance;
  std::function<void(float)> SetReduceUpdgradeChance;

  static BaneServices& Get();
  // Back to "nothing is set up" (tests, and a fresh application).
  static void Reset();
};
