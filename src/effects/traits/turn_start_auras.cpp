/*
 * Carries out five traits on top of the shared turn-start listener, which decides through Hears
 * whose turn counts and then calls OnTurn. The overrides of OnBegin also call the base version,
 * since that is what subscribes the trait. OnTurn puts commands in the queue for the bearer or,
 * with StaticBlast, for the local side's heroes. The card's second or third amount is read once at
 * the beginning and kept in a field, while Amount() is asked for at each use.
 */
#include "effects/traits/turn_start_auras.h"

#include <cmath>
#include <limits>
#include <memory>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "board/hero_visual.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

// ---- PurifyingAura ----

void StatusEffect_PurifyingAura::OnBegin() {
  _value3 = CardAmount3();
  TurnStartTrait::OnBegin();
}

void StatusEffect_PurifyingAura::OnTurn() {
  std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID, Amount(), true, Card().get(),
                                true)
      ->AddToQueue();
  // Only a third amount of exactly 2 adds the cleanse, queued after the heal; with 1 or 3 the
  // trait just heals.
  if (_value3 == 2) std::make_shared<ApplyCleanseCommand>(TargetID, TargetID, 0, false)->AddToQueue();
}

// ---- ShiftingSands ----

void StatusEffect_ShiftingSands::OnTurn() {
  std::make_shared<ApplyImmuneCommand>(TargetID, TargetID, Amount(), 1, 1, Card().get())->AddToQueue();
}

void StatusEffect_ShiftingSands::OnEnd() {
  // The call names only the effect and the bearer, so Immune laid by another card goes as well;
  // the largest int serves as a count that no stack total can exceed.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Immune, TargetID, std::numeric_limits<int>::max());
}

// ---- StaticBlast ----

void StatusEffect_StaticBlast::OnBegin() {
  TurnStartTrait::OnBegin();
  // Strikes at once instead of waiting for the next turn start; unlike the later blasts, this one
  // does not pop the icon.
  ShockThePersonsSide();
}

bool StatusEffect_StaticBlast::Hears(const Player* side) const { return side && BattleContext::IsLocalSide(side); }

void StatusEffect_StaticBlast::OnTurn() {
  ShockThePersonsSide();
  PopOwnIcon();
}

void StatusEffect_StaticBlast::ShockThePersonsSide() {
  for (HeroVisual* h : trait_support::LocalHeroes())
    std::make_shared<ApplyShockCommand>(h->ID(), TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
}

// ---- SteadfastX ----

void StatusEffect_SteadfastX::OnBegin() {
  _missingHPPercent = CardAmount2();
  // A bad step is only logged and the trait still listens; ShieldForHealth answers 0 for it, which
  // also keeps the step from being a zero divisor.
  if (_missingHPPercent <= 0) {
    std::shared_ptr<CardLogic> card = Card();
    GameLog::ErrorFormat(
        "SteadfastX: the card {0} gives a step of {1} per cent of missing health (must be above 0); "
        "the trait gives no shield",
        card && card->CardAsset ? card->CardAsset->name : std::string("(none)"), _missingHPPercent);
  }
  TurnStartTrait::OnBegin();
}

int StatusEffect_SteadfastX::ShieldForHealth() const {
  ICharacter* bearer = Target();
  if (!bearer || _missingHPPercent <= 0) return 0;
  const float missing = 100.0f - bearer->HealthPercent() * 100.0f;
  // Rounding down counts whole steps only: at 55 per cent health with a step of 20, 45 / 20 gives
  // 2 steps, and an Amount of 3 makes a shield of 6.
  const int steps = static_cast<int>(std::floor(missing / static_cast<float>(_missingHPPercent)));
  return steps * Amount();
}

void StatusEffect_SteadfastX::OnTurn() {
  const int shield = ShieldForHealth();
  if (shield < 1) return;
  ICharacter* bearer = Target();
  std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, shield, Card().get(), true)->AddToQueue();
  PopOwnIcon();
}

// ---- SynapticBond ----

void StatusEffect_SynapticBond::Apply() {
  // Makes no Ended check of its own; on the turn-start path the base listener has already made it.
  std::make_shared<ApplyHOTCommand>(TargetID, TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
}

void RegisterTurnStartAuras() {
  SHARDLANE_REGISTER_EFFECT(ApplyPurifyingAura);
  SHARDLANE_REGISTER_EFFECT(ApplyShiftingSands);
  SHARDLANE_REGISTER_EFFECT(ApplyStaticBlast);
  SHARDLANE_REGISTER_EFFECT(ApplySteadfastX);
  SHARDLANE_REGISTER_EFFECT(ApplySynapticBond);
}
