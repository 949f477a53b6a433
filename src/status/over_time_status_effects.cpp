#include "status/over_time_status_effects.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "artifacts/artifact_rule_scripts.h"
#include "battle/card_logic.h"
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

HeroVisual* AsHero(ICharacter* c) { return dynamic_cast<HeroVisual*>(c); }

bool HeroHas(ICharacter* c, HeroEffects flag) {
  HeroVisual* h = AsHero(c);
  return h && h->Effects() && h->Effects()->Has(flag);
}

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

// ---- poison ----

int StatusEffect_Poison::HeroFlag() const { return static_cast<int>(HeroEffects::Poison); }
int StatusEffect_Poison::MinionFlag() const { return static_cast<int>(MinionEffects::Poison); }

void StatusEffect_Poison::Begin() {
  ApplyStatusIcon(StatusType::Poison, false);
  SetFlag();
}

void StatusEffect_Poison::End() {
  if (Ended()) return;
  UnsetFlag();
  BaseStatusEffect::End();
}

void StatusEffect_Poison::Tick(int reduceDuration) {
  Trigger();
  BaseStatusEffect::Tick(reduceDuration);
}

void StatusEffect_Poison::Trigger() {
  int amount = Amount();
  ICharacter* target = Target();
  if (HeroHas(target, HeroEffects::SnakeTooth)) {
    std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID, amount,
                                  true, nullptr, true)
        ->RunNow();
  } else {
    std::shared_ptr<CardLogic> card = Card();
    std::make_shared<DealDamageCommand>(DamageSource::Poison, ComboType::Nature, TargetID, CasterID,
                                        amount, false, card.get(), true, false, false)
        ->RunNow();
  }
  PopStatusIcon(StatusType::Poison);
}

// ---- burn ----

int StatusEffect_Burn::HeroFlag() const { return static_cast<int>(HeroEffects::Burn); }
int StatusEffect_Burn::MinionFlag() const { return static_cast<int>(MinionEffects::Burn); }

void StatusEffect_Burn::Begin() {
  _cardLogic = CardOf(CardLogicID);
  ApplyStatusIcon(StatusType::Burn, false);
  SetFlag();
}

void StatusEffect_Burn::End() {
  if (Ended()) return;
  UnsetFlag();
  BaseStatusEffect::End();
}

void StatusEffect_Burn::Tick(int reduceDuration) {
  BurnDamage();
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
    hit = circlet ? hit - circlet->ReduceCap : 0;
  }
  if (hit < 1) return;
  std::make_shared<DealDamageCommand>(DamageSource::Burn, ComboType::Elemental, TargetID, CasterID,
                                      hit, false, _cardLogic.get(), true, false, false)
      ->RunNow();
}

// ---- damage over time ----

int StatusEffect_DOT::HeroFlag() const { return static_cast<int>(HeroEffects::DOT); }
int StatusEffect_DOT::MinionFlag() const { return static_cast<int>(MinionEffects::DOT); }

void StatusEffect_DOT::Launch() {
  _cardLogic = CardOf(CardLogicID);
  BaseStatusEffect::Launch();
}

void StatusEffect_DOT::Begin() {
  ApplyStatusIcon(StatusType::DOT_Physical, false);
  SetFlag();
}

void StatusEffect_DOT::End() {
  if (Ended()) return;
  UnsetFlag();
  BaseStatusEffect::End();
}

void StatusEffect_DOT::Tick(int reduceDuration) {
  std::make_shared<DealDamageCommand>(DamageSource::DOT, ComboType::None, TargetID, CasterID,
                                      Amount(), false, _cardLogic.get(), true, false, false)
      ->AddToQueue();
  PopStatusIcon(StatusType::DOT_Physical);
  BaseStatusEffect::Tick(reduceDuration);
}

// ---- heal over time ----

int StatusEffect_HOT::HeroFlag() const { return static_cast<int>(HeroEffects::Regeneration); }
int StatusEffect_HOT::MinionFlag() const { return static_cast<int>(MinionEffects::Regeneration); }

