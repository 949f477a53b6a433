#pragma once
// The battle's characters are scene components: a character's scene object is its component's
// own object. Heroes and minions derive from CharacterComponent; the characters that nothing can
// reach (an empty slot's stand-in, the battle-wide character) from InertCharacter.

#include <string>

#include "engine/core/object.h"
#include "foundation/characters/character.h"

class CharacterComponent : public engine::Component, public ICharacter {
 public:
  engine::GameObject* gameObject() const override { return engine::Component::gameObject(); }
};

// Takes no damage, gains nothing, cannot die or be revived and has no defences to remove: each
// operation leaves it as it is and answers 0, so a rule that sweeps over it changes nothing.
class InertCharacter : public CharacterComponent {
 public:
  void Die(int) override {}
  int Damage(DamageSource, ComboType, int, int, bool, bool) override { return 0; }
  int Heal(HealType, int, int, bool) override { return 0; }
  int AddShield(ShieldType, int, int) override { return 0; }
  int AddArmor(ShieldType, int, int) override { return 0; }
  int AddWard(ShieldType, int, int) override { return 0; }
  void Revive(float, int, bool, bool, int, bool) override {}
  void DestroyShield() override {}
  void DestroyArmor() override {}
  void DestroyWard() override {}
  int ReduceWard(int, int) override { return 0; }
  int ReduceArmor(int, int) override { return 0; }
};
