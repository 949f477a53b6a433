/*
 * Works out effects from the combo count of one character and applies them to the character in the
 * slot, which may be a different one. Each Execute first asks OpenArcane for the tracker of the
 * card's own target and does nothing without it. The damage, silence and damage-over-time effects
 * then queue a command carrying the scaled number, and the two finishers call Finish last.
 * ArcaneMultStacks queues nothing and changes the slot character's tracker directly.
 */
#include "effects/combos/arcane_combo_effects.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/hero_combos.h"
#include "board/damage_effects.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/types/combat_types.h"

namespace {

using applier_common::SlotCharacterID;

// The character the card was aimed at, and its tracker when it holds an open Arcane combo.
ICharacter* Holder(const AbilityEffects& e) {
  return e.CardLogic && e.CardLogic->effect ? e.CardLogic->effect->Target : nullptr;
}

HeroCombos* OpenArcane(const AbilityEffects& e) {
  ICharacter* holder = Holder(e);
  HeroCombos* combo = holder ? holder->Combo() : nullptr;
  return combo && combo->Current() == ::ComboType::Arcane ? combo : nullptr;
}

// The tracker must not be null, so callers return early without one. The card is marked even when
// the holder has no game object to place the visual on.
void Finish(const AbilityEffects& e, HeroCombos* combo) {
  if (e.CardLogic) e.CardLogic->ComboFinisherExecuted(true);
  ICharacter* holder = Holder(e);
  if (holder && holder->gameObject())
    DamageEffects::CreateComboFinisherEffect(holder->gameObject()->transform()->position(), combo->Count(),
                                             combo->Current(), false);
}

void QueueDOT(const AbilityEffects& e, BoardSlot* slot, int total) {
  applier_common::Queue(
      std::make_shared<ApplyDOTCommand>(SlotCharacterID(slot), IdOf(e.Caster), total, e.Value2, e.CardLogic, true));
}

}  // namespace

void ArcaneComboDOT::Execute(BoardSlot* slot, bool) {
  if (HeroCombos* combo = OpenArcane(*this)) QueueDOT(*this, slot, Value1 * combo->Count());
}

// Only the duration grows with the count: Value2 2 at count 3 gives 6, while Value1 is passed
// unscaled.
void ArcaneComboSilence::Execute(BoardSlot* slot, bool) {
  if (HeroCombos* combo = OpenArcane(*this))
    applier_common::Queue(std::make_shared<ApplySilenceCommand>(SlotCharacterID(slot), IdOf(Caster), Value1,
                                                                Value2 * combo->Count(), CardLogic));
}

void ArcaneFinisherDamage::Execute(BoardSlot* slot, bool) {
  HeroCombos* combo = OpenArcane(*this);
  if (!combo) return;
  ::ComboType school = CardLogic && CardLogic->effect ? CardLogic->effect->ComboType : ComboType;
  // The school comes from the card's effect when there is one, otherwise from this effect's own
  // ComboType.
  applier_common::Queue(std::make_shared<DealDamageCommand>(DamageSource::Direct, school, SlotCharacterID(slot),
                                                            IdOf(Caster), Value1 * combo->Count(), false, CardLogic,
                                                            true, false, false));
  Finish(*this, combo);
}

void ArcaneFinisherDOTPercentHP::Execute(BoardSlot* slot, bool) {
  HeroCombos* combo = OpenArcane(*this);
  if (!combo) return;
  // Holder needs no null check here, since a tracker from OpenArcane proves there is one.
  // ArcanePercent is used as a fraction: 0.1 of 250 maximum health gives 25.
  int total = engine::Mathf::RoundToInt(combo->ArcanePercent() * static_cast<float>(Holder(*this)->MaxHealth()));
  QueueDOT(*this, slot, total);
  Finish(*this, combo);
}

void ArcaneMultStacks::Execute(BoardSlot* slot, bool) {
  HeroCombos* combo = OpenArcane(*this);
  ICharacter* c = applier_common::SlotCharacter(slot);
  // The added points top the count up to a multiple: count 3 with Value1 3 asks for 6 more, making
  // 9 when the slot character is also the holder. Value1 1 asks for 0.
  if (combo && c && c->Combo()) c->Combo()->IncreaseCount(combo->Count() * (Value1 - 1));
}

void RegisterArcaneComboEffects() {
  SHARDLANE_REGISTER_EFFECT(ArcaneComboDOT);
  SHARDLANE_REGISTER_EFFECT(ArcaneComboSilence);
  SHARDLANE_REGISTER_EFFECT(ArcaneFinisherDamage);
  SHARDLANE_REGISTER_EFFECT(ArcaneFinisherDOTPercentHP);
  SHARDLANE_REGISTER_EFFECT(ArcaneMultStacks);
}
