#include "commands/wound_command.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "status/over_time_status_effects.h"

using namespace command_support;

ApplyWoundCommand::ApplyWoundCommand(int targetID, int casterID, int amount, int duration, CardLogic* card,
                                     bool applyIntellect)
    : _targetID(targetID),
      _casterID(casterID),
      _amount(amount),
      _duration(duration),
      _cardLogic(Share(card)),
      _applyIntellect(applyIntellect) {}

void ApplyWoundCommand::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = Resolve(_targetID);
    if (HeroVisual* hero = AsHero(target)) {
      if (hero->IsDead()) return;
      if (StasisRefuses(hero)) return;
      if (hero->Effects() && hero->Effects()->Has(HeroEffects::Enchant_NoMajorDebuffs)) return;
    } else if (!IsMinion(target)) {
      return;
    }
    BaseStatusEffect::Add<StatusEffect_Wound>(_targetID, _casterID, _duration, _amount,
                                              _cardLogic ? _cardLogic->ID : CardLogic::NO_CARD, _applyIntellect);
  });
}
