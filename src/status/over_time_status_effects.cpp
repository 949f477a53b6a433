/*
 * Turns the Amount of a status into hits and heals as its target's turns pass, and keeps the
 * matching flags and icon on that target. Each class hands a row of rules to a shared base, whose
 * Begin and End put up the icon and set and clear the flags. The Tick overrides build a damage or
 * heal command from the current Amount and then pass control to the base Tick, which does the
 * decay. Poison and Burn run their command on the spot, while DOT and HOT put theirs on the queue.
 * The channelled classes take part through their flags at most and issue no command.
 */
#include "status/over_time_status_effects.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "artifacts/artifact_rule_scripts.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"

namespace {

// Answers false for a target that is not a hero and for a hero without an effects sheet, so
// callers fall through to the ordinary hit.
bool HeroHas(ICharacter* c, HeroEffects flag) {
  HeroVisual* h = AsHero(c);
  return h && h->Effects() && h->Effects()->Has(flag);
}

// A failed lookup is logged and answered with null, so the status still begins with its icon and
// flags; its later hits then name no card.
std::shared_ptr<CardLogic> CardOf(int id) {
  try {
    return CardLogic::Get(id);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return nullptr;
  }
}

// The caster a tick names: its own caster while the id registry still holds it, else the target
// itself, so a heal whose caster has left the battle still lands instead of failing in the
// command's constructor.
int LiveCasterOr(int casterID, int fallbackID) {
  if (IDHolder::Contains(casterID)) return casterID;
  GameLog::Normal("Caster " + std::to_string(casterID) + " of a heal over time is gone");
  return fallbackID;
}

}  // namespace

// ---- the family ----

OverTimeStatusEffect::OverTimeStatusEffect(OverTimeRules rules) : _rules(rules) {
  if (_rules.icon != StatusType::None) SetIcon(_rules.icon);
}

void OverTimeStatusEffect::Begin() {
  // DOT leaves holdsCard false because its own Launch has already filled _cardLogic, and Poison
  // leaves it false because it asks Card() at each hit.
  if (_rules.holdsCard) _cardLogic = CardOf(CardLogicID);
  if (_rules.icon != StatusType::None) ApplyStatusIcon(_rules.icon, false);
  SetFlag();
}

void OverTimeStatusEffect::End() {
  // A second End does nothing, so the flags are given back once for each status.
  if (Ended()) return;
  UnsetFlag();
  BaseStatusEffect::End();
}

// Designated initializers must follow the field order of OverTimeRules, and a field left out keeps
// its default; here holdsCard stays false.
StatusEffect_Poison::StatusEffect_Poison()
    : OverTimeStatusEffect({.id = EffectID::Poison,
                            .type = EffectTypeID::DoT,
                            .icon = StatusType::Poison,
                            .heroFlag = Flag(HeroEffects::Poison),
                            .minionFlag = Flag(MinionEffects::Poison)}) {}
StatusEffect_Burn::StatusEffect_Burn()
    : OverTimeStatusEffect({.id = EffectID::Burn,
                            .type = EffectTypeID::DoT,
                            .icon = StatusType::Burn,
                            .heroFlag = Flag(HeroEffects::Burn),
                            .minionFlag = Flag(MinionEffects::Burn),
                            .holdsCard = true}) {}
StatusEffect_DOT::StatusEffect_DOT()
    : OverTimeStatusEffect({.id = EffectID::DOT,
                            .type = EffectTypeID::DoT,
                            .icon = StatusType::DOT_Physical,
                            .heroFlag = Flag(HeroEffects::DOT),
                            .minionFlag = Flag(MinionEffects::DOT)}) {}
StatusEffect_HOT::StatusEffect_HOT()
    : OverTimeStatusEffect({.id = EffectID::Regen,
                            .type = EffectTypeID::Regen,
                            .icon = StatusType::Regen,
                            .heroFlag = Flag(HeroEffects::Regeneration),
                            .minionFlag = Flag(MinionEffects::Regeneration),
                            .holdsCard = true}) {}
StatusEffect_Bleed::StatusEffect_Bleed()
    : OverTimeStatusEffect({.id = EffectID::Bleed,
                            .type = EffectTypeID::CC,
                            .icon = StatusType::Bleed,
                            .heroFlag = Flag(HeroEffects::Bleed),
                            .minionFlag = Flag(MinionEffects::Bleed),
                            .holdsCard = true}) {}
StatusEffect_Wound::StatusEffect_Wound()
    : OverTimeStatusEffect({.id = EffectID::Wound,
                            .type = EffectTypeID::CC,
                            .icon = StatusType::Wound,
                            .heroFlag = Flag(HeroEffects::Wound),
                            .minionFlag = Flag(MinionEffects::Wounded)}) {}
// Holds the same flags as the plain Wound, so a rule that reads them cannot tell the two apart;
// with no icon in the row, Begin puts none up.
StatusEffect_Wound_Channeled::StatusEffect_Wound_Channeled()
    : OverTimeStatusEffect({.id = EffectID::Wound_Channeled,
                            .type = EffectTypeID::Channel,
                            .heroFlag = Flag(HeroEffects::Wound),
                            .minionFlag = Flag(MinionEffects::Wounded)}) {}
// Both flags stay at -1 and the icon at None, so this row leaves nothing for Begin to show or
// mark.
StatusEffect_HOT_Channeled::StatusEffect_HOT_Channeled()
    : OverTimeStatusEffect({.id = EffectID::HOT_Channeled, .type = EffectTypeID::Channel}) {}

// ---- poison ----

