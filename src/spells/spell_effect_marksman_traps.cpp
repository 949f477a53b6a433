/*
 * Supplies the travel hooks shared by the guided shots and the traps, and registers those spells.
 * A guided shot acts when its travel starts, by steering the visual; a trap acts when its travel
 * ends, by arming the card.
 */
#include "spells/spell_effect_marksman_traps.h"

#include <stdexcept>

#include "battle/card_logic.h"
#include "effects/framework/ability_effects.h"
#include "spells/spell_effect_registry.h"

void GuidedShotSpellEffect::OnTravel_Start(FXShoot* fx) {
  // The end points are passed as functions of the spell, not as fixed positions, so each call
  // reads where the slots are at that moment. The progress is kept in the spell object itself.
  Guide<GuidedShotSpellEffect>(
      fx, this, 1.0f, &GuidedShotSpellEffect::_travelProgress,
      [](GuidedShotSpellEffect& s) { return PositionOf(s.StartSlot()); },
      [](GuidedShotSpellEffect& s) { return PositionOf(s.DestinationSlot()); });
}

void TrapArmingSpellEffect::OnTravel_End() {
  ::CardLogic* card = Card();
  if (!card || !card->effect) throw std::logic_error("the card has no first effect to arm as a trap");
  // Set before the trap is activated, so the quiet handler is already in place while the card
  // arms.
  card->effect->OverideFX = QuietHandler();
  card->ActivateTrap(Caster(), DestinationCharacter());
}

void RegisterMarksmanAndTrapSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SniperShot);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Bullseye);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ObsidianArrow);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ExplosiveTrap);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_IceTrap);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ArcaneTrap);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_TrapMastery);
}
