#pragma once
// The appliers that act on groups of statuses rather than put one on: the move of an enemy's buffs
// to the caster, the big voodoo potion's random buffs, the end of an immobilization, and two
// commands kept for their creators that do nothing but refuse a hero in stasis (the max-health
// gain) or nothing at all (the auto turret). None of them catches the failures of its run but the
// max-health gain: they go to the queue, or to the creator that runs them at once.

#include <memory>

#include "battle/character_ref.h"
#include "commands/command.h"

class BaseStatusEffect;
class CardAsset;
class CardLogic;
class ICharacter;
class RandomNoRepeat;

// Moves n stacks of a status from its bearer to the receiver: the receiver takes the same class
// from the caster for one turn, without intellect, and then the bearer loses n stacks (the whole
// status when n reaches its amount). Logged as "Transfering <class>, num of stacks <n>".
void MoveStatusStacks(BaseStatusEffect& status, int receiverID, int casterID, int n);

// Every buff of a hero (with includeMajorBuffs also its power, stealth, toughness and ward), or of
// a minion, gives up to stacksToTransfer of its stacks to the caster, which takes the same class
// for one turn. A caster that is not a hero fails the run at the first buff.
class ApplyTransferCommand : public Command {
 public:
  ApplyTransferCommand(int targetID, int casterID, int stacksToTransfer, bool includeMajorBuffs);
  void StartCommandExecution() override;

  CharacterRef _target;
  CharacterRef _caster;
  int _stacksToTransfer;
  bool _includeMajorBuffs;
};

// A hero gets stacksToAdd single stacks of buffs drawn without repeat from immunity, lifesteal,
// power, thorns and haste; the draw starts over after every run. The card is required.
class ApplyBigVoodooPotionCommand : public Command {
 public:
  ApplyBigVoodooPotionCommand(int targetID, int casterID, int stacksToTransfer, int duration, CardLogic* cl);
  void StartCommandExecution() override;

  CharacterRef _target;
  CharacterRef _caster;
  int _targetID;
  int _casterID;
  int _duration;
  int _stacksToAdd;
  std::shared_ptr<CardLogic> _cardLogic;

  // Shared by every run of the command for the rest of the application run.
  static RandomNoRepeat& RandomEffect();
};

// A living hero loses every stack of its immobilization, unless it is in stasis ("STASIS").
class ApplyCleanseMoveCommand : public Command {
 public:
  ApplyCleanseMoveCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardAsset* ca);
  void StartCommandExecution() override;

  CharacterRef _target;
};

// Shows "STASIS" over a living hero in stasis and otherwise does nothing: it changes no health.
class ApplyAddMaxHealthCommand : public Command {
 public:
  ApplyAddMaxHealthCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;

  int _targetID, _casterID, _amount, _duration;
  std::shared_ptr<CardLogic> _cardLogic;
};

// Does nothing.
class ApplyAutoTurretCommand : public Command {
 public:
  ApplyAutoTurretCommand(CardLogic* cardLogic, ICharacter* target, ICharacter* caster);
  void StartCommandExecution() override {}

  std::shared_ptr<CardLogic> _cardLogic;
  CharacterRef _target;
  CharacterRef _caster;
};
