/*
 * Works out how much burn or damage over time a card puts on a slot and hands it to a command. The
 * usual path is to read the slot's character, compute the amount, pass it to QueueBurn or QueueDOT
 * and show it on the projectile. Stacks, shield, fury and hand cards are read while Execute runs,
 * so burn still waiting in the queue is not counted. ApplyBurnAndShieldSelfPerBurn therefore runs
 * its burn at once, because its shield depends on the result. Effects that find nothing to count
 * differ: some still show a projectile, others return early.
 */
#include "effects/status_appliers/burn_appliers.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::Area;
using applier_common::FlaggedStacks;
using applier_common::MinionInCastersLane;
using applier_common::SlotCharacter;
using applier_fx::Channeled;

void DefaultFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  applier_common::PlayDefaultFX(e, slot, amount, show);
}
void SlotFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  applier_common::PlaySlotFX(e, slot, amount, show);
}

// The final argument switches intellect scaling on, so callers pass the amount before intellect
// and must not add it themselves.
void QueueBurn(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card) {
  std::make_shared<ApplyBurnCommand>(IdOf(target), IdOf(caster), amount, duration, card, true)->AddToQueue();
}

void QueueDOT(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card) {
  std::make_shared<ApplyDOTCommand>(IdOf(target), IdOf(caster), amount, duration, card, true)->AddToQueue();
}

// A character's burn: the Amount of its StatusEffect_Burn, 0 without one; the missing status is
// written with the given text.
int BurnOf(ICharacter* c, const char* missing) {
  int burn = c ? BaseStatusEffect::GetStackCount(EffectID::Burn, IdOf(c)) : 0;
  if (!c || !BaseStatusEffect::HasEffect(EffectID::Burn, IdOf(c))) GameLog::Normal(missing);
  return burn;
}

// Null slots and empty slots are dropped, so callers may use every returned pointer without a
// check.
std::vector<ICharacter*> Characters(const std::vector<BoardSlot*>& slots) {
  std::vector<ICharacter*> out;
  for (BoardSlot* s : slots)
    if (s && s->Character()) out.push_back(s->Character());
  return out;
}

// Both splash appliers take their slots from here, which keeps their areas identical.
std::vector<BoardSlot*> RowAround(ICharacter* target) { return Area(target, false); }

}  // namespace

