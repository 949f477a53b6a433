// The queries and removals over the registry of live statuses. Every operation that may end a
// status works on a snapshot, since End takes the status out of its list at once.

#include "status/status_registry.h"

#include <exception>

#include "battle/card_logic.h"
#include "foundation/events/record_services.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace {

// Appends the object's statuses registered under the id, in registry order. A character carries
// few statuses and a removal asks for many ids it has none of (a hero's full clean-up asks for
// some eighty), so nothing is allocated for an id without a match.
void AppendOf(EffectID id, int objectID, std::vector<BaseStatusEffect*>& out) {
  // Looked up with find, not operator[]: asking must not give the id an empty list, because
  // GetEffects tells an id with no list from one with no match.
  auto& all = BaseStatusEffect::AllEffects();
  auto it = all.find(id);
  if (it == all.end()) return;
  for (BaseStatusEffect* s : it->second)
    if (s->TargetID == objectID) out.push_back(s);
}

std::vector<BaseStatusEffect*> Snapshot(EffectID id, int objectID) {
  std::vector<BaseStatusEffect*> out;
  AppendOf(id, objectID, out);
  return out;
}

// The result runs id by id in the order given. If a lookup throws, the statuses gathered so far
// are still returned.
std::vector<BaseStatusEffect*> Group(std::initializer_list<EffectID> ids, int objectID) {
  std::vector<BaseStatusEffect*> out;
  try {
    for (EffectID id : ids) AppendOf(id, objectID, out);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  return out;
}

// The count limits both how many statuses are visited and how many stacks each can lose. With
// count 2 and Amounts 5, 2 and 4, the first drops to 3, the second ends and the third is not
// reached. A count of 0 or less does nothing.
void TakeStacks(const std::vector<BaseStatusEffect*>& statuses, int count) {
  for (size_t i = 0; i < statuses.size() && static_cast<int>(i) < count; ++i) {
    BaseStatusEffect* s = statuses[i];
    if (s->Ended()) continue;
    if (count < s->Amount()) {
      s->SetAmount(s->Amount() - count);
      EventStatusEffectStacksRemoved::Trigger(nullptr, EventStatusEffectStacksRemoved(s, count));
    } else {
      // The record goes out before End and carries the stacks really lost: count 5 on an Amount of
      // 3 reports 3.
      EventStatusEffectStacksRemoved::Trigger(nullptr, EventStatusEffectStacksRemoved(s, s->Amount()));
      s->End();
    }
  }
}

// The snapshot holds only the object's own statuses, in registry order: copying the whole
// registry would copy every character's lists.
void EndWhere(int objectID, bool injuries) {
  std::vector<BaseStatusEffect*> mine;
  for (auto& [id, list] : BaseStatusEffect::AllEffects())
    for (BaseStatusEffect* s : list)
      if (s->TargetID == objectID) mine.push_back(s);
  for (BaseStatusEffect* s : mine) {
    // Ending one status may end another of the snapshot, so each is tested when its turn comes.
    if (s->Ended()) continue;
    // With injuries true only injuries end; with false everything else does, so a plain clean-up
    // leaves injuries in place.
    if ((s->EffectType() == EffectTypeID::Injury) == injuries) s->End();
  }
}

}  // namespace

// The counting queries read the live list in place: they end nothing, so they need no snapshot.
int BaseStatusEffect::GetStackCount(EffectID effect, int objectID) {
  // Adds up the Amounts of separate statuses: two of the same id with 3 and 2 stacks give 5.
  auto it = _allEffects.find(effect);
  if (it == _allEffects.end()) return 0;
  int sum = 0;
  for (BaseStatusEffect* s : it->second)
    if (s->TargetID == objectID) sum += s->Amount();
  return sum;
}

int BaseStatusEffect::GetAllEffectsCount(int objectID) {
  int n = 0;
  for (auto& [id, list] : _allEffects)
    for (BaseStatusEffect* s : list)
      if (s->TargetID == objectID) ++n;
  return n;
}

bool BaseStatusEffect::HasEffect(EffectID id, int objectID) {
  auto it = _allEffects.find(id);
  if (it == _allEffects.end()) return false;
  // Presence is enough; the Amount is not looked at, so this can be true where GetStackCount gives
  // 0.
  for (const BaseStatusEffect* s : it->second)
    if (s->TargetID == objectID) return true;
  return false;
}

