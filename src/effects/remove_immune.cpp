/*
 * Ends the Immune status on the hero in the target slot, then shows the card's generic effect
 * through a replaceable function, so this code does not call the drawing code directly.
 */
#include "effects/remove_immune.h"

#include <climits>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "status/effect_id.h"

std::function<void(engine::GameObject*, engine::GameObject*, const CardAsset*)>
    RemoveImmuneLinks::PlayCardFX;

// An empty function makes the test in Execute skip the call; calling it empty would throw.
void RemoveImmuneLinks::Reset() { PlayCardFX = nullptr; }

void RemoveImmune::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  auto* hero = dynamic_cast<HeroVisual*>(slot->Character());
  // The largest count ends every Immune status on the hero, however many stacks each holds.
  if (hero && !hero->IsDead() && hero->Effects())
    hero->Effects()->RemoveSpecificStatus(EffectID::Immune, INT_MAX);
  // This does not depend on the removal: it also plays when the slot holds no living hero.
  if (showDefaultFX && dynamic_cast<HeroVisual*>(Caster) && RemoveImmuneLinks::PlayCardFX)
    RemoveImmuneLinks::PlayCardFX(Caster->gameObject(), slot->gameObject(),
                                  CardLogic ? CardLogic->CardAsset.get() : nullptr);
}

void RegisterRemoveImmuneEffects() { AbilityEffectsRegistry::Register<RemoveImmune>("RemoveImmune"); }
