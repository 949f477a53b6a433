#include "foundation/events/records_match.h"

#include "engine/core/strings.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/record_describe.h"
#include "foundation/log/game_log.h"

using engine::Format;
using namespace record_describe;

::Squad* EventMatchEnded::WinningSquad() const {
  return Winner ? Ask(EventRecordServices::Get().squadOf, static_cast<::Squad*>(nullptr), Winner) : nullptr;
}
::Squad* EventMatchEnded::LosingSqaud() const {
  return Loser ? Ask(EventRecordServices::Get().squadOf, static_cast<::Squad*>(nullptr), Loser) : nullptr;
}

std::string EventMatchTime::ToString() const {
  long long total = _time.count();
  return Format("{0} Time: {1:D2}:{2:D2}", EventRecord::ToString(), (total / 60) % 60, total % 60);
}

namespace {
// The character of the effect's caster or target; null, logged, when its id names none any more
// (a caster whose object is gone).
ICharacter* LookUp(const BoundaryAnswer<int(const BaseStatusEffect*)>& idOf, const BaseStatusEffect* effect) {
  if (!effect || !idOf) return nullptr;
  try {
    return IDHolder::GetICharacter(idOf(effect));
  } catch (const std::exception& e) {
    GameLog::Warning(std::string("Stacks removed: ") + e.what());
    return nullptr;
  }
}
}  // namespace

::ICharacter* EventStatusEffectStacksRemoved::Caster() const {
  return LookUp(EventRecordServices::Get().effectCasterId, Effect);
}
::ICharacter* EventStatusEffectStacksRemoved::Target() const {
  return LookUp(EventRecordServices::Get().effectTargetId, Effect);
}

#define SHARDLANE_STATUS_APPLICATION(T)                   \
  T::T(int targetID, int casterID, int amount)            \
      : Target(IDHolder::GetICharacter(targetID)),        \
        Caster(IDHolder::GetICharacter(casterID)), Amount(amount) {}
#define SHARDLANE_STATUS_CHANGE(T)                        \
  T::T(int targetID, int casterID, int amount)            \
      : Caster(IDHolder::GetICharacter(casterID)),        \
        Target(IDHolder::GetICharacter(targetID)), Amount(amount) {}

SHARDLANE_STATUS_APPLICATION(EventBlinded)
SHARDLANE_STATUS_APPLICATION(EventBurned)
SHARDLANE_STATUS_APPLICATION(EventPoisoned)
SHARDLANE_STATUS_APPLICATION(EventShocked)
SHARDLANE_STATUS_APPLICATION(EventDispelled)
SHARDLANE_STATUS_APPLICATION(EventCleansed)
SHARDLANE_STATUS_APPLICATION(EventBacklashTriggered)
SHARDLANE_STATUS_CHANGE(EventChiAmountChanged)
SHARDLANE_STATUS_CHANGE(EventChiEnded)
SHARDLANE_STATUS_CHANGE(EventOverloadAmountChanged)
SHARDLANE_STATUS_CHANGE(EventOverloadLockedAmountChanged)
