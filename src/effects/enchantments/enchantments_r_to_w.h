#pragma once
// What the enchantments from Retribution to Enchant Weapon do while they last (their trios are in
// enchant_trios.h; the shared rules and the handler pattern as in enchantments_a_to_h.h).
//
//   Retribution     a mark: the first Arcana card played at the bearer heals that card's caster
//                   by Amount at once, and the mark is gone.
//   Riposte         each enemy hit on the bearer: Amount of direct damage back to the hitter.
//   SerratedSpine   the first enemy hit on the bearer between two turn starts of its side makes
//                   the hitter Vulnerable by Amount.
//   SharpenedBlade  the bearer hits an enemy: Vulnerable of Amount on it.
//   VirulentSkin    each enemy hit on the bearer: Hex of Amount on the hitter.
//   EnchantWeapon   the bearer hits an enemy: Burn of Amount on it.
//   SpiritualHalo   each enchant step of the bearer's side: Spirit of Amount to the enchantment's
//                   caster and its row neighbours.
//   Survivalist     each turn start of the bearer's side at 7 health or less: regeneration of
//                   Amount.
//   ToxicCloud      the bearer hero draws one card fewer per turn while it lasts, and is poisoned
//                   by Amount at each turn start of its side.
//   TemplarsSeal    each enemy the bearer kills: shield of Amount to the bearer and its living row
//                   neighbours.
//   Tenacity        holds Tenacity (Bolster cards cost 1 less).
//   ThornWall       holds ThornWall (thorns that strike back heal the bearer too).
//
// Main thread only.

#include "effects/enchantments/enchant_support.h"
#include "effects/enchantments/trait_enchants.h"

class EventCardPlayed;
class EventEnchantEffectTrigger;
class EventHeroDied;
class EventOnHit;
class EventSummonDied;
class EventTurnStarted;

class StatusEffect_Retribution
    : public TrioStatus<StatusIdentity{.id = EffectID::Enchant_Retribution, .type = EffectTypeID::Mark,
                                       .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnCardPlayed(void*, EventCardPlayed& e);
};

class StatusEffect_Enchant_Riposte : public EnchantTrait<EffectID::Enchant_Riposte> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_SerratedSpine : public EnchantTrait<EffectID::Enchant_SerratedSpine> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
  void OnTurnStarted(void*, EventTurnStarted& e);
  bool _usedThisTurn = false;
};

class StatusEffect_SharpenedBlade : public EnchantTrait<EffectID::Enchant_SharpenedBlade> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_VirulentSkin : public EnchantTrait<EffectID::Enchant_VirulentSkin> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_EnchantWeapon : public EnchantTrait<EffectID::EnchantWeapon> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_SpiritualHalo : public EnchantTrait<EffectID::Enchant_SpiritualHalo> {
 public:
  void TriggerEffect();

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventEnchantEffectTrigger& e);
};

class StatusEffect_Enchant_Survivalist : public EnchantTrait<EffectID::Enchant_Survivalist> {
 public:
  // At this health or below the bearer regenerates at its turn start.
  static constexpr int LOW_HEALTH = 7;

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_ToxicCloud : public EnchantTrait<EffectID::Enchant_ToxicCloud> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
  enchant_support::TurnDrawTaken _draw;
};

class StatusEffect_Enchant_TemplarsSeal : public EnchantTrait<EffectID::Enchant_TemplarsSeal> {
 public:
  void ActivateEffect();

 protected:
  void OnBegin() override;

 private:
  void OnHeroDied(void*, EventHeroDied& e);
  void OnMinionDied(void*, EventSummonDied& e);
};

class StatusEffect_Enchant_Tenacity : public EnchantTrait<EffectID::Enchant_Tenacity, HeroEffects::Tenacity> {};

class StatusEffect_Enchant_ThornWall : public EnchantTrait<EffectID::Enchant_ThornWall, HeroEffects::ThornWall> {};
