#pragma once
// The commands that put burn and the generic damage over time on a character. They keep ids and
// resolve them when they run, so a character that has left the battle meanwhile is simply not
// found; every run logs its failures and counts as done.

#include <memory>

#include "commands/command.h"
#include "commands/status_applier_commands.h"

class CardLogic;
class HeroVisual;

// A hero target in stasis shows "STASIS"; a dead hero or one guarded against minor debuffs gets
// nothing; a hero or minion otherwise gets StatusEffect_Burn, and EventBurned is raised with the
// amount only when a burn was actually added or stacked.
class ApplyBurnCommand : public StatusApplierCommand {
 public:
  ApplyBurnCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca, bool applyIntellect);
  void StartCommandExecution() override;

  bool _applyIntellect;

 private:
  void Run();
};

// A hero target in stasis shows "STASIS"; a hero or minion otherwise gets StatusEffect_DOT with
// the total damage as its amount.
class ApplyDOTCommand : public Command {
 public:
  ApplyDOTCommand(int targetID, int casterID, int totalDamage, int durationSecs, CardLogic* cardLogic,
                  bool applyIntellect);
  void StartCommandExecution() override;

  int _targetID;
  int _casterID;
  int _totalDamage;
  int _durationSecs;
  std::shared_ptr<CardLogic> _cardLogic;
  bool _applyIntellect;

 private:
  void Run();
};
