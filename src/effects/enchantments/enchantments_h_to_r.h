#pragma once
// What the enchantments from Holy Aura to Repentance do while they last (their trios are in
// enchant_trios.h; the shared rules and the handler pattern as in enchantments_a_to_h.h). The row
// group is the host's slot and its left and right neighbours in its row.
//
//   HolyAura            each enchant step of the host's side: a heal of Amount to each character
//                       of its row group.
//   ImpenetrableBastion Immune the host gives itself counts double.
//   ImposingStrength    the host hits an enemy hero: thorns of Amount for 1 turn.
//   Indomitability      of the first damage the host takes after it begins, and after each turn
//                       start of its side, the part that reaches health is halved.
//   InspiringAura       when it begins and at each turn start of its side: power of Amount to
//                       each character of the row group.
//   JuggernautAura      holds JuggernautAura: a hero beside the host takes ReductionPercent of a
//                       hit and the host takes it again as artifact damage.
//   Languish            holds Languish: the host's Weak counts twice against its damage.
//   LightOfDawn         a mark: the first Light hit from an enemy gives that enemy Immune of
//                       Amount, and the mark is gone.
//   LuminousAegis       each Immune stack taken from any character heals the host by Amount.
//   MagicBullets        a bullet card the host casts goes back under its draw pile.
//   MantraOfConduction  the host hits an enemy: Shock of Amount on it.
//   MantraOfSerenity    each Chi stack the host gains gives it Amount shield.
//   MarchingOrders      holds MarchingOrders (the side's minions attack twice).
//   Meltdown            a card the host plays at a burning enemy makes its Burn strike at once.
//   MoltenShield        each turn start: shield of Amount; an enemy hit on the burning host burns
//                       the hitter by the host's Burn.
//   MoltenSkin          an enemy hit on the host: Burn of Amount on the hitter.
//   Outplay             holds Outplay (Blade Dance grants twice).
//   PestilentGash       holds PestilentGash (minion attacks on the host always strike critically).
//   PoisonCoating       the host hits an enemy with an arrow card: Poison of Amount on it.
//   PoisonousSkin       an enemy hit on the host: Poison of Amount on the hitter.
//   ProtectionAura      each enchant step: shield of Amount to each character of the row group.
//   Pyromania           Burn the host gives itself: shield of Amount per stack.
//   RadiantArmor        when it begins and at each turn start: shield of Amount and Devotion of the
//                       laying slot's third amount to each character of the row group, once each.
//   RadiantFamiliar     each turn start: power of Amount.
//   Rampage             the host's hand costs 0 while it lasts (printed costs come back at its
//                       end); each ability the host casts costs it Amount health.
//   Repentance          the Shock the host receives is multiplied by Amount.
//
// Main thread only.

#include "effects/enchantments/trait_enchants.h"

class EventAbilityEnded;
class EventBurned;
class EventCardAddedToHand;
class EventCardPlayed;
class EventDamage;
class EventEnchantEffectTrigger;
class EventOnHit;
class EventStatusEffectAdded;
class EventStatusEffectStacksRemoved;
class EventStatusEffectUpdated;
class EventTurnStarted;

class StatusEffect_Enchant_HolyAura : public EnchantTrait<EffectID::Enchant_HolyAura> {
 public:
  void TriggerHeal();

 protected:
  void OnBegin() override;

 private:
  void OnEnchantTrigger(void*, EventEnchantEffectTrigger& e);
};

class StatusEffect_ImpenetrableBastion : public EnchantTrait<EffectID::Enchant_ImpenetrableBastion> {
 protected:
  void OnBegin() override;

 private:
  void OnStatusEffectAdded(void*, EventStatusEffectAdded& e);
  void OnStatusEffectUpdated(void*, EventStatusEffectUpdated& e);
};

