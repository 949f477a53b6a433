/*
 * Queues Shock, Silence and Slowed commands whose amounts are worked out while Execute runs. Held
 * and ChiOf read the caster's or target's present statuses, and the result goes to a command and
 * then to the projectile. Where chi or faith is spent, it is spent directly in Execute after the
 * amount is fixed, while the Shock itself waits in the queue.
 */
#include "effects/status_appliers/shock_appliers.h"

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "battle/card_logic.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/characters/character.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

// The closing true is the same for every Shock applier, so intellect cannot be switched off by a
// caller.
void QueueShock(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card) {
  applier_common::Queue(std::make_shared<ApplyShockCommand>(IdOf(target), IdOf(caster), amount, duration, card, true));
}

// The stacks of a status the caster holds; none when it holds no such status.
std::optional<int> Held(ICharacter* c, EffectID id) {
  // Testing for the status first keeps "not held" (nullopt) apart from a held status whose count
  // is 0; callers rely on that difference.
  if (!c || !BaseStatusEffect::HasEffect(id, IdOf(c))) return std::nullopt;
  return BaseStatusEffect::GetStackCount(id, IdOf(c));
}

// Returns the status object itself, not a count, because ApplyShockIfHasChi must change its
// amount. Entries that have ended are passed over.
StatusEffect_Chi* ChiOf(ICharacter* c) {
  if (!c) return nullptr;
  auto list = BaseStatusEffect::GetEffects(EffectID::Chi, IdOf(c));
  if (!list) return nullptr;
  for (BaseStatusEffect* s : *list)
    if (auto* chi = dynamic_cast<StatusEffect_Chi*>(s); chi && !chi->Ended()) return chi;
  return nullptr;
}

}  // namespace

