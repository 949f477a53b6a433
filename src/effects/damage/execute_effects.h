#pragma once
// The execute effects finish off a battle hero that has fallen to a quarter of its health or
// less, unless it is a boss or a breach shard, and pay the caster Value2 action points for it;
// the lose-health effect takes Value1 health past every defence. Both only queue their command;
// the checks are made when it runs.

#include <memory>

#include "commands/command.h"

class CardLogic;

class AbilityExecuteCommand : public Command {
 public:
  // Heroes at or below this share of their maximum health are executed.
  static constexpr float THRESHOLD = 0.25f;
  // The hero asset name that is never executed.
  static constexpr const char* BREACH_SHARD = "Breach Shard";

  AbilityExecuteCommand(int targetID, int casterID, int amount, int bonusAP, ::CardLogic* ca);
  void StartCommandExecution() override;

  int targetID;
  int casterID;
  int amount;  // carried: the threshold does not depend on it
  int bonusAP;
  std::shared_ptr<::CardLogic> cardLogic;  // null: no card

 private:
  void Run();
};

// Adds the execute and lose-health effects to the card-effect table.
void RegisterExecuteEffects();
