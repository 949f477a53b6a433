/*
 * Runs an applier in three steps: check the slot's character, start or queue the command made for
 * it, then play the card's visual.
 */
#include "effects/applier_trio.h"

#include "battle/card_logic.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/command.h"
#include "commands/damage_commands.h"

void ApplierTrioBase::Execute(BoardSlot* targetSlot, bool showDefaultFX) {
  ICharacter* target = targetSlot ? targetSlot->Character() : nullptr;
  if (_rules.heroGuard && !command_support::AsHero(target)) return;
  std::shared_ptr<Command> command = MakeCommand(target);
  if (command) {
    if (_rules.instantly)
      command->StartCommandExecution();
    else
      command->AddToQueue();
  }
  // The visual doesn't depend on a command having been made, but a failed hero guard skips it too.
  if (_rules.playCardFX && showDefaultFX && targetSlot && command_support::AsHero(Caster))
    DamageEffects::PlayCardFX(Caster->gameObject(), targetSlot->gameObject(),
                              CardLogic ? CardLogic->CardAsset : nullptr, 0, false, false, false);
}
