/*
 * Works out how much Vulnerable a card lays and queues it through QueueVulnerable. The amount is a
 * fixed Value1, sometimes under a condition, or it comes from a count: the target's own stacks
 * (AsManyAs), Value1 times the stacks of caster or target (PerCounted), or Value1 times one more
 * than a hand count (CasterHandCount). Counts are taken when Execute runs, before the queued
 * command does. Value2 and Value3 change meaning between classes: Value2 can be a duration, a
 * threshold or a step, and Value3 can choose whom to read, end a stance or feed IntellectOn.
 */
#include "effects/status_appliers/vulnerable_appliers.h"

#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

// The caller decides intellect. ApplyVulnerable, the combo and the lane classes take it from
// Value3 through IntellectOn; the others fix it. The hand counters differ among themselves: Arcana
// passes true, the plain card count and Void pass false.
void QueueVulnerable(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card,
                     bool intellect) {
  applier_common::Queue(
      std::make_shared<ApplyVulnerableCommand>(IdOf(target), IdOf(caster), amount, duration, card, intellect));
}

// The target's stacks of a status its sheet is flagged for; a flag whose status cannot be read
// counts 0, written with the hero's or the minion's text when one is given.
int Flagged(ICharacter* c, EffectID id, HeroEffects heroFlag, MinionEffects minionFlag, const char* heroText = nullptr,
            const char* minionText = nullptr) {
  int stacks = applier_common::FlaggedStacks(c, id, heroFlag, minionFlag);
  // This block only explains a 0 in the log, when the sheet's flag is set but the character has no
  // such status. The result is the same with or without it.
  if (stacks == 0 && c && !BaseStatusEffect::HasEffect(id, IdOf(c))) {
    bool flagged = false;
    if (HeroVisual* hero = AsHero(c)) flagged = hero->Effects() && hero->Effects()->Has(heroFlag);
    else if (MinionStatus* sheet = command_support::MinionSheet(c)) flagged = sheet->Has(minionFlag);
    if (flagged) {
      const char* text = AsHero(c) ? heroText : minionText;
      if (text) GameLog::Normal(text);
    }
  }
  return stacks;
}

// The cards of a school in the caster's hand, counted only when the tested hero (the slot's
// character with Value3 1, else the caster) is a battle hero; a card without its view ends the
// count.
int CasterHandCount(const AbilityEffects& e, BoardSlot* slot, const std::function<bool(const CardAsset&)>& test) {
  ICharacter* tested = e.Value3 == 1 ? SlotCharacter(slot) : e.Caster.get();
  // A 0 here does not stop the caller: the hand classes add 1 to the count, so they still lay
  // Value1 once.
  if (!AsHero(tested)) return 0;
  return applier_common::HandCountUntilMissing(e.Caster, test, "Can't find One Card Manager");
}

// The school is captured by value, so the returned test stays valid after this function ends.
auto School(::ComboType k) {
  return [k](const CardAsset& a) { return a.comboType == k; };
}

bool CasterInStance(ICharacter* caster, HeroEffects stance) {
  HeroVisual* hero = AsHero(caster);
  return hero && hero->Effects() && hero->Effects()->Has(stance);
}

// The if-stance classes: Value1 while the stance holds; Value3 above 0 ends it.
void IfStance(AbilityEffects& e, BoardSlot* slot, bool show, HeroEffects stance, EffectID stanceID) {
  if (CasterInStance(e.Caster, stance)) {
    QueueVulnerable(SlotCharacter(slot), e.Caster, e.Value1, e.Value2, e.CardLogic, true);
    // INT_MAX asks for all the stacks, so the stance is removed whatever its count.
    if (e.Value3 > 0) BaseStatusEffect::RemoveEffectFromObject(stanceID, IdOf(e.Caster), INT_MAX);
  }
  PlayDefaultFX(e, slot, e.Value1, show);
}

// The stacks-of classes: as many as the target has, nothing below 1.
void AsManyAs(AbilityEffects& e, BoardSlot* slot, bool show, int stacks) {
  // Returning before the projectile means that a target without the status shows nothing at all.
  if (stacks < 1) return;
  QueueVulnerable(SlotCharacter(slot), e.Caster, stacks, e.Value2, e.CardLogic, true);
  PlayDefaultFX(e, slot, stacks, show);
}

// The per-status classes that read the caster (Value3 below 1) or the target; nothing at all
// without the status.
void PerCounted(AbilityEffects& e, BoardSlot* slot, bool show, EffectID id) {
  // Value3 chooses only whose stacks are counted; the Vulnerable goes to the slot's character in
  // both cases.
  ICharacter* counted = e.Value3 < 1 ? e.Caster.get() : SlotCharacter(slot);
  if (!damage_common::Carries(counted, id)) return;
  // Value1 2 with 3 stacks counted gives 6. The duration below is fixed at 1, and Value2 is not
  // used.
  int amount = e.Value1 * damage_common::Stacks(counted, id);
  QueueVulnerable(SlotCharacter(slot), e.Caster, amount, 1, e.CardLogic, true);
  PlayDefaultFX(e, slot, amount, show);
}

}  // namespace