class StatusEffect_Enchant_ImposingStrength : public EnchantTrait<EffectID::Enchant_ImposingStrength> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Indomitability
    : public EnchantTrait<EffectID::Enchant_Indomitability, HeroEffects::Indomitability> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e);
  void OnDamage(void*, EventDamage& e);
};

class StatusEffect_Enchant_InspiringAura : public EnchantTrait<EffectID::Enchant_InspiringAura> {
 public:
  void TriggerEffect();

 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

class StatusEffect_Enchant_JuggernautAura
    : public EnchantTrait<EffectID::Enchant_JuggernautAura, HeroEffects::JuggernautAura> {
 public:
  // The share of a neighbour's hit the aura takes over, from the first laying's amount.
  float ReductionPercent = 0.0f;

 protected:
  void OnBegin() override;
};

class StatusEffect_Enchant_Languish : public EnchantTrait<EffectID::Enchant_Languish, HeroEffects::Languish> {};

class StatusEffect_LightOfDawn
    : public TrioStatus<StatusIdentity{.id = EffectID::Enchant_LightOfDawn, .type = EffectTypeID::Mark,
                                       .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_LuminousAegis : public EnchantTrait<EffectID::Enchant_LuminousAegis> {
 protected:
  void OnBegin() override;

 private:
  void OnEffectsRemoved(void*, EventStatusEffectStacksRemoved& e);
};

class StatusEffect_Enchant_MagicBullets : public EnchantTrait<EffectID::Enchant_MagicBullets> {
 protected:
  void OnBegin() override;

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e);
};

class StatusEffect_Enchant_MantraOfConduction : public EnchantTrait<EffectID::MantraOfConduction> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_MantraOfSerenity : public EnchantTrait<EffectID::MantraOfSerenity> {
 protected:
  void OnBegin() override;

 private:
  void OnSEAdded(void*, EventStatusEffectAdded& e);
  void OnSEUpdated(void*, EventStatusEffectUpdated& e);
  void Shield(int chiGained);
};

class StatusEffect_Enchant_MarchingOrders
    : public EnchantTrait<EffectID::Enchant_MarchingOrders, HeroEffects::MarchingOrders> {};

class StatusEffect_Enchant_Meltdown : public EnchantTrait<EffectID::Enchant_Meltdown> {
 protected:
  void OnBegin() override;

 private:
  void OnCardplayed(void*, EventCardPlayed& e);
};

class StatusEffect_Enchant_MoltenShield : public EnchantTrait<EffectID::Enchant_MoltenShield> {
 protected:
  void OnBegin() override;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_MoltenSkin : public EnchantTrait<EffectID::Enchant_MoltenSkin> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

class StatusEffect_Enchant_Outplay : public EnchantTrait<EffectID::Enchant_Outplay, HeroEffects::Outplay> {};

class StatusEffect_Enchant_PestilentGash
    : public EnchantTrait<EffectID::Enchant_PestilentGash, HeroEffects::PestilentGash> {};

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

class StatusEffect_Enchant_ProtectionAura : public EnchantTrait<EffectID::Enchant_ProtectionAura> {
 public:
  void TriggerEffect();

 protected:
  void OnBegin() override;

 private:
  void OnEnchantEffect(void*, EventEnchantEffectTrigger& e);
};

class StatusEffect_Pyromania : public EnchantTrait<EffectID::Enchant_Pyromania> {
 protected:
  void OnBegin() override;

 private:
  void OnBurned(void*, EventBurned& e);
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

class StatusEffect_Enchant_Rampage : public EnchantTrait<EffectID::Enchant_Rampage> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void OnAbilityEnd(void*, EventAbilityEnded& e);
  void OnCardAdded(void*, EventCardAddedToHand& e);
};

class StatusEffect_Enchant_Repentance
    : public EnchantTrait<EffectID::Enchant_Repentance, HeroEffects::Enchant_Repentance> {
 public:
  // What the Shock the host receives is multiplied by, from the first laying's amount.
  int Multiplier = 1;

 protected:
  void OnBegin() override;
};
