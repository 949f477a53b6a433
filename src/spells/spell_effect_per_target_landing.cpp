/*
 * Holds the tail lash's closing work and registers spells whose other behaviour sits in small
 * overrides of the per-target impact.
 */
#include "spells/spell_effect_per_target_landing.h"

#include "foundation/assets/card_asset.h"
#include "spells/spell_effect_registry.h"

void SpellEffect_TailLash::After() {
  LandSlots({S3Named});
  // Launched whether or not slot 3 landed.
  ExtraVisual(ImpactTemplate(), CasterObject(), DestinationObject());
}

void RegisterPerTargetLandingSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_DivineAegis);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ReptarianArmy);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_TailLash);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SacredBulwark);
}
