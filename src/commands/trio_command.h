#pragma once
// The command of a status trio (applier effect -> command -> status): made by the applier's
// Execute (or by anyone else with their own amounts), it waits in the command queue and, when the
// queue runs it, tests its target as the board is then and adds or stacks the trio's status
// through BaseStatusEffect::Add. It never retries and completes on every path; a refusal is not a
// failure (a hero in Stasis shows "STASIS", anything else shows nothing).
//
// A family declares a trio's command in one line, naming its status and its rules:
//
//   class AfflictionCommand : public TrioCommand<StatusEffect_Affliction, kAmountOnly> {
//     using TrioCommand::TrioCommand;
//   };
//   class FireEmbraceCommand
//       : public TrioCommand<StatusEffect_FireEmbrace, TrioRules{.targets = TrioTargets::HeroOrMinion}> {
//     using TrioCommand::TrioCommand;
//   };
//
// The constructor layouts:
//   TrioCommand          (caster, target, amount, card) or (caster, target, amount, duration, card);
//                        keeps the card's id from its construction;
//   StackingTrioCommand  (target, caster, amount, duration, card); keeps the card and takes its id
//                        when it runs;
//   IdTrioCommand        (targetID, casterID, amount, duration, card, applyIntellect); finds both
//                        characters by id when it runs and takes applyIntellect from its caller.
// A family with a further refusal overrides Accepts; one with further amounts adds its own fields;
// one whose command gives no status (it takes health directly, say) overrides AddStatus.

#include <memory>
#include <utility>

#include "battle/character_ref.h"
#include "commands/command.h"
#include "status/base_status_effect.h"

class CardLogic;
class ICharacter;

// How the command's amount and duration become Add's (durationTicks, amountPerTick).
enum class TrioShape : int {
  AmountOnly,         // (amount, amount)
  AmountAndDuration,  // (duration, amount): also the shape whose second amount is loseHealth
  Fixed,              // (1, 1): the card's amounts do not matter
  AmountAsDuration,   // (amount, duration)
  DurationOne,        // (1, amount)
};

// Which constructor a command has; the applier template makes its commands by it.
enum class TrioLayout : int { CasterFirst, TargetFirst, Ids };

// Who may receive the status.
enum class TrioTargets : int {
  Hero,          // battle heroes only; any other target is skipped silently
  HeroOrMinion,  // minions too (the Stasis test is for heroes only)
};

struct TrioRules {
  TrioShape shape = TrioShape::AmountAndDuration;
  TrioTargets targets = TrioTargets::Hero;
  // A target whose health is not above 0 gets nothing.
  bool healthCheck = true;
  // A hero in Stasis shows "STASIS" and gets nothing.
  bool stasisCheck = true;
  // Add scales both numbers by the caster's intellect first.
  bool applyIntellect = true;
};

// The rule sets most trios use.
inline constexpr TrioRules kAmountOnly{.shape = TrioShape::AmountOnly};
inline constexpr TrioRules kAmountAndDuration{.shape = TrioShape::AmountAndDuration};
inline constexpr TrioRules kFixedOne{.shape = TrioShape::Fixed};
inline constexpr TrioRules kAmountAsDuration{.shape = TrioShape::AmountAsDuration};
// The stacking commands: no health and no Stasis test.
inline constexpr TrioRules kStacking{.healthCheck = false, .stasisCheck = false};

// The part of every trio command that does not depend on its status class.
class TrioCommandBase : public Command {
 public:
  // Read when the command runs: a target gone by then is logged and gets nothing; a caster gone by
  // then still names the status by the id it had.
  CharacterRef _caster;
  CharacterRef _target;
  int _amount = 0;
  // The second amount (duration or loseHealth); the amount itself for an amount-only command.
  int _duration = 0;
  // The id of the card that applied it, 0 for none.
  int _cardID = 0;

  // Whether Add scales the numbers by the caster's intellect (the rules' choice unless the
  // command's caller decides).
  bool _applyIntellect = true;

  // Tests the target and adds the status (see the header comment); completes on every path.
  void StartCommandExecution() override;

  const TrioRules& Rules() const { return _rules; }
  // The (durationTicks, amountPerTick) pair the shape gives for amount and duration.
  static std::pair<int, int> AddNumbers(TrioShape shape, int amount, int duration);

 protected:
  TrioCommandBase(ICharacter* caster, ICharacter* target, int amount, int duration, ::CardLogic* card, TrioRules rules);

