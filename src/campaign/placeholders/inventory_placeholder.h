#pragma once
// The run's consumables are not in the game yet. Until they are, the run hands its calls to these
// answers, which nothing installs: no potion is added or placed. This file goes when the inventory
// is built and the run calls it directly.

#include <optional>
#include <string>
#include <vector>

#include "foundation/boundary/boundary_answer.h"

struct SavedPotion;

struct InventoryPlaceholder {
  // Adds a clone of a random potion to the inventory, equipped; answers the potion's name.
  static inline BoundaryAnswer<std::string()> AddRandomPotion{"Inventory.AddRandomPotion"};
  // Adds a potion to the inventory (equip false also marks it new).
  static inline BoundaryAnswer<void(const SavedPotion& potion, bool equip)> AddPotion{"Inventory.AddPotion"};
  // Puts the potion into its backpack slot; false when the backpack refuses it.
  static inline BoundaryAnswer<bool(const SavedPotion& potion)> AssignPotion{"Inventory.AssignPotion"};
  static inline BoundaryAnswer<void(const std::vector<SavedPotion>& potions)> SetNewPotions{"Inventory.SetNewPotions"};
  static inline BoundaryAnswer<void()> RefreshBackpack{"Inventory.RefreshBackpack"};
  // The run's consumable item records, an equipped copy of one of them by index (the entry's
  // number; none when the menu is full) and the entry's removal while it is still in the list of
  // added entries.
  static inline BoundaryAnswer<int()> ItemCount{"Inventory.ItemCount"};
  static inline BoundaryAnswer<std::optional<int>(int itemIndex)> EquipItem{"Inventory.EquipItem"};
  static inline BoundaryAnswer<void(int entry)> RemoveEntry{"Inventory.RemoveEntry"};
};
