/*
 * Carries out Might, Rage and Hemorrhage, and the card effects whose amount needs working out.
 * Might keeps the bearer's flat power in step with its stacks, Rage trades stacks for a queued
 * Toughness, and Hemorrhage watches its own count through SetAmount. A burst has two halves:
 * TriggerHemorrhage queues the damage, and a routine later calls GiveUpBurstNow, whose own
 * SetAmount can start the next burst. The card effects read stacks, combo and aiming heroes when
 * they execute, before the queued command runs.
 */
#include "effects/statuses/might_rage_hemorrhage.h"

#include <climits>
#include <memory>
#include <string>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/statuses/resilience_effects.h"
#include "engine/core/routine.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

// ---- Might ----

void StatusEffect_Might::AddPower(int change) {
  // A bearer that is neither a hero nor a minion with a sheet is left unchanged.
  ICharacter* bearer = Target();
  if (HeroVisual* hero = AsHero(bearer)) {
    if (HeroStatus* fx = hero->Effects()) fx->SetPowerFlat(fx->PowerFlat() + change);
  } else if (MinionStatus* sheet = command_support::MinionSheet(bearer)) {
    sheet->SetPowerFlat(sheet->PowerFlat() + change);
  }
}

void StatusEffect_Might::OnBegin() {
  if (AsHero(Target())) GameLog::Normal("Begin - Adding " + std::to_string(Amount()) + " Might");
  AddPower(Amount());
  // From here on UpdateEffectStacks passes each change on to the power. Might of 3 that grows by 2
  // adds 3, then 2, and OnEnd asks for 5 to be taken off.
  _powerAdded = true;
  if (ICharacter* bearer = Target()) command_support::ShowText(bearer->gameObject(), "Might", 1.0f, 1);
}

void StatusEffect_Might::UpdateEffectStacks(int change) {
  // Before Begin the whole amount is still to be added there.
  if (!_powerAdded || Ended()) return;
  GameLog::Normal("UpdatedEffectStacks - Adding " + std::to_string(change) + " Might");
  AddPower(change);
}

void StatusEffect_Might::Tick(int) {
  if (!Ended()) End();
}

void StatusEffect_Might::OnEnd() {
  // Without this test, a Might that ended before it began would take off power it had not added.
  if (!_powerAdded) return;
  if (AsHero(Target())) GameLog::Normal("End - Removing " + std::to_string(Amount()) + " Might");
  AddPower(-Amount());
  _powerAdded = false;
}

// ---- Rage ----

void StatusEffect_Rage::Tick(int) {
  if (!Ended()) ActivateRage();
}

void StatusEffect_Rage::ActivateRage() {
  // Whole-number division: 4 stacks give 0 and nothing happens, while 12 give 2 and pass. Even
  // then a single Toughness is queued and 5 stacks are paid, leaving 7 for later ticks.
  if (Amount() / RageThreshold < 1) return;
  ICharacter* bearer = Target();
  std::shared_ptr<CardLogic> card = Card();
  std::make_shared<ApplyToughnessCommand>(bearer, bearer, 1, 1, card.get())->AddToQueue();
  SetAmount(Amount() - RageThreshold);
}

// ---- Hemorrhage ----

void StatusEffect_Hemorrhage::OnBegin() {
  // The threshold is read once, at the start, so a chalice gained later does not change a
  // Hemorrhage already running. Without a hero, a sheet or a chalice it stays at 3.
  HeroVisual* hero = BearerHero();
  HeroStatus* fx = hero ? hero->Effects() : nullptr;
  if (fx && fx->Has(HeroEffects::BloodChalice))
    if (auto* chalice = fx->Get<Artifact_BloodChalice>(HeroEffects::BloodChalice))
      _maxStacks = chalice->HemorrhageAmount;
}

void StatusEffect_Hemorrhage::SetAmount(int value) {
  // Stored first, because the test below and the burst both work from the new count. At a
  // threshold of 3, a count set to 2 waits and one set to 4 bursts.
  BaseStatusEffect::SetAmount(value);
  if (!Ended() && Amount() >= _maxStacks) TriggerHemorrhage();
}

namespace {

// Two frames after a burst the stacks it used are given up; the status may be gone by then.
engine::Routine GiveUpAfterBurst(engine::Ref<StatusEffect_Hemorrhage> status) {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (StatusEffect_Hemorrhage* s = status.get())
    if (!s->Ended()) s->GiveUpBurstNow();
}

}  // namespace

