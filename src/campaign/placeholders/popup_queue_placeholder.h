#pragma once
// The popup queue's pick of consumable items, which is not in the game yet (the run's consumables
// are not). Until it is, the run hands its call to this answer, which nothing installs: nothing is
// shown. This file goes when that pick is built and the queue shows it.

#include "foundation/boundary/boundary_answer.h"

struct PopupQueuePlaceholder {
  // A pick of three consumable items of a rolled rarity.
  static inline BoundaryAnswer<void()> Pick3Potions{"PopupQueue.Pick3Potions"};
};
