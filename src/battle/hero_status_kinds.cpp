// The sheet's lookups keyed by a school or a status kind. They live apart from the rest of the
// sheet because the header that defines the schools cannot share a unit with the event records.

#include "battle/hero_status.h"
#include "foundation/assets/card_asset.h"

namespace {

// The added-resistance field of a school; null for a type that is no school.
template <class Sheet>
auto ResistanceField(Sheet& s, ComboType type) -> decltype(&s.ResistArcanaPercent) {
  switch (type) {
    case ComboType::Elemental: return &s.ResistElementalPercent;
    case ComboType::Arcana: return &s.ResistArcanaPercent;
    case ComboType::Nature: return &s.ResistNaturePercent;
    case ComboType::Void: return &s.ResistVoidPercent;
    case ComboType::Light: return &s.ResistLightPercent;
    default: return nullptr;
  }
}

}  // namespace

float HeroStatus::GetResistancePercent(ComboType type) const {
  const float* field = ResistanceField(*this, type);
  return field ? *field : 0.0f;
}

void HeroStatus::AdjustResistancePercent(ComboType type, float percent) {
  if (float* field = ResistanceField(*this, type)) *field += percent;
}

StatusType HeroStatus::ReturnStatusType() const {
  switch (ReturnStatusCode) {
    case 1: return StatusType::Silence;
    case 2: return StatusType::Stun;
    case 3: return StatusType::Immobilize;
    default: return StatusType::None;
  }
}
