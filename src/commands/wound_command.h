#pragma once
// Puts Wound on a character: its heals are halved until its side's next debuff trigger. Keeps the
// ids and resolves them when it runs; a failure of the run is logged and the command counts as
// done.

#include "commands/status_applier_commands.h"

class CardLogic;

// A minion gets StatusEffect_Wound. A hero gets it unless it is dead, in Stasis (which shows
// "STASIS") or carries Enchant_NoMajorDebuffs. Any other character gets nothing. A channelled card
// gives the plain Wound as well.
class ApplyWoundCommand : public StatusApplierCommand {
 public:
  ApplyWoundCommand(int targetID, int casterID, int amount, int duration, CardLogic* card, bool applyIntellect);
  void StartCommandExecution() override;

  bool _applyIntellect;
};
