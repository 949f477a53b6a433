#pragma once
// A loss of health that no armour, ward or shield absorbs: when the queue reaches it, a battle
// hero with health left loses the amount directly (shown "STASIS" and nothing lost while it is in
// Stasis); any other character loses nothing. It can kill.

#include "commands/command.h"

class CardLogic;
class ICharacter;

class LoseHealthCommand : public Command {
 public:
  LoseHealthCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card);
  void StartCommandExecution() override;

  int _casterID, _targetID, _amount, _cardID;

 private:
  void Run();
};
