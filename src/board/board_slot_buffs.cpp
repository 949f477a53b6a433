/*
 * Runs each timed haste bonus as its own coroutine, which keeps its amount and later subtracts
 * exactly what it added.
 */
#include "board/board_slot_buffs.h"

#include "engine/core/routine.h"

namespace {

engine::Routine TempHaste(BoardSlotBuffs* buffs, float durationSecs, float percent) {
  buffs->HastePercent += percent;
  co_await engine::Seconds{durationSecs};
  buffs->HastePercent -= percent;
}

}  // namespace

void BoardSlotBuffs::AddTempHastePercent(float durationSecs, float percent) {
  StartCoroutine(TempHaste(this, durationSecs, percent));
}
