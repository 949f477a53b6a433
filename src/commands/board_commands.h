#pragma once
// The commands that change where characters stand or stop their casts: the pull of an enemy into
// the caster's lane, the disruption that swaps an enemy with its neighbour, the caster's teleport
// onto its target's slot, and the interruption of a cast.
//
// A move never shifts a boss, a hero with the boss or immovable passive, or a hero in stasis. When
// an enemy hero that is casting is moved, its AI is first told to cast that card again; after the
// move each moved enemy hero that is still alive thinks anew.
//
// The pull catches the failures of its run and logs them; the others leave them to the queue,
// which logs them. Characters and slots are held by handle, so one that has left the battle by
// the time the command runs reads as gone.

#include "battle/character_ref.h"
#include "commands/command.h"
#include "engine/core/object.h"

class BoardSlot;
class BoardTargetLocation;
class CardAsset;
class CardLogic;
class HeroVisual;
class ICharacter;

// The move of two heroes of one side into each other's slots, run on the battle manager: at the
// end of the frame each hero moves into the other's slot; at the end of the next frame each moved
// enemy hero still alive thinks again at once.
engine::Routine SwapHeroesRoutine(engine::Ref<HeroVisual> source, engine::Ref<HeroVisual> dest, int sourceID,
                                  int destID);

// Pulls an enemy into the caster's lane. A minion takes the summon slot of the caster's lane on
// the caster's enemy board, and a minion already there takes the target's slot. A hero swaps with
// the enemy hero of the caster's lane, unless either of them is in stasis ("STASIS" only when the
// target is), a boss, or carries the boss or immovable passive.
class ApplyPullCommand : public Command {
 public:
  ApplyPullCommand(ICharacter* target, ICharacter* caster, CardLogic* cl);
  void StartCommandExecution() override;

  std::shared_ptr<CardLogic> _cardLogic;
  CharacterRef _target;
  CharacterRef _caster;
  engine::Ref<BoardSlot> _casterSlot;
  engine::Ref<BoardSlot> _sourceSlot;
  BoardTargetLocation* _lane = nullptr;  // never set
};

// Swaps an enemy with its neighbour in the same row: the next slot for the left lane, the one
// before for the right lane, either (even odds) for the middle lane, unless a neighbour slot is
// named. A hero only swaps with a hero, under the pull's refusals; a minion moves into the
// neighbour slot whether or not a minion stands there (which then takes its place).
class DisruptCommand : public Command {
 public:
  DisruptCommand(int playerID, int targetID, int neighborSlotID, bool send);
  void StartCommandExecution() override;

  engine::Ref<BoardSlot> _targetBS;
  engine::Ref<BoardSlot> _neighborBS;
  bool _send;  // kept, not used
};

// The caster and its target, both battle heroes, trade slots and the caster counts as having
// dashed this turn; nothing moves when either is in stasis ("STASIS" at the target).
class TeleportCommand : public Command {
 public:
  TeleportCommand(int targetID, int casterID, CardAsset* ca);
  void StartCommandExecution() override;

  CharacterRef _target;
  CharacterRef _caster;
};

// Stops a battle hero's cast unless the hero is in stasis ("STASIS") or carries the boss passive.
// An enemy hero loses the card, draws a new one and thinks again; a hero of the player's side gets
// its card back in its hand.
class InterruptCastCommand : public Command {
 public:
  explicit InterruptCastCommand(int targetID);
  void StartCommandExecution() override;

  int _targetID;
  CharacterRef _target;
};
