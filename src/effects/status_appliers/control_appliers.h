#pragma once
// The appliers that drive one control command each: Polymorph and Stasis (repeated), a random
// debuff, Sunder scaled by combo points, the pull into the caster's lane, and the fixed AP cost of
// the target's cards. None changes anything at once.

#include "commands/command.h"
#include "effects/framework/ability_effects.h"

class BoardSlot;
class CardLogic;

#define SHARDLANE_CONTROL_APPLIER(Name)                         \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// For a channelled card one command of Value1 for Value2 turns and no projectile; otherwise
// Value1 such commands (each adds its Value1 to what the ones before it left).
SHARDLANE_CONTROL_APPLIER(ApplyPolymorph)
SHARDLANE_CONTROL_APPLIER(ApplyStasis)
// Value1 Sunder per whole Value2 of the target hero's combo points (a Value2 of 0 gives none).
SHARDLANE_CONTROL_APPLIER(ApplySunderPerComboPoint)
// One of burn, bleed, poison, shock and hex, picked when the command runs, Value1 stacks for
// Value2 turns.
SHARDLANE_CONTROL_APPLIER(ApplyRandomDebuff)
// Pulls the slot's character into the caster's lane on the caster's enemy board (the pull
// command makes every refusal when it runs); the projectile carries Value1.
SHARDLANE_CONTROL_APPLIER(ApplyPull)
// The target hero's cards cost Value1 AP for Value2 turns (at least one); nothing for any other
// character, and no projectile.
SHARDLANE_CONTROL_APPLIER(ApplySetAPCost)

#undef SHARDLANE_CONTROL_APPLIER

// A hero target and a stack count above 0: one of burn, bleed, poison, shock and hex with equal
// chance, with the stacks, the duration and intellect scaling. Any other target gets nothing.
class ApplyRandomDebuffCommand : public Command {
 public:
  ApplyRandomDebuffCommand(int targetID, int casterID, int stacksToAdd, int duration, CardLogic* cl);
  void StartCommandExecution() override;

  int _targetID, _casterID, _stacksToAdd, _duration;
  int _cardID;

 private:
  void Run();
};

// Adds the control appliers to the card-effect table.
void RegisterControlEffects();
