#pragma once
// Four commands that strip a character's statuses or shield when the queue reaches them; each
// keeps ids and resolves them when it runs, so a character gone by then is logged and skipped.
//
//   ApplyCleanseCommand   a living hero loses its negative statuses (its major debuffs instead with
//                         majorDebuffs), a minion the same through its own sheet; an amount below 1
//                         means every stack. Then EventCleansed. A dead hero: nothing.
//   ApplyNullifyCommand   a living hero or a minion loses its positive statuses, the amount's
//                         stacks of each (every stack below 1); then EventDispelled. A dead hero:
//                         nothing, and no event.
//   ApplyBreakShieldCommand  a living hero (unless it is in Stasis, which shows "STASIS", or carries
//                         NoSunder) or a minion loses all its shield.
//   ApplyBreakWardCommand  the same with the ward.

#include "commands/command.h"

class ApplyCleanseCommand : public Command {
 public:
  ApplyCleanseCommand(int targetID, int casterID, int amount, bool majorDebuffs);
  void StartCommandExecution() override;

  int _targetID, _casterID, _amount;
  bool _majorDebuffs;

 private:
  void Run();
};

class ApplyNullifyCommand : public Command {
 public:
  ApplyNullifyCommand(int targetID, int casterID, int amount);
  void StartCommandExecution() override;

  int _targetID, _casterID, _amount;

 private:
  void Run();
};

class ApplyBreakShieldCommand : public Command {
 public:
  ApplyBreakShieldCommand(int targetID, int casterID, int amount);
  void StartCommandExecution() override;

  int _targetID, _casterID, _amount;

 private:
  void Run();
};

class ApplyBreakWardCommand : public Command {
 public:
  ApplyBreakWardCommand(int targetID, int casterID, int amount);
  void StartCommandExecution() override;

  int _targetID, _casterID, _amount;
};
