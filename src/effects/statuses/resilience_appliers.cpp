/*
 * Works out how much Resilience or Toughness a card gives and queues the command that gives it.
 * Most Resilience cards share ResilienceApplierBase::Execute: Amount sets the number or refuses,
 * DurationFor gives the duration, and AfterQueued runs between the queueing and the visuals. The
 * ally effects, ApplyResilienceMult and the Toughness cards bring their own Execute. Hand, shield,
 * stacks and costs are read when the card executes, so later changes do not alter a queued amount.
 * ApplyResilienceMult queues nothing and changes the running status directly.
 */
#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <vector>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

namespace {

// The slots of the target's row group: the slot before and after the target's, then its own.
std::vector<BoardSlot*> RowGroup(BoardSlot* slot) {
  int id = applier_common::SlotCharacterID(slot);
  // Without a board or a character id, or when the lookup throws, the group shrinks to the given
  // slot alone; a null slot then gives an empty list.
  if (BoardManager::instance && id != 0) {
    try {
      return BoardManager::instance->GetAdjacentTargets(id, true);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
  return slot ? std::vector<BoardSlot*>{slot} : std::vector<BoardSlot*>{};
}

int HandCardsOfSchool(ICharacter* caster, ComboType school) {
  auto* hero = dynamic_cast<HeroVisual*>(caster);
  // A caster that is not a hero has no hand here and counts 0, so the callers' "1 +" still leaves
  // it one share.
  if (!hero) return 0;
  int n = 0;
  for (CardLogic* c : hero->heroCards)
    if (c && c->CardAsset && c->CardAsset->comboType == school) ++n;
  return n;
}

void QueueResilience(ICharacter* target, const AbilityEffects& effect, int amount, int duration) {
  applier_common::Queue(
      std::make_shared<ApplyResilienceCommannd>(target, effect.Caster, amount, duration, effect.CardLogic));
}

}  // namespace

// ---- Resilience appliers ----

void ResilienceApplierBase::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  ICharacter* target = slot->Character();
  int amount = 0;
  // A refusal stops the whole card: nothing is queued, AfterQueued does not run and no visuals
  // play.
  if (!Amount(slot, target, amount)) return;
  QueueResilience(target, *this, amount, DurationFor());
  AfterQueued(amount);
  applier_common::PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

bool ApplyResilience::Amount(BoardSlot*, ICharacter*, int& amount) {
  // Value1 goes through as it is, zero included, where the variants below refuse an amount under
  // 1.
  amount = Value1;
  return true;
}
int ApplyResilience::DurationFor() const { return Value2; }

bool ApplyResilienceBonusIfCombo::Amount(BoardSlot*, ICharacter*, int& amount) {
  amount = Value1 + (CardLogic && CardLogic->ComboActive ? Value2 : 0);
  return amount > 0;
}

bool ApplyResilienceDoubleOnLastCardInHand::Amount(BoardSlot*, ICharacter*, int& amount) {
  auto* hero = dynamic_cast<HeroVisual*>(Caster.get());
  // An empty hand counts as well as a hand of one. With Value1 4 and Value2 2 that gives 8; a
  // larger hand, or a caster that is not a hero, gives 4.
  amount = hero && hero->heroCards.size() <= 1 ? Value1 * Value2 : Value1;
  return amount > 0;
}
int ApplyResilienceDoubleOnLastCardInHand::DurationFor() const { return Value2; }

bool ApplyResilienceMultIfGuard::Amount(BoardSlot*, ICharacter*, int& amount) {
  auto* hero = dynamic_cast<HeroVisual*>(Caster.get());
  bool guard = hero && hero->Effects() && hero->Effects()->Has(HeroEffects::StanceGuard);
  // A Value2 below 2 is ignored, so a card that leaves it at 0 keeps its plain Value1 in guard
  // instead of being multiplied down to nothing.
  amount = guard && Value2 >= 2 ? Value1 * Value2 : Value1;
  return amount > 0;
}

bool ApplyResilienceMultIfNoCost::Amount(BoardSlot*, ICharacter*, int& amount) {
  // A missing card does not count as free and gives the plain Value1.
  bool free = CardLogic && CardLogic->CurrentAPCost() < 1;
  amount = free ? Value1 * Value2 : Value1;
  return amount > 0;
}

bool ApplyResiliencePerAP::Amount(BoardSlot*, ICharacter*, int& amount) {
  // Value1 2 on a card that costs 3 gives 6. A cost of 0, or no card, gives 0 and the effect is
  // refused.
  amount = Value1 * (CardLogic ? CardLogic->CurrentAPCost() : 0);
  return amount > 0;
}

bool ApplyResiliencePerOverload::Amount(BoardSlot*, ICharacter*, int& amount) {
  // A card cast without overload comes to 0 and is refused.
  amount = Value1 * (CardLogic ? CardLogic->OverloadedAPUsed() : 0);
  return amount > 0;
}

bool ApplyResiliencePerNatureCardInHand::Amount(BoardSlot*, ICharacter*, int& amount) {
  // The added 1 grants one share even with no Nature card in hand: Value1 2 gives 2 with none and
  // 8 with three.
  amount = Value1 * (1 + HandCardsOfSchool(Caster, ComboType::Nature));
  return amount >= 1;
}

bool ApplyResiliencePerThisCardTypeInHand::Amount(BoardSlot*, ICharacter*, int& amount) {
  ::ComboType school = CardLogic && CardLogic->CardAsset ? CardLogic->CardAsset->comboType : ComboType::None;
  // Without a card or its asset the school is None, and then the hand's cards of type None are the
  // ones counted.
  amount = Value1 * (1 + HandCardsOfSchool(Caster, school));
  return amount >= 1;
}

bool ApplyResiliencePerShield::Amount(BoardSlot*, ICharacter* target, int& amount) {
  // A step below 1 is read as 1, so a badly authored card cannot divide by zero.
  int step = std::max(1, Value2);
  // The division comes first and drops the remainder: 17 shield with a step of 5 makes 3 shares,
  // so Value1 2 gives 6. A null target counts as no shield.
  amount = (target ? target->Shield() / step : 0) * Value1;
  return amount > 0;
}

bool ApplyResiliencePerRegen::Amount(BoardSlot*, ICharacter*, int& amount) {
  int casterID = IdOf(Caster);
  if (!Caster || !BaseStatusEffect::HasEffect(EffectID::Regen, casterID)) return false;
  // The cap applies to the stacks, before the multiplication: 7 Regen with Value2 5 and Value1 2
  // gives 10.
  amount = std::min(BaseStatusEffect::GetStackCount(EffectID::Regen, casterID), Value2) * Value1;
  return amount > 0;
}

void ApplyResiliencePerRegen::AfterQueued(int amount) {
  // Regen is touched after Amount has read it and the Resilience is queued; taken earlier, it
  // would lower the count that the amount rests on.
  if (Value3 > 0 && Caster) BaseStatusEffect::RemoveEffectFromObject(EffectID::Regen, IdOf(Caster), amount);
}

bool ApplyResiliencePerTargeted::Amount(BoardSlot*, ICharacter*, int& amount) {
  amount = Value1 * applier_common::RemoteHeroesAimingAt(Caster);
  return amount >= 1;
}

void ApplyResilienceCurrentToAllies::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  int targetID = applier_common::SlotCharacterID(slot);
  int stacks = 0;
  try {
    // A target without Resilience ends the effect here, before anything is queued or shown.
    if (!BaseStatusEffect::HasEffect(EffectID::Resilience, targetID)) return;
    stacks = BaseStatusEffect::GetStackCount(EffectID::Resilience, targetID);
  } catch (const std::exception&) {
    GameLog::Normal("No Resilience on target");
    return;
  }
  if (stacks < 1) return;
  for (BoardSlot* s : RowGroup(slot)) {
    ICharacter* c = applier_common::SlotCharacter(s);
    // The caster is the one character left out. The group includes the target's own slot, so a
    // target other than the caster is given the stacks too.
    if (!c || c == Caster) continue;
    QueueResilience(c, *this, stacks, 1);
  }
  applier_common::PlayDefaultFX(*this, slot, stacks, showDefaultFX);
}

void ApplyResilienceAndCurrentToAllies::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  int targetID = applier_common::SlotCharacterID(slot);
  int stacks = 0;
  try {
    // Unlike in the effect above, a target without Resilience does not stop this one: a failed
    // count becomes 0 and the group still gets Value1.
    stacks = BaseStatusEffect::GetStackCount(EffectID::Resilience, targetID);
  } catch (const std::exception&) {
    GameLog::Normal("No Resilience on target");
    stacks = 0;
  }
  for (BoardSlot* s : RowGroup(slot)) {
    ICharacter* c = applier_common::SlotCharacter(s);
    if (!c) continue;
    // With Value1 2 and a target holding 3 stacks, the caster gets 2 and the others in the group
    // get 5 each.
    QueueResilience(c, *this, c == Caster ? Value1 : Value1 + stacks, 1);
  }
  applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyResilienceMult::Execute(BoardSlot* slot, bool) {
  int targetID = applier_common::SlotCharacterID(slot);
  auto list = BaseStatusEffect::GetEffects(EffectID::Resilience, targetID);
  if (!list) return;
  for (BaseStatusEffect* status : *list) {
    if (!status || status->Ended()) continue;
    // Value3 above 0 caps the stacks that are multiplied, not the result. With 6 stacks, Value1 2
    // and Value3 4, 4 are counted and the status goes to 10; without the cap it goes to 12.
    int counted = Value3 > 0 ? std::min(status->Amount(), Value3) : status->Amount();
    status->SetAmount(status->Amount() + counted * (Value1 - 1));
    // One status is changed at most: the first in the list that has not ended.
    return;
  }
}

// ---- Toughness appliers ----

namespace {
void QueueToughness(ICharacter* target, const AbilityEffects& effect, int amount, int duration) {
  applier_common::Queue(
      std::make_shared<ApplyToughnessCommand>(target, effect.Caster, amount, duration, effect.CardLogic));
}
}  // namespace

void ApplyToughness::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  QueueToughness(slot->Character(), *this, Value1, Value2);
  applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyToughnessIfGuard::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  auto* hero = dynamic_cast<HeroVisual*>(Caster.get());
  if (hero && hero->Effects() && hero->Effects()->Has(HeroEffects::StanceGuard)) {
    QueueToughness(slot->Character(), *this, Value1, Value2);
    // The stance is removed at once, while the Toughness still waits in the queue. INT_MAX as the
    // count takes it whatever its stacks.
    if (Value3 > 0) BaseStatusEffect::RemoveEffectFromObject(EffectID::Stance_Guard, hero->ID(), INT_MAX);
  }
  // Plays even when the caster was not in guard and no Toughness was queued.
  applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyToughnessMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  ICharacter* target = slot->Character();
  int targetID = IdOf(target);
  if (!target || !BaseStatusEffect::HasEffect(EffectID::Toughness, targetID)) return;
  int stacks = BaseStatusEffect::GetStackCount(EffectID::Toughness, targetID);
  if (stacks < 1) return;
  // Queues as many stacks as the target holds now, so one with 3 has 3 more on the way. The size
  // comes from the target alone; Value1 plays no part.
  QueueToughness(target, *this, stacks, Value2);
  applier_common::PlayDefaultFX(*this, slot, stacks, showDefaultFX);
}

