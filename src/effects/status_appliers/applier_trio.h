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
//   SHARDLANE_REGISTER_EFFECT(ApplyAffliction);
//
// The command is made by its LAYOUT (trio_command.h): (caster, target, amount, duration, card),
// the target first (StackingTrioCommand), or by ids with intellect scaling on (IdTrioCommand); a
// command that declares no LAYOUT is made caster first. The amount is TrioAmount(target)
// and the duration TrioDuration(target): Value1 and Value2 unless a class computes them from the
// board when Execute runs (Per, Bonus, Mult, If):
//
//   class ApplyProbePerBurn : public ApplierTrio<ProbeCommand, ApplierRules{.skipBelowOne = true}> {
//     int TrioAmount(ICharacter* target) override { return Value1 * BurnStacksOf(target); }
//   };
//
// An applier whose command has another constructor overrides MakeCommand; returning null there
// queues nothing.

#include <memory>

#include "commands/trio_command.h"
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
  // Nothing is queued when the amount comes to 0 or less (most computed appliers).
  bool skipBelowOne = false;
};

// The parts of every applier that do not depend on its command.
class ApplierTrioBase : public AbilityEffects {
 public:
  void Execute(BoardSlot* targetSlot, bool showDefaultFX) override;

 protected:
  explicit ApplierTrioBase(ApplierRules rules) : _rules(rules) {}
  // The command's amount and duration for the slot's character: Value1 and Value2 by default.
  virtual int TrioAmount(ICharacter* /*target*/) { return Value1; }
  virtual int TrioDuration(ICharacter* /*target*/) { return Value2; }
  // The command for the slot's character (which may be an empty slot's character) with the amount
  // and duration worked out; null: none.
  virtual std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) = 0;

 private:
  ApplierRules _rules;
};

// A character's battle id (0 for none).
int TrioCharacterID(ICharacter* character);

template <class TCommand, ApplierRules R = ApplierRules{}>
class ApplierTrio : public ApplierTrioBase {
 public:
  ApplierTrio() : ApplierTrioBase(R) {}

 protected:
  static constexpr TrioLayout LayoutOf() {
    if constexpr (requires { TCommand::LAYOUT; }) return TCommand::LAYOUT;
    else return TrioLayout::CasterFirst;
  }

  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override {
    constexpr TrioLayout layout = LayoutOf();
    if constexpr (layout == TrioLayout::TargetFirst)
      return std::make_shared<TCommand>(target, Caster, amount, duration, CardLogic);
    else if constexpr (layout == TrioLayout::Ids)
      return std::make_shared<TCommand>(TrioCharacterID(target), TrioCharacterID(Caster), amount, duration, CardLogic,
                                        true);
    else return std::make_shared<TCommand>(Caster, target, amount, duration, CardLogic);
  }
};
