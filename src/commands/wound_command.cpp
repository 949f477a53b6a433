/*
 * Vets the character through Passes and adds the wound with one call that serves heroes and
 * minions alike.
 */
#include "commands/wound_command.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_support.h"
#include "status/over_time_status_effects.h"

using namespace applier_support;
using namespace command_support;

ApplyWoundCommand::ApplyWoundCommand(int targetID, int casterID, int amount, int duration, CardLogic* card,
                                     bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, amount, duration, card), _applyIntellect(applyIntellect) {}

void ApplyWoundCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // The checks stop at the first that holds, so a dead hero in stasis shows nothing. The
    // negation is Verdict's own operator and is true only for Refused.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis, Check::NoMajorDebuffs}, Targets::HeroesAndMinions))
      return;
    BaseStatusEffect::Add<StatusEffect_Wound>(_targetID, _casterID, _duration, _amount, CardID(), _applyIntellect);
  });
}
