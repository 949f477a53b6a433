#pragma once
// The enchantments that answer what happens to or by their host: hits given and taken, damage,
// kills, cards played at it or by it (the trios that lay them, and the rules all enchantments
// share, are in enchant_trios.h). The host is the character the enchantment stands on; every
// command a handler queues carries the enchantment's card. A handler first makes sure the event
// concerns its host (characters by identity, sides by their owning Player) and an ended enchantment
// answers nothing.
//
//   AcrobaticManeuver   the host hits a Vulnerable enemy: toughness of Amount for 1 turn.
//   BloodFrenzy         each damage to health of an enemy of the host: the host loses Amount health
//                       and gains might of the third amount of the card slot that laid it.
//   DeflectiveShield    a direct or minion hit on the host from an enemy: Amount per cent of the
//                       health and shield it took goes back to the hitter as artifact damage.
//   EnchantWeapon       the bearer hits an enemy: Burn of Amount on it.
//   FireEmbrace         a card the host plays at an enemy that reaches two or more living
//                       characters by its area shapes: power of Amount.
//   Firestarter         an enemy hits the host: Burn of Amount on the host (from the hitter) and
//                       half of it, rounded, on the hitter.
//   ForceOfNature       the host's shield, armour or ward breaks: resilience of Amount.
//   ImposingStrength    the host hits an enemy hero: thorns of Amount for 1 turn.
//   Indomitability      of the first damage the host takes after it begins, and after each turn
//                       start of its side, the part that reaches health is halved.
//   LightOfDawn         a mark: the first Light hit from an enemy gives that enemy Immune of
//                       Amount, and the mark is gone.
//   MantraOfConduction  the host hits an enemy: Shock of Amount on it.
//   Meltdown            a card the host plays at a burning enemy makes its Burn strike at once.
//   MoltenSkin          an enemy hit on the host: Burn of Amount on the hitter.
//   PoisonCoating       the host hits an enemy with an arrow card: Poison of Amount on it.
//   PoisonousSkin       an enemy hit on the host: Poison of Amount on the hitter.
//   Retribution         a mark: the first Arcana card played at the bearer heals that card's caster
//                       by Amount at once, and the mark is gone.
//   Riposte             each enemy hit on the bearer: Amount of direct damage back to the hitter.
//   SerratedSpine       the first enemy hit on the bearer between two turn starts of its side makes
//                       the hitter Vulnerable by Amount.
//   SharpenedBlade      the bearer hits an enemy: Vulnerable of Amount on it.
//   TemplarsSeal        each enemy the bearer kills: shield of Amount to the bearer and its living
//                       row neighbours.
//   VirulentSkin        each enemy hit on the bearer: Hex of Amount on the hitter.
//
// Main thread only.

#include "effects/enchantments/enchant_support.h"
#include "effects/enchantments/trait_enchants.h"

class EventCardPlayed;
class EventDamage;
class EventHeroDied;
class EventOnHit;
class EventShieldChanged;
class EventSummonDied;
class EventTurnStarted;

class StatusEffect_Enchant_AcrobaticManeuver : public EnchantTrait<EffectID::Enchant_AcrobaticManeuver> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_BloodFrenzy : public EnchantTrait<EffectID::Enchant_BloodFrenzy> {
 public:
  int _value3 = 0;

 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_Enchant_DeflectiveShield : public EnchantTrait<EffectID::Enchant_DeflectiveShield> {
 protected:
  void OnBegin() override;

 private:
  void OnDamage(void*, EventDamage& e);
};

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

class StatusEffect_Enchant_ImposingStrength : public EnchantTrait<EffectID::Enchant_ImposingStrength> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Indomitability : public EnchantTrait<EffectID::Enchant_Indomitability, HeroEffects::Indomitability> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e);
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_LightOfDawn
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Enchant_LightOfDawn, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_MantraOfConduction : public EnchantTrait<EffectID::MantraOfConduction> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_Meltdown : public EnchantTrait<EffectID::Enchant_Meltdown> {
 protected:
  void OnBegin() override;

 private:
  void OnCardplayed(void*, EventCardPlayed& e);
};

class StatusEffect_Enchant_MoltenSkin : public EnchantTrait<EffectID::Enchant_MoltenSkin> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_PoisonCoating : public EnchantTrait<EffectID::Enchant_PoisonCoating> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_PoisonousSkin : public EnchantTrait<EffectID::Enchant_PoisonousSkin> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Retribution
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Enchant_Retribution, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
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

class StatusEffect_Enchant_TemplarsSeal : public EnchantTrait<EffectID::Enchant_TemplarsSeal> {
 public:
  void ActivateEffect();

 protected:
  void OnBegin() override;

 private:
  void OnHeroDied(void*, EventHeroDied& e);
  void OnMinionDied(void*, EventSummonDied& e);
};