void ApplyBurn::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  QueueBurn(target, Caster, Value1, Value2, CardLogic);
  // The burn is already queued at this point; only the projectile is skipped.
  if (Channeled(CardLogic)) return;
  DefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyBurnAndShieldSelfPerBurn::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Run at once: the stacks just added count toward the shield.
  std::make_shared<ApplyBurnCommand>(IdOf(target), IdOf(Caster), Value1, Value2, CardLogic, true)->RunNow();
  // Asked after the burn has run, so a target that had no burn and refused this one gives the
  // caster no shield.
  if (target && BaseStatusEffect::HasEffect(EffectID::Burn, IdOf(target))) {
    // Value2 serves twice, as the burn's duration and as the shield per stack. With 5 stacks after
    // the burn and a Value2 of 4 the shield is 20, and a Value3 of 15 cuts it to 15.
    int shield = BaseStatusEffect::GetStackCount(EffectID::Burn, IdOf(target)) * Value2;
    // Without the test a Value3 of 0 would cap every shield to nothing, and a negative one would
    // give std::clamp reversed bounds, which is undefined.
    if (Value3 > 0) shield = std::clamp(shield, 0, Value3);
    std::make_shared<ApplyShieldCommand>(ComboType, Caster, Caster, shield, CardLogic, true)->AddToQueue();
  }
  DefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyBurnBonusIfCombo::Execute(BoardSlot* slot, bool showDefaultFX) {
  // With Value1 3 and Value2 2 an active combo gives 5 burn and an inactive one 3, for 2 turns in
  // both cases. No card counts as no combo.
  int amount = Value1 + (CardLogic && CardLogic->ComboActive ? Value2 : 0);
  QueueBurn(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyBurnCurrentToAdjacent::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // The burn is the slot character's own. With 4 stacks and a Value1 of 2 the amount is 8, and a
  // Value2 of 5 lowers it to 5.
  int amount = BurnOf(target, "Caster has no Burn SE") * Value1;
  if (amount > 0 && Value2 > 0) amount = std::clamp(amount, 0, Value2);
  // Stays 0 unless there was burn to spread, so the projectile does not show an amount that was
  // never queued.
  int shown = 0;
  if (amount > 0 && target) {
    // The area can contain the target itself, so it is left out by comparing ids.
    for (ICharacter* c : Characters(Area(target, true)))
      if (IdOf(c) != IdOf(target)) QueueBurn(c, Caster, amount, 1, CardLogic);
    shown = amount;
  }
  DefaultFX(*this, slot, shown, showDefaultFX);
}

void ApplyBurnIfMinionInLane::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The lane looked at is the caster's, not the target's. The projectile below is requested with
  // Value1 even when the lane is empty.
  if (MinionInCastersLane(Caster)) QueueBurn(SlotCharacter(slot), Caster, Value1, Value2, CardLogic);
  DefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyBurnMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  int amount = FlaggedStacks(target, EffectID::Burn, HeroEffects::Burn, MinionEffects::Burn);
  // Returning here skips the projectile as well as the command.
  if (amount < 1) return;
  QueueBurn(target, Caster, amount, Value2, CardLogic);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyBurnMultIfMinionInLane::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Value2 is both multiplier and duration: Value1 3 and Value2 2 give 6 burn for 2 turns with a
  // minion in the lane, and 3 for 2 turns without.
  int amount = MinionInCastersLane(Caster) ? Value1 * Value2 : Value1;
  QueueBurn(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyBurnPerAllMinions::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Stays 0 when there is no board or no local player, and then no burn is queued. The cast to
  // Minion in the loop also passes over empty summon slots.
  int minions = 0;
  // Only the local side's minions count, whoever casts.
  if (BoardManager::instance && BoardManager::instance->LocalPlayer)
    for (BoardSlot* s : BoardManager::instance->LocalPlayer->SummonPositions())
      if (s && dynamic_cast<Minion*>(s->Character())) ++minions;
  int amount = Value1 * minions;
  if (amount > 0) QueueBurn(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyBurnPerDevotion::Execute(BoardSlot* slot, bool showDefaultFX) {
  int devotion = 0;
  if (Caster && BaseStatusEffect::HasEffect(EffectID::Devotion, IdOf(Caster)))
    devotion = BaseStatusEffect::GetStackCount(EffectID::Devotion, IdOf(Caster));
  else GameLog::Normal("Caster has no Devotion SE");
  int amount = Value1 * devotion;
  // The duration is a fixed 1 here, so Value2 has no influence on this effect.
  if (amount > 0) QueueBurn(SlotCharacter(slot), Caster, amount, 1, CardLogic);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyBurnPerElementalCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  int cards = 0;
  HeroVisual* hero = AsHero(Caster);
  // Covers a minion caster, a missing caster and a hero without a hand; each leaves the count at
  // 0.
  if (!hero || !hero->handVis) {
    GameLog::Normal("Caster has no Elemental cards in hand");
  } else {
    for (engine::GameObject* go : hero->handVis->CardsInHand) {
      // A hand entry may be null, or lack the card component or its asset, so each step is tested
      // before the next one uses it.
      OneCardManager* card = go ? go->GetComponent<OneCardManager>() : nullptr;
      if (card && card->cardAsset && card->cardAsset->comboType == ::ComboType::Elemental) ++cards;
    }
  }
  // The extra 1 is added per card, not once: three Elemental cards with a Value1 of 2 give 9, not
  // 7.
  int amount = cards * (Value1 + 1);
  if (amount > 0) QueueBurn(SlotCharacter(slot), Caster, amount, 1, CardLogic);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyBurnPerFury::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  HeroVisual* hero = AsHero(target);
  // A fury of 5 with a Value1 of 2 gives 8. A fury of 1 gives 0 and a fury of 0 a negative amount;
  // both are still queued and left to the status base to refuse.
  int amount = hero ? Value1 * (hero->HeroFury() - 1) : Value1;
  QueueBurn(target, Caster, amount, Value2, CardLogic);
  if (Channeled(CardLogic)) return;
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyBurnPerPower::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The starting value is the fallback: without Power the burn is Value1 rather than 0, so this
  // effect queues in either case. With 3 Power and a Value1 of 2 it is 6.
  int amount = Value1;
  if (Caster && BaseStatusEffect::HasEffect(EffectID::Power, IdOf(Caster)))
    amount = Value1 * BaseStatusEffect::GetStackCount(EffectID::Power, IdOf(Caster));
  else GameLog::Normal("Target didn't have any Power");
  QueueBurn(SlotCharacter(slot), Caster, amount, 1, CardLogic);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyBurnPerSelfBurn::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Value3 is added before the multiplication, so it acts as burn the caster is assumed to have.
  // With 3 stacks, Value3 1 and Value1 2 the amount is 8, and a caster without burn still gives 2.
  int amount = Value1 * (BurnOf(Caster, "Caster has no Burn SE") + Value3);
  if (amount > 0) QueueBurn(SlotCharacter(slot), Caster, amount, 1, CardLogic);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyBurnPerShieldSplash::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Read before the shield can be destroyed below, since the burn is made from this number;
  // reading it afterwards would lose the amount.
  int shield = Caster ? Caster->Shield() : 0;
  if (shield > 0) {
    if (Value3 > 0) Caster->DestroyShield();
    // The shield is not divided: a shield of 6 puts 6 burn on each character in the row.
    for (ICharacter* c : Characters(RowAround(SlotCharacter(slot)))) QueueBurn(c, Caster, shield, 1, CardLogic);
  }
  DefaultFX(*this, slot, std::max(shield, 0), showDefaultFX);
}

void ApplyBurnSplashIfPower::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  HeroVisual* hero = AsHero(Caster);
  // The Power flag is read from a hero's effects, so a minion caster takes the single-target
  // branch below.
  if (hero && hero->Effects() && hero->Effects()->Has(HeroEffects::Power)) {
    for (ICharacter* c : Characters(RowAround(target))) QueueBurn(c, Caster, Value1, Value2, CardLogic);
  } else {
    QueueBurn(target, Caster, Value1, Value2, CardLogic);
  }
  DefaultFX(*this, slot, Value1, showDefaultFX);
}

// Stores the amount before queueing it, so ModifiedDamage reports the latest run. A value given to
// SetModifiedDamage lasts only until the next Execute.
void ApplyDOT::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The area factors are all 1.0: every target of the activation, primary or secondary, gets
  // Value1.
  _modifiedDamage = Value1;
  QueueDOT(SlotCharacter(slot), Caster, _modifiedDamage, Value2, CardLogic);
  SlotFX(*this, slot, _modifiedDamage, showDefaultFX);
}

void ApplyDOTExtraMinions::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueDOT(SlotCharacter(slot), Caster, 2 * Value1, Value2, CardLogic);
  SlotFX(*this, slot, Value1, showDefaultFX);
}

void ApplyDOTMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Both the hero and the minion flag are passed, so one call serves either kind of target. Six
  // stacks found means six more queued, making twelve before intellect.
  int amount = FlaggedStacks(target, EffectID::DOT, HeroEffects::DOT, MinionEffects::DOT);
  if (amount < 1) return;
  QueueDOT(target, Caster, amount, Value2, CardLogic);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void RegisterBurnEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyBurn);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnAndShieldSelfPerBurn);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnBonusIfCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnCurrentToAdjacent);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnIfMinionInLane);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnMult);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnMultIfMinionInLane);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnPerAllMinions);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnPerDevotion);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnPerElementalCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnPerFury);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnPerPower);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnPerSelfBurn);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnPerShieldSplash);
  SHARDLANE_REGISTER_EFFECT(ApplyBurnSplashIfPower);
  SHARDLANE_REGISTER_EFFECT(ApplyDOT);
  SHARDLANE_REGISTER_EFFECT(ApplyDOTExtraMinions);
  SHARDLANE_REGISTER_EFFECT(ApplyDOTMult);
}
