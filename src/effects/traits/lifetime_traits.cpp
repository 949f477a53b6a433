/*
 * Carries out traits that do their work at the edges of their own life: three act as they begin,
 * and two have work to do as they end. RigorMortis leaves a script hung on the bearer's effect
 * flag for as long as it lasts and takes it down again, while the others only queue commands and
 * keep no state of their own.
 */
#include "effects/traits/lifetime_traits.h"

#include <exception>
#include <memory>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/cleanse_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

// ---- RigorMortis ----

void StatusEffect_RigorMortis::OnBegin() {
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->Effects()) return;
  // The card's amount is a per cent, so 25 becomes a reduction of 0.25. The status owns the script
  // and the flag gets only a raw pointer, so OnEnd must clear the flag before it frees the script.
  _script = std::make_unique<RigorMortis_Artifact>(hero, static_cast<float>(Amount()) * 0.01f);
  hero->Effects()->Set(HeroEffects::RigorMortis, _script.get());
}

void StatusEffect_RigorMortis::OnEnd() {
  HeroVisual* hero = BearerHero();
  // Clears the flag only while it still points at this status's script; one set since by another
  // application stays.
  if (hero && hero->Effects() && _script && hero->Effects()->Get(HeroEffects::RigorMortis) == _script.get())
    hero->Effects()->Unset(HeroEffects::RigorMortis);
  _script.reset();
}

// ---- RockPlating and WildTransformation ----

void StatusEffect_RockPlating::OnBegin() {
  PopOwnIcon();
  ICharacter* bearer = Target();
  std::make_shared<ApplyToughnessCommand>(bearer, bearer, Amount(), 1, Card().get())->AddToQueue();
}

void StatusEffect_WildTransformation::OnBegin() {
  PopOwnIcon();
  ICharacter* bearer = Target();
  // The count is the largest int, so it sets no practical limit on the cleanse, which is queued
  // ahead of the shield.
  std::make_shared<ApplyCleanseCommand>(TargetID, TargetID, 2147483647, false)->AddToQueue();
  std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, Amount(), Card().get(), true)->AddToQueue();
}

// ---- SporeCloud ----

void StatusEffect_SporeCloud::OnEnd() {
  if (!BattleContext::InBattle()) return;
  try {
    // The amount serves as both strength and duration: 3 gives 3 Thorns for 3 turns.
    for (ICharacter* c : trait_support::RowOf(TargetID))
      std::make_shared<ApplyThornsCommand>(IdOf(c), TargetID, Amount(), Amount(), Card().get(), false)->AddToQueue();
    PopOwnIcon();
  } catch (const std::exception& e) {
    // The status ends all the same; the Thorns not yet queued are lost.
    GameLog::Error(std::string("SporeCloud could not spread its Thorns as it ended: ") + e.what());
  }
}

void RegisterLifetimeTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplyRigorMortis);
  SHARDLANE_REGISTER_EFFECT(ApplyRockPlating);
  SHARDLANE_REGISTER_EFFECT(ApplyWildTransformation);
  SHARDLANE_REGISTER_EFFECT(ApplySporeCloud);
}
