/*
 * Gives a hero Resilience or Toughness through two commands and keeps the matching HeroEffects
 * flag set on that hero while the status lasts. Each command takes hold of the target's game
 * object when it is built, and on running adds the status only if that object still lives and
 * belongs to a hero. Begin sets icon and flag; End clears the flag and then lets the base class
 * finish. The two statuses part ways in Tick, where Toughness leaves the countdown to the base
 * class and Resilience does not count down.
 */
#include "effects/resilience_effects.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/character.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/applier_common.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"

namespace {

int CardID(const std::shared_ptr<CardLogic>& card) { return card ? card->ID : 0; }

// The hero a character is while its object lives; null for any other character.
HeroVisual* LiveHero(ICharacter* character, const engine::Ref<engine::GameObject>& object) {
  // The object is tested before the character is looked at, so a character whose object is gone is
  // not cast at all. A command built with a null target has a null object and ends here too.
  return object ? command_support::AsHero(character) : nullptr;
}

// A bearer that is not a hero, or has no HeroStatus, is skipped, so Begin and End can call this
// without tests of their own.
void SetFlag(BaseStatusEffect& status, HeroEffects flag, bool on) {
  HeroVisual* hero = command_support::AsHero(status.Target());
  if (!hero || !hero->Effects()) return;
  if (on)
    hero->Effects()->Set(flag);
  else
    hero->Effects()->Unset(flag);
}

}  // namespace

// ---- commands ----

ApplyResilienceCommannd::ApplyResilienceCommannd(ICharacter* target, ICharacter* caster, int amount, int duration,
                                                 ::CardLogic* card)
    : target(target),
      caster(caster),
      amount(amount),
      duration(duration),
      card(command_support::Share(card)),
      _targetObject(target ? target->gameObject() : nullptr) {}

void ApplyResilienceCommannd::StartCommandExecution() {
  CatchAndLog([this] {
    if (HeroVisual* hero = LiveHero(target, _targetObject))
      BaseStatusEffect::Add<StatusEffect_Resilience>(hero->ID(), IdOf(caster), duration, amount, CardID(card), true);
  });
}

ApplyToughnessCommand::ApplyToughnessCommand(ICharacter* target, ICharacter* caster, int amount, int duration,
                                             ::CardLogic* card)
    : target(target),
      caster(caster),
      amount(amount),
      duration(duration),
      card(command_support::Share(card)),
      _targetObject(target ? target->gameObject() : nullptr) {}

void ApplyToughnessCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (HeroVisual* hero = LiveHero(target, _targetObject))
      BaseStatusEffect::Add<StatusEffect_Toughness>(hero->ID(), IdOf(caster), duration, amount, CardID(card), true);
  });
}

// ---- statuses ----

StatusType StatusEffect_Resilience::Icon() const { return StatusType::Resilience; }

void StatusEffect_Resilience::Begin() {
  ApplyStatusIcon(StatusType::Resilience, false);
  SetFlag(*this, HeroEffects::Resilience, true);
}

void StatusEffect_Resilience::End() {
  // A repeated call stops here; without this it would unset the flag again, even if a newer
  // Resilience on the same hero had set it.
  if (Ended()) return;
  SetFlag(*this, HeroEffects::Resilience, false);
  BaseStatusEffect::End();
}

// The turn count passed in is ignored: without the bracers the first tick ends the status,
// whatever duration it was given.
void StatusEffect_Resilience::Tick(int) {
  if (Ended()) return;
  HeroVisual* hero = command_support::AsHero(Target());
  HeroStatus* fx = hero ? hero->Effects() : nullptr;
  // The flag alone is not enough: if Get finds no artifact, the status ends as it does without the
  // bracers.
  auto* bracers = fx && fx->Has(HeroEffects::JuggernautBracers)
                      ? fx->Get<Artifact_JuggernautBracers>(HeroEffects::JuggernautBracers)
                      : nullptr;
  if (bracers) {
    // The bracers can lower the amount but not raise it. With a keep amount of 3, a Resilience of
    // 8 drops to 3 and one of 2 stays at 2; the status lives on either way.
    int keep = std::min(Amount(), bracers->ResilienceKeepAmt());
    if (keep != Amount()) SetAmount(keep);
    return;
  }
  End();
}

StatusType StatusEffect_Toughness::Icon() const { return StatusType::Toughness; }

void StatusEffect_Toughness::Begin() {
  ApplyStatusIcon(StatusType::Toughness, false);
  SetFlag(*this, HeroEffects::Toughness, true);
}

void StatusEffect_Toughness::End() {
  if (Ended()) return;
  SetFlag(*this, HeroEffects::Toughness, false);
  BaseStatusEffect::End();
}

void StatusEffect_Toughness::Tick(int reduceDuration) { BaseStatusEffect::Tick(reduceDuration); }
