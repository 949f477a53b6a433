/*
 * Turns the numbers on a card effect into queued status commands. Each Execute settles who
 * receives the status and how much, builds a command through QueueImmune or QueuePower (wrath
 * builds its own), and asks for the default projectile. Amounts and conditions are judged while
 * Execute runs, so later changes to health, hands or stacks do not alter a command already built.
 * A failed condition takes one of two forms: some classes return early and show nothing, others
 * skip just the command and still play the projectile. Devotion and a minion's life can also be
 * spent here directly, outside the queue.
 */
#include "effects/status_appliers/immune_power_appliers.h"

#include <climits>
#include <exception>
#include <memory>
#include <vector>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::Area;
using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

// Target and caster travel as IDs, not pointers. Several callers pass the slot's character without
// a null test, so an empty slot is not filtered out on this side.
void QueueImmune(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card) {
  applier_common::Queue(std::make_shared<ApplyImmuneCommand>(IdOf(target), IdOf(caster), amount, duration, 0, card));
}

// The intellect flag is false where the amount must stand as computed: ApplyPowerBonusLowHP has
// already counted the caster's stats, and the hand and discard pile counts go without them.
void QueuePower(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card, bool intellect) {
  applier_common::Queue(
      std::make_shared<ApplyPowerCommand>(IdOf(target), IdOf(caster), amount, duration, card, intellect));
}

// Value3 chooses whose hand is counted. With Value3 1 and an empty slot the result is null, which
// goes on to the counting helper.
ICharacter* Counted(const AbilityEffects& e, BoardSlot* slot) {
  return e.Value3 == 1 ? SlotCharacter(slot) : e.Caster.get();
}

// An effect without a card counts as having no active combo, so callers need no null test of their
// own.
bool ComboActive(const AbilityEffects& e) { return e.CardLogic && e.CardLogic->ComboActive; }

// The school is looked up once and captured by value, so the returned predicate keeps no reference
// to the effect.
auto SameSchool(const AbilityEffects& e) {
  ::ComboType school = damage_common::SchoolOf(e.CardLogic);
  return [school](const CardAsset& a) { return a.comboType == school; };
}

}  // namespace

// ---- immune ----

