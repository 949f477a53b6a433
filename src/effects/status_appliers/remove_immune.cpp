/*
 * Strips Immune from the hero in a slot directly during Execute, without a queued command, then
 * optionally plays the card projectile.
 */
#include "effects/status_appliers/remove_immune.h"

#include <climits>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "status/effect_id.h"

void RemoveImmune::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  // The cast gives null for a minion or an empty slot, which skips the removal.
  auto* hero = dynamic_cast<HeroVisual*>(slot->Character());
  // The largest count ends every Immune status on the hero, however many stacks each holds.
  if (hero && !hero->IsDead() && hero->Effects()) hero->Effects()->RemoveSpecificStatus(EffectID::Immune, INT_MAX);
  // The projectile depends on the caster being a hero, not on whether anything was removed.
  if (showDefaultFX && dynamic_cast<HeroVisual*>(Caster.get()))
    DamageEffects::PlayCardFX(Caster->gameObject(), slot->gameObject(), CardLogic ? CardLogic->CardAsset : nullptr, 0,
                              false, false, false);
}

void RegisterRemoveImmuneEffects() { SHARDLANE_REGISTER_EFFECT(RemoveImmune); }
