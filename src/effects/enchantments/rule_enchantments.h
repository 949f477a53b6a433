#pragma once
// The enchantments that change a rule while they last: a flag their host holds, a status or a cost
// that counts otherwise, or a change made when they begin and taken back at their end (the trios
// that lay them, and the rules all enchantments share, are in enchant_trios.h). The host is the
// character the enchantment stands on; every command a handler queues carries the enchantment's
// card. A handler first makes sure the event concerns its host (characters by identity, sides by
// their owning Player) and an ended enchantment answers nothing. The row group is the host's slot
// and its left and right neighbours in its row.
//
//   AdrenalineRush      holds AdrenalineRush (one more hit on every multi-hit card).
//   Balestra            boosts the host's strike stance (+2 flat power) while both last.
//   ChampionsFavor      holds ChampionsFavor (Bolster and Resolve count one more enemy cast).
//   Cripple             takes Amount per cent of the host hero's health when it begins and gives it
//                       back at its end by dividing what is left by the share it kept, never more
//                       than it took (a boss is spared); a hero worn further down meanwhile gets
//                       back in proportion.
//   Crittermorph        stuns the host, makes it Vulnerable by Amount and shows its critter image.
//   DeathsDoor          sets the host hero's health to Amount, then holds DeathsDoor (health stays
//                       at 1 whatever changes it) while it lasts.
//   EternalTorment      holds EternalTorment (a hex tick from Blight strikes twice).
//   ExposedWeakness     holds ExposedWeakness (Vulnerable's bonus counts twice).
//   ImpenetrableBastion Immune the host gives itself counts double.
//   JuggernautAura      holds JuggernautAura: a hero beside the host takes ReductionPercent of a
//                       hit and the host takes it again as artifact damage.
//   Languish            holds Languish: the host's Weak counts twice against its damage.
//   LuminousAegis       each Immune stack taken from any character heals the host by Amount.
//   MagicBullets        a bullet card the host casts goes back under its draw pile.
//   MantraOfSerenity    each Chi stack the host gains gives it Amount shield.
//   MarchingOrders      holds MarchingOrders (the side's minions attack twice).
//   Outplay             holds Outplay (Blade Dance grants twice).
//   PestilentGash       holds PestilentGash (minion attacks on the host always strike critically).
//   Pyromania           Burn the host gives itself: shield of Amount per stack.
//   Rampage             the host's hand costs 0 while it lasts (printed costs come back at its
//                       end); each ability the host casts costs it Amount health.
//   Repentance          the Shock the host receives is multiplied by Amount.
//   Tenacity            holds Tenacity (Bolster cards cost 1 less).
//   ThornWall           holds ThornWall (thorns that strike back heal the bearer too).
//
// Main thread only.

#include "effects/enchantments/enchant_support.h"
#include "effects/enchantments/trait_enchants.h"

class EventAbilityEnded;
class EventBurned;
class EventCardAddedToHand;
class EventStatusEffectAdded;
class EventStatusEffectStacksRemoved;
class EventStatusEffectUpdated;

class StatusEffect_Enchant_AdrenalineRush
    : public EnchantTrait<EffectID::Enchant_AdrenalineRush, HeroEffects::AdrenalineRush> {};

class StatusEffect_Balestra : public EnchantTrait<EffectID::Enchant_Balestra> {
 protected:
  void OnBegin() override;
  void OnEnd() override;
};

class StatusEffect_ChampionsFavor : public EnchantTrait<EffectID::Enchant_ChampionsFavor, HeroEffects::ChampionsFavor> {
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

class StatusEffect_Enchant_DeathsDoor : public EnchantTrait<EffectID::Enchant_DeathsDoor> {
 protected:
  void OnBegin() override;
};

class StatusEffect_Enchant_EternalTorment
    : public EnchantTrait<EffectID::Enchant_EternalTorment, HeroEffects::EternalTorment> {};

class StatusEffect_ExposedWeakness
    : public EnchantTrait<EffectID::Enchant_ExposedWeakness, HeroEffects::ExposedWeakness> {};

class StatusEffect_ImpenetrableBastion : public EnchantTrait<EffectID::Enchant_ImpenetrableBastion> {
 protected:
  void OnBegin() override;

 private:
  void OnStatusEffectAdded(void*, EventStatusEffectAdded& e);
  void OnStatusEffectUpdated(void*, EventStatusEffectUpdated& e);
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

class StatusEffect_Enchant_Outplay : public EnchantTrait<EffectID::Enchant_Outplay, HeroEffects::Outplay> {};

class StatusEffect_Enchant_PestilentGash
    : public EnchantTrait<EffectID::Enchant_PestilentGash, HeroEffects::PestilentGash> {};

class StatusEffect_Pyromania : public EnchantTrait<EffectID::Enchant_Pyromania> {
 protected:
  void OnBegin() override;

 private:
  void OnBurned(void*, EventBurned& e);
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

class StatusEffect_Enchant_Tenacity : public EnchantTrait<EffectID::Enchant_Tenacity, HeroEffects::Tenacity> {};

class StatusEffect_Enchant_ThornWall : public EnchantTrait<EffectID::Enchant_ThornWall, HeroEffects::ThornWall> {};
