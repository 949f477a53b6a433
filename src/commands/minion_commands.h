#pragma once
// The minion commands: a summon-wave card's minion put into a slot of its side's board, a
// minion's attack and health raised, and the trap-mastery command, which does nothing.

#include <memory>
#include <string>

#include "commands/command.h"
#include "engine/core/object.h"

class CardAsset;
class CardLogic;
class HeroVisual;
class Minion;

// Summons the card's minion into the summon slot of the side's board, replacing (killing) the
// minion that stands there. A card that promotes, or a caster with Inspiring Presence, hands the
// new minion the health and attack of the living minion it replaces. The card is a copy from the
// catalogue (the default card for an unknown id); the caster is found among the side's heroes.
class PlaySummonWaveCommand : public Command {
 public:
  PlaySummonWaveCommand(const std::string& playedCardID, int playerID, int boardSlot, int summonID, int heroID,
                        bool send, int isCrit);
  void StartCommandExecution() override;

  std::shared_ptr<CardLogic> _card;  // never set
  std::shared_ptr<CardAsset> _ca;
  int _boardSlot;
  engine::Ref<HeroVisual> _caster;
  std::shared_ptr<CardLogic> _summon;
  bool _isCrit = false;  // never set
};

// Adds a flat attack (a trap minion keeps its attack) and a flat maximum health to a minion still
// on the board; values of 0 or below change nothing.
class UpgradeMinionCommand : public Command {
 public:
  UpgradeMinionCommand(Minion* minion, int damageFlat, int healthFlat);
  void StartCommandExecution() override;

  engine::Ref<Minion> _minion;
  int _damageFlat;
  int _healthPercent;  // the flat maximum-health increase
};

// Kept for the trap cards' records; it keeps nothing and does nothing.
class TrapMasteryCommand : public Command {
 public:
  TrapMasteryCommand(int /*playerID*/, int /*casterID*/, int /*targetID*/, int /*trapNumber*/, bool /*send*/) {}
  void StartCommandExecution() override {}
};
