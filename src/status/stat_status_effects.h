#pragma once
// The statuses whose whole job is to change a character's modifier sheet while they live (power,
// weakness, vulnerability, ward, slowness, crit, dodge and parry chances, command, healing shield,
// toughness) or only to mark it with an icon. What a counter or flag does to damage, healing or
// movement is decided by the sheet's readers. The channelled twins never decay and show nothing.

#include "status/sheet_status_effect.h"

class StatusEffect_Power : public SheetStatusEffect {
 public:
  StatusEffect_Power();
  EffectID Effect() const override { return EffectID::Power; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// Its first decay step ends it whatever its Amount.
class StatusEffect_Weak : public SheetStatusEffect {
 public:
  StatusEffect_Weak();
  EffectID Effect() const override { return EffectID::Weak; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

class StatusEffect_Weak_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Weak_Channeled();
  EffectID Effect() const override { return EffectID::Weak_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Channel; }
};

// A debuff that decays on its side's buff-offense trigger.
class StatusEffect_Vulnerable : public SheetStatusEffect {
 public:
  StatusEffect_Vulnerable();
  EffectID Effect() const override { return EffectID::Vulnerable; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

class StatusEffect_Vulnerable_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Vulnerable_Channeled();
  EffectID Effect() const override { return EffectID::Vulnerable_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Channel; }
};

class StatusEffect_Ward : public SheetStatusEffect {
 public:
  StatusEffect_Ward();
  EffectID Effect() const override { return EffectID::Ward; }
  EffectTypeID EffectType() const override { return EffectTypeID::BuffDefense; }
};

// A slowed minion gets the stacks but no flag. Its bearer shows the slow's looping visual while
// it lasts.
class StatusEffect_Slowed : public SheetStatusEffect {
 public:
  StatusEffect_Slowed();
  EffectID Effect() const override { return EffectID::Slowed; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
  void Begin() override;
  void End() override;
  // Puts up the looping visual (at the end of Begin).
  void ApplyLoopFX();

  engine::Ref<engine::GameObject> newFX;
};

class StatusEffect_Slowed_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Slowed_Channeled();
  EffectID Effect() const override { return EffectID::Slowed_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Channel; }
};

// The chance is a fraction: an Amount of 1 makes every roll a crit.
class StatusEffect_CritChance : public SheetStatusEffect {
 public:
  StatusEffect_CritChance();
  EffectID Effect() const override { return EffectID::CritChance; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// Amount is in hundredths: 30 adds 0.3.
class StatusEffect_DodgeChance : public SheetStatusEffect {
 public:
  StatusEffect_DodgeChance();
  EffectID Effect() const override { return EffectID::DodgeChance; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// Adds its Amount itself to the dodge chance: 1 is a certain dodge.
class StatusEffect_ParryChance : public SheetStatusEffect {
 public:
  StatusEffect_ParryChance();
  EffectID Effect() const override { return EffectID::ParryChance; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// Never decays.
class StatusEffect_CommandStat : public SheetStatusEffect {
 public:
  StatusEffect_CommandStat();
  EffectID Effect() const override { return EffectID::CommandStat; }
  EffectTypeID EffectType() const override { return EffectTypeID::Unknown; }
};

// The icon is all it does.
class StatusEffect_StaminaRecovery : public SheetStatusEffect {
 public:
  StatusEffect_StaminaRecovery();
  EffectID Effect() const override { return EffectID::StaminaRecovery; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

class StatusEffect_Endurance : public SheetStatusEffect {
 public:
  StatusEffect_Endurance();
  EffectID Effect() const override { return EffectID::Endurance; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// Never decays; the icon is all it does.
class StatusEffect_HealingBuff : public SheetStatusEffect {
 public:
  StatusEffect_HealingBuff();
  EffectID Effect() const override { return EffectID::HealingBuff; }
  EffectTypeID EffectType() const override { return EffectTypeID::Stance; }
};

class StatusEffect_HealArmor : public SheetStatusEffect {
 public:
  StatusEffect_HealArmor();
  EffectID Effect() const override { return EffectID::HealArmor; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// Amount is in hundredths of toughness.
class StatusEffect_CCReduction : public SheetStatusEffect {
 public:
  StatusEffect_CCReduction();
  EffectID Effect() const override { return EffectID::CC_Reduction; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// Never decays; the icon and text are all it does.
class StatusEffect_ComboTypeElemental : public SheetStatusEffect {
 public:
  StatusEffect_ComboTypeElemental();
  EffectID Effect() const override { return EffectID::ComboTypeElemental; }
  EffectTypeID EffectType() const override { return EffectTypeID::Unknown; }
};
