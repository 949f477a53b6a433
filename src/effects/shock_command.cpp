/*
 * Stores ids and resolves them only when the command runs, puts shock on the hero or minion found,
 * and raises the event only after the status base has accepted it.
 */
#include "effects/shock_command.h"

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/events/records_match.h"
#include "status/shock_status_effect.h"

using namespace command_support;

ApplyShockCommand::ApplyShockCommand(int targetID, int casterID, int amount, int duration, CardLogic* card,
                                     bool applyIntellect)
    : _targetID(targetID),
      _casterID(casterID),
      _amount(amount),
      _duration(duration),
      _cardLogic(Share(card)),
      _applyIntellect(applyIntellect) {}

// The event carries _amount as handed to the constructor, not a figure read back from the status.
void ApplyShockCommand::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = Resolve(_targetID);
    if (HeroVisual* hero = AsHero(target)) {
      if (StasisRefuses(hero)) return;
      if (hero->IsDead()) return;
      if (hero->Effects() && hero->Effects()->Has(HeroEffects::Enchant_NoMinorDebuffs)) return;
    } else if (!IsMinion(target)) {
      // Minions pass without the Stasis, death and enchant tests, which apply to heroes only;
      // whatever is neither ends here.
      return;
    }
    // A shock the status base refuses (an amount below 1) is not reported as one.
    if (BaseStatusEffect::Add<StatusEffect_Shock>(_targetID, _casterID, _duration, _amount,
                                                  _cardLogic ? _cardLogic->ID : CardLogic::NO_CARD, _applyIntellect))
      EventShocked::Trigger(this, EventShocked(_targetID, _casterID, _amount));
  });
}
