#pragma once
// The applier of a status trio: a card effect that turns each target slot into one command of
// its trio, queued for the command queue (or run at once for the Instantly appliers). It holds
// nothing of its own between activations and reads everything when Execute runs: the caster, the
// slot's character, Value1 as the amount, Value2 as the duration (or second amount) and the card.
// The amount is not tested here; a command whose amount is below 1 adds nothing when it runs.
//
// A family declares its applier in one line and registers it under its exact class name:
//
//   class ApplyAffliction : public ApplierTrio<AfflictionCommand> {};
//   class ApplyHexInstantly
//       : public ApplierTrio<ApplyHexCommand, ApplierRules{.instantly = true}> {};
//   AbilityEffectsRegistry::Register<ApplyAffliction>("ApplyAffliction");
//
// The command is made with (caster, target, Value1, Value2, card), or with the target first for
// a command that declares TARGET_FIRST true (StackingTrioCommand). An applier whose command has
// another constructor, or whose amount is computed from the board (Per, Bonus, Mult, If), overrides
// MakeCommand; returning null there queues nothing.

#include <memory>

#include "effects/framework/ability_effects.h"

class BoardSlot;
class Command;
class ICharacter;

struct ApplierRules {
  // Nothing is queued unless the slot holds a battle hero.
  bool heroGuard = false;
  // The command runs inside Execute instead of waiting in the queue.
  bool instantly = false;
  // With showDefaultFX and a hero caster, the card's projectile flies from the caster to the slot.
  bool playCardFX = false;
};

// The parts of every applier that do not depend on its command.
class ApplierTrioBase : public AbilityEffects {
 public:
  void Execute(BoardSlot* targetSlot, bool showDefaultFX) override;

 protected:
  explicit ApplierTrioBase(ApplierRules rules) : _rules(rules) {}
  // The command for the slot's character (which may be an empty slot's character); null: none.
  virtual std::shared_ptr<Command> MakeCommand(ICharacter* target) = 0;

 private:
  ApplierRules _rules;
};

template <class TCommand, ApplierRules R = ApplierRules{}>
class ApplierTrio : public ApplierTrioBase {
 public:
  ApplierTrio() : ApplierTrioBase(R) {}

 protected:
  std::shared_ptr<Command> MakeCommand(ICharacter* target) override {
    if constexpr (TCommand::TARGET_FIRST)
      return std::make_shared<TCommand>(target, Caster, Value1, Value2, CardLogic);
    else
      return std::make_shared<TCommand>(Caster, target, Value1, Value2, CardLogic);
  }
};
