#pragma once
// Dampen strips ward from a hero, with no status involved: ApplyDampen queues the removal of
// Value1 ward, ApplyDampenPerDamage of as much as the hero's last recorded hit took (health plus
// armour; 0 for a hero never hit). Either aimed at anything but a battle hero does nothing, and
// neither plays a visual. The command removes the ward when the queue reaches it, from a hero or
// a minion; no death, Stasis or enchant protects, and the ward's own removal raises its events.

#include "commands/command.h"

class CardLogic;
class ICharacter;

class DampenCommand : public Command {
 public:
  DampenCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card);
  void StartCommandExecution() override;

  int _casterID, _targetID, _amount, _cardID;

 private:
  void Run();
};

void RegisterDampenEffects();
