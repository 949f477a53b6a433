/*
 * Expands the record catalogue with a per-record macro, once to clear channels and twice to count
 * them, so the sweep and its counts follow the same list.
 */
#include "foundation/events/clear_all_event_subcribers.h"

#include "foundation/events/all_event_records.h"

void ClearAllEventSubcribers::Execute() {
#define SHARDLANE_CLEAR_CHANNEL(T) T::ClearSubcribers();
  SHARDLANE_EVENT_RECORDS(SHARDLANE_CLEAR_CHANNEL, SHARDLANE_EVENT_RECORD_SKIP)
#undef SHARDLANE_CLEAR_CHANNEL
  EventAllSubcribersCleared notice;
  EventAllSubcribersCleared::Trigger(nullptr, &notice);
}

int ClearAllEventSubcribers::ClearedChannelCount() {
  int n = 0;
#define SHARDLANE_COUNT_CHANNEL(T) ++n;
  SHARDLANE_EVENT_RECORDS(SHARDLANE_COUNT_CHANNEL, SHARDLANE_EVENT_RECORD_SKIP)
#undef SHARDLANE_COUNT_CHANNEL
  return n;
}

int ClearAllEventSubcribers::RecordTypeCount() {
  int n = 0;
#define SHARDLANE_COUNT_CHANNEL(T) ++n;
  // The counting macro fills both arguments here, so the kept records are counted as well.
  SHARDLANE_EVENT_RECORDS(SHARDLANE_COUNT_CHANNEL, SHARDLANE_COUNT_CHANNEL)
#undef SHARDLANE_COUNT_CHANNEL
  return n;
}
