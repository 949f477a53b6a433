#pragma once
// The small commands that steer the flow of a battle rather than change its board: a timer, the
// queued notice that an ability has ended, the enemy AI's think, and two bar updates that keep
// their values and do nothing.

#include "commands/command.h"

class ICharacter;
class CardLogic;
class HeroVisual;

// Starts a timer of `delay` seconds that nothing waits on: the queue goes on at once.
class DelayCommand : public Command {
 public:
  explicit DelayCommand(float timeToWait) : delay(timeToWait) {}
  void StartCommandExecution() override;

  float delay;
};

// Raised through the queue right after an ability's end was announced, so this second notice
// comes after every command the ability queued before it ended. Keeps the characters' battle ids
// and the card's id and resolves them anew when it runs; a caster or target that has left the
// battle makes the id registry fail, and that failure is not caught here.
class AbilityEndedQueueCommand : public Command {
 public:
  AbilityEndedQueueCommand(ICharacter* caster, ICharacter* target, CardLogic* card);
  void StartCommandExecution() override;

  int _casterID = 0;
  int _targetID = 0;
  bool _hasTarget = false;  // no target character was given: the notice carries none
  int _cardID = 0;          // 0: no card
};

// The enemy AI's turn for one hero: unless the hero is at 0 health or below, waits `_delayRecast`
// seconds on the side's own timeline and then lets the side's AI controller (when it has one) set
// its hero lane to the lane of the hero's board slot and think. It keeps the side's and the hero's
// battle ids and resolves them when it runs and again after the wait, so a hero or side that has
// left the battle by then gets no think and is never touched.
class AIThinkCommand : public Command {
 public:
  AIThinkCommand(Player* player, HeroVisual* heroToThink, float delayRecast, bool excludeLane, bool castUlt);
  void StartCommandExecution() override;

  int _heroID = 0;
  bool _hasHero = false;  // no hero was given: the controller thinks for its current lane
  float _delayRecast;
  bool _excludeLane;
  bool _castUlt;
};

// Keeps a side and its AP left; does nothing when run.
class UpdateAPBarCommand : public Command {
 public:
  UpdateAPBarCommand(int playerID, float AvailableAP) : Command(playerID), _apLeft(AvailableAP) {}
  void StartCommandExecution() override {}

  float _apLeft;
};

// Keeps a side and its XP; does nothing when run.
class UpdateXPBarCommand : public Command {
 public:
  UpdateXPBarCommand(int playerID, int NewXP, bool /*send*/) : Command(playerID), _newXP(NewXP) {}
  void StartCommandExecution() override {}

  int _newXP;
};
