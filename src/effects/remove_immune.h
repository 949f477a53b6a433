#pragma once
// The card effect that strips every Immune status from a living hero in the target slot.
// Empty slots, minions and dead heroes are left alone.

#include <functional>

#include "effects/framework/ability_effects.h"

class BoardSlot;
class CardAsset;
namespace engine {
class GameObject;
}

// Plays a card's generic effect from the caster's object to the target's object (amount 0, no
// damage, heal or armour text). Unset: nothing is shown. Installed by the damage effects.
struct RemoveImmuneLinks {
  static std::function<void(engine::GameObject* caster, engine::GameObject* target,
                            const CardAsset* card)>
      PlayCardFX;
  static void Reset();
};

class RemoveImmune : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds RemoveImmune to the card-effect table.
void RegisterRemoveImmuneEffects();
