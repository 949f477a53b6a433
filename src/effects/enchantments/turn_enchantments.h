#pragma once
// The enchantments that act at a turn start, a turn end or an enchant or buff step of their host's
// side (the trios that lay them, and the rules all enchantments share, are in enchant_trios.h). The
// host is the character the enchantment stands on; every command a handler queues carries the
// enchantment's card. A handler first makes sure the event concerns its host (characters by
// identity, sides by their owning Player) and an ended enchantment answers nothing (EnchantedQuiver
// excepted: it still draws on the buff step whose tick ends it, the tick being subscribed before
// it). The row group is the host's slot and its left and right neighbours in its row.
//
//   ApexPredator        each turn start of the host's side: Amount of artifact damage to the host,
//                       then Amount power (no card, the caster's intellect).
//   Attunement          each enchant step of the host's side: ward of Amount for 1 turn.
//   BlackSeed           each enchant step: Amount of Void damage to the host; when the host dies
//                       the seed (Amount, 3 turns) passes to one living neighbour, picked at
//                       random.
//   Chrysalis           each turn start: shield of the host's regeneration pool times Amount.
//   Conviction          each enchant step: faith of Amount for 1 turn.
//   CrusaderAura        each enchant step: power of Amount to the host and its row neighbours.
//   Duel                each turn start: the Exposed Weakness card's first effect at a random
//                       living hero of the host's enemy side.
//   EnchantedQuiver     each buff-offense and buff-defense step: one random arrow card, Amount
//                       times, pushed on the host's next draws and drawn while the hand has room.
//   Germination         each turn start: regeneration of the number of cards in the host's hand.
//   GroundingShield     each turn start: shield of Amount per Nature card in the host's hand.
//   Hemokinesis         each turn end of the host's side: a heal of the host's hemorrhage times
//                       Amount.
//   HolyAura            each enchant step of the host's side: a heal of Amount to each character of
//                       its row group.
//   InspiringAura       when it begins and at each turn start of its side: power of Amount to each
//                       character of the row group.
//   MoltenShield        each turn start: shield of Amount; an enemy hit on the burning host burns
//                       the hitter by the host's Burn.
//   ProtectionAura      each enchant step: shield of Amount to each character of the row group.
//   RadiantArmor        when it begins and at each turn start: shield of Amount and Devotion of the
//                       laying slot's third amount to each character of the row group, once each.
//   RadiantFamiliar     each turn start: power of Amount.
//   SpiritualHalo       each enchant step of the bearer's side: Spirit of Amount to the
//                       enchantment's caster and its row neighbours.
//   Survivalist         each turn start of the bearer's side at 7 health or less: regeneration of
//                       Amount.
//   ToxicCloud          the bearer hero draws one card fewer per turn while it lasts, and is
//                       poisoned by Amount at each turn start of its side.
//
// Main thread only.

#include <memory>

#include "effects/enchantments/enchant_support.h"
#include "effects/enchantments/trait_enchants.h"

class CardAsset;
class EventEnchantEffectTrigger;
class EventHeroDied;
class EventOnHit;
class EventTurnBuffDefenseTrigger;
class EventTurnBuffOffenseTrigger;
class EventTurnEnded;
class EventTurnStarted;

class StatusEffect_Enchant_ApexPredator : public EnchantTrait<EffectID::Enchant_ApexPredator> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_Attunement : public EnchantTrait<EffectID::Enchant_Attunement> {
 public:
  void ActivateEffect();

 protected:
  void OnBegin() override;

 private:
  void OnEnchantTrigger(void*, EventEnchantEffectTrigger& e);
};

class StatusEffect_Enchant_BlackSeed : public EnchantTrait<EffectID::Enchant_BlackSeed> {
 public:
  // The seed a dead host passes on lasts this many turns, whatever its card says.
  static constexpr int SPREAD_DURATION = 3;

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventEnchantEffectTrigger& e);
  void OnHeroDied(void*, EventHeroDied& e);
};

class StatusEffect_Enchant_Chrysalis : public EnchantTrait<EffectID::Enchant_Chrysalis> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e);
};

class StatusEffect_Enchant_Conviction : public EnchantTrait<EffectID::Enchant_Conviction> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventEnchantEffectTrigger& e);
};

class StatusEffect_EnchantCrusaderAura : public EnchantTrait<EffectID::Enchant_CrusaderAura> {
 public:
  void TriggerEffect();

 protected:
  void OnBegin() override;

 private:
  void OnEnchantTrigger(void*, EventEnchantEffectTrigger& e);
};

class StatusEffect_Enchant_Duel : public EnchantTrait<EffectID::Enchant_Duel> {
 public:
  static constexpr const char* EXPOSED_WEAKNESS_CARD_ID = "c648ea7a-6f58-4793-9d28-dc97d2428c9a";

 protected:
  void OnBegin() override;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e);
  std::shared_ptr<CardAsset> _exposedWeaknessCard;
};

class StatusEffect_Enchant_EnchantedQuiver : public EnchantTrait<EffectID::Enchant_EnchantedQuiver> {
 public:
  void TriggerEffect();

 protected:
  void OnBegin() override;

 private:
  void OnTurnBuffTrigger(void*, EventTurnBuffOffenseTrigger& e);
  void OnTurnBuffDefenseTrigger(void*, EventTurnBuffDefenseTrigger& e);
};

class StatusEffect_Enchant_Germination : public EnchantTrait<EffectID::Enchant_Germination> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e);
};

class StatusEffect_Enchant_GroundingShield : public EnchantTrait<EffectID::GroundingShield> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_Enchant_Hemokinesis : public EnchantTrait<EffectID::Enchant_Hemokinesis> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnEnd(void*, EventTurnEnded& e);
};

class StatusEffect_Enchant_HolyAura : public EnchantTrait<EffectID::Enchant_HolyAura> {
 public:
  void TriggerHeal();

 protected:
  void OnBegin() override;

 private:
  void OnEnchantTrigger(void*, EventEnchantEffectTrigger& e);
};

class StatusEffect_Enchant_InspiringAura : public EnchantTrait<EffectID::Enchant_InspiringAura> {
 public:
  void TriggerEffect();

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_Enchant_MoltenShield : public EnchantTrait<EffectID::Enchant_MoltenShield> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_ProtectionAura : public EnchantTrait<EffectID::Enchant_ProtectionAura> {
 public:
  void TriggerEffect();

 protected:
  void OnBegin() override;

 private:
  void OnEnchantEffect(void*, EventEnchantEffectTrigger& e);
};

class StatusEffect_Enchant_RadiantArmor : public EnchantTrait<EffectID::Enchant_RadiantArmor> {
 public:
  void TriggerEffect();
  int _devotion = 0;

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_Enchant_RadiantFamiliar : public EnchantTrait<EffectID::Enchant_RadiantFamiliar> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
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
