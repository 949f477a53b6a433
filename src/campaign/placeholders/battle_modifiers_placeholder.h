#pragma once
// The battle-modifier bar of the map screens (its icons of boons, blessings and curses) is not in
// the game yet. Until it is, the boon manager hands its icons to this answer, which nothing
// installs: an active boon shows no icon. This file goes when the bar is built and the boon
// manager calls it directly.

#include <string>

#include "foundation/boundary/boundary_answer.h"

struct BattleModifiersPlaceholder {
  // Adds an icon of kind Boon with the title, message and image.
  static inline BoundaryAnswer<void(const std::string& title, const std::string& message, const std::string& image)>
      AddBoonIcon{"BattleModifiers.AddBoonIcon"};
};
