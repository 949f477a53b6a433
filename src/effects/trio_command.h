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
// TrioCommand takes the caster first: (caster, target, amount, card) or (caster, target, amount,
// duration, card), and keeps the card's id. StackingTrioCommand takes the target first (target,
// caster, amount, duration, card), keeps the card and takes its id when it runs. A family with a
// further refusal overrides Accepts; one with further amounts adds its own fields.

#include <memory>
#include <utility>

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
  ICharacter* _caster = nullptr;
  ICharacter* _target = nullptr;
  int _amount = 0;
  // The second amount (duration or loseHealth); the amount itself for an amount-only command.
  int _duration = 0;
  // The id of the card that applied it, 0 for none.
  int _cardID = 0;

  // Tests the target and adds the status (see the header comment); completes on every path.
  void StartCommandExecution() override;

  const TrioRules& Rules() const { return _rules; }
  // The (durationTicks, amountPerTick) pair the shape gives for amount and duration.
  static std::pair<int, int> AddNumbers(TrioShape shape, int amount, int duration);

 protected:
  TrioCommandBase(ICharacter* caster, ICharacter* target, int amount, int duration,
                  ::CardLogic* card, TrioRules rules);

  // A family's own refusal, asked after the common tests; the base accepts.
  virtual bool Accepts(ICharacter* /*target*/) { return true; }
  // The card id passed to Add.
  virtual int CardIDForAdd() { return _cardID; }
  // Adds or stacks the trio's status; supplied by the templates below.
  virtual void AddStatus(int targetID, int casterID, int durationTicks, int amountPerTick,
                         int cardID, bool applyIntellect) = 0;

 private:
  void Run();
  TrioRules _rules;
};

// The card registry's handle of a card (null for none), and a card's id (0 for none).
std::shared_ptr<::CardLogic> TrioKeepCard(::CardLogic* card);
int TrioCardID(const ::CardLogic* card);

// A trio command that takes the caster first and keeps the card's id from its construction.
template <class TStatus, TrioRules R = kAmountAndDuration>
class TrioCommand : public TrioCommandBase {
 public:
  static constexpr bool TARGET_FIRST = false;

  TrioCommand(ICharacter* caster, ICharacter* target, int amount, ::CardLogic* card)
      : TrioCommandBase(caster, target, amount, amount, card, R) {}
  TrioCommand(ICharacter* caster, ICharacter* target, int amount, int duration, ::CardLogic* card)
      : TrioCommandBase(caster, target, amount, duration, card, R) {}

 protected:
  void AddStatus(int targetID, int casterID, int durationTicks, int amountPerTick, int cardID,
                 bool applyIntellect) override {
    BaseStatusEffect::Add<TStatus>(targetID, casterID, durationTicks, amountPerTick, cardID,
                                   applyIntellect);
  }
};

// A trio command that takes the target first and keeps the card itself; the card's id is taken
// when the command runs (0 without a card). By default it has the stacking rules.
template <class TStatus, TrioRules R = kStacking>
class StackingTrioCommand : public TrioCommandBase {
 public:
  static constexpr bool TARGET_FIRST = true;

  StackingTrioCommand(ICharacter* target, ICharacter* caster, int amount, int duration,
                      ::CardLogic* card)
      : TrioCommandBase(caster, target, amount, duration, nullptr, R), _card(TrioKeepCard(card)) {}
  StackingTrioCommand(ICharacter* target, ICharacter* caster, int amount, ::CardLogic* card)
      : StackingTrioCommand(target, caster, amount, amount, card) {}

  ::CardLogic* Card() const { return _card.get(); }

 protected:
  int CardIDForAdd() override { return TrioCardID(_card.get()); }
  void AddStatus(int targetID, int casterID, int durationTicks, int amountPerTick, int cardID,
                 bool applyIntellect) override {
    BaseStatusEffect::Add<TStatus>(targetID, casterID, durationTicks, amountPerTick, cardID,
                                   applyIntellect);
  }

 private:
  std::shared_ptr<::CardLogic> _card;
};
