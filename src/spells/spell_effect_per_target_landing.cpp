#include "spells/spell_effect_per_target_landing.h"

#include "foundation/assets/card_asset.h"
#include "spells/spell_effect_registry.h"

void SpellEffect_TailLash::After() {
  LandSlots({S3Named});
  ExtraVisual(ImpactTemplate(), CasterObject(), DestinationObject());
}

void RegisterPerTargetLandingSpellEffects() {
  SpellEffectRegistry::Register<SpellEffect_DivineAegis>("SpellEffect_DivineAegis");
  SpellEffectRegistry::Register<SpellEffect_ReptarianArmy>("SpellEffect_ReptarianArmy");
  SpellEffectRegistry::Register<SpellEffect_TailLash>("SpellEffect_TailLash");
  SpellEffectRegistry::Register<SpellEffect_SacredBulwark>("SpellEffect_SacredBulwark");
}
