#pragma once
// Parts of the run that the saves read and that are not in the game yet: the Arena controller.
// Until it is built, the stores answer from this, which nothing installs: an Arena save holds the
// shared columns only. The answer goes when its part is built and the store asks it directly.

#include <string>
#include <vector>

#include "foundation/boundary/boundary_answer.h"
#include "foundation/types/campaign_types.h"

class ArenaSaveEntry;

struct StoreSourcesPlaceholder {
  // ---- the Arena controller (GauntletArena) and its progress popup ----
  static inline BoundaryAnswer<void(ArenaSaveEntry& entry)> FillArenaState{"Store.Arena.FillSaveState"};
};