void StatusEffect_HOT::Begin() {
  _cardLogic = CardOf(CardLogicID);
  ApplyStatusIcon(StatusType::Regen, false);
  SetFlag();
}

void StatusEffect_HOT::End() {
  if (Ended()) return;
  UnsetFlag();
  BaseStatusEffect::End();
}

void StatusEffect_HOT::Tick(int) {
  int healed = TriggerRegen(false);
  PopStatusIcon(StatusType::Regen);
  BaseStatusEffect::Tick(healed);
}

int StatusEffect_HOT::TriggerRegen(bool tick) {
  ICharacter* target = Target();
  int missing = target ? std::max(0, target->MaxHealth() - target->Health()) : 0;
  int amount = std::min(Amount(), missing);
  // Nothing to heal queues nothing; the pool is kept whole.
  if (amount > 0)
    std::make_shared<HealCommand>(HealType::Regen, ComboType::None, TargetID,
                                  LiveCasterOr(CasterID, TargetID), amount, true, nullptr, false)
        ->AddToQueue();
  else
    amount = 0;
  if (tick) {
    PopStatusIcon(StatusType::Regen);
    BaseStatusEffect::Tick(amount);
  }
  return amount;
}

// ---- bleed and wound ----

int StatusEffect_Bleed::HeroFlag() const { return static_cast<int>(HeroEffects::Bleed); }
int StatusEffect_Bleed::MinionFlag() const { return static_cast<int>(MinionEffects::Bleed); }

void StatusEffect_Bleed::Begin() {
  _cardLogic = CardOf(CardLogicID);
  ApplyStatusIcon(StatusType::Bleed, false);
  SetFlag();
}

void StatusEffect_Bleed::End() {
  if (Ended()) return;
  UnsetFlag();
  BaseStatusEffect::End();
}

void StatusEffect_Bleed::Tick(int) { End(); }

int StatusEffect_Wound::HeroFlag() const { return static_cast<int>(HeroEffects::Wound); }
int StatusEffect_Wound::MinionFlag() const { return static_cast<int>(MinionEffects::Wounded); }

void StatusEffect_Wound::Launch() {
  DamageEffects::CreateTextEffect(gameObject()->transform()->position(), "Wound", 1.0f, 3, 1.0f);
  BaseStatusEffect::Launch();
}

void StatusEffect_Wound::Begin() {
  ApplyStatusIcon(StatusType::Wound, false);
  SetFlag();
}

void StatusEffect_Wound::End() {
  if (Ended()) return;
  UnsetFlag();
  BaseStatusEffect::End();
}

void StatusEffect_Wound::Tick(int) { End(); }

// ---- channelled twins ----

void ChanneledFlagTwin::Launch() {
  _flagTarget = gameObject()->GetComponent<ICharacter>();
  Begin();
}

void ChanneledFlagTwin::Begin() { SetFlag(); }

void ChanneledFlagTwin::End() {
  if (Ended()) return;
  UnsetFlag();
  BaseStatusEffect::End();
}

void ChanneledFlagTwin::Refresh() {
  throw std::logic_error("Refresh is not implemented for a channelled twin");
}

int StatusEffect_Wound_Channeled::HeroFlag() const { return static_cast<int>(HeroEffects::Wound); }
int StatusEffect_Wound_Channeled::MinionFlag() const { return static_cast<int>(MinionEffects::Wounded); }

void StatusEffect_Wound_Channeled::Launch() {
  _flagTarget = gameObject()->GetComponent<ICharacter>();
  BaseStatusEffect::Launch();
}

void StatusEffect_Wound_Channeled::Begin() { SetFlag(); }

void StatusEffect_Wound_Channeled::End() {
  if (Ended()) return;
  UnsetFlag();
  BaseStatusEffect::End();
}

void StatusEffect_Wound_Channeled::Refresh() {
  throw std::logic_error("Refresh is not implemented for a channelled twin");
}

void StatusEffect_HOT_Channeled::Refresh() {
  throw std::logic_error("Refresh is not implemented for a channelled twin");
}
