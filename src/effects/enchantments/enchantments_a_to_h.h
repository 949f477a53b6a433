#pragma once
// What the enchantments from Acrobatic Maneuver to Hemokinesis do while they last (the trios that
// lay them, and the rules all enchantments share, are in enchant_trios.h). The host is the
// character the enchantment stands on; every command a handler queues carries the enchantment's
// card. A handler first makes sure the event concerns its host (characters by identity, sides by
// their owning Player) and an ended enchantment answers nothing (EnchantedQuiver excepted: it
// still draws on the buff step whose tick ends it, the tick being subscribed before it).
//
//   AcrobaticManeuver  the host hits a Vulnerable enemy: toughness of Amount for 1 turn.
//   AdrenalineRush     holds AdrenalineRush (one more hit on every multi-hit card).
//   ApexPredator       each turn start of the host's side: Amount of artifact damage to the host,
//                      then Amount power (no card, the caster's intellect).
//   Attunement         each enchant step of the host's side: ward of Amount for 1 turn.
//   Balestra           boosts the host's strike stance (+2 flat power) while both last.
//   BlackSeed          each enchant step: Amount of Void damage to the host; when the host dies
//                      the seed (Amount, 3 turns) passes to one living neighbour, picked at random.
//   BloodFrenzy        each damage to health of an enemy of the host: the host loses Amount
//                      health and gains might of the third amount of the card slot that laid it.
//   ChampionsFavor     holds ChampionsFavor (Bolster and Resolve count one more enemy cast).
//   Chrysalis          each turn start: shield of the host's regeneration pool times Amount.
//   Conviction         each enchant step: faith of Amount for 1 turn.
//   Cripple            takes Amount per cent of the host hero's health when it begins and gives it
//                      back at its end by dividing what is left by the share it kept, never more
//                      than it took (a boss is spared); a hero worn further down meanwhile gets
//                      back in proportion.
//   Crittermorph       stuns the host, makes it Vulnerable by Amount and shows its critter image.
//   CrusaderAura       each enchant step: power of Amount to the host and its row neighbours.
//   DeathsDoor         sets the host hero's health to Amount, then holds DeathsDoor (health stays
//                      at 1 whatever changes it) while it lasts.
//   DeflectiveShield   a direct or minion hit on the host from an enemy: Amount per cent of the
//                      health and shield it took goes back to the hitter as artifact damage.
//   Duel               each turn start: the Exposed Weakness card's first effect at a random
//                      living hero of the host's enemy side.
//   EnchantedQuiver    each buff-offense and buff-defense step: one random arrow card, Amount
//                      times, pushed on the host's next draws and drawn while the hand has room.
//   EternalTorment     holds EternalTorment (a hex tick from Blight strikes twice).
//   ExposedWeakness    holds ExposedWeakness (Vulnerable's bonus counts twice).
//   FireEmbrace        a card the host plays at an enemy that reaches two or more living
//                      characters by its area shapes: power of Amount.
//   Firestarter        an enemy hits the host: Burn of Amount on the host (from the hitter) and
//                      half of it, rounded, on the hitter.
//   ForceOfNature      the host's shield, armour or ward breaks: resilience of Amount.
//   Germination        each turn start: regeneration of the number of cards in the host's hand.
//   GroundingShield    each turn start: shield of Amount per Nature card in the host's hand.
//   Hemokinesis        each turn end of the host's side: a heal of the host's hemorrhage times
//                      Amount.
//
// Main thread only.

#include <memory>

#include "effects/enchantments/trait_enchants.h"

class CardAsset;
class EventCardPlayed;
class EventDamage;
class EventEnchantEffectTrigger;
class EventHeroDied;
class EventOnHit;
class EventShieldChanged;
class EventTurnBuffDefenseTrigger;
class EventTurnBuffOffenseTrigger;
class EventTurnEnded;
class EventTurnStarted;

class StatusEffect_Enchant_AcrobaticManeuver : public EnchantTrait<EffectID::Enchant_AcrobaticManeuver> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_AdrenalineRush
    : public EnchantTrait<EffectID::Enchant_AdrenalineRush, HeroEffects::AdrenalineRush> {};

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

class StatusEffect_Balestra : public EnchantTrait<EffectID::Enchant_Balestra> {
 protected:
  void OnBegin() override;
  void OnEnd() override;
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

class StatusEffect_Enchant_BloodFrenzy : public EnchantTrait<EffectID::Enchant_BloodFrenzy> {
 public:
  int _value3 = 0;

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_ChampionsFavor
    : public EnchantTrait<EffectID::Enchant_ChampionsFavor, HeroEffects::ChampionsFavor> {};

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

class StatusEffect_Enchant_Cripple : public EnchantTrait<EffectID::Cripple> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  // The share of its health the hero kept when the cripple began (1 - Amount per cent); 0 when
  // nothing was taken (a minion, a boss).
  float _kept = 0.0f;
  int _taken = 0;
};

class StatusEffect_Enchant_Crittermorph : public EnchantTrait<EffectID::Enchant_Crittermorph> {
 protected:
  void OnBegin() override;
  void OnEnd() override;
};

class StatusEffect_EnchantCrusaderAura : public EnchantTrait<EffectID::Enchant_CrusaderAura> {
 public:
  void TriggerEffect();

 protected:
  void OnBegin() override;

 private:
  void OnEnchantTrigger(void*, EventEnchantEffectTrigger& e);
};

class StatusEffect_Enchant_DeathsDoor : public EnchantTrait<EffectID::Enchant_DeathsDoor> {
 protected:
  void OnBegin() override;
};

class StatusEffect_Enchant_DeflectiveShield : public EnchantTrait<EffectID::Enchant_DeflectiveShield> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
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

class StatusEffect_Enchant_EternalTorment
    : public EnchantTrait<EffectID::Enchant_EternalTorment, HeroEffects::EternalTorment> {};

class StatusEffect_ExposedWeakness
    : public EnchantTrait<EffectID::Enchant_ExposedWeakness, HeroEffects::ExposedWeakness> {};

class StatusEffect_FireEmbrace : public EnchantTrait<EffectID::Enchant_FireEmbrace> {
 protected:
  void OnBegin() override;

 private:
  void OnCardPlayed(void*, EventCardPlayed& e);
};

class StatusEffect_Enchant_Firestarter : public EnchantTrait<EffectID::Enchant_Firestarter> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_ForceOfNature : public EnchantTrait<EffectID::Enchant_ForceOfNature> {
 protected:
  void OnBegin() override;

 private:
  void OnShieldChanged(void*, EventShieldChanged& e);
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
