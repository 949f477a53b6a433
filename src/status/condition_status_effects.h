#pragma once
// The marks of the Arena's injuries: a status on the injured hero that shows the injury's card
// picture (the battle card whose id it carries) and does nothing else; it runs out by the status
// rules of its type. The injury itself is its artifact's script.

#include "status/base_status_effect.h"

// Each injury is one row: its class name as content spells it and its id.
class ConditionStatusEffect : public BaseStatusEffect {
 public:
  explicit ConditionStatusEffect(EffectID id) : _id(id) { SetIcon(StatusType::CardImage); }
  EffectID Effect() const override { return _id; }
  EffectTypeID EffectType() const override { return EffectTypeID::Injury; }
  void Begin() override;

 private:
  EffectID _id;
};

// clang-format off
#define SHARDLANE_CONDITION_STATUS(Class, Id)        \
  class Class : public ConditionStatusEffect {       \
   public:                                           \
    Class() : ConditionStatusEffect(EffectID::Id) {} \
  }
// clang-format on

SHARDLANE_CONDITION_STATUS(StatusEffect_Condition_BrokenRibs, Condition_BrokenRibs);
SHARDLANE_CONDITION_STATUS(StatusEffect_Condition_Concussion, Condition_Concussion);
SHARDLANE_CONDITION_STATUS(StatusEffect_Condition_CrushedArmor, Condition_CrushedArmor);
SHARDLANE_CONDITION_STATUS(StatusEffect_Condition_Fearful, Condition_Fearful);
SHARDLANE_CONDITION_STATUS(StatusEffect_Condition_Fracture, Condition_Fracture);
SHARDLANE_CONDITION_STATUS(StatusEffect_Condition_Gash, Condition_Gash);
SHARDLANE_CONDITION_STATUS(StatusEffect_Condition_InfectedWound, Condition_InfectedWound);
SHARDLANE_CONDITION_STATUS(StatusEffect_Condition_TwistedAnkle, Condition_TwistedAnkle);
