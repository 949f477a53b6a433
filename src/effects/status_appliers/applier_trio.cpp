/*
 * Turns a target slot into one command: the rules given at construction decide whether the target
 * qualifies, whether an amount below 1 is dropped, and whether the command runs now or joins the
 * queue.
 */
#include "effects/status_appliers/applier_trio.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/command.h"
#include "commands/damage_commands.h"

int TrioCharacterID(ICharacter* character) { return command_support::IDOf(character); }

void ApplierTrioBase::Execute(BoardSlot* targetSlot, bool showDefaultFX) {
  ICharacter* target = targetSlot ? targetSlot->Character() : nullptr;
  if (_rules.heroGuard && !AsHero(target)) return;
  // Worked out now, not when the command runs: a count that changes in between does not change
  // what this cast gives.
  const int amount = TrioAmount(target);
  std::shared_ptr<Command> command;
  if (!(_rules.skipBelowOne && amount < 1)) command = MakeCommand(target, amount, TrioDuration(target));
  if (command) {
    if (_rules.instantly) command->RunNow();
    else command->AddToQueue();
  }
  // The projectile does not depend on the command: it can fly even when the amount was below 1 and
  // nothing was made.
  if (_rules.playCardFX && showDefaultFX && targetSlot && AsHero(Caster))
    DamageEffects::PlayCardFX(Caster->gameObject(), targetSlot->gameObject(),
                              CardLogic ? CardLogic->CardAsset : nullptr, 0, false, false, false);
}
