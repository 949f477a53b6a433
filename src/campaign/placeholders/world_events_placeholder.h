#pragma once
// The quests of the world events are not in the game yet. Until they are, the run hands the
// battle's end to this answer, which nothing installs: no quest is completed or abandoned. This
// file goes when the quests are built and the run finishes the quest directly.

#include "foundation/boundary/boundary_answer.h"

struct WorldEventsPlaceholder {
  // The world-event quest of the battle: abandoned (skip) or completed.
  static inline BoundaryAnswer<void(bool abandon)> FinishQuest{"WorldEvents.FinishQuest"};
};