void ApplyShock::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueShock(SlotCharacter(slot), Caster, Value1, Value2, CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShockBonusIfCombo::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Value2 is both bonus and duration: with Value1 2 and Value2 3, a combo gives 5 for 3 turns,
  // otherwise 2 for 3 turns.
  int amount = Value1 + (CardLogic && CardLogic->ComboActive ? Value2 : 0);
  QueueShock(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyShockBonusIfFaith::Execute(BoardSlot* slot, bool showDefaultFX) {
  std::optional<int> faith = Held(Caster, EffectID::Faith);
  // With Value1 4, Value2 2 and Value3 3, holding 3 faith gives 8 and holding 2 gives 4; both last
  // 2 turns. The faith is not spent.
  int amount = faith && *faith >= Value3 ? Value1 * Value2 : Value1;
  QueueShock(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyShockIfHasChi::Execute(BoardSlot* slot, bool showDefaultFX) {
  StatusEffect_Chi* chi = ChiOf(Caster);
  // Exactly Value2 chi is enough.
  if (!chi || chi->Amount() < Value2) {
    PlayDefaultFX(*this, slot, 0, showDefaultFX);
    return;
  }
  QueueShock(SlotCharacter(slot), Caster, Value1, 1, CardLogic);
  // Just the price is taken: 5 chi with Value2 3 is changed by -3. The chi goes now, before the
  // queued Shock needs to have landed.
  chi->ChangeAmount(-Value2);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShockIfUnderHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Value2 is the health limit here and is also passed on as the duration. Failing the test skips
  // the projectile too.
  if (!target || target->Health() > Value2) return;
  QueueShock(target, Caster, Value1, Value2, CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShockMultIfNoShock::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Presence decides, not the count, so a held Shock of 0 stacks still denies the bonus. With
  // Value1 2 and Value2 3, an unshocked target gets 5, any other 2.
  int amount = Value1 + (Held(target, EffectID::Shock) ? 0 : Value2);
  QueueShock(target, Caster, amount, Value2, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyShockPerChi::Execute(BoardSlot* slot, bool showDefaultFX) {
  // No chi gives an amount of 0, which is still queued.
  int amount = Value1 * Held(Caster, EffectID::Chi).value_or(0);
  QueueShock(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  // INT_MAX exceeds any stack count, so all chi goes. The amount was taken beforehand and is
  // unaffected.
  if (Value3 > 0 && Caster) BaseStatusEffect::RemoveEffectFromObject(EffectID::Chi, IdOf(Caster), INT_MAX);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyShockPerFaith::Execute(BoardSlot* slot, bool showDefaultFX) {
  std::optional<int> faith = Held(Caster, EffectID::Faith);
  if (!faith) return;
  int amount = Value1 * *faith;
  if (amount > 0) QueueShock(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  // The loop walks a copy of the list, so a status that leaves the live list while ending cannot
  // disturb the iteration. Faith is ended even when the amount came to 0 and no Shock was queued.
  if (Value3 == 1)
    if (auto list = BaseStatusEffect::GetEffects(EffectID::Faith, IdOf(Caster)))
      for (BaseStatusEffect* s : std::vector<BaseStatusEffect*>(*list))
        if (!s->Ended()) s->End();
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

// ---- silence and slowed ----

namespace {

void QueueSlowed(ICharacter* target, ICharacter* caster, int amount, int duration, bool extend, CardLogic* card) {
  applier_common::Queue(
      std::make_shared<ApplySlowedCommand>(IdOf(target), IdOf(caster), amount, duration, extend, card));
}

}  // namespace

void ApplySilence::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::Queue(std::make_shared<ApplySilenceCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster),
                                                              Value1, Value2, CardLogic));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplySilenceIfTargetLessHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Equal health does not qualify, and a missing target or caster queues nothing.
  if (target && Caster && target->Health() < Caster->Health())
    applier_common::Queue(std::make_shared<ApplySilenceCommand>(IdOf(target), IdOf(Caster), Value1, Value2, CardLogic));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplySlowed::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // A channelled card queues a single command with the flag fixed to true and ignores Value3.
  // Otherwise a Value1 of 3 queues three commands of 3, asking for 9 in all, and a Value1 of 0
  // queues none but still plays the projectile.
  if (applier_fx::Channeled(CardLogic)) {
    QueueSlowed(target, Caster, Value1, Value2, true, CardLogic);
    return;
  }
  // One command per stack: each adds Value1 to the Slowed the ones before it left.
  for (int i = 0; i < Value1; ++i)
    QueueSlowed(target, Caster, Value1, Value2, applier_common::IntellectOn(Value3), CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplySlowedIfComboSplash::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Read once, so every slot of a splash gets the same flag. Amount and duration are also the same
  // with or without the combo; just the set of slots changes.
  bool extend = applier_common::IntellectOn(Value3);
  if (CardLogic && CardLogic->ComboActive) {
    for (BoardSlot* s : applier_common::SplashSlots(slot))
      QueueSlowed(SlotCharacter(s), Caster, Value1, Value2, extend, CardLogic);
  } else {
    QueueSlowed(SlotCharacter(slot), Caster, Value1, Value2, extend, CardLogic);
  }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void RegisterShockEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplySilence);
  SHARDLANE_REGISTER_EFFECT(ApplySilenceIfTargetLessHP);
  SHARDLANE_REGISTER_EFFECT(ApplySlowed);
  SHARDLANE_REGISTER_EFFECT(ApplySlowedIfComboSplash);
  SHARDLANE_REGISTER_EFFECT(ApplyShock);
  SHARDLANE_REGISTER_EFFECT(ApplyShockBonusIfCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyShockBonusIfFaith);
  SHARDLANE_REGISTER_EFFECT(ApplyShockIfHasChi);
  SHARDLANE_REGISTER_EFFECT(ApplyShockIfUnderHP);
  SHARDLANE_REGISTER_EFFECT(ApplyShockMultIfNoShock);
  SHARDLANE_REGISTER_EFFECT(ApplyShockPerChi);
  SHARDLANE_REGISTER_EFFECT(ApplyShockPerFaith);
}
