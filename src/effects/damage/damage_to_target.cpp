#include "effects/damage/damage_to_target.h"

#include <memory>
#include <utility>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"

namespace {

// The card's school: the comboType of its asset, None without a card.
ComboType SchoolOf(::CardLogic* card) { return card && card->CardAsset ? card->CardAsset->comboType : ComboType::None; }

// The damage formula with target effects for a hero caster.
int Formula(const AbilityEffects& effect, int amount, ICharacter* target, ICharacter* caster, ::CardLogic* card,
            bool preview) {
  return Calculate::Damage(DamageSource::Direct, SchoolOf(card), amount, caster, target, card, effect.IsCrit, preview,
                           true, nullptr);
}

std::shared_ptr<DealDamageCommand> MakeHit(const AbilityEffects& effect, ICharacter* target, int amount) {
  return std::make_shared<DealDamageCommand>(DamageSource::Direct, effect.ComboType, IdOf(target), IdOf(effect.Caster),
                                             amount, effect.IsCrit, effect.CardLogic, true, false, false);
}

// What both forms share. The amount: the authored Value1, or the damage formula's result for a
// hero caster while calculations apply; modified keeps it for the visual and the preview.
int DamageTotal(const AbilityEffects& effect, int& modified, bool applyCalculations, ICharacter* target,
                ICharacter* caster, ::CardLogic* card, bool preview) {
  modified = effect.Value1;
  if (!caster) return effect.Value1;
  if (dynamic_cast<HeroVisual*>(caster) && applyCalculations) {
    modified = Formula(effect, effect.Value1, target, caster, card, preview);
    return modified;
  }
  return effect.Value1;
}

// The hit on the slot's character, landed by land (queued or run at once), then the slot's visual.
// An empty slot answers its placeholder character; no character at all means the slot could not
// be read, and nothing is dealt.
template <class Effect, class Land>
void HitSlot(Effect& effect, BoardSlot* slot, bool showDefaultFX, Land land) {
  if (!slot) return;
  ICharacter* target = slot->Character();
  if (!target) return;
  int amount = effect.EffectTotal(target, effect.Caster, effect.CardLogic, false);
  land(MakeHit(effect, target, amount));
  applier_common::PlaySlotFX(effect, slot, effect.ModifiedDamage(), showDefaultFX);
}

}  // namespace

DealDamageToTarget::DealDamageToTarget() = default;

int DealDamageToTarget::EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) {
  if (Value3 == 1) _applyCalculations = false;
  return DamageTotal(*this, _modifiedDamage, _applyCalculations, target, caster, card, preview);
}

void DealDamageToTarget::Execute(BoardSlot* slot, bool showDefaultFX) {
  HitSlot(*this, slot, showDefaultFX, [](auto hit) { applier_common::Queue(std::move(hit)); });
}

DealDamageToTargetInstantly::DealDamageToTargetInstantly() = default;

int DealDamageToTargetInstantly::EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) {
  return DamageTotal(*this, _modifiedDamage, _applyCalculations, target, caster, card, preview);
}

void DealDamageToTargetInstantly::Execute(BoardSlot* slot, bool showDefaultFX) {
  HitSlot(*this, slot, showDefaultFX, [](auto hit) { applier_common::RunNow(std::move(hit)); });
}

void RegisterDamageEffects() {
  SHARDLANE_REGISTER_EFFECT(DealDamageToTarget);
  SHARDLANE_REGISTER_EFFECT(DealDamageToTargetInstantly);
}
