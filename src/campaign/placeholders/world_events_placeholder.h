#pragma once
// The world events (the events of the map's nodes and their quests) are not in the game yet. Until
// they are, the run hands its calls to these answers, which nothing installs: no event begins or
// ends. This file goes when the world events are built and the run calls them directly.

#include "foundation/boundary/boundary_answer.h"

struct WorldEventsPlaceholder {
  // Begins the coming battle's world event.
  static inline BoundaryAnswer<void(int worldEvent)> Begin{"WorldEvents.Begin"};
  // The world-event quest of the battle: abandoned (skip) or completed.
  static inline BoundaryAnswer<void(bool abandon)> FinishQuest{"WorldEvents.FinishQuest"};
};
