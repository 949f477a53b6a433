#pragma once
// Real statuses of any ids on a character, recorded as the status registry works them: one
// ordered list of every refresh ("refresh", id, character, 0) and every removal of stacks
// ("remove", id, character, stacks taken). A status that ends without losing stacks (the
// registry's remove-all and remove-injuries) shows as Ended() only.

#include <array>
#include <cstddef>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace battle_test {

struct StatusCall {
  std::string op;
  int effect;
  int objectID;
  int count;
  bool operator==(const StatusCall&) const = default;
};

inline void PrintTo(const StatusCall& c, std::ostream* os) {
  *os << c.op << "(" << c.effect << ", " << c.objectID << ", " << c.count << ")";
}

namespace recorded_detail {

inline std::vector<StatusCall>* gCalls = nullptr;
inline EffectID gNextID = EffectID::None;
inline EffectTypeID gNextType = EffectTypeID::Debuff;

// A character holds at most one status of each class, so each id put on one character takes a
// class of its own; the id and type are handed to the class as it is made.
template <std::size_t Slot>
struct Recorded : BaseStatusEffect {
  EffectID id = gNextID;
  EffectTypeID type = gNextType;
  EffectID Effect() const override { return id; }
  EffectTypeID EffectType() const override { return type; }
  void Refresh() override {
    if (gCalls) gCalls->push_back({"refresh", static_cast<int>(id), TargetID, 0});
  }
};

using Adder = BaseStatusEffect* (*)(int targetID, int amount);

template <std::size_t Slot>
BaseStatusEffect* AddSlot(int targetID, int amount) {
  return BaseStatusEffect::Add<Recorded<Slot>>(targetID, targetID, 3, amount, 0, false);
}

using Taken = bool (*)(engine::GameObject* target);

template <std::size_t Slot>
bool TakenSlot(engine::GameObject* target) {
  for (auto* s : target->GetComponents<Recorded<Slot>>())
    if (!s->Ended()) return true;
  return false;
}

template <std::size_t... Slots>
constexpr std::array<Adder, sizeof...(Slots)> MakeAdders(std::index_sequence<Slots...>) {
  return {&AddSlot<Slots>...};
}
template <std::size_t... Slots>
constexpr std::array<Taken, sizeof...(Slots)> MakeTaken(std::index_sequence<Slots...>) {
  return {&TakenSlot<Slots>...};
}

inline constexpr std::size_t kSlots = 64;
inline constexpr auto kAdders = MakeAdders(std::make_index_sequence<kSlots>{});
inline constexpr auto kTaken = MakeTaken(std::make_index_sequence<kSlots>{});

}  // namespace recorded_detail

class RecordedStatuses {
 public:
  explicit RecordedStatuses(std::vector<StatusCall>& calls) : _calls(calls) {
    recorded_detail::gCalls = &calls;
    EventStatusEffectStacksRemoved::Subcribe(this, &RecordedStatuses::OnRemoved);
  }
  ~RecordedStatuses() {
    EventStatusEffectStacksRemoved::Unsubcribe(this, &RecordedStatuses::OnRemoved);
    recorded_detail::gCalls = nullptr;
  }
  RecordedStatuses(const RecordedStatuses&) = delete;
  RecordedStatuses& operator=(const RecordedStatuses&) = delete;

  // A new status of each id on the character, each with `amount` stacks, in the order given; at
  // most 64 live ones per character.
  std::vector<BaseStatusEffect*> Put(int targetID, std::span<const EffectID> ids, int amount,
                                     EffectTypeID type = EffectTypeID::Debuff) {
    engine::GameObject* target = IDHolder::GetObjectWithID(targetID);
    if (!target) throw std::invalid_argument("no character " + std::to_string(targetID));
    std::vector<BaseStatusEffect*> out;
    std::size_t slot = 0;
    for (EffectID id : ids) {
      while (slot < recorded_detail::kSlots && recorded_detail::kTaken[slot](target)) ++slot;
      if (slot == recorded_detail::kSlots) throw std::length_error("too many recorded statuses");
      recorded_detail::gNextID = id;
      recorded_detail::gNextType = type;
      out.push_back(recorded_detail::kAdders[slot](targetID, amount));
    }
    return out;
  }
  std::vector<BaseStatusEffect*> Put(int targetID, std::initializer_list<EffectID> ids, int amount,
                                     EffectTypeID type = EffectTypeID::Debuff) {
    return Put(targetID, std::span(ids.begin(), ids.size()), amount, type);
  }

 private:
  void OnRemoved(void*, EventStatusEffectStacksRemoved& e) {
    if (e.Effect) _calls.push_back({"remove", static_cast<int>(e.Effect->Effect()), e.Effect->TargetID, e.Amount});
  }

  std::vector<StatusCall>& _calls;
};

}  // namespace battle_test
