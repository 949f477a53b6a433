/*
 * Works out how much Hex a card gives and for how long, then sends it to the target as an
 * ApplyHexCommand. HexApplierBase::Execute runs the shared path and asks the class's Amount for
 * the numbers; a false answer means no command. Some Amount methods also change the board,
 * spending ammunition or taking Hex from neighbours, so Amount must be called just once per play.
 */
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "battle/card_logic.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "effects/resources/ammo.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/statuses/hex_effects.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"

// ---- the card effects ----

void HexApplierBase::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  ICharacter* target = slot->Character();
  int amount = 0, duration = 1;
  if (Amount(slot, target, amount, duration)) {
    auto command = std::make_shared<ApplyHexCommand>(IdOf(target), IdOf(Caster), amount, duration, CardLogic, true);
    // Running at once puts the Hex on before Execute goes on; a queued command waits its turn.
    if (Instantly()) applier_common::RunNow(command);
    else applier_common::Queue(command);
  }
  // Plays even when Amount refused, and shows the card's Value1 rather than the computed amount.
  applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

bool ApplyHex::Amount(BoardSlot*, ICharacter*, int& amount, int& duration) {
  amount = Value1;
  duration = Value2;
  return true;
}

bool ApplyHexBonusIfCombo::Amount(BoardSlot*, ICharacter*, int& amount, int& duration) {
  amount = Value1 + (CardLogic && CardLogic->ComboActive ? Value2 : 0);
  duration = 1;
  return true;
}

bool ApplyHexBonusIfNoHex::Amount(BoardSlot*, ICharacter* target, int& amount, int& duration) {
  bool hexed = target && BaseStatusEffect::HasEffect(EffectID::Hex, IdOf(target));
  // The second form equals Value1 x Value2: 3 and 2 give 6 on a target without Hex, 3 on one that
  // has it. An absent target counts as having none.
  amount = hexed ? Value1 : Value1 + Value1 * (Value2 - 1);
  duration = 1;
  return true;
}

bool ApplyHexBonusIfNoAmmo::Amount(BoardSlot*, ICharacter*, int& amount, int& duration) {
  int casterID = IdOf(Caster);
  // The caster must carry the Ammo status with its stack down to 0. A caster that never had
  // ammunition does not count as spent and gets plain Value1.
  bool spent = Caster && BaseStatusEffect::HasEffect(EffectID::Ammo, casterID) &&
               BaseStatusEffect::GetStackCount(EffectID::Ammo, casterID) < 1;
  amount = spent ? Value1 * Value2 : Value1;
  duration = 1;
  return true;
}

bool ApplyHexPerAmmo::Amount(BoardSlot*, ICharacter*, int& amount, int& duration) {
  int used = CardLogic ? CardLogic->AmmoUsed() : 0;
  amount = Value1 * used;
  duration = 1;
  // Returning before the spending below means a card that gives no Hex costs no ammunition either.
  if (amount <= 0) return false;
  // With Value3 above 0 the ammunition used is spent from the caster's stock.
  if (Value3 > 0)
    if (StatusEffect_Ammo* ammo = StatusEffect_Ammo::Of(Caster)) ammo->SpendAmmo(used);
  return true;
}

bool ApplyHexPerHPLostLastTurn::Amount(BoardSlot*, ICharacter*, int& amount, int& duration) {
  HeroVisual* hero = dynamic_cast<HeroVisual*>(Caster.get());
  ::HealthHistory* history = hero ? hero->HealthHistory() : nullptr;
  // Adds this turn's damage to the previous turn's: 5 and 3 with Value1 2 give 16. A caster that
  // is not a hero has no history and gives nothing.
  int lost = history ? history->TotalTurnDamage() + history->PreviousTotalTurnDamage() : 0;
  amount = Value1 * lost;
  duration = 1;
  return amount > 0;
}

bool ApplyHexFromAdjacentTargets::Amount(BoardSlot*, ICharacter* target, int& amount, int& duration) {
  duration = 1;
  amount = 0;
  int targetID = IdOf(target);
  if (!target || !BoardManager::instance || targetID == 0) return false;
  std::vector<BoardSlot*> neighbours;
  try {
    // The lookup can throw; the error is logged and the card then moves no Hex.
    neighbours = BoardManager::instance->GetAdjacentTargets(targetID, false);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return false;
  }
  for (BoardSlot* n : neighbours) {
    int id = applier_common::SlotCharacterID(n);
    if (id == 0 || id == targetID || !BaseStatusEffect::HasEffect(EffectID::Hex, id)) continue;
    // Value2 caps what each neighbour loses, not the total. With Value2 3, neighbours holding 5
    // and 2 give 3 and 2, so the target gets 5 and the first keeps 2.
    int taken = std::max(0, std::min(BaseStatusEffect::GetStackCount(EffectID::Hex, id), Value2));
    if (taken <= 0) continue;
    // The stacks leave the neighbour here, before the command that adds them to the target is even
    // created.
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Hex, id, taken);
    amount += taken;
  }
  return amount > 0;
}

void RegisterHexEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyHex);
  SHARDLANE_REGISTER_EFFECT(ApplyHexInstantly);
  SHARDLANE_REGISTER_EFFECT(ApplyHexBonusIfCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyHexBonusIfNoHex);
  SHARDLANE_REGISTER_EFFECT(ApplyHexBonusIfNoAmmo);
  SHARDLANE_REGISTER_EFFECT(ApplyHexPerAmmo);
  SHARDLANE_REGISTER_EFFECT(ApplyHexPerHPLostLastTurn);
  SHARDLANE_REGISTER_EFFECT(ApplyHexFromAdjacentTargets);
}
