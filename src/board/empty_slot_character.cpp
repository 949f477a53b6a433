#include "board/empty_slot_character.h"

#include <limits>

#include "foundation/characters/id_holder.h"

void EmptySlot::SetID(int id) {
  _id = id;
  auto* holder = GetComponent<IDHolder>();
  if (!holder) holder = gameObject()->AddComponent<IDHolder>();
  holder->SetUniqueID(id);
}

float EmptySlot::HealthPercent() const {
  // Spelled out rather than left to a float division by zero, with the same IEEE results.
  if (_maxHealth == 0) {
    if (_health == 0) return std::numeric_limits<float>::quiet_NaN();
    return _health > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(_health) / static_cast<float>(_maxHealth);
}

std::string EmptySlot::Name() const { return "Board Slot"; }