// Null means the registry has no list for the id; an empty vector means it has one, but with
// nothing on this object. Callers must handle both.
std::unique_ptr<std::vector<BaseStatusEffect*>> BaseStatusEffect::GetEffects(EffectID id, int objectID) {
  auto it = _allEffects.find(id);
  if (it == _allEffects.end()) return nullptr;
  auto out = std::make_unique<std::vector<BaseStatusEffect*>>();
  for (BaseStatusEffect* s : it->second)
    if (s->TargetID == objectID) out->push_back(s);
  return out;
}

BaseStatusEffect* BaseStatusEffect::GetFromCardLogic(const CardLogic* cl) {
  if (!cl) return nullptr;
  for (auto& [id, list] : _allEffects)
    for (BaseStatusEffect* s : list)
      if (s->CardLogicID == cl->ID) return s;
  return nullptr;
}

std::vector<BaseStatusEffect*> BaseStatusEffect::GetPositiveEffects(int objectID) {
  using E = EffectID;
  return Group({E::Regen, E::Thorns, E::Immune, E::Resilience, E::Haste, E::Might, E::Spirit}, objectID);
}
std::vector<BaseStatusEffect*> BaseStatusEffect::GetPositiveCCEffects(int objectID) {
  using E = EffectID;
  return Group({E::Power, E::Stealth, E::Toughness, E::Ward}, objectID);
}
std::vector<BaseStatusEffect*> BaseStatusEffect::GetNegativeEffects(int objectID) {
  using E = EffectID;
  return Group({E::Burn, E::DOT, E::Poison, E::Hex, E::Leech, E::Shock, E::Weak}, objectID);
}
std::vector<BaseStatusEffect*> BaseStatusEffect::GetNegativeCCEffects(int objectID) {
  using E = EffectID;
  return Group({E::Blind, E::Immobilize, E::Silence, E::Slowed, E::Stun, E::Sunder, E::Wound, E::Vulnerable}, objectID);
}

void BaseStatusEffect::RemoveSpecific(int id) {
  for (auto& [eid, list] : _allEffects) {
    for (BaseStatusEffect* s : list) {
      if (s->ID == id) {
        // End changes the list being walked, so the loop must be left at once; that is why this
        // needs no snapshot.
        s->End();
        return;
      }
    }
  }
}

void BaseStatusEffect::RemoveAllFromObject(int objectID) { EndWhere(objectID, false); }
void BaseStatusEffect::RemoveInjuriesFromObject(int objectID) { EndWhere(objectID, true); }

void BaseStatusEffect::RemoveEffectFromObject(EffectID effect, int objectID, int count) {
  TakeStacks(Snapshot(effect, objectID), count);
}

void BaseStatusEffect::RemoveEffectFromObjectByCaster(EffectID effect, int objectID, int casterID, int count) {
  // Filtered by caster first, so that another caster's statuses don't use up the count.
  std::vector<BaseStatusEffect*> mine;
  for (BaseStatusEffect* s : Snapshot(effect, objectID))
    if (s->CasterID == casterID) mine.push_back(s);
  TakeStacks(mine, count);
}

void BaseStatusEffect::RemoveNewestStatus(EffectID id, int ownerID) {
  BaseStatusEffect* newest = nullptr;
  // A Timestamp of 0 or less never qualifies, and on a tie the one earlier in the list stays
  // chosen.
  for (BaseStatusEffect* s : Snapshot(id, ownerID))
    if (s->Timestamp > 0 && (!newest || s->Timestamp > newest->Timestamp)) newest = s;
  if (newest) newest->End();
}

void BaseStatusEffect::RefreshEffectOnHero(EffectID effect, int heroID) {
  for (BaseStatusEffect* s : Snapshot(effect, heroID)) s->Refresh();
}

void BaseStatusEffect::Clear() {
  // All lists are copied up front, since End changes the registry. The catch sits inside the inner
  // loop so that one failing status doesn't keep the rest from ending.
  std::vector<std::vector<BaseStatusEffect*>> lists;
  for (auto& [id, list] : _allEffects) lists.push_back(list);
  for (auto& list : lists) {
    for (BaseStatusEffect* s : list) {
      try {
        s->End();
      } catch (const std::exception& e) {
        GameLog::Error(e);
      }
    }
  }
  // Drops whatever a failed End left registered.
  _allEffects.clear();
}

void InstallStatusRecordAnswers() {
  // Both answers read the status directly, so a record must carry a live, non-null one.
  EventRecordServices::Get().effectCasterId = [](const BaseStatusEffect* s) { return s->CasterID; };
  EventRecordServices::Get().effectTargetId = [](const BaseStatusEffect* s) { return s->TargetID; };
}