  // Runs first: a command that carries ids finds its characters here.
  virtual void ResolveCharacters() {}
  // A family's own refusal, asked after the common tests; the base accepts.
  virtual bool Accepts(ICharacter* /*target*/) { return true; }
  // The ids and card id passed to Add.
  virtual int TargetIDForAdd();
  virtual int CasterIDForAdd();
  virtual int CardIDForAdd() { return _cardID; }
  // Adds or stacks the trio's status; supplied by the templates below.
  virtual void AddStatus(int targetID, int casterID, int durationTicks, int amountPerTick, int cardID,
                         bool applyIntellect) = 0;

 private:
  void Run();
  TrioRules _rules;
};

// The card registry's handle of a card (null for none), and a card's id (0 for none).
std::shared_ptr<::CardLogic> TrioKeepCard(::CardLogic* card);
int TrioCardID(const ::CardLogic* card);
// The character registered under the id; null when there is none (logged when asked).
ICharacter* TrioFindCharacter(int id, bool logMissing);

// A trio command that takes the caster first and keeps the card's id from its construction.
template <class TStatus, TrioRules R = kAmountAndDuration>
class TrioCommand : public TrioCommandBase {
 public:
  static constexpr TrioLayout LAYOUT = TrioLayout::CasterFirst;

  TrioCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card)
      : TrioCommandBase(caster, target, amount, amount, card, R) {}
  TrioCommand(ICharacter* caster, ICharacter* target, int amount, int duration, ::CardLogic* card)
      : TrioCommandBase(caster, target, amount, duration, card, R) {}

 protected:
  void AddStatus(int targetID, int casterID, int durationTicks, int amountPerTick, int cardID,
                 bool applyIntellect) override {
    BaseStatusEffect::Add<TStatus>(targetID, casterID, durationTicks, amountPerTick, cardID, applyIntellect);
  }
};

// A trio command that takes the target first and keeps the card itself; the card's id is taken
// when the command runs (0 without a card). By default it has the stacking rules.
template <class TStatus, TrioRules R = kStacking>
class StackingTrioCommand : public TrioCommandBase {
 public:
  static constexpr TrioLayout LAYOUT = TrioLayout::TargetFirst;

  StackingTrioCommand(ICharacter* target, ICharacter* caster, int amount, int duration, ::CardLogic* card)
      : TrioCommandBase(caster, target, amount, duration, nullptr, R), _card(TrioKeepCard(card)) {}
  StackingTrioCommand(ICharacter* target, ICharacter* caster, int amount, ::CardLogic* card)
      : StackingTrioCommand(target, caster, amount, amount, card) {}

  ::CardLogic* Card() const { return _card.get(); }

 protected:
  int CardIDForAdd() override { return TrioCardID(_card.get()); }
  void AddStatus(int targetID, int casterID, int durationTicks, int amountPerTick, int cardID,
                 bool applyIntellect) override {
    BaseStatusEffect::Add<TStatus>(targetID, casterID, durationTicks, amountPerTick, cardID, applyIntellect);
  }

 private:
  std::shared_ptr<::CardLogic> _card;
};

// A trio command that carries ids: both characters are looked up when it runs (an unknown target
// id is logged and nothing happens; a caster that is gone leaves its id on the status), and the
// caller decides on intellect scaling.
template <class TStatus, TrioRules R = kAmountAndDuration>
class IdTrioCommand : public TrioCommandBase {
 public:
  static constexpr TrioLayout LAYOUT = TrioLayout::Ids;

  IdTrioCommand(int targetID, int casterID, int amount, int duration, ::CardLogic* card, bool applyIntellect)
      : TrioCommandBase(nullptr, nullptr, amount, duration, card, R), _targetID(targetID), _casterID(casterID) {
    _applyIntellect = applyIntellect;
  }

  int _targetID = 0;
  int _casterID = 0;

 protected:
  void ResolveCharacters() override {
    _caster = TrioFindCharacter(_casterID, false);
    _target = TrioFindCharacter(_targetID, true);
  }
  int TargetIDForAdd() override { return _targetID; }
  int CasterIDForAdd() override { return _casterID; }
  void AddStatus(int targetID, int casterID, int durationTicks, int amountPerTick, int cardID,
                 bool applyIntellect) override {
    BaseStatusEffect::Add<TStatus>(targetID, casterID, durationTicks, amountPerTick, cardID, applyIntellect);
  }
};
