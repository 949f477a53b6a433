/*
 * Builds shield and armour commands from an effect's own school, caster and card, so that appliers
 * supply just the target and amount. Commands can be queued or run on the spot, and the projectile
 * is a separate call that applies nothing.
 */
#include "effects/status_appliers/shield_applier_fx.h"

#include <memory>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/shield_command.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"

namespace applier_fx {
namespace {

// A missing card gives a null asset instead of a crash.
std::shared_ptr<CardAsset> AssetOf(const CardLogic* card) { return card ? card->CardAsset : nullptr; }

engine::GameObject* ObjectOf(ICharacter* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

bool Channeled(const CardLogic* card) { return card && card->CardAsset && card->CardAsset->Channeled; }

void Armor(ICharacter* caster, const CardLogic* card, BoardSlot* slot, int amount, bool show) {
  // The hero test is on the slot's occupant, so minions and empty slots show nothing.
  if (!show || !slot || !caster || !dynamic_cast<HeroVisual*>(slot->Character())) return;
  DamageEffects::PlayCardFX(ObjectOf(caster), slot->Item(), AssetOf(card), amount, false, false, true);
}

void QueueShield(const AbilityEffects& e, ICharacter* target, int amount, bool applyIntellect) {
  applier_common::Queue(
      std::make_shared<ApplyShieldCommand>(e.ComboType, target, e.Caster, amount, e.CardLogic, applyIntellect));
}

void QueueArmor(const AbilityEffects& e, ICharacter* target, int amount, bool applyIntellect) {
  applier_common::Queue(
      std::make_shared<ApplyArmorCommand>(e.ComboType, target, e.Caster, amount, e.CardLogic, applyIntellect));
}

// The shield is applied before this returns, so code after it in the same Execute follows the
// shield. Intellect is fixed on.
void RunShieldNow(const AbilityEffects& e, ICharacter* target, int amount) {
  std::make_shared<ApplyShieldCommand>(e.ComboType, target, e.Caster, amount, e.CardLogic, true)->RunNow();
}

// Computes a figure without applying a shield.
int ShieldFormula(const AbilityEffects& e, ICharacter* target, int amount) {
  return Calculate::Armor(ShieldType::Direct_Shield, e.ComboType, e.Caster, target, amount);
}

}  // namespace applier_fx
