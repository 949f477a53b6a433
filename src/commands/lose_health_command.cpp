/*
 * Takes health straight off a hero, working from ids stored at construction, so the target is
 * looked up only when the command runs.
 */
#include "commands/lose_health_command.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/characters/character.h"
#include "foundation/types/combat_types.h"

LoseHealthCommand::LoseHealthCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card)
    : _casterID(IdOf(caster)), _targetID(IdOf(target)), _amount(amount), _cardID(card ? card->ID : 0) {}

void LoseHealthCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void LoseHealthCommand::Run() {
  using namespace command_support;
  HeroVisual* hero = AsHero(Resolve(_targetID));
  // The health test comes before the Stasis test, so a hero at 0 health is dropped without a
  // notice.
  if (!hero || hero->Health() < 1) return;
  if (StasisRefuses(hero)) return;
  hero->DamageHealthDirectly(_amount, _casterID, ComboType::None);
}
