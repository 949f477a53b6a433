#pragma once
// The marks of the Arena's injuries: a status on the injured hero that shows the injury's card
// picture (the battle card whose id it carries) and does nothing else; it runs out by the status
// rules of its type. The injury itself is its artifact's script.

#include "status/base_status_effect.h"

class ConditionStatusEffect : public BaseStatusEffect {
 public:
  ConditionStatusEffect() { SetIcon(StatusType::CardImage); }
  EffectTypeID EffectType() const override { return EffectTypeID::Injury; }
  void Begin() override;
};

class StatusEffect_Condition_BrokenRibs : public ConditionStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Condition_BrokenRibs; }
};
class StatusEffect_Condition_Concussion : public ConditionStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Condition_Concussion; }
};
class StatusEffect_Condition_CrushedArmor : public ConditionStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Condition_CrushedArmor; }
};
class StatusEffect_Condition_Fearful : public ConditionStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Condition_Fearful; }
};
class StatusEffect_Condition_Fracture : public ConditionStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Condition_Fracture; }
};
class StatusEffect_Condition_Gash : public ConditionStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Condition_Gash; }
};
class StatusEffect_Condition_InfectedWound : public ConditionStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Condition_InfectedWound; }
};
class StatusEffect_Condition_TwistedAnkle : public ConditionStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Condition_TwistedAnkle; }
};
