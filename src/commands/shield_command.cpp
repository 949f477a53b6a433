#include "commands/shield_command.h"

#include <stdexcept>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/characters/character.h"
#include "foundation/types/combat_types.h"

ApplyShieldCommand::ApplyShieldCommand(ComboType type, ICharacter* target, ICharacter* caster, int amount,
                                       CardLogic* cardLogic, bool applyIntellect)
    : _type(type),
      _target(target),
      _caster(caster),
      _amount(amount),
      _cardLogic(command_support::Share(cardLogic)),
      _applyIntellect(applyIntellect) {}

void ApplyShieldCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void ApplyShieldCommand::Run() {
  _added = 0;
  ICharacter* target = _target.get();
  if (!target) throw std::runtime_error(ToString() + " - the target has left the battle");
  // A caster that has gone since the command was made adds no bonuses; the shield still lands.
  ICharacter* caster = _caster.get();
  HeroVisual* hero = AsHero(target);
  if (hero && !hero->IsDead() && command_support::StasisRefuses(hero)) return;
  // The stored amount is never overwritten, so a command run again adds the same shield instead
  // of passing an already scaled amount through the formula a second time.
  int amount = _amount;
  const ShieldType kind = Armour() ? ShieldType::Direct_Armor : ShieldType::Direct_Shield;
  if (_applyIntellect) amount = Calculate::Armor(kind, _type, caster, target, amount);
  const int source = caster ? IdOf(caster) : 0;
  _added = Armour() ? target->AddArmor(kind, amount, source) : target->AddShield(kind, amount, source);
}
