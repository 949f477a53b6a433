#pragma once
// The card effect that strips every Immune status from a living hero in the target slot.
// Empty slots, minions and dead heroes are left alone. With its default visuals a hero caster's
// plain card projectile flies from the caster to the slot (no amount, no number kind).

#include "effects/framework/ability_effects.h"

class BoardSlot;
class CardAsset;
namespace engine {
class GameObject;
}

class RemoveImmune : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds RemoveImmune to the card-effect table.
void RegisterRemoveImmuneEffects();
