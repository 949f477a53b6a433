#pragma once
// The world map (its nodes, provinces and vendors) is not in the game yet. Until it is, the run
// asks these answers, which nothing installs: there is no current map node (the battle the run
// manager was given without a map answers for it), and the map's own calls do nothing. This file
// goes when the world map is built and the run calls it directly.

#include "foundation/boundary/boundary_answer.h"

enum class GauntletNodeType : int;
enum class NodeBattleID : int;
enum class Province : int;

struct WorldMapPlaceholder {
  static inline BoundaryAnswer<bool()> HasCurrentNode{"WorldMap.HasCurrentNode"};
  // The current node's type, battle type and province (asked only while there is a current node).
  static inline BoundaryAnswer<GauntletNodeType()> CurrentNodeType{"WorldMap.CurrentNodeType"};
  static inline BoundaryAnswer<NodeBattleID()> CurrentNodeBattleType{"WorldMap.CurrentNodeBattleType"};
  static inline BoundaryAnswer<Province()> CurrentNodeProvince{"WorldMap.CurrentNodeProvince"};
  // The current node lies in the Tutorial province.
  static inline BoundaryAnswer<bool()> InTutorialProvince{"WorldMap.InTutorialProvince"};
  // The current node is a shrine battle.
  static inline BoundaryAnswer<bool()> ShrineBattle{"WorldMap.ShrineBattle"};
  // The map's interaction switch.
  static inline BoundaryAnswer<void(bool on)> SetMapInteraction{"WorldMap.SetMapInteraction"};
  // The map part of the return to the map: cameras and lights back, the battleground destroyed, the
  // map music, the camera on the current node.
  static inline BoundaryAnswer<void()> ReturnToMap{"WorldMap.ReturnToMap"};
  // Refreshes the labels of the map's first shard node; false when the map has none.
  static inline BoundaryAnswer<bool()> RefreshShardNodeLabels{"WorldMap.RefreshShardNodeLabels"};
  // Marks the outpost, alchemist, forge, trainer and inn of every capital found; false without a map.
  static inline BoundaryAnswer<bool()> UnlockAllVendors{"WorldMap.UnlockAllVendors"};
  static inline BoundaryAnswer<void()> DiscoverAllNodes{"WorldMap.DiscoverAllNodes"};
};