void ApplyImmune::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueImmune(SlotCharacter(slot), Caster, Value1, Value2, CardLogic);
  if (applier_fx::Channeled(CardLogic)) return;
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyImmuneBonusIfCombo::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The sum serves as both stacks and duration: with Value1 2 and Value2 1, an active combo gives
  // 3 for 3 turns, otherwise 2 for 2 turns.
  int amount = Value1 + (ComboActive(*this) ? Value2 : 0);
  QueueImmune(SlotCharacter(slot), Caster, amount, amount, CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyImmuneFromSelf::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Read once, before any of the commands lands.
  int own = damage_common::Stacks(Caster, EffectID::Immune);
  for (BoardSlot* s : Area(Caster, true)) {
    ICharacter* c = SlotCharacter(s);
    // The ID comparison keeps the caster from receiving its own stacks again. A caster with 4
    // immune gives 4 to each other character found; with none, commands of 0 are still queued.
    if (c && IdOf(c) != IdOf(Caster)) QueueImmune(c, Caster, own, 1, CardLogic);
  }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyImmuneIfDevotion::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Carrying the status is a separate requirement from the count, so even a Value3 of 0 does not
  // admit a target without Devotion.
  if (damage_common::Carries(target, EffectID::Devotion) && damage_common::Stacks(target, EffectID::Devotion) >= Value3)
    QueueImmune(target, Caster, Value1, Value2, CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyImmuneIfUnderHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // A target exactly at Value3 health still qualifies. The early return also skips the projectile.
  if (!target || target->Health() > Value3) return;
  QueueImmune(target, Caster, Value1, Value2, CardLogic);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyImmuneMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // The amount comes from the target, not from Value1: a target with 3 immune stacks is queued 3
  // more.
  int stacks = applier_common::FlaggedStacks(target, EffectID::Immune, HeroEffects::Immune, MinionEffects::Immune);
  bool flagged =
      (AsHero(target) && AsHero(target)->Effects() && AsHero(target)->Effects()->Has(HeroEffects::Immune)) ||
      (command_support::MinionSheet(target) && command_support::MinionSheet(target)->Has(MinionEffects::Immune));
  // This check just reports a sheet whose immune flag is set while no immune status is found. It
  // changes neither the count nor the flow.
  if (flagged && !damage_common::Carries(target, EffectID::Immune))
    GameLog::Error("Immune Mult failed to find the immune component");
  if (stacks < 1) return;
  QueueImmune(target, Caster, stacks, Value2, CardLogic);
  PlayDefaultFX(*this, slot, stacks, showDefaultFX);
}

void ApplyImmunePerCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The extra 1 means an empty hand still yields Value1. With Value1 2 and three cards held, the
  // amount is 2 x (3 + 1) = 8.
  int amount = Value1 * (damage_common::HandCount(Counted(*this, slot)) + 1);
  QueueImmune(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyImmunePerDevotion::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (damage_common::Carries(Caster, EffectID::Devotion)) {
    int steps = damage_common::Stacks(Caster, EffectID::Devotion);
    // Integer division drops a partial step: 7 Devotion with Value2 3 makes 2 steps, so Value1 2
    // gives 4. The guard also keeps a Value2 of 0 from dividing by zero.
    if (Value2 >= 1) steps /= Value2;
    QueueImmune(SlotCharacter(slot), Caster, Value1 * steps, 1, CardLogic);
  }
  // Spending has to follow the count above; done first, it would leave no stacks to turn into
  // immune.
  if (Value3 == 1) damage_common::RemoveStacks(Caster, EffectID::Devotion, damage_common::ALL_STACKS);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyImmunePerTargeted::Execute(BoardSlot* slot, bool showDefaultFX) {
  // With nobody casting at the caster the amount is 0, and the command is queued all the same.
  int amount = Value1 * damage_common::RemoteCastsAt(Caster);
  QueueImmune(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyImmunePerThisCardTypeInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Same sum as the whole-hand version, narrowed to one school: Value1 2 with one matching card
  // gives 2 x (1 + 1) = 4, and no match gives 2.
  int amount = Value1 * (damage_common::HandCount(Counted(*this, slot), SameSchool(*this)) + 1);
  QueueImmune(SlotCharacter(slot), Caster, amount, Value2, CardLogic);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyImmuneSplashIfCombo::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  if (ComboActive(*this)) {
    // With Value1 3 and Value2 2, aiming at oneself gives every splash slot 5 for 5 turns, and
    // aiming at someone else gives 2 for 2 turns. Without the combo, the target alone gets 3 for 3
    // turns.
    int x = target && Caster && IdOf(target) == IdOf(Caster) ? Value1 + Value2 : Value2;
    for (BoardSlot* s : applier_common::SplashSlots(slot)) QueueImmune(SlotCharacter(s), Caster, x, x, CardLogic);
  } else {
    QueueImmune(target, Caster, Value1, Value1, CardLogic);
  }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

// ---- power and wrath ----

void ApplyPower::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueuePower(SlotCharacter(slot), Caster, Value1, Value2, CardLogic, true);
  if (applier_fx::Channeled(CardLogic)) return;
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyPowerBonusLowHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  int amount = Value1;
  // The inner call runs first with Buff, and its result feeds the outer one with BuffDefense. A
  // caster that is not a hero keeps the plain Value1.
  if (AsHero(Caster))
    amount =
        Calculate::EffectStacks(EffectTypeID::BuffDefense, Caster,
                                Calculate::EffectStacks(EffectTypeID::Buff, Caster, Value1, 0, nullptr), 0, nullptr);
  // The multiplier applies to the amount after stats: a computed 5 with Value2 2 becomes 10.
  // Value2 is then also the duration, and health equal to Value3 earns no bonus.
  if (target && target->Health() < Value3) amount *= Value2;
  QueuePower(target, Caster, amount, Value2, CardLogic, false);
  if (applier_fx::Channeled(CardLogic)) return;
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyPowerIfKillAllyMinion::Execute(BoardSlot* slot, bool showDefaultFX) {
  Minion* minion = AsMinion(SlotCharacter(slot));
  // Heroes and empty slots stop here, before anything dies, is queued or is shown.
  if (!minion) return;
  // The death happens during Execute while the power waits in the queue, so the minion is dealt
  // with before the caster gains anything.
  minion->Die(IdOf(Caster));
  QueuePower(Caster, Caster, Value1, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyPowerIfLowHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // HealthPercent is compared as a fraction, so a Value2 of 30 becomes about 0.3. The same Value2
  // is the duration in turns.
  if (target && target->HealthPercent() < static_cast<float>(Value2) * 0.01f)
    QueuePower(target, Caster, Value1, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyPowerIfUnderHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Unlike ApplyPowerIfLowHP, a failed test here also drops the projectile, and the comparison
  // lets a target on the limit through.
  if (!target || target->HealthPercent() > static_cast<float>(Value2) * 0.01f) return;
  QueuePower(target, Caster, Value1, 1, CardLogic, true);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyPowerMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Multiplying by Value1 - 1 asks for just the difference: 4 power with Value1 3 queues 8 more,
  // aiming at 12 before any intellect. A Value1 of 1 queues 0.
  int amount =
      applier_common::FlaggedStacks(target, EffectID::Power, HeroEffects::Power, MinionEffects::Power) * (Value1 - 1);
  QueuePower(target, Caster, amount, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyPowerPerCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = Value1 * (damage_common::HandCount(Counted(*this, slot)) + 1);
  QueuePower(SlotCharacter(slot), Caster, amount, Value2, CardLogic, false);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyPowerPerChi::Execute(BoardSlot* slot, bool showDefaultFX) {
  int chi = damage_common::Stacks(Caster, EffectID::Chi);
  // Value1 plays no part; 3 chi asks for 3 power. Without chi no command is queued, yet the
  // projectile still plays with the count.
  if (chi >= 1) QueuePower(SlotCharacter(slot), Caster, chi, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, chi, showDefaultFX);
}

void ApplyPowerPerDiscardPile::Execute(BoardSlot* slot, bool showDefaultFX) {
  HeroVisual* hero = AsHero(Caster);
  // A caster that is not a hero, or a hero without a deck, counts as an empty pile and queues 0.
  int amount = hero && hero->heroDeck ? hero->heroDeck->DiscardPileSize() : 0;
  QueuePower(SlotCharacter(slot), Caster, amount, Value2, CardLogic, false);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyPowerPerFury::Execute(BoardSlot* slot, bool showDefaultFX) {
  HeroVisual* hero = AsHero(SlotCharacter(slot));
  // The first point of fury earns nothing: Value1 2 at fury 4 gives 2 x 3 = 6, and at fury 1 gives
  // 0. A target that is not a hero gives 0.
  int amount = hero ? Value1 * (hero->HeroFury() - 1) : 0;
  QueuePower(SlotCharacter(slot), Caster, amount, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyPowerPerLightCard::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The leading :: on ComboType matters, because inside this class the bare name finds the
  // effect's own member instead of the enum.
  int light = applier_common::HandCountLogged(
      Counted(*this, slot), [](const CardAsset& a) { return a.comboType == ::ComboType::Light; },
      "No OneCardManager found", applier_common::MissingView::CountsZero);
  int amount = Value1 * (light + 1);
  QueuePower(SlotCharacter(slot), Caster, amount, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyPowerSplashPerDevotion::Execute(BoardSlot* slot, bool showDefaultFX) {
  // With Value1 2 and 3 Devotion, every slot in the area is queued the full 6; the amount is not
  // divided among them. Below 1, the loop is skipped and just the projectile remains.
  int amount = Value1 * damage_common::Stacks(Caster, EffectID::Devotion);
  if (amount >= 1)
    for (BoardSlot* s : Area(Caster, false)) QueuePower(SlotCharacter(s), Caster, amount, 1, CardLogic, true);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyWrath::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::Queue(std::make_shared<ApplyWrathCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster), Value1,
                                                            Value2, CardLogic, true));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

// A new applier class needs its own line here as well as its declaration, or it is not added to
// the table.
void RegisterImmunePowerEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyImmune);
  SHARDLANE_REGISTER_EFFECT(ApplyImmuneBonusIfCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyImmuneFromSelf);
  SHARDLANE_REGISTER_EFFECT(ApplyImmuneIfDevotion);
  SHARDLANE_REGISTER_EFFECT(ApplyImmuneIfUnderHP);
  SHARDLANE_REGISTER_EFFECT(ApplyImmuneMult);
  SHARDLANE_REGISTER_EFFECT(ApplyImmunePerCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyImmunePerDevotion);
  SHARDLANE_REGISTER_EFFECT(ApplyImmunePerTargeted);
  SHARDLANE_REGISTER_EFFECT(ApplyImmunePerThisCardTypeInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyImmuneSplashIfCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyPower);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerBonusLowHP);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerIfKillAllyMinion);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerIfLowHP);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerIfUnderHP);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerMult);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerPerCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerPerChi);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerPerDiscardPile);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerPerFury);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerPerLightCard);
  SHARDLANE_REGISTER_EFFECT(ApplyPowerSplashPerDevotion);
  SHARDLANE_REGISTER_EFFECT(ApplyWrath);
}
