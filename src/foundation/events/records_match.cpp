/*
 * Resolves squads and characters for the match records. Squads and an effect's characters are
 * asked for at each call through the hooks in EventRecordServices, while the two status payloads
 * resolve their ids once, in the constructor. A failed character lookup gives null in the first
 * case and an exception in the second.
 */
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
  // Whole hours drop out of the clock: 3725 seconds prints as 02:05.
  return Format("{0} Time: {1:D2}:{2:D2}", EventRecord::ToString(), (total / 60) % 60, total % 60);
}

namespace {
// The character of the effect's caster or target; null, logged, when its id names none any more
// (a caster whose object is gone).
ICharacter* LookUp(const BoundaryAnswer<int(const BaseStatusEffect*)>& idOf, const BaseStatusEffect* effect) {
  // A null effect or an unset hook gives null without a log line.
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

// Takes the target id before the caster id, the reverse of EventStatusEffectAdded; both are ints,
// so a swapped call compiles.
StatusApplicationPayload::StatusApplicationPayload(int targetID, int casterID, int amount)
    : Target(IDHolder::GetICharacter(targetID)), Caster(IDHolder::GetICharacter(casterID)), Amount(amount) {}

StatusAmountPayload::StatusAmountPayload(int targetID, int casterID, int amount)
    : Caster(IDHolder::GetICharacter(casterID)), Target(IDHolder::GetICharacter(targetID)), Amount(amount) {}
