#pragma once
// Parts of the run that the saves and histories read and that are not in the game yet: the world
// map and its nodes, the consumables inventory, the quests, the boons, the
// corruption overlay and manager, the run's team effects, the battle log screen and the Arena
// controller.
// Until each is built, the stores answer from these, which nothing installs: no map node (a save
// keeps its node records as they were, the shard difficulty is 0, a pick's province is None), no
// consumable, no quest, no boon, the shard flags and the next corrupted-node milestone are left as
// the save held them, no team effects, an empty battle log, and an Arena save holds the shared
// columns only. Each answer goes when its part is built and the store asks it directly.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/boundary/boundary_answer.h"
#include "foundation/types/campaign_types.h"

class BasePopup;
struct SaveNode;
class ArenaSaveEntry;

struct StoreSourcesPlaceholder {
  // ---- the world map (UIGauntletWorldMap) ----
  // How many nodes the map's node list holds.
  static inline BoundaryAnswer<int()> NodeCount{"Store.WorldMap.NodeCount"};
  // Fills the record from the node at that place of the node list (SaveNode::Set), isStart true
  // for the node the squad stands on.
  static inline BoundaryAnswer<void(int index, SaveNode& record)> FillNode{"Store.WorldMap.FillNode"};
  // The current node's id, province and its province's current shard difficulty; none without a
  // current node.
  static inline BoundaryAnswer<std::optional<int>()> CurrentNodeID{"Store.WorldMap.CurrentNodeID"};
  static inline BoundaryAnswer<Province()> CurrentProvince{"Store.WorldMap.CurrentProvince"};
  static inline BoundaryAnswer<Milestone()> CurrentShardDifficulty{"Store.WorldMap.CurrentShardDifficulty"};

  // ---- the consumables inventory (UIGauntletInventory) ----
  enum class Potions { Backpack, Equipped, New };
  // The consumable-type numbers of a list, in list order.
  static inline BoundaryAnswer<std::vector<int>(Potions list)> PotionTypes{"Store.Inventory.PotionTypes"};

  // ---- quests, boons, team effects ----
  static inline BoundaryAnswer<std::vector<std::string>()> ActiveQuestJSON{"Store.Quests.ActiveQuestJSON"};
  static inline BoundaryAnswer<std::vector<std::string>()> ActiveBoonIDs{"Store.Boons.ActiveBoonIDs"};
  static inline BoundaryAnswer<std::string()> TeamEffectsJSON{"Store.TeamEffects.Serialize"};

  // ---- corruption ----
  // The overlay's easy, normal, hard, boss and cataclysm shard flags; none without the overlay.
  static inline BoundaryAnswer<std::optional<std::array<bool, 5>>()> ShardFlags{"Store.Corruption.ShardFlags"};
  static inline BoundaryAnswer<int()> NextCorruptedNodeMilestone{"Store.Corruption.NextCorruptedNodeMilestone"};

  // ---- the map popups: the popup is a story-encounter popup (UIGauntletEventPopup) ----
  static inline BoundaryAnswer<bool(BasePopup* popup)> IsStoryPopup{"Store.Popups.IsStoryPopup"};

  // ---- the battle log screen (UIBattleLog) ----
  static inline BoundaryAnswer<std::string()> BattleLogText{"Store.BattleLog.Text"};

  // ---- the Arena controller (GauntletArena) and its progress popup ----
  static inline BoundaryAnswer<void(ArenaSaveEntry& entry)> FillArenaState{"Store.Arena.FillSaveState"};
};
