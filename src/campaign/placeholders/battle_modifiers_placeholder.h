#pragma once
// The battle-modifier bar of the map screens (its icons of boons, blessings, curses and hazards) is
// not in the game yet. Until it is, the boon manager and the battle hazards hand their icons to
// these answers, which nothing installs: an active boon or hazard, a battle wheel's result, or a
// challenge taken in the Arena, shows no icon. This file goes when the bar is built and its users call it directly.

#include <string>

#include "foundation/boundary/boundary_answer.h"
#include "foundation/types/campaign_types.h"

struct BattleModifiersPlaceholder {
  // Adds an icon of kind Boon with the title, message and image.
  static inline BoundaryAnswer<void(const std::string& title, const std::string& message, const std::string& image)>
      AddBoonIcon{"BattleModifiers.AddBoonIcon"};
  // Adds, and takes away, the icon of a hazard's kind (no texts of its own, no curse or blessing).
  static inline BoundaryAnswer<void(BattleModifier kind)> AddHazardIcon{"BattleModifiers.AddHazardIcon"};
  static inline BoundaryAnswer<void(BattleModifier kind)> RemoveHazardIcon{"BattleModifiers.RemoveHazardIcon"};
  // Adds, or brings up to date, the icon of a bane in force (its title and what it does).
  static inline BoundaryAnswer<void(const std::string& title, const std::string& message)> AddBaneIcon{
      "BattleModifiers.AddBaneIcon"};
  // Adds the plain icon of a kind (the battle wheel's ambush, sneak attack and class passives).
  static inline BoundaryAnswer<void(BattleModifier kind)> AddIcon{"BattleModifiers.AddIcon"};
};