void StatusEffect_Poison::Tick(int reduceDuration) {
  // The hit comes before the decay, so it reads the full Amount; the other way round the last
  // stack would be gone before it had dealt its damage.
  Trigger();
  BaseStatusEffect::Tick(reduceDuration);
}

void StatusEffect_Poison::Trigger() {
  int amount = Amount();
  ICharacter* target = Target();
  if (HeroHas(target, HeroEffects::SnakeTooth)) {
    // The bearer is both target and caster of this heal, so it does not depend on the poisoner
    // still being in the battle.
    std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID, amount, true, nullptr, true)
        ->RunNow();
  } else {
    // The local shared_ptr keeps the card alive while the command, which gets a raw pointer, runs.
    std::shared_ptr<CardLogic> card = Card();
    std::make_shared<DealDamageCommand>(DamageSource::Poison, ComboType::Nature, TargetID, CasterID, amount, false,
                                        card.get(), true, false, false)
        ->RunNow();
  }
  PopStatusIcon(StatusType::Poison);
}

// ---- burn ----

void StatusEffect_Burn::Tick(int reduceDuration) {
  BurnDamage();
  // The icon pops even when the Sun Circlet has brought the hit below 1 and no command was run.
  PopStatusIcon(StatusType::Burn);
  BaseStatusEffect::Tick(reduceDuration);
}

void StatusEffect_Burn::BurnDamage() {
  int hit = Amount();
  ICharacter* target = Target();
  // The Sun Circlet takes its ReduceCap off each hit; a flag without its script deals nothing.
  if (HeroHas(target, HeroEffects::SunCirclet)) {
    auto* hero = dynamic_cast<HeroVisual*>(target);
    const Artifact_SunCirclet* circlet = hero ? Artifact_SunCirclet::Of(hero->Effects()) : nullptr;
    // With a ReduceCap of 2, an Amount of 5 hits for 3, while an Amount of 2 comes to 0 and stops
    // at the check below.
    hit = circlet ? hit - circlet->ReduceCap : 0;
  }
  if (hit < 1) return;
  std::make_shared<DealDamageCommand>(DamageSource::Burn, ComboType::Elemental, TargetID, CasterID, hit, false,
                                      _cardLogic.get(), true, false, false)
      ->RunNow();
}

// ---- damage over time ----

void StatusEffect_DOT::Launch() {
  _cardLogic = CardOf(CardLogicID);
  BaseStatusEffect::Launch();
}

void StatusEffect_DOT::Tick(int reduceDuration) {
  // Amount() is read while the command is built, so a queued hit of 4 stays 4 although the decay
  // below has already lowered the status to 3.
  std::make_shared<DealDamageCommand>(DamageSource::DOT, ComboType::None, TargetID, CasterID, Amount(), false,
                                      _cardLogic.get(), true, false, false)
      ->AddToQueue();
  PopStatusIcon(StatusType::DOT_Physical);
  BaseStatusEffect::Tick(reduceDuration);
}

// ---- heal over time ----

void StatusEffect_HOT::Tick(int) {
  // Passing false leaves the icon pop and the decay to this method; with true both would happen
  // twice and the pool would pay double.
  int healed = TriggerRegen(false);
  PopStatusIcon(StatusType::Regen);
  BaseStatusEffect::Tick(healed);
}

int StatusEffect_HOT::TriggerRegen(bool tick) {
  ICharacter* target = Target();
  // A missing target, or health above the maximum, counts as nothing to heal instead of giving a
  // negative number.
  int missing = target ? std::max(0, target->MaxHealth() - target->Health()) : 0;
  // A pool of 10 on a target at 26 of 30 health heals 4 and leaves 6 in the pool.
  int amount = std::min(Amount(), missing);
  // Nothing to heal queues nothing; the pool is kept whole.
  if (amount > 0)
    std::make_shared<HealCommand>(HealType::Regen, ComboType::None, TargetID, LiveCasterOr(CasterID, TargetID), amount,
                                  true, nullptr, false)
        ->AddToQueue();
  else amount = 0;
  // This also runs when nothing was healed: the icon still pops and the base is told to take 0.
  if (tick) {
    PopStatusIcon(StatusType::Regen);
    BaseStatusEffect::Tick(amount);
  }
  return amount;
}

// ---- bleed and wound ----

void StatusEffect_Bleed::Tick(int) { End(); }

void StatusEffect_Wound::Launch() {
  DamageEffects::CreateTextEffect(gameObject()->transform()->position(), "Wound", 1.0f, 3, 1.0f);
  BaseStatusEffect::Launch();
}

// Ends directly instead of going through the base Tick, so neither the Amount nor the trigger's
// count can prolong the mark.
void StatusEffect_Wound::Tick(int) { End(); }

// ---- channelled twins ----

void ChanneledFlagTwin::Launch() {
  // The base launch is skipped, so the character has to be found here, and before Begin, which
  // sets the flags.
  _flagTarget = gameObject()->GetComponent<ICharacter>();
  Begin();
}

void ChanneledFlagTwin::Refresh() { throw std::logic_error("Refresh is not implemented for a channelled twin"); }

void StatusEffect_Wound_Channeled::Launch() {
  _flagTarget = gameObject()->GetComponent<ICharacter>();
  // Unlike ChanneledFlagTwin, this goes on through the base launch and does not call Begin itself.
  BaseStatusEffect::Launch();
}

void StatusEffect_Wound_Channeled::Refresh() {
  throw std::logic_error("Refresh is not implemented for a channelled twin");
}

void StatusEffect_HOT_Channeled::Refresh() {
  throw std::logic_error("Refresh is not implemented for a channelled twin");
}
