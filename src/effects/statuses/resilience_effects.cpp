/*
 * Two queued commands lay Resilience or Toughness on a hero, and the two status classes mirror
 * their presence in the hero's effect flags. A command resolves its target only when it runs, then
 * hands ids, duration and amount to BaseStatusEffect::Add. Begin sets the flag and End clears it,
 * so the flag lasts as long as the status. Ticking is where they differ: Resilience decides for
 * itself what survives, Toughness leaves that to the base class.
 */
#include "effects/statuses/resilience_effects.h"

#include <stdexcept>

#include <algorithm>
#include <climits>
#include <exception>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

namespace {

int CardID(const std::shared_ptr<CardLogic>& card) { return card ? card->ID : 0; }

// The hero a command's target is when it runs; null for any other character. A target gone by then
// fails the command's run, which logs it.
HeroVisual* LiveHero(const CharacterRef& target, const Command& command) {
  // Tested before get(), so a departed target raises an error and is not mistaken for a non-hero,
  // which is passed over in silence.
  if (target.Gone()) throw std::runtime_error(command.ToString() + " - the target has left the battle");
  return AsHero(target.get());
}

// Does nothing when the bearer is not a hero or has no effect set, so Begin and End may call it
// unchecked.
void SetFlag(BaseStatusEffect& status, HeroEffects flag, bool on) {
  HeroVisual* hero = AsHero(status.Target());
  if (!hero || !hero->Effects()) return;
  if (on) hero->Effects()->Set(flag);
  else hero->Effects()->Unset(flag);
}

}  // namespace

// ---- commands ----

ApplyResilienceCommannd::ApplyResilienceCommannd(ICharacter* target, ICharacter* caster, int amount, int duration,
                                                 ::CardLogic* card)
    : target(target), caster(caster), amount(amount), duration(duration), card(command_support::Share(card)) {}

void ApplyResilienceCommannd::StartCommandExecution() {
  CatchAndLog([this] {
    // Add takes the duration before the amount, the reverse of this command's constructor: amount
    // 5 and duration 1 are passed as 1, 5. The caster goes in by id, so it need not still be in
    // the battle.
    if (HeroVisual* hero = LiveHero(target, *this))
      BaseStatusEffect::Add<StatusEffect_Resilience>(hero->ID(), caster.ID(), duration, amount, CardID(card), true);
  });
}

ApplyToughnessCommand::ApplyToughnessCommand(ICharacter* target, ICharacter* caster, int amount, int duration,
                                             ::CardLogic* card)
    : target(target), caster(caster), amount(amount), duration(duration), card(command_support::Share(card)) {}

void ApplyToughnessCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (HeroVisual* hero = LiveHero(target, *this))
      BaseStatusEffect::Add<StatusEffect_Toughness>(hero->ID(), caster.ID(), duration, amount, CardID(card), true);
  });
}

// ---- statuses ----

StatusType StatusEffect_Resilience::Icon() const { return StatusType::Resilience; }

void StatusEffect_Resilience::Begin() {
  ApplyStatusIcon(StatusType::Resilience, false);
  SetFlag(*this, HeroEffects::Resilience, true);
}

void StatusEffect_Resilience::End() {
  // A second End must stop here: by then another Resilience may have set the same flag on the
  // hero, and clearing it would switch that one off.
  if (Ended()) return;
  SetFlag(*this, HeroEffects::Resilience, false);
  BaseStatusEffect::End();
}

// The duration argument is ignored, because stacks go all at once or down to what the bracers
// keep.
void StatusEffect_Resilience::Tick(int) {
  if (Ended()) return;
  HeroVisual* hero = AsHero(Target());
  HeroStatus* fx = hero ? hero->Effects() : nullptr;
  auto* bracers = fx && fx->Has(HeroEffects::JuggernautBracers)
                      ? fx->Get<Artifact_JuggernautBracers>(HeroEffects::JuggernautBracers)
                      : nullptr;
  if (bracers) {
    // With bracers keeping 3, 8 stacks become 3, while 2 stay 2 and the setter is not called.
    // Returning here skips End, so the flag stays set.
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

// No bracers exception here; the base class's countdown applies unchanged.
void StatusEffect_Toughness::Tick(int reduceDuration) { BaseStatusEffect::Tick(reduceDuration); }
