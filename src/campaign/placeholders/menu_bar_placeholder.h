#pragma once
// The run's menu bar (objectives, battle title and icon, hero mini portraits and their boons, gold) is not in the
// game yet. Until it is, the run hands its calls to these answers, which nothing installs: the
// calls show nothing. This file goes when the menu bar is built and the run calls it directly.

#include <string>

#include "foundation/boundary/boundary_answer.h"

class ArtifactAsset;
class HeroVisual;
enum class NodeBattleID : int;

struct MenuBarPlaceholder {
  static inline BoundaryAnswer<void(const std::string& title, int num, int max)> UpdateRemainingObjectives{
      "MenuBar.UpdateRemainingObjectives"};
  static inline BoundaryAnswer<void(const std::string& title)> UpdateBattleTypeTitle{"MenuBar.UpdateBattleTypeTitle"};
  static inline BoundaryAnswer<void(NodeBattleID)> UpdateBattleIcon{"MenuBar.UpdateBattleIcon"};
  static inline BoundaryAnswer<void()> UpdateMiniPortraits{"MenuBar.UpdateMiniPortraits"};
  // A boon shown on (or taken off) the hero's mini portrait.
  static inline BoundaryAnswer<void(HeroVisual* hero, ArtifactAsset* boon, bool shown)> ShowBoon{"MenuBar.ShowBoon"};
  // The gold shower from the hero to the menu bar's gold counter.
  static inline BoundaryAnswer<void(HeroVisual* hero, int amount)> GoldShower{"MenuBar.GoldShower"};
};
