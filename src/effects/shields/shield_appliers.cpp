/*
 * Turns a card's numbers and the state of the battle into an amount of shield, or armour in one
 * class, for the character in a slot. An Execute reads what it needs first (stance, fury, chi,
 * health, combo), settles the amount, hands it to a queue helper and then passes a number to the
 * visuals. SlotFX receives the settled amount, ArmorFX the plain Value1. Since the amount is fixed
 * before the queued command runs, ending a stance or drawing cards inside Execute cannot change
 * it. The small helpers at the top answer for a missing card, hero or status sheet, so the classes
 * can ask without checking.
 */
#include "effects/shields/shield_appliers.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/characters/character.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::SlotCharacter;

void ArmorFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  applier_fx::Armor(e.Caster, e.CardLogic, slot, amount, show);
}
void SlotFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  applier_common::PlaySlotFX(e, slot, amount, show);
}

using applier_fx::QueueShield;

// Where a caller applies its bonus matters: ApplyShieldBonusHOT multiplies before this formula,
// while the dash, swap and low-health classes change its result.
int Formula(const AbilityEffects& e, ICharacter* target, int amount) {
  return applier_fx::ShieldFormula(e, target, amount);
}

// An effect without a card counts as having no active combo.
bool ComboActive(const AbilityEffects& e) { return e.CardLogic && e.CardLogic->ComboActive; }

// Null for a minion or an empty reference, which callers treat as a hero without the flag, the
// dash or the swap.
HeroStatus* SheetOfHero(ICharacter* c) {
  HeroVisual* hero = AsHero(c);
  return hero ? hero->Effects() : nullptr;
}

bool HeroHas(ICharacter* c, HeroEffects flag) {
  HeroStatus* s = SheetOfHero(c);
  return s && s->Has(flag);
}

}  // namespace

void ApplyShield::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueShield(*this, SlotCharacter(slot), Value1);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldInstantly::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_fx::RunShieldNow(*this, SlotCharacter(slot), Value1);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldBonusIfNoShield::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Shield still waiting in the queue is not seen here. With Value1 4 and Value2 2, a target at 0
  // shield gets 8 and one at 1 shield gets 4; an empty slot takes the plain Value1.
  int amount = target && target->Shield() < 1 ? Value1 * Value2 : Value1;
  QueueShield(*this, target, amount);
  SlotFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldBonusHOT::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Starts afresh from Value1 so that an amount kept from an earlier slot is not multiplied again.
  _modifiedArmor = Value1;
  if (HeroHas(target, HeroEffects::Regeneration)) _modifiedArmor *= Value2;
  _modifiedArmor = Formula(*this, target, _modifiedArmor);
  QueueShield(*this, target, _modifiedArmor);
  SlotFX(*this, slot, _modifiedArmor, showDefaultFX);
}

void ApplyShieldBonusIfDash::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  _modifiedArmor = Formula(*this, target, Value1);
  HeroStatus* caster = SheetOfHero(Caster);
  // With a formula result of 6 and Value2 3, a dash gives 9 when Value3 is 1 and 18 for any other
  // Value3, 0 included.
  if (caster && caster->Dashed) _modifiedArmor = Value3 == 1 ? _modifiedArmor + Value2 : _modifiedArmor * Value2;
  QueueShield(*this, target, _modifiedArmor);
  SlotFX(*this, slot, _modifiedArmor, showDefaultFX);
}

void ApplyShieldBonusIfSwapped::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  _modifiedArmor = Formula(*this, target, Value1);
  HeroStatus* caster = SheetOfHero(Caster);
  // Multiplies the formula's result, so whatever the formula added is multiplied too: 6 with
  // Value2 2 becomes 12.
  if (caster && caster->Swapped) _modifiedArmor *= Value2;
  QueueShield(*this, target, _modifiedArmor);
  SlotFX(*this, slot, _modifiedArmor, showDefaultFX);
}