void StatusEffect_Hemorrhage::GiveUpBurstNow() {
  // With 7 stacks and a threshold of 3 this sets 4, which bursts again at once; two frames later
  // that burst sets 1, which stays. From exactly 3 the count falls to 0 and the status ends below.
  SetAmount(Amount() - _maxStacks);
  if (!Ended() && Amount() < 1) End();
}

void StatusEffect_Hemorrhage::TriggerHemorrhage() {
  ICharacter* bearer = Target();
  if (!bearer) return;
  const int bearerID = command_support::IDOf(bearer);
  HeroVisual* hero = AsHero(bearer);
  // The cleanse is put in the queue ahead of the strike.
  if (hero && hero->Effects() && hero->Effects()->Has(HeroEffects::CrimsonTalisman))
    std::make_shared<ApplyCleanseCommand>(bearerID, bearerID, INT_MAX, false)->AddToQueue();
  std::shared_ptr<CardLogic> card = Card();
  std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Void, bearerID, bearerID, HemorrhageDamage,
                                      false, card.get(), true, false, false)
      ->AddToQueue();
  // The routine holds a reference that can come back empty, not a plain pointer, since the status
  // may be destroyed before the two frames are over.
  if (hero) hero->StartCoroutine(GiveUpAfterBurst(engine::Ref<StatusEffect_Hemorrhage>(this)));
}

// ---- the card effects ----

namespace {

int RemoteCastsAt(ICharacter* caster) { return applier_common::RemoteHeroesAimingAt(caster); }

}  // namespace

int ApplyMightBonusIfCombo::TrioAmount(ICharacter*) {
  const bool combo = CardLogic && CardLogic->ComboActive;
  // With Value1 3 and Value2 2, a live combo gives 5; a dead combo, or no card at all, gives 3.
  GameLog::Normal(std::string("BonusIfCombo = ") + (combo ? "True" : "False"));
  if (!combo) return Value1;
  GameLog::Normal("Combo Adding " + std::to_string(Value2));
  return Value1 + Value2;
}

// Value1 2 with three enemy heroes aiming at the caster gives 6; with nobody aiming the amount is
// 0.
int ApplyMightPerTargeted::TrioAmount(ICharacter*) { return Value1 * RemoteCastsAt(Caster); }
int ApplyRagePerTargeted::TrioAmount(ICharacter*) { return Value1 * RemoteCastsAt(Caster); }

void ApplyMightPerHemorrhage::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  const int casterID = command_support::IDOf(Caster);
  if (casterID != 0 && BaseStatusEffect::HasEffect(EffectID::Hemorrhage, casterID)) {
    // Counted now, because the Hemorrhage may be removed below before the queued command runs.
    // Value1 2 with 3 stacks queues 6 Might.
    const int stacks = BaseStatusEffect::GetStackCount(EffectID::Hemorrhage, casterID);
    applier_common::Queue(
        std::make_shared<ApplyMightCommand>(slot->Character(), Caster, Value1 * stacks, 1, CardLogic));
    // Removed whole at once: taking the stacks away by the count would set the count and burst.
    if (Value3 > 0)
      if (auto hemorrhage = BaseStatusEffect::GetEffects(EffectID::Hemorrhage, casterID))
        for (BaseStatusEffect* s : *hemorrhage) s->End();
  }
  if (!showDefaultFX || !Caster) return;
  if (AsHero(Caster))
    DamageEffects::PlayCardFX(Caster->gameObject(), slot->gameObject(), CardLogic ? CardLogic->CardAsset : nullptr, 0,
                              true, false, false);
  else if (command_support::IsMinion(Caster))
    DamageEffects::ShootFireball(Caster->gameObject(), slot->gameObject(), StatusType::Summon);
}

void RegisterMightRageHemorrhageEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyMight);
  SHARDLANE_REGISTER_EFFECT(ApplyMightBonusIfCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyMightPerTargeted);
  SHARDLANE_REGISTER_EFFECT(ApplyMightPerHemorrhage);
  SHARDLANE_REGISTER_EFFECT(ApplyRage);
  SHARDLANE_REGISTER_EFFECT(ApplyRagePerTargeted);
  SHARDLANE_REGISTER_EFFECT(ApplyHemorrhage);
}
