/*
 * Turns a card's effect slot into queued ward commands whose amount is worked out while Execute
 * runs, so later changes to fury, armour or ward do not alter the figure handed over. The Execute
 * methods differ in where that figure comes from and in whom they pass to QueueWard.
 */
#include "effects/shields/ward_appliers.h"

#include <memory>

#include "battle/battle_run_hooks.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/characters/character.h"

namespace {

using applier_common::SlotCharacter;

void QueueWard(const AbilityEffects& e, ICharacter* target, int amount) {
  applier_common::Queue(std::make_shared<ApplyWardCommand>(target, e.Caster, amount, e.Value2, e.CardLogic));
}

}  // namespace

void ApplyWard::Execute(BoardSlot* slot, bool) { QueueWard(*this, SlotCharacter(slot), Value1); }

void ApplyWardCurrentToAdjacent::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  _modifiedWard = Caster ? Caster->Ward() : 0;
  // The amount is stored and the projectile plays even when this test skips the command, as on the
  // caster's own slot.
  if (target && Caster && IdOf(target) != IdOf(Caster)) QueueWard(*this, target, _modifiedWard);
  applier_common::PlaySlotFX(*this, slot, _modifiedWard, showDefaultFX);
}

void ApplyWardPerFury::Execute(BoardSlot* slot, bool showDefaultFX) {
  // With Value1 2, a fury of 4 gives 2 x 3 = 6 and a fury of 1 gives 0.
  int amount = Value1 * (BattleRunHooks::Current().TeamFury() - 1);
  QueueWard(*this, SlotCharacter(slot), amount);
  applier_common::PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyWardPerShield::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* c = SlotCharacter(slot);
  int amount = c ? c->Armor() : 0;
  QueueWard(*this, Target, amount);
  applier_common::PlaySlotFX(*this, slot, amount, showDefaultFX);
}

void RegisterWardEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyWard);
  SHARDLANE_REGISTER_EFFECT(ApplyWardCurrentToAdjacent);
  SHARDLANE_REGISTER_EFFECT(ApplyWardPerFury);
  SHARDLANE_REGISTER_EFFECT(ApplyWardPerShield);
}
