/*
 * Works out the damage of a card effect for one slot's character and sends it off as a
 * DealDamageCommand, either queued or run at once. Execute asks EffectTotal for the amount, builds
 * the hit from it and then plays the slot's effects. EffectTotal also leaves the amount in
 * _modifiedDamage, which is handed to those visuals, so it has to run before them.
 */
#include "effects/damage_to_target.h"

#include <memory>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/applier_common.h"
#include "foundation/assets/card_asset.h"

namespace {

// The card's school: the comboType of its asset, None without a card.
ComboType SchoolOf(::CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->comboType : ComboType::None;
}

// The damage formula with target effects for a hero caster.
int Formula(const AbilityEffects& effect, int amount, ICharacter* target, ICharacter* caster, ::CardLogic* card,
            bool preview) {
  return Calculate::Damage(DamageSource::Direct, SchoolOf(card), amount, caster, target, card, effect.IsCrit,
                           preview, true, nullptr);
}

// The hit takes its school from the effect's own ComboType, while Formula reads it from the card's
// asset, so the two can differ.
std::shared_ptr<DealDamageCommand> MakeHit(const AbilityEffects& effect, ICharacter* target, int amount) {
  return std::make_shared<DealDamageCommand>(DamageSource::Direct, effect.ComboType, IdOf(target),
                                             IdOf(effect.Caster), amount, effect.IsCrit, effect.CardLogic,
                                             true, false, false);
}

}  // namespace

DealDamageToTarget::DealDamageToTarget() = default;

int DealDamageToTarget::EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) {
  _modifiedDamage = Value1;
  // A Value3 of 1 makes even a hero deal the flat Value1: with Value1 8 the result is 8 and the
  // formula is not run. The flag is a member and is not set back here.
  if (Value3 == 1) _applyCalculations = false;
  if (!caster) return Value1;
  // Only a hero caster goes through the formula; any other caster deals Value1 unchanged.
  if (dynamic_cast<HeroVisual*>(caster) && _applyCalculations) {
    int amount = Formula(*this, Value1, target, caster, card, preview);
    _modifiedDamage = amount;
    return amount;
  }
  return Value1;
}

void DealDamageToTarget::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  // An empty slot answers its placeholder character; no character at all means the slot could not
  // be read, and nothing is dealt.
  ICharacter* target = slot->Character();
  if (!target) return;
  int amount = EffectTotal(target, Caster, CardLogic, false);
  applier_common::Queue(MakeHit(*this, target, amount));
  applier_common::PlaySlotFX(*this, slot, _modifiedDamage, showDefaultFX);
}

DealDamageToTargetInstantly::DealDamageToTargetInstantly() = default;

// Unlike the queued form this one does not look at Value3, so for a hero _applyCalculations alone
// decides whether the formula runs.
int DealDamageToTargetInstantly::EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card,
                                             bool preview) {
  _modifiedDamage = Value1;
  if (!caster) return Value1;
  if (dynamic_cast<HeroVisual*>(caster) && _applyCalculations) {
    int amount = Formula(*this, Value1, target, caster, card, preview);
    _modifiedDamage = amount;
    return amount;
  }
  return Value1;
}

void DealDamageToTargetInstantly::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  ICharacter* target = slot->Character();
  if (!target) return;
  int amount = EffectTotal(target, Caster, CardLogic, false);
  // The command runs here instead of waiting in the queue, so the hit comes before the visuals
  // below.
  applier_common::RunNow(MakeHit(*this, target, amount));
  applier_common::PlaySlotFX(*this, slot, _modifiedDamage, showDefaultFX);
}

void RegisterDamageEffects() {
  AbilityEffectsRegistry::Register<DealDamageToTarget>("DealDamageToTarget");
  AbilityEffectsRegistry::Register<DealDamageToTargetInstantly>("DealDamageToTargetInstantly");
}
