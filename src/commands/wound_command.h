#pragma once
// Puts Wound on a character: its heals are halved until its side's next debuff trigger. Keeps the
// ids and resolves them when it runs; a failure of the run is logged and the command counts as
// done.

#include <memory>

#include "commands/command.h"

class CardLogic;

// A minion gets StatusEffect_Wound. A hero gets it unless it is dead, in Stasis (which shows
// "STASIS") or carries Enchant_NoMajorDebuffs. Any other character gets nothing. A channelled card
// gives the plain Wound as well.
class ApplyWoundCommand : public Command {
 public:
  ApplyWoundCommand(int targetID, int casterID, int amount, int duration, CardLogic* card, bool applyIntellect);
  void StartCommandExecution() override;

  int _targetID;
  int _casterID;
  int _amount;
  int _duration;
  std::shared_ptr<CardLogic> _cardLogic;  // null: no card
  bool _applyIntellect;
};
