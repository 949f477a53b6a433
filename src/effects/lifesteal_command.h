#pragma once
// Lifesteal: turns the damage a target has just taken into a heal of the character that dealt it.
// Queued behind the damage it steals from, so by the time it runs the target's damage record
// names that hit. The damage command queues one for a caster carrying the Executioner's Axe.
//
// Keeps the characters' battle ids and the card, and resolves the ids when it runs: a target or
// caster that has left the battle by then is logged and nothing is healed. A failure of the run is
// logged and the command counts as done.

#include <memory>

#include "commands/command.h"
#include "foundation/types/combat_types.h"

class CardLogic;
class ICharacter;

// When it runs, in this order:
// 1. A caster hero carrying the Executioner's Axe asks its axe whether its health is below the
//    axe's amount (the axe announces itself when it is), whatever skipApply holds; with skipApply
//    set, only that answer lets the command go on.
// 2. A living hero target in Stasis shows "STASIS" and nothing more happens.
// 3. Only the dealer of the target's last recorded hit steals: a last hit by anyone else heals
//    nobody.
// 4. The heal is the health that hit took, or amountPercent % of it (rounded down) when
//    amountPercent is above 0; above 0 it is queued as a HealCommand (Direct, the school, from
//    and to the caster, the number shown, the card, through the heal formula).
// The amount argument is kept and not used.
class ApplyLifestealCommand : public Command {
 public:
  ApplyLifestealCommand(ComboType type, ICharacter* target, ICharacter* caster, int amount, int amountPercent,
                        bool skipApply, CardLogic* cardLogic, bool applyIntellect);
  void StartCommandExecution() override;

  ComboType _type;
  int _targetID = 0;
  int _casterID = 0;
  int _amount;
  int _amountPercent;
  bool _skipApply;
  std::shared_ptr<CardLogic> _cardLogic;  // null: no card
  bool _applyIntellect;

 private:
  void Run();
};
