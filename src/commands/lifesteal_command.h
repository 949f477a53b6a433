#pragma once
// Lifesteal and shieldsteal: turn the damage a target has just taken into healing or shield.
// Each is queued behind the damage it steals from, so by the time it runs the target's damage
// record names that hit. The damage command queues a lifesteal for a caster carrying the
// Executioner's Axe.
//
// Each keeps the characters' battle ids and the card, and resolves the ids when it runs: a target
// or caster that has left the battle by then is logged and nothing is given. A living hero target
// in Stasis shows "STASIS" and nothing more happens. A failure of the run is logged and the
// command counts as done.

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

// The part the splash, minion and shield steals share: the ids, the numbers and the card, and
// the Stasis test before the steal.
class StealCommandBase : public Command {
 public:
  void StartCommandExecution() override;

  ComboType _type;
  int _targetID = 0;
  int _casterID = 0;
  int _amount;
  int _amountPercent;
  std::shared_ptr<CardLogic> _cardLogic;  // null: no card
  bool _applyIntellect;

 protected:
  StealCommandBase(ComboType type, ICharacter* target, ICharacter* caster, int amount, int amountPercent,
                   CardLogic* cardLogic, bool applyIntellect);
  // Runs with both characters found and the Stasis test passed.
  virtual void Steal(ICharacter* target, ICharacter* caster) = 0;
};

// The share of a recorded amount a steal takes: all of it for a percent of 0 or less, else that
// percent of it rounded down.
int StolenShare(int amountPercent, int recorded);

// Only when the caster dealt the target's last recorded hit: the health it took (or its share) is
// healed to the caster's slot and its two row neighbours alike, without the heal formula; nothing
// below 1. The amount and applyIntellect are kept and not used.
class ApplyLifestealSplashCommand : public StealCommandBase {
 public:
  ApplyLifestealSplashCommand(ComboType type, ICharacter* target, ICharacter* caster, int amount, int amountPercent,
                              CardLogic* cardLogic, bool applyIntellect);

 protected:
  void Steal(ICharacter* target, ICharacter* caster) override;
};

// The whole last recorded hit (health and armour), whoever dealt it, or its share, heals the
// minion in the summon slot of the caster hero's lane on its own side, without the heal formula.
// Nothing without such a minion or for a caster that is not a battle hero. The amount and
// applyIntellect are kept and not used.
class ApplyLifestealToMinionCommand : public StealCommandBase {
 public:
  ApplyLifestealToMinionCommand(ComboType type, ICharacter* target, ICharacter* caster, int amount, int amountPercent,
                                CardLogic* cardLogic, bool applyIntellect);

 protected:
  void Steal(ICharacter* target, ICharacter* caster) override;
};

// The caster gains shield at once: amount when amountPercent is below 1, else amountPercent % of
// the health the target's last recorded hit took (whoever dealt it; 0 for a target that is neither
// a battle hero nor a minion), rounded down; through the armour formula with applyIntellect.
class ApplyShieldstealCommand : public StealCommandBase {
 public:
  ApplyShieldstealCommand(ComboType type, ICharacter* target, ICharacter* caster, int amount, int amountPercent,
                          CardLogic* cardLogic, bool applyIntellect);

 protected:
  void Steal(ICharacter* target, ICharacter* caster) override;
};
