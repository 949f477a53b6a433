#pragma once
// Puts Shock on a character. Keeps the ids and resolves them when it runs; a failure of the run
// is logged and the command counts as done.

#include "commands/status_applier_commands.h"

class CardLogic;

// A minion gets StatusEffect_Shock. A hero gets it unless it is in Stasis (which shows "STASIS"),
// dead or guarded against minor debuffs. Any other character gets nothing. EventShocked is raised
// with the amount given, a repenting hero's multiplied, only when a shock was actually added or
// stacked.
class ApplyShockCommand : public StatusApplierCommand {
 public:
  ApplyShockCommand(int targetID, int casterID, int amount, int duration, CardLogic* card, bool applyIntellect);
  void StartCommandExecution() override;

  bool _applyIntellect;
};
