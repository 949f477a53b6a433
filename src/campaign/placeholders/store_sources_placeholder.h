#pragma once
// Parts of the run that the saves and histories read and that are not in the game yet: the
// consumables inventory, the battle log screen and the Arena controller.
// Until each is built, the stores answer from these, which nothing installs: no consumable, an
// empty battle log, and an Arena save holds the shared columns only. Each answer goes when its
// part is built and the store asks it directly.

#include <string>
#include <vector>

#include "foundation/boundary/boundary_answer.h"
#include "foundation/types/campaign_types.h"

class ArenaSaveEntry;

struct StoreSourcesPlaceholder {
  // ---- the consumables inventory (UIGauntletInventory) ----
  enum class Potions { Backpack, Equipped, New };
  // The consumable-type numbers of a list, in list order.
  static inline BoundaryAnswer<std::vector<int>(Potions list)> PotionTypes{"Store.Inventory.PotionTypes"};


  // ---- the Arena controller (GauntletArena) and its progress popup ----
  static inline BoundaryAnswer<void(ArenaSaveEntry& entry)> FillArenaState{"Store.Arena.FillSaveState"};
};
