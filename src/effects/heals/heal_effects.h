#pragma once
// The direct heal card effects: each computes an amount for one affected slot and queues a
// HealCommand (type Direct, the card's school, showing the heal number); health changes when the
// queue runs the command. The heal formula (Calculate::Heal: a hero caster's flat and percentage
// heal bonuses) is applied exactly once per heal: either by the effect, which then queues the
// result without asking the command to calculate, or by the command on the raw amount.
//
// Area rule (the classes marked so): a secondary target of an area card (AOE, Adjacent, InARow,
// InALine) gets the amount times the framework's area factor, which is 1.0, so every target of an
// area heal receives the same amount as the main target.
//
// Default visuals (with showDefaultFX): a hero caster's card projectile to the slot's object with
// the amount, a minion caster's summon projectile; nothing for anyone else. An affected slot with
// no character is skipped. Percentages are formed in single precision and rounded half to even.
//
//   HealDamageToTarget          Value1, or Value3 % of the slot's maximum health when Value3 > 0;
//                               formula in the command; area rule
//   HealDamageToTargetAll       all the slot's missing health; heroes and minions only
//   HealDamageIfUnderHP         Value1 while the slot's health is below Value3, else nothing
//   HealDamageBonusLowHP        Value1 through the formula, times Value2 when the slot's health
//                               is at most Value3
//   HealDamageMultIfFullHP      Value1 through the formula, times Value2 when the caster is at
//                               full health (Value2 >= 1); Value3 >= 1 replaces it by Value3 % of
//                               the slot's maximum health without the formula
//   HealDamageMultIfImmune      Value1, times Value2 while the caster carries Immune
//   HealDamageMultIfTargeted    Value1, times Value2 when the slot's hero is casting at the
//                               caster, through the formula; Value3 1 switches that off for good
//                               (the plain Value1 is queued and the command applies the formula);
//                               shows the number only for a critical cast
//   HealDamageBonusIfSpirit     Value1 through the formula, plus SpiritFlat x (Value2 - 1)
//   HealDamageSinceLastTurn     the damage the slot's hero took this turn and the one before
//   HealDamageSplashIfDevotion  Value1 to the slot and its row neighbours while the caster's
//                               Devotion is at least Value2, else to the slot
//   HealPercentMaxHPToTarget    Value1 % of the slot's maximum health; no visuals
//   HealPercentageFromTarget    Value1 % of the slot's current health, to the caster
//   HealSummonHealthToHero      Value1 % of the slot's minion's maximum health, to the hero of
//                               its lane on its side
//   HealMissingHPPercentOverTime Value1 % of the slot's missing health as heal over time for
//                               Value2 turns (an ApplyHOTCommand), no visuals

#include <memory>

#include "effects/framework/ability_effects.h"

class HeroVisual;
namespace engine {
class GameObject;
}

// The shared steps: the amount by the class's rule, the area rule, one queued HealCommand, the
// visuals.
class HealEffectBase : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;

 protected:
  struct Plan {
    bool heal = true;  // false: nothing at all for this slot (no command, no visuals)
    int amount = 0;
    ICharacter* healed = nullptr;  // the character healed (the slot's unless stated)
    bool calculate = true;         // the command applies the formula
    bool passCard = false;         // the command gets the card
    bool areaRule = false;
    bool showNumber = true;  // the command's showDE
    bool visuals = true;
    engine::GameObject* fxFrom = nullptr;  // null: the caster
    engine::GameObject* fxTo = nullptr;    // null: the slot's object
  };
  virtual Plan Compute(BoardSlot* slot, ICharacter* character) = 0;
  // The working amount of the last execution.
  int _amountToHeal = 0;
};

#define SHARDLANE_HEAL_EFFECT(Name)                                \
  class Name : public HealEffectBase {                             \
   protected:                                                      \
    Plan Compute(BoardSlot* slot, ICharacter* character) override; \
  };

SHARDLANE_HEAL_EFFECT(HealDamageToTarget)
SHARDLANE_HEAL_EFFECT(HealDamageToTargetAll)
SHARDLANE_HEAL_EFFECT(HealDamageIfUnderHP)
SHARDLANE_HEAL_EFFECT(HealDamageBonusLowHP)
SHARDLANE_HEAL_EFFECT(HealDamageMultIfFullHP)
SHARDLANE_HEAL_EFFECT(HealDamageMultIfImmune)
SHARDLANE_HEAL_EFFECT(HealDamageBonusIfSpirit)
SHARDLANE_HEAL_EFFECT(HealDamageSinceLastTurn)
SHARDLANE_HEAL_EFFECT(HealPercentMaxHPToTarget)
SHARDLANE_HEAL_EFFECT(HealPercentageFromTarget)
SHARDLANE_HEAL_EFFECT(HealSummonHealthToHero)
#undef SHARDLANE_HEAL_EFFECT

class HealDamageMultIfTargeted : public HealEffectBase {
 public:
  int ModifiedHeal() const { return _modifiedHeal; }
  int FinalHeal() const { return _finalHeal; }

 protected:
  Plan Compute(BoardSlot* slot, ICharacter* character) override;

 private:
  int _modifiedHeal = 0;
  int _finalHeal = 0;
  bool _applyCalculations = true;
};

// One heal per slot of the row around the slot's character while the caster's Devotion reaches
// Value2, else one heal of the slot; one visual either way.
class HealDamageSplashIfDevotion : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Heal over time instead of a heal: the total goes to the slot's character as regeneration
// (ApplyHOTCommand) for Value2 turns.
class HealMissingHPPercentOverTime : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds the heal card effects to the card-effect table.
void RegisterHealEffects();
