/*
 * Runs the commands that put Leech and Sunder on a character, and the statuses they add. Each
 * command judges its target when it executes, so what happened to it while the command waited
 * counts. Leech listens for hits from Begin to End and queues a heal for the hitter; Sunder sets a
 * flag on the bearer's sheet. Both End methods undo what Begin set before they hand over to the
 * base class.
 */
#include "effects/statuses/leech_effects.h"

#include <stdexcept>

#include <exception>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"

// ---- ApplyLeechCommand ----

ApplyLeechCommand::ApplyLeechCommand(int targetID, int casterID, int amount, int duration, ::CardLogic* card,
                                     bool applyIntellect)
    : card(command_support::Share(card)),
      targetID(targetID),
      casterID(casterID),
      amount(amount),
      duration(duration),
      applyIntellect(applyIntellect) {}

void ApplyLeechCommand::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = command_support::Resolve(targetID);
    // Anything that is not a hero, a failed lookup included, skips these tests and goes on to Add
    // with the id as given.
    if (HeroVisual* hero = AsHero(target)) {
      if (command_support::StasisRefuses(hero)) return;
      HeroStatus* fx = hero->Effects();
      // A hero without an effects sheet passes the flag test but is still refused when dead.
      if ((fx && fx->Has(HeroEffects::Enchant_NoMinorDebuffs)) || hero->IsDead()) return;
    }
    // The amount serves as both numbers; the duration is kept and not used.
    BaseStatusEffect::Add<StatusEffect_Leech>(targetID, casterID, amount, amount, card ? card->ID : 0, applyIntellect);
  });
}

// ---- SunderCommand ----

SunderCommand::SunderCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card)
    : caster(caster), target(target), amount(amount), cardLogicID(card ? card->ID : 0) {}

void SunderCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Tested before target.get(), so a departed target ends in the log and is not mistaken for a
    // character that is merely no hero.
    if (target.Gone()) throw std::runtime_error(ToString() + " - the target has left the battle");
    HeroVisual* hero = AsHero(target.get());
    if (!hero) return;
    if (command_support::StasisRefuses(hero)) return;
    HeroStatus* fx = hero->Effects();
    if ((fx && fx->Has(HeroEffects::Enchant_NoMajorDebuffs)) || hero->IsDead()) return;
    int casterID = caster ? caster.ID() : 0;
    BaseStatusEffect::Add<StatusEffect_Sunder>(hero->ID(), casterID, 1, amount, cardLogicID, true);
  });
}

// ---- StatusEffect_Leech ----

StatusType StatusEffect_Leech::Icon() const { return StatusType::Leech; }

void StatusEffect_Leech::Begin() {
  ApplyStatusIcon(StatusType::Leech, false);
  // Set before the subscription starts: OnHit compares each hit's target with this pointer and
  // ignores hits while it is null.
  _bearer = Target();
  if (HeroVisual* hero = AsHero(_bearer))
    if (hero->Effects()) hero->Effects()->Set(HeroEffects::Leech);
  _onHit.Keep(this, &StatusEffect_Leech::OnHit);
}

void StatusEffect_Leech::End() {
  // A second call stops here, so the flag is not cleared again and the base End does not run
  // twice.
  if (Ended()) return;
  if (HeroVisual* hero = AsHero(Target()))
    if (hero->Effects()) hero->Effects()->Unset(HeroEffects::Leech);
  _onHit.Drop();
  BaseStatusEffect::End();
}

void StatusEffect_Leech::Tick(int) {
  if (!Ended()) End();
}

void StatusEffect_Leech::OnHit(void*, EventOnHit& e) {
  if (Ended() || !_bearer || e.Target != _bearer || !e.Source) return;
  // A hit from the bearer's own side heals nobody.
  if (e.Source->Owner() == _bearer->Owner()) return;
  TriggerLeech(e.Source);
}

// The stacks are read when the heal is built, so a tick that ends the Leech afterwards does not
// shrink a heal already queued. With 4 stacks the heal is 4.
void StatusEffect_Leech::TriggerLeech(ICharacter* targetToHeal) {
  if (!targetToHeal) return;
  try {
    // Exactly the stacks: the hitter's heal bonuses do not count.
    std::make_shared<HealCommand>(HealType::Direct, ComboType::None, IdOf(targetToHeal), TargetID, Amount(), true,
                                  nullptr, false)
        ->AddToQueue();
  } catch (const std::exception& e) {
    // A failure is logged here and does not travel back through OnHit to the code that raised the
    // hit event.
    GameLog::Error(e);
  }
}

// ---- StatusEffect_Sunder ----

StatusType StatusEffect_Sunder::Icon() const { return StatusType::Sunder; }

void StatusEffect_Sunder::Begin() {
  ICharacter* bearer = Target();
  if (bearer) command_support::ShowText(bearer->gameObject(), "Sunder", 1.0f, 3);
  ApplyStatusIcon(StatusType::Sunder, true);
  // The flag goes on whichever sheet the bearer has, hero's or minion's, and End has to clear it
  // by the same choice.
  if (HeroVisual* hero = AsHero(bearer)) {
    if (hero->Effects()) hero->Effects()->Set(HeroEffects::Sunder);
  } else if (MinionStatus* sheet = command_support::MinionSheet(bearer)) {
    sheet->Set(MinionEffects::Sunder);
  }
}

void StatusEffect_Sunder::End() {
  if (Ended()) return;
  ICharacter* bearer = Target();
  if (HeroVisual* hero = AsHero(bearer)) {
    if (hero->Effects()) hero->Effects()->Unset(HeroEffects::Sunder);
  } else if (MinionStatus* sheet = command_support::MinionSheet(bearer)) {
    sheet->Unset(MinionEffects::Sunder);
  }
  BaseStatusEffect::End();
}

void StatusEffect_Sunder::Tick(int) {
  if (!Ended()) End();
}
