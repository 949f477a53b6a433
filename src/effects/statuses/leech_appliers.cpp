/*
 * Turns a card aimed at a slot into a queued Leech or Sunder command and then plays the default
 * visuals. Leech is queued for whatever character id the slot yields and is judged when the
 * command runs, while a Sunder card stops here, without visuals, unless the slot holds a hero. The
 * amount is fixed at queue time, so a Leech still waiting in the queue does not count as one the
 * target carries.
 */
#include <memory>

#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/statuses/leech_effects.h"
#include "foundation/characters/character.h"
#include "status/base_status_effect.h"

// ---- the card effects ----

namespace {
void QueueLeech(const AbilityEffects& effect, BoardSlot* slot, int amount, bool showDefaultFX) {
  applier_common::Queue(std::make_shared<ApplyLeechCommand>(applier_common::SlotCharacterID(slot), IdOf(effect.Caster),
                                                            amount, effect.Value2, effect.CardLogic, true));
  applier_common::PlayDefaultFX(effect, slot, amount, showDefaultFX);
}
}  // namespace

void ApplyLeech::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (slot) QueueLeech(*this, slot, Value1, showDefaultFX);
}

void ApplyLeechMultIfNoLeech::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  bool leeched = BaseStatusEffect::HasEffect(EffectID::Leech, applier_common::SlotCharacterID(slot));
  // With Value1 2 and Value2 3, a target without Leech gets 6 and a leeched one gets 2.
  QueueLeech(*this, slot, leeched ? Value1 : Value1 * Value2, showDefaultFX);
}

void ApplySunder::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  auto* hero = dynamic_cast<HeroVisual*>(slot->Character());
  if (!hero) return;
  applier_common::Queue(std::make_shared<SunderCommand>(Caster, hero, Value1, CardLogic));
  applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void RegisterLeechEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyLeech);
  SHARDLANE_REGISTER_EFFECT(ApplyLeechMultIfNoLeech);
  SHARDLANE_REGISTER_EFFECT(ApplySunder);
}
