#include "commands/shock_command.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/enchantments/enchant_support.h"
#include "effects/enchantments/rule_enchantments.h"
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

void ApplyShockCommand::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = Resolve(_targetID);
    int amount = _amount;
    if (HeroVisual* hero = AsHero(target)) {
      if (StasisRefuses(hero)) return;
      if (hero->IsDead()) return;
      if (hero->Effects() && hero->Effects()->Has(HeroEffects::Enchant_NoMinorDebuffs)) return;
      // A repenting hero takes its Shock multiplied.
      if (auto* repentance = enchant_support::LiveOn<StatusEffect_Enchant_Repentance>(hero))
        amount *= repentance->Multiplier;
    } else if (!IsMinion(target)) {
      return;
    }
    // A shock the status base refuses (an amount below 1) is not reported as one.
    if (BaseStatusEffect::Add<StatusEffect_Shock>(_targetID, _casterID, _duration, amount,
                                                  _cardLogic ? _cardLogic->ID : CardLogic::NO_CARD, _applyIntellect))
      EventShocked::Trigger(this, EventShocked(_targetID, _casterID, amount));
  });
}
