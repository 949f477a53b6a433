#pragma once
// Puts regeneration (heal over time) on a character. Keeps the ids and resolves them when it runs;
// a failure of the run is logged and the command counts as done.

#include <memory>

#include "commands/command.h"

class CardLogic;

// A minion gets StatusEffect_HOT. A hero gets it unless it is in Stasis (which shows "STASIS") or
// dead. Any other character gets nothing. A channelled card gives the channelled twin instead.
// The status's amount is the total healing, its duration the given turns.
class ApplyHOTCommand : public Command {
 public:
  ApplyHOTCommand(int targetID, int casterID, int totalHealing, int durationSecs, CardLogic* card, bool applyIntellect);
  void StartCommandExecution() override;

  int _targetID;
  int _casterID;
  int _totalHealing;
  int _durationSecs;
  std::shared_ptr<CardLogic> _cardLogic;  // null: no card
  bool _applyIntellect;
};