// A new effect class needs its own line here to get into the card-effect table.
void RegisterResilienceEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyResilience);
  SHARDLANE_REGISTER_EFFECT(ApplyResilienceBonusIfCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyResilienceDoubleOnLastCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyResilienceMultIfGuard);
  SHARDLANE_REGISTER_EFFECT(ApplyResilienceMultIfNoCost);
  SHARDLANE_REGISTER_EFFECT(ApplyResiliencePerAP);
  SHARDLANE_REGISTER_EFFECT(ApplyResiliencePerOverload);
  SHARDLANE_REGISTER_EFFECT(ApplyResiliencePerOverloadAll);
  SHARDLANE_REGISTER_EFFECT(ApplyResiliencePerNatureCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyResiliencePerThisCardTypeInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyResiliencePerShield);
  SHARDLANE_REGISTER_EFFECT(ApplyResiliencePerRegen);
  SHARDLANE_REGISTER_EFFECT(ApplyResiliencePerTargeted);
  SHARDLANE_REGISTER_EFFECT(ApplyResilienceCurrentToAllies);
  SHARDLANE_REGISTER_EFFECT(ApplyResilienceAndCurrentToAllies);
  SHARDLANE_REGISTER_EFFECT(ApplyResilienceMult);
  SHARDLANE_REGISTER_EFFECT(ApplyToughness);
  SHARDLANE_REGISTER_EFFECT(ApplyToughnessIfGuard);
  SHARDLANE_REGISTER_EFFECT(ApplyToughnessMult);
}
