#pragma once
// The run history (the record of a run and of its battles) is not in the game yet. Until it is,
// the run hands its calls to these answers, which nothing installs: nothing is recorded. This file
// goes when the run history is built and the run calls it directly.

#include <string>

#include "foundation/boundary/boundary_answer.h"

enum class GameOverReason : int;

struct RunHistoryPlaceholder {
  static inline BoundaryAnswer<void(const std::string& runID)> Start{"RunHistory.Start"};
  // Ends the run's record: match seconds, reason, threat fraction.
  static inline BoundaryAnswer<void(int matchTime, GameOverReason reason, float turnPercent)> End{"RunHistory.End"};
  // Opens the coming battle's record for the run.
  static inline BoundaryAnswer<void(const std::string& runID)> StartBattle{"RunHistory.StartBattle"};
};
