#pragma once
// Debuffs that mark their bearer for other rules to read: toxic (casts at it crit more often),
// corruption, curse, ignite, delayed damage and the dark seed.

#include "status/sheet_status_effect.h"

// Stored under the damage-over-time kind.
class StatusEffect_Darkseed : public SheetStatusEffect {
 public:
  StatusEffect_Darkseed();
  EffectID Effect() const override { return EffectID::DOT; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

class StatusEffect_Toxic : public SheetStatusEffect {
 public:
  StatusEffect_Toxic();
  EffectID Effect() const override { return EffectID::Toxic; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

// Never decays.
class StatusEffect_Corruption : public SheetStatusEffect {
 public:
  StatusEffect_Corruption();
  EffectID Effect() const override { return EffectID::Corruption; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

// Each curse on a character counts once in its curse stacks.
class StatusEffect_Curse : public SheetStatusEffect {
 public:
  StatusEffect_Curse();
  EffectID Effect() const override { return EffectID::Curse; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

class StatusEffect_Ignite : public SheetStatusEffect {
 public:
  StatusEffect_Ignite();
  EffectID Effect() const override { return EffectID::Ignite; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

class StatusEffect_DelayedDamage : public SheetStatusEffect {
 public:
  StatusEffect_DelayedDamage();
  EffectID Effect() const override { return EffectID::DelayedDamage; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};
