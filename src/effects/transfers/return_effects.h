#pragma once
// Return effects: the caster gets something back from a hit on the slot's character: health,
// shield, armour, ward, Resilience, Thorns or damage. They read the hit recorded on the target.
//
// The lifesteal and shieldsteal members queue a steal command (lifesteal_command.h), which reads
// the record when it runs. The members that compute their amount from the record do so inside a
// command queued behind the card's own damage, not when the effect runs, so they read the hit the
// card has just landed rather than whatever hit the target before. Their amount: Value1 when
// Value2 is below 1, else Value2 % of the recorded hit (rounded down).
//
// Visuals with the default visuals on: a hero caster's card projectile from itself to itself, a
// minion caster's summon projectile at the slot (ReturnDamageToTarget aims the hero's at the slot;
// ReturnHealthToMinion starts both at the lane minion; ReturnResilienceToCaster has no minion
// visual). A slot without a character is skipped.

#include <memory>

#include "effects/framework/ability_effects.h"

class Command;
class ICharacter;

class ReturnEffect : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;

 protected:
  enum class Visual { ToSelf, ToSlot, FromLaneMinion, HeroOnly };
  // Queues the member's command for the slot's character; false: nothing was queued and no visual
  // plays.
  virtual bool Queue(BoardSlot* slot, ICharacter* target) = 0;
  virtual Visual VisualKind() const { return Visual::ToSelf; }
};

#define SHARDLANE_RETURN_EFFECT(Name)                         \
  class Name : public ReturnEffect {                          \
   protected:                                                 \
    bool Queue(BoardSlot* slot, ICharacter* target) override; \
  };

SHARDLANE_RETURN_EFFECT(ReturnHealthToCaster)
SHARDLANE_RETURN_EFFECT(ReturnHealthToCasterIfDamagedThisTurn)
SHARDLANE_RETURN_EFFECT(ReturnHealthToCasterIfHex)
SHARDLANE_RETURN_EFFECT(ReturnHealthToCasterIfMinion)
SHARDLANE_RETURN_EFFECT(ReturnHealthToCasterIfResilience)
SHARDLANE_RETURN_EFFECT(ReturnHealthToCasterIfToughness)
SHARDLANE_RETURN_EFFECT(ReturnHealthToCasterIfVulnerable)
SHARDLANE_RETURN_EFFECT(ReturnHealthToCasterSplash)
SHARDLANE_RETURN_EFFECT(ReturnShieldToCaster)
SHARDLANE_RETURN_EFFECT(ReturnShieldToCasterIfDevotion)
SHARDLANE_RETURN_EFFECT(ReturnShieldToCasterIfGuard)
SHARDLANE_RETURN_EFFECT(ReturnShieldToCasterIfStrike)
SHARDLANE_RETURN_EFFECT(ReturnArmorToCaster)
SHARDLANE_RETURN_EFFECT(ReturnDamageToCaster)
SHARDLANE_RETURN_EFFECT(ReturnShieldToCasterSplash)
SHARDLANE_RETURN_EFFECT(ReturnBacklashToCaster)
SHARDLANE_RETURN_EFFECT(ReturnWardToCaster)

class ReturnHealthToMinion : public ReturnEffect {
 protected:
  bool Queue(BoardSlot* slot, ICharacter* target) override;
  Visual VisualKind() const override { return Visual::FromLaneMinion; }
};
class ReturnDamageToTarget : public ReturnEffect {
 protected:
  bool Queue(BoardSlot* slot, ICharacter* target) override;
  Visual VisualKind() const override { return Visual::ToSlot; }
};
class ReturnResilienceToCaster : public ReturnEffect {
 protected:
  bool Queue(BoardSlot* slot, ICharacter* target) override;
  Visual VisualKind() const override { return Visual::HeroOnly; }
};

#undef SHARDLANE_RETURN_EFFECT

// The amount of a return read from a recorded hit: value1 when value2 is below 1, else value2 % of
// the recorded amount, rounded down.
int ReturnAmount(int value1, int value2, int recorded);

// Adds the return effects to the card-effect table.
void RegisterReturnEffects();
