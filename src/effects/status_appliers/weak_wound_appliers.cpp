/*
 * Turns played cards into queued Wound and Weak commands. Each Execute works out its amount from
 * the card's values and the board as it stands at that moment, hands it to QueueWound or
 * QueueWeak, then plays the card's effect with the same number. The status itself lands only when
 * the queued command runs, so a hand or stack count that changes in between does not alter the
 * amount.
 */
#include "effects/status_appliers/weak_wound_appliers.h"

#include <algorithm>
#include <memory>

#include "battle/hero_effects.h"
#include "battle/minion_effects.h"
#include "commands/status_applier_commands.h"
#include "commands/wound_command.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "status/effect_id.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

void QueueWound(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card, bool intellect) {
  applier_common::Queue(
      std::make_shared<ApplyWoundCommand>(IdOf(target), IdOf(caster), amount, duration, card, intellect));
}

// The character whose count a class reads: the target when Value3 is 1, else the caster.
ICharacter* Counted(const AbilityEffects& e, BoardSlot* slot) {
  // Only exactly 1 picks the target; any other Value3 reads the caster. This choice affects the
  // count alone, since the status still goes to the slot's character.
  return e.Value3 == 1 ? SlotCharacter(slot) : e.Caster.get();
}

}  // namespace

void ApplyWound::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueWound(SlotCharacter(slot), Caster, Value1, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyWoundMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Both flags are passed because the target can be a hero or a minion. A target with 4 stacks
  // gets 4 more queued, before intellect.
  int stacks = applier_common::FlaggedStacks(target, EffectID::Wound, HeroEffects::Wound, MinionEffects::Wounded);
  // Leaves before the effect plays too, so a target without Wound shows nothing.
  if (stacks < 1) return;
  QueueWound(target, Caster, stacks, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, stacks, showDefaultFX);
}

void ApplyWoundPerCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  int cards = damage_common::HandCount(Counted(*this, slot));
  // The 1 keeps an empty hand from giving zero: Value1 2 with 3 cards gives 8, with no cards 2.
  int amount = Value1 * (1 + cards);
  QueueWound(SlotCharacter(slot), Caster, amount, Value2, CardLogic, false);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

// ---- weak ----

namespace {

void QueueWeak(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card, bool intellect) {
  applier_common::Queue(
      std::make_shared<ApplyWeakCommand>(IdOf(target), IdOf(caster), amount, duration, card, intellect));
}

}  // namespace

void ApplyWeak::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::ExecuteCommonForm<ApplyWeakCommand>(*this, slot, showDefaultFX);
}

void ApplyWeakIfMinionInLane::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The lane is tested when the card executes; a minion that leaves before the command runs does
  // not cancel the Weak.
  if (!applier_common::MinionInCastersLane(Caster)) return;
  QueueWeak(SlotCharacter(slot), Caster, Value1, Value2, CardLogic, applier_common::IntellectOn(Value3));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyWeakPerHex::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = Value1 * damage_common::Stacks(Counted(*this, slot), EffectID::Hex);
  // Value1 2 on 5 Hex makes 10, and a Value2 of 6 holds it at 6. A Value2 below 1 means no cap,
  // not a cap of zero. Without Hex the amount is 0, yet the command is still queued.
  if (Value2 >= 1) amount = std::clamp(amount, 0, Value2);
  QueueWeak(SlotCharacter(slot), Caster, amount, 1, CardLogic, true);
  applier_common::PlaySlotFX(*this, slot, amount, showDefaultFX);
}

void ApplyWeakPerLightCard::Execute(BoardSlot* slot, bool showDefaultFX) {
  int light = applier_common::HandCountLogged(
      Counted(*this, slot), [](const CardAsset& a) { return a.comboType == ::ComboType::Light; },
      "Cards in hand didnt have OneCardManager", applier_common::MissingView::PassedOver);
  int amount = Value1 * (1 + light);
  // The amount is passed twice, as stacks and as duration: Value1 1 with 2 Light cards gives 3
  // Weak for 3 turns. Value3 does double duty here, choosing both the counted hand and the
  // intellect.
  QueueWeak(SlotCharacter(slot), Caster, amount, amount, CardLogic, applier_common::IntellectOn(Value3));
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyWeakPerThisCardTypeInAllHands::Execute(BoardSlot* slot, bool showDefaultFX) {
  ::ComboType school = damage_common::SchoolOf(CardLogic);
  int same = damage_common::LocalHandsCount([school](const CardAsset& a) { return a.comboType == school; });
  int amount = Value1 * (1 + same);
  QueueWeak(SlotCharacter(slot), Caster, amount, 1, CardLogic, true);
  applier_common::PlaySlotFX(*this, slot, amount, showDefaultFX);
}

// Registers the Weak appliers as well as the Wound ones, so this one call covers both groups. An
// applier added here needs its own line.
void RegisterWoundEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyWeak);
  SHARDLANE_REGISTER_EFFECT(ApplyWeakIfMinionInLane);
  SHARDLANE_REGISTER_EFFECT(ApplyWeakPerHex);
  SHARDLANE_REGISTER_EFFECT(ApplyWeakPerLightCard);
  SHARDLANE_REGISTER_EFFECT(ApplyWeakPerThisCardTypeInAllHands);
  SHARDLANE_REGISTER_EFFECT(ApplyWound);
  SHARDLANE_REGISTER_EFFECT(ApplyWoundMult);
  SHARDLANE_REGISTER_EFFECT(ApplyWoundPerCardInHand);
}
