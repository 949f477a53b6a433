/*
 * Puts Shock on a hero or minion in one pass. The target is resolved from its id and screened by
 * the shared checks, the amount is multiplied for a repenting hero, and the status is added. The
 * event goes out last, with the same multiplied amount.
 */
#include "commands/shock_command.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_support.h"
#include "effects/enchantments/enchant_support.h"
#include "effects/enchantments/rule_enchantments.h"
#include "foundation/events/records_match.h"
#include "status/shock_status_effect.h"

using namespace applier_support;
using namespace command_support;

ApplyShockCommand::ApplyShockCommand(int targetID, int casterID, int amount, int duration, CardLogic* card,
                                     bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, amount, duration, card), _applyIntellect(applyIntellect) {}

void ApplyShockCommand::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = Resolve(_targetID);
    Verdict verdict = Passes(target, {Check::Stasis, Check::Dead, Check::NoMinorDebuffs}, Targets::HeroesAndMinions);
    if (!verdict) return;
    // A copy is scaled, so the stored amount stays as given: 4 with a Multiplier of 2 gives 8, and
    // a second run starts from 4 again.
    int amount = _amount;
    // A repenting hero takes its Shock multiplied.
    if (verdict == Verdict::Hero)
      if (auto* repentance = enchant_support::LiveOn<StatusEffect_Enchant_Repentance>(AsHero(target)))
        amount *= repentance->Multiplier;
    // A shock the status base refuses (an amount below 1) is not reported as one.
    if (BaseStatusEffect::Add<StatusEffect_Shock>(_targetID, _casterID, _duration, amount, CardID(), _applyIntellect))
      EventShocked::Trigger(this, EventShocked(_targetID, _casterID, amount));
  });
}
