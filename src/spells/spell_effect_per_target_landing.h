#pragma once
// The shield and summon spells that land on each target as its visual arrives: the pipeline's
// impact phase is replaced by one arrival visual per slot of the first effect, from the caster;
// each slot takes the effect when its visual arrives and the first arrival completes the impact.
// Slot 3, where a class lands it, lands at once, so before the slot-1 arrivals.
//
//   class                         arrival visual      which slots            then
//   SpellEffect_DivineAegis       lingering, stuck    living heroes and
//                                 to the target       minions only
//   SpellEffect_ReptarianArmy     impact              every slot
//   SpellEffect_SacredBulwark     impact, stuck to    every slot             3 if named
//                                 the target
//   SpellEffect_TailLash          extra 0             every slot             3 if named; an impact
//                                                                            visual from the caster
//                                                                            to the destination

#include "spells/spell_effect_per_target_impact.h"

class SpellEffect_DivineAegis : public PerTargetImpactSpellEffect {
 protected:
  std::string Arrival() const override { return LingeringTemplate(); }
  ArrivalOptions Options() const override { return {.livingOnly = true, .attachToTarget = true}; }
};

class SpellEffect_ReptarianArmy : public PerTargetImpactSpellEffect {};

class SpellEffect_SacredBulwark : public PerTargetImpactSpellEffect {
 protected:
  ArrivalOptions Options() const override { return {.attachToTarget = true}; }
  void After() override { LandSlots({S3Named}); }
};

class SpellEffect_TailLash : public PerTargetImpactSpellEffect {
 protected:
  std::string Arrival() const override { return OtherTemplate(0); }
  void After() override;
};

void RegisterPerTargetLandingSpellEffects();
