#include "spells/spell_effect_marksman_traps.h"

#include <stdexcept>

#include "battle/card_logic.h"
#include "effects/framework/ability_effects.h"
#include "spells/spell_effect_registry.h"

void GuidedShotSpellEffect::OnTravel_Start(FXShoot* fx) {
  Guide<GuidedShotSpellEffect>(
      fx, this, 1.0f, &GuidedShotSpellEffect::_travelProgress,
      [](GuidedShotSpellEffect& s) { return PositionOf(s.StartSlot()); },
      [](GuidedShotSpellEffect& s) { return PositionOf(s.DestinationSlot()); });
}

void TrapArmingSpellEffect::OnTravel_End() {
  ::CardLogic* card = Card();
  if (!card || !card->effect) throw std::logic_error("the card has no first effect to arm as a trap");
  card->effect->OverideFX = QuietHandler();
  card->ActivateTrap(Caster(), DestinationCharacter());
}

void RegisterMarksmanAndTrapSpellEffects() {
  SpellEffectRegistry::Register<SpellEffect_SniperShot>("SpellEffect_SniperShot");
  SpellEffectRegistry::Register<SpellEffect_Bullseye>("SpellEffect_Bullseye");
  SpellEffectRegistry::Register<SpellEffect_ObsidianArrow>("SpellEffect_ObsidianArrow");
  SpellEffectRegistry::Register<SpellEffect_ExplosiveTrap>("SpellEffect_ExplosiveTrap");
  SpellEffectRegistry::Register<SpellEffect_IceTrap>("SpellEffect_IceTrap");
  SpellEffectRegistry::Register<SpellEffect_ArcaneTrap>("SpellEffect_ArcaneTrap");
  SpellEffectRegistry::Register<SpellEffect_TrapMastery>("SpellEffect_TrapMastery");
}