void ApplyShieldBonusPerChi::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  StatusEffect_Chi* chi =
      target && target->gameObject() ? target->gameObject()->GetComponent<StatusEffect_Chi>() : nullptr;
  // An ended chi status can still be attached as a component, so it is counted as 0. Value1 3,
  // Value2 2 and 4 chi give 11.
  int amount = Value1 + Value2 * (chi && !chi->Ended() ? chi->Amount() : 0);
  QueueShield(*this, target, amount);
  SlotFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldBonusPerFury::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = Value1;
  if (HeroVisual* hero = AsHero(Caster)) {
    int cost = CardLogic ? CardLogic->CurrentAPCost() : 0;
    // Fury equal to the card's cost does not count: Value1 3, Value2 2, 7 fury and a cost of 2
    // give 3 + 2 x 5 = 13. The floor at 0 stops a cost above the fury from eating into Value1.
    amount += Value2 * std::max(0, hero->HeroFury() - cost);
  }
  QueueShield(*this, SlotCharacter(slot), amount);
  SlotFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldBonusPerSpirit::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = Value1;
  // The hero test comes first, so a minion caster gets plain Value1 whatever statuses it has.
  if (AsHero(Caster) && BaseStatusEffect::HasEffect(EffectID::Spirit, IdOf(Caster)))
    amount += Value2 * BaseStatusEffect::GetStackCount(EffectID::Spirit, IdOf(Caster));
  QueueShield(*this, SlotCharacter(slot), amount);
  SlotFX(*this, slot, amount, showDefaultFX);
}

void ApplyArmorBonusLowHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  _modifiedArmor = Formula(*this, target, Value1);
  // Value2 is a number of health points, not a percentage, and the limit is inclusive: with Value2
  // 10, a target at 10 gets the bonus and one at 11 does not.
  if (target && target->Health() <= Value2) _modifiedArmor += Value3;
  QueueShield(*this, target, _modifiedArmor);
  SlotFX(*this, slot, _modifiedArmor, showDefaultFX);
}

void ApplyShieldIfComboShield::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueShield(*this, SlotCharacter(slot), Value1 + (ComboActive(*this) ? Value2 : 0));
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldIfComboDrawACard::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  HeroVisual* hero = AsHero(target);
  // The draw needs a hero with an owner; without them the shield below is still given.
  if (ComboActive(*this) && hero && hero->Owner()) {
    // The lane is passed counting from 1, which leaves 0 for a hero without a starting slot.
    int lane = hero->startingBoardSlot ? hero->startingBoardSlot->ID + 1 : 0;
    for (int i = 0; i < Value2; ++i) hero->Owner()->DrawACard(lane, true, false, 0, false, nullptr, false);
  }
  QueueShield(*this, target, Value1);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldIfGuard::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Both the stance and the shield belong to the caster; the slot matters only for the visual.
  if (HeroHas(Caster, HeroEffects::StanceGuard)) {
    QueueShield(*this, Caster, Value1);
    // The stance is gone at once, before the shield lands.
    if (Value3 > 0) BaseStatusEffect::RemoveEffectFromObject(EffectID::Stance_Guard, IdOf(Caster), INT_MAX);
  }
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldIfTargetedByTarget::Execute(BoardSlot* slot, bool showDefaultFX) {
  HeroVisual* hero = AsHero(SlotCharacter(slot));
  CastDelay* cast = hero ? hero->castDelay() : nullptr;
  // A cast is aimed at a slot, so what counts is who stands there now: a caster that has moved out
  // of the targeted slot gets nothing.
  if (cast && cast->TargetSlot() && Caster && cast->TargetSlot()->Character() == Caster)
    QueueShield(*this, Caster, Value1);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyArmor::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_fx::QueueArmor(*this, SlotCharacter(slot), Value1);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

// A new class in this file needs its own line here to reach the table.
void RegisterShieldEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyArmor);
  SHARDLANE_REGISTER_EFFECT(ApplyShield);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldInstantly);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldBonusIfNoShield);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldBonusHOT);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldBonusIfDash);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldBonusIfSwapped);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldBonusPerChi);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldBonusPerFury);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldBonusPerSpirit);
  SHARDLANE_REGISTER_EFFECT(ApplyArmorBonusLowHP);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldIfComboShield);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldIfComboDrawACard);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldIfGuard);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldIfTargetedByTarget);
}
