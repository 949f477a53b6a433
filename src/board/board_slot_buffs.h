#pragma once
// Bonuses a board slot gives whatever minion stands in it, read by the minion's own timing.

#include "engine/core/object.h"

class BoardSlotBuffs : public engine::Component {
 public:
  // Attack-speed bonus in percent, 0 unless raised.
  float HastePercent = 0;

  // Raises HastePercent by percent for durationSecs of game time, then takes the same amount
  // off again, so overlapping bonuses add up and each ends on its own.
  void AddTempHastePercent(float durationSecs, float percent);
};
