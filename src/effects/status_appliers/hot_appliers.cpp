/*
 * Works out an amount of healing or haste from the card's values, hands, combo points or costs,
 * and queues it as a command that names target and caster by id. The counts are taken when Execute
 * runs, so later changes to a hand do not alter a queued amount. For healing, a last flag tells
 * the command whether to add the caster's intellect. ApplyHOTMult stands apart and edits the live
 * pool directly. The projectile comes last and may show the plain Value1 instead of the computed
 * amount.
 */
#include "effects/status_appliers/hot_appliers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/status_applier_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/over_time_status_effects.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

// Pass false for intellect when the amount already includes it or is meant to go without; true on
// an amount that includes it would count it twice.
void QueueHOT(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card, bool intellect) {
  applier_common::Queue(
      std::make_shared<ApplyHOTCommand>(IdOf(target), IdOf(caster), amount, duration, card, intellect));
}

// The cards in the hand of a battle hero; 0 for anyone else.
int HandSize(ICharacter* c) { return damage_common::HandCount(c); }

// The combo points of a battle hero or a minion; 0 for any other character.
int ComboPoints(ICharacter* c) {
  // Combo() is asked only of a hero or minion, and one without a combo object counts as 0.
  if (!AsHero(c) && !command_support::IsMinion(c)) return 0;
  HeroCombos* combo = c->Combo();
  return combo ? combo->Count() : 0;
}

}  // namespace

void ApplyHOT::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueHOT(SlotCharacter(slot), Caster, Value1, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyHOTBonusLowHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // The intellect enters here, once: the command is told to add none.
  int amount = AsHero(Caster) ? Calculate::EffectStacks(EffectTypeID::BuffDefense, Caster, Value1, 0, nullptr) : Value1;
  // Doubling comes after the intellect, so that part doubles too: a Value1 of 3 raised to 5
  // becomes 10. Health exactly at Value3 qualifies.
  if (target && target->Health() <= Value3) amount *= 2;
  QueueHOT(target, Caster, amount, Value2, CardLogic, false);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyHOTIfLastCard::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // The hero test is needed because HandSize gives 0 for anyone else, which would pass as a nearly
  // empty hand.
  if (AsHero(target) && HandSize(target) <= 1) QueueHOT(target, Caster, Value1, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyHOTMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  StatusEffect_HOT* pool = nullptr;
  // Ended pools can still sit on the object and must be skipped. There is no break, so the last
  // live pool found is the one changed.
  if (target && target->gameObject())
    for (StatusEffect_HOT* s : target->gameObject()->GetComponents<StatusEffect_HOT>())
      if (!s->Ended()) pool = s;
  if (pool) {
    int base = pool->Amount();
    // The cap limits only the part that is multiplied, not the result: a pool of 10 with a Value3
    // of 6 and a Value1 of 3 gains 6 x 2 and ends at 22. Without the cap it would reach 30.
    if (Value3 >= 1) base = std::clamp(base, 0, Value3);
    pool->SetAmount(pool->Amount() + base * (Value1 - 1));
  }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyHOTMultIfNoCost::Execute(BoardSlot* slot, bool showDefaultFX) {
  // A free card with a Value1 of 4 and a Value2 of 3 gives 12 over 3 turns. Without a card the
  // plain Value1 is used.
  int amount = CardLogic && CardLogic->CurrentAPCost() < 1 ? Value1 * Value2 : Value1;
  QueueHOT(SlotCharacter(slot), Caster, amount, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyHOTPerAPLeft::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Starts again from Value1 on each call, so running the effect on several slots does not
  // compound the product.
  _modifiedRegen = Value1;
  // Without a card the cost is 0, which makes the healing 0, though the command is still queued.
  ModifiedCardAPcost = CardLogic ? CardLogic->CurrentAPCost() : 0;
  GameLog::Normal(std::to_string(ModifiedCardAPcost) + " = Current AP Cost");
  _modifiedRegen *= ModifiedCardAPcost;
  QueueHOT(SlotCharacter(slot), Caster, _modifiedRegen, Value2, CardLogic, false);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyHOTPerArrowInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = Value1 * damage_common::HandCount(Caster, [](const CardAsset& a) { return a.Arrow; });
  QueueHOT(SlotCharacter(slot), Caster, amount, 1, CardLogic, false);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyHOTPerCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The added 1 keeps an empty hand from giving nothing: with a Value1 of 2, no cards give 2 and
  // three cards give 8.
  int amount = Value1 * (HandSize(Caster) + 1);
  QueueHOT(SlotCharacter(slot), Caster, amount, Value2, CardLogic, false);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyHOTPerComboPoint::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Points come from the target, not the caster. With a Value1 of 2, four points give 10, and a
  // target without combo points still gets 2.
  int amount = Value1 * (ComboPoints(target) + 1);
  QueueHOT(target, Caster, amount, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyHOTPerTargeted::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = Value1 * damage_common::RemoteCastsAt(Caster);
  // The projectile below plays even when no command is queued.
  if (amount >= 1) QueueHOT(SlotCharacter(slot), Caster, amount, 1, CardLogic, false);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyHOTPerThisCardTypeCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  ::ComboType school = damage_common::SchoolOf(CardLogic);
  int same = damage_common::HandCount(Caster, [school](const CardAsset& a) { return a.comboType == school; });
  int amount = Value1 * (same + 1);
  // The count is at least 1 here, so this test only stops a Value1 below 1.
  if (amount >= 1) QueueHOT(SlotCharacter(slot), Caster, amount, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

// ---- haste ----

namespace {

void QueueHaste(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card) {
  applier_common::Queue(std::make_shared<ApplyHasteCommand>(IdOf(target), IdOf(caster), amount, duration, card));
}

}  // namespace

void ApplyHaste::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueHaste(SlotCharacter(slot), Caster, Value1, Value2, CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyHasteBonusIfCombo::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = Value1 + (CardLogic && CardLogic->ComboActive ? Value2 : 0);
  // The amount also serves as the duration: a Value1 of 2 and a Value2 of 1 give 3 haste for 3
  // turns while the combo is active, else 2 for 2.
  QueueHaste(SlotCharacter(slot), Caster, amount, amount, CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyHastePerComboPoint::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Only whole steps count: 7 points with a Value2 of 3 make 2 steps, so a Value1 of 2 gives 4
  // haste. With no full step a command of 0 is still queued.
  int steps = Value2 != 0 ? ComboPoints(target) / Value2 : 0;
  QueueHaste(target, Caster, Value1 * steps, 0, CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

// An applier class added to the header needs its own line here to enter the table.
void RegisterHOTEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyHaste);
  SHARDLANE_REGISTER_EFFECT(ApplyHasteBonusIfCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyHastePerComboPoint);
  SHARDLANE_REGISTER_EFFECT(ApplyHOT);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTBonusLowHP);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTIfLastCard);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTMult);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTMultIfNoCost);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTPerAPLeft);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTPerArrowInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTPerCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTPerComboPoint);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTPerTargeted);
  SHARDLANE_REGISTER_EFFECT(ApplyHOTPerThisCardTypeCardInHand);
}
