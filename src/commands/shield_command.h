#pragma once
// The command that adds shield to a character. It holds handles to the target and caster, read
// when it runs, and the card's school; nothing decays and there is no duration: the amount joins the
// target's shield pool, which hits use up.

#include <memory>

#include "battle/character_ref.h"
#include "commands/command.h"
#include "engine/core/object.h"

class CardLogic;
class ICharacter;
enum class ComboType : int;

// A living hero in stasis shows "STASIS" and gets nothing. Otherwise, with applyIntellect, the
// amount goes through the armour formula of the command's school, caster and target, and is added
// with the target's AddShield(Direct_Shield, amount, caster's id), where the target's own
// modifiers apply. A target or caster whose scene object has gone by then is logged and gets
// nothing; the command still completes.
class ApplyShieldCommand : public Command {
 public:
  ApplyShieldCommand(ComboType type, ICharacter* target, ICharacter* caster, int amount, CardLogic* cardLogic,
                     bool applyIntellect);
  void StartCommandExecution() override;

  ComboType _type;
  CharacterRef _target;
  CharacterRef _caster;
  int _amount;
  std::shared_ptr<CardLogic> _cardLogic;
  bool _applyIntellect;
  // The shield the last run added (after the formula and the target's modifiers), for the log
  // and tests.
  int _added = 0;

 protected:
  // Armour instead of shield.
  virtual bool Armour() const { return false; }

 private:
  void Run();
};

// The same for armour, which takes a fixed part off every hit and stays: the armour formula with
// Direct_Armor and the target's AddArmor(Direct_Armor, amount, caster's id). Any character takes
// armour this way, a dead hero as well (the formula gives it 0).
class ApplyArmorCommand : public ApplyShieldCommand {
 public:
  using ApplyShieldCommand::ApplyShieldCommand;

 protected:
  bool Armour() const override { return true; }
};
