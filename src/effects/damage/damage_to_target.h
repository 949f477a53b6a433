#pragma once
// The common form of the damage card effects: for each target slot the effect works out its amount
// (EffectTotal) and deals it to the slot's character through a DealDamageCommand, source Direct,
// in the card's school. The damage preview and the cast delay ask the same EffectTotal with
// preview on, so the number a player sees is the number the effect computes; whatever EffectTotal
// records on the effect object (ModifiedDamage, the formula switch) it records in preview as in
// play, and only Execute changes the battle.
//
// The amount: a battle-hero caster's base damage goes through the damage formula with the
// target's defensive modifiers (Calculate::Damage with target effects); a minion caster, any other
// caster (the battle-wide character) and no caster deal the base damage as it stands. The target's
// own defences still apply when the hit lands.
//
// Values of the card's slot:
//   DealDamageToTarget          Value1 base damage; Value3 1 switches the formula off for good
//                               (every later activation of the same effect object deals the raw
//                               Value1 too); Value2 unread.
//   DealDamageToTargetInstantly Value1 base damage; Value2 and Value3 unread. The command runs
//                               inside Execute, so the hit and all it sets off have happened
//                               before the card's next effect slot is activated.
//
// Default visuals (with showDefaultFX): a hero caster's card projectile to the slot's object with
// the amount and the damage flag, a minion caster's summon projectile; nothing for anyone else.
// Every damage class derives from AbilityEffects directly and carries its own copy of the form.

#include "effects/framework/ability_effects.h"

class DealDamageToTarget : public AbilityEffects {
 public:
  DealDamageToTarget();
  int EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) override;
  void Execute(BoardSlot* slot, bool showDefaultFX) override;

  // The amount EffectTotal computed last (by a preview or a play).
  int ModifiedDamage() const { return _modifiedDamage; }
  void SetModifiedDamage(int value) { _modifiedDamage = value; }

 protected:
  int _modifiedDamage = 0;
  // Whether EffectTotal runs the damage formula; once cleared it stays cleared.
  bool _applyCalculations = true;
};

class DealDamageToTargetInstantly : public AbilityEffects {
 public:
  DealDamageToTargetInstantly();
  int EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) override;
  void Execute(BoardSlot* slot, bool showDefaultFX) override;

  int ModifiedDamage() const { return _modifiedDamage; }
  void SetModifiedDamage(int value) { _modifiedDamage = value; }

 protected:
  int _modifiedDamage = 0;
  bool _applyCalculations = true;  // never cleared in this class
};

// Adds the damage card effects to the card-effect table.
void RegisterDamageEffects();