void ApplyVulnerable::Execute(BoardSlot* slot, bool showDefaultFX) {
  QueueVulnerable(SlotCharacter(slot), Caster, Value1, Value2, CardLogic, applier_common::IntellectOn(Value3));
  // A channelled card has its command queued by now and skips only the projectile.
  if (applier_fx::Channeled(CardLogic)) return;
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyVulnerableIfComboCount::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // A missing target or combo counts as 0 points, which still meets a Value2 of 0 or less.
  HeroCombos* combo = target ? target->Combo() : nullptr;
  if ((combo ? combo->Count() : 0) >= Value2)
    QueueVulnerable(target, Caster, Value1, Value1, CardLogic, applier_common::IntellectOn(Value3));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyVulnerableIfGuard::Execute(BoardSlot* slot, bool showDefaultFX) {
  IfStance(*this, slot, showDefaultFX, HeroEffects::StanceGuard, EffectID::Stance_Guard);
}

void ApplyVulnerableIfStrike::Execute(BoardSlot* slot, bool showDefaultFX) {
  IfStance(*this, slot, showDefaultFX, HeroEffects::StanceStrike, EffectID::Stance_Strike);
}

void ApplyVulnerableMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Queues as much again as the target already has: 3 Vulnerable leads to a command for 3 more.
  AsManyAs(*this, slot, showDefaultFX,
           Flagged(SlotCharacter(slot), EffectID::Vulnerable, HeroEffects::Vulnerable, MinionEffects::Vulnerable));
}

void ApplyVulnerablePerArcanaCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Value1 2 with three Arcana cards counted gives 2 x (1 + 3) = 8; with none it gives 2.
  int amount = Value1 * (1 + CasterHandCount(*this, slot, School(::ComboType::Arcana)));
  QueueVulnerable(SlotCharacter(slot), Caster, amount, Value2, CardLogic, true);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyVulnerablePerBacklash::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The stacks counted are the target's Thorns.
  AsManyAs(*this, slot, showDefaultFX,
           Flagged(SlotCharacter(slot), EffectID::Thorns, HeroEffects::Thorns, MinionEffects::Thorns));
}

void ApplyVulnerablePerCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The test is an empty std::function, so HandCountUntilMissing must check it before calling:
  // invoking an empty one throws std::bad_function_call.
  int amount = Value1 * (1 + CasterHandCount(*this, slot, nullptr));
  QueueVulnerable(SlotCharacter(slot), Caster, amount, Value2, CardLogic, false);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyVulnerablePerHemorrhage::Execute(BoardSlot* slot, bool showDefaultFX) {
  PerCounted(*this, slot, showDefaultFX, EffectID::Hemorrhage);
}

void ApplyVulnerablePerPower::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Power and Wound are the two counts that pass log texts; the other callers of Flagged leave
  // them null and log nothing there.
  AsManyAs(*this, slot, showDefaultFX,
           Flagged(SlotCharacter(slot), EffectID::Power, HeroEffects::Power, MinionEffects::Power,
                   "Hero has no Power on them", "Minion has no Power on them"));
}

void ApplyVulnerablePerShock::Execute(BoardSlot* slot, bool showDefaultFX) {
  AsManyAs(*this, slot, showDefaultFX,
           Flagged(SlotCharacter(slot), EffectID::Shock, HeroEffects::Shock, MinionEffects::Shock));
}

void ApplyVulnerablePerToughness::Execute(BoardSlot* slot, bool showDefaultFX) {
  PerCounted(*this, slot, showDefaultFX, EffectID::Toughness);
}

void ApplyVulnerablePerVoidCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = Value1 * (1 + CasterHandCount(*this, slot, School(::ComboType::Void)));
  QueueVulnerable(SlotCharacter(slot), Caster, amount, Value2, CardLogic, false);
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyVulnerablePerXWound::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // The minion flag is named Wounded where the hero flag is Wound; both stand for the same
  // EffectID::Wound.
  int wound = Flagged(target, EffectID::Wound, HeroEffects::Wound, MinionEffects::Wounded, "Hero has no Wound on them",
                      "Minion has no Wound on them");
  if (wound < 1) return;
  // A step of 0 fits no whole number of times: no Vulnerable, rather than a division by zero.
  int steps = Value2 > 0 ? static_cast<int>(std::floor(static_cast<float>(wound) / static_cast<float>(Value2))) : 0;
  // Only whole steps count: 7 Wound with Value2 3 gives 2 steps, so Value1 4 lays 8. Value2 also
  // serves as the duration, here 3.
  int amount = Value1 * steps;
  if (amount > 0) QueueVulnerable(target, Caster, amount, Value2, CardLogic, true);
  // A wound smaller than one step queues nothing but still plays the projectile with 0, unlike a
  // target with no wound, which returned earlier.
  PlayDefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyVulnerableToLane::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The Vulnerable and the hit event go to the character ToLaneCharacter picks, while the
  // projectile is still given the original slot.
  ICharacter* lane = applier_common::ToLaneCharacter(*this, slot);
  QueueVulnerable(lane, Caster, Value1, Value2, CardLogic, applier_common::IntellectOn(Value3));
  // Returning here skips the hit event as well as the projectile, so moving the event above this
  // line would raise it for channelled cards too.
  if (applier_fx::Channeled(CardLogic)) return;
  // The event is raised during Execute, while the command is still queued, so handlers cannot
  // count on the new Vulnerable being there. Without a lane character it is not raised.
  if (lane) EventOnHit::Trigger(this, EventOnHit(lane, Caster, CardLogic));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

// Adds the classes to the card-effect table; a new one needs its own line here.
void RegisterVulnerableEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerable);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerableIfComboCount);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerableIfGuard);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerableIfStrike);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerableMult);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerablePerArcanaCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerablePerBacklash);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerablePerCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerablePerHemorrhage);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerablePerPower);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerablePerShock);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerablePerToughness);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerablePerVoidCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerablePerXWound);
  SHARDLANE_REGISTER_EFFECT(ApplyVulnerableToLane);
}
