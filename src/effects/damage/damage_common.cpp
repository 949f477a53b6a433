/*
 * Supplies the shared steps damage effects are built from: the formula, status and hand counts,
 * the hit command and its visuals. DamageEffect::Execute fixes the amount first, then runs Before,
 * sends one hit, runs After and shows the visual, so stacks spent in Before or After cannot change
 * the amount already taken. KillRewardEffect runs its hit inside Execute, because it has to
 * compare the target's health on both sides of it. The helpers check for missing managers, heroes
 * and slots themselves and answer 0, false or null.
 */
#include "effects/damage/damage_common.h"

#include <exception>
#include <utility>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace damage_common {

::ComboType SchoolOf(::CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->comboType : ::ComboType::None;
}

// For a caster that is not a battle hero x comes back unchanged, so isCrit and targetEffects then
// have no influence on the amount. The crit is a parameter so that a caller can force it on or off
// whatever the effect's IsCrit says.
int FormulaCrit(const AbilityEffects&, int x, ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview,
                bool isCrit, bool targetEffects) {
  if (!AsHero(caster)) return x;
  return Calculate::Damage(DamageSource::Direct, SchoolOf(card), x, caster, target, card, isCrit, preview,
                           targetEffects, nullptr);
}

int Formula(const AbilityEffects& effect, int x, ICharacter* target, ICharacter* caster, ::CardLogic* card,
            bool preview, bool targetEffects) {
  return FormulaCrit(effect, x, target, caster, card, preview, effect.IsCrit, targetEffects);
}

int TargetEffects(int amount, ICharacter* caster, ICharacter* target, ::CardLogic* card, bool preview) {
  if (!target) return amount;
  // The clamp stops defences larger than the amount from producing a negative hit. The return
  // above skips it, so a negative amount without a target stays negative.
  return std::max(0,
                  Calculate::AdjustDamageByTargetEffects(DamageSource::Direct, amount, caster, target, card, preview));
}

int Stacks(ICharacter* c, EffectID id) { return c ? BaseStatusEffect::GetStackCount(id, IdOf(c)) : 0; }

bool Carries(ICharacter* c, EffectID id) { return c && BaseStatusEffect::HasEffect(id, IdOf(c)); }

void RemoveStacks(ICharacter* c, EffectID id, int n) {
  // A count below 1 is ignored, so callers may pass a computed number without testing it first.
  if (!c || n < 1) return;
  BaseStatusEffect::RemoveEffectFromObject(id, IdOf(c), n);
}

namespace {
int CountHand(HeroVisual* hero, const std::function<bool(const CardAsset&)>& test) {
  if (!hero || !hero->handVis) return 0;
  int n = 0;
  for (engine::GameObject* go : hero->handVis->CardsInHand) {
    OneCardManager* view = go ? go->GetComponent<OneCardManager>() : nullptr;
    if (!view || !view->cardAsset) continue;
    if (!test || test(*view->cardAsset)) ++n;
  }
  return n;
}
}  // namespace

int HandCount(ICharacter* caster, const std::function<bool(const CardAsset&)>& test) {
  return CountHand(AsHero(caster), test);
}

int LocalHandsCount(const std::function<bool(const CardAsset&)>& test) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return 0;
  int n = 0;
  for (HeroVisual* hero : local->heroes->List()) n += CountHand(hero, test);
  return n;
}

// The hit's school is the effect's ComboType, while the formula takes the card's through SchoolOf.
std::shared_ptr<DealDamageCommand> Hit(const AbilityEffects& effect, ICharacter* target, int amount, bool isCrit) {
  return std::make_shared<DealDamageCommand>(DamageSource::Direct, effect.ComboType, IdOf(target), IdOf(effect.Caster),
                                             amount, isCrit, effect.CardLogic, true, false, false);
}

void QueueHit(const AbilityEffects& effect, ICharacter* target, int amount) {
  applier_common::Queue(Hit(effect, target, amount, effect.IsCrit));
}

void RunHitNow(const AbilityEffects& effect, ICharacter* target, int amount) {
  applier_common::RunNow(Hit(effect, target, amount, effect.IsCrit));
}

void DefaultFX(const AbilityEffects& effect, BoardSlot* slot, int amount, bool show) {
  applier_common::PlaySlotFX(effect, slot, amount, show);
}

void FXTo(const AbilityEffects& effect, engine::GameObject* to, int amount, bool show) {
  if (!show || !to || !effect.Caster) return;
  applier_common::PlayEffectFX(effect, effect.Caster->gameObject(), to, amount, true, false);
}

void FloatText(ICharacter* at, const std::string& text) {
  if (at) command_support::ShowText(at->gameObject(), text, 1.0f, 0);
}

BoardSlot* OwnLaneSummonSlot(ICharacter* caster) {
  HeroVisual* h = AsHero(caster);
  PlayerArea* board = h ? command_support::BoardOf(h->Owner()) : nullptr;
  BoardSlot* own = h ? h->boardSlot() : nullptr;
  return board && own ? board->GetSummonByLane(own->Lane) : nullptr;
}

bool MinionInOwnLane(ICharacter* caster) {
  BoardSlot* summon = OwnLaneSummonSlot(caster);
  // Any other kind of character in the summon slot does not count.
  return summon && AsMinion(summon->Character());
}

bool AimingAt(ICharacter* target, ICharacter* caster) {
  HeroVisual* hero = AsHero(target);
  if (!hero || !caster) return false;
  CastDelay* delay = hero->castDelay();
  // A hero whose delay has no target slot yet is not aiming. The characters are compared by
  // pointer.
  return delay && delay->TargetSlot() && delay->TargetSlot()->Character() == caster;
}

int RemoteCastsAt(ICharacter* caster) {
  GameManager* gm = GameManager::Instance;
  Player* enemy = gm ? gm->RemotePlayer() : nullptr;
  int aiming = 0;
  if (enemy && enemy->heroes)
    for (HeroVisual* h : enemy->heroes->List())
      if (AimingAt(h, caster)) ++aiming;
  return aiming;
}

}  // namespace damage_common

void DamageEffect::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Cleared ahead of the slot checks, so PlayAdjustment is already 1 for the EffectTotal below,
  // and a call on an empty slot clears it too.
  _preview = false;
  if (!slot) return;
  ICharacter* target = slot->Character();
  if (!target) return;
  int amount = EffectTotal(target, Caster, CardLogic, false);
  Before(slot, target);
  // HitCrit is asked only after EffectTotal, because a class may decide its crit while computing
  // the amount, as CritIf does.
  auto hit = damage_common::Hit(*this, target, amount, HitCrit());
  if (Instant()) applier_common::RunNow(hit);
  else applier_common::Queue(hit);
  After(slot, target, amount);
  if (ShowsFX()) damage_common::DefaultFX(*this, slot, amount, showDefaultFX);
}

int KillRewardEffect::EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) {
  // Set before the early returns, so the recorded value always matches the one returned.
  ModifiedDamage = Value1;
  if (!caster) return Value1;
  if (!AsHero(caster)) return Value1;
  ModifiedDamage = damage_common::Formula(*this, Value1, target, caster, card, preview);
  return ModifiedDamage;
}

void KillRewardEffect::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  ICharacter* target = slot->Character();
  if (!target) return;
  // Kept from before the hit so that a target already at 0 is no kill: 5 to -2 counts, 0 to -3
  // does not.
  int before = target->Health();
  int amount = EffectTotal(target, Caster, CardLogic, false);
  // A queued hit would leave the health unchanged when it is read below, and no kill would be
  // seen.
  damage_common::RunHitNow(*this, target, amount);
  // Read again through the slot: the hit may have replaced what stands there.
  ICharacter* after = slot->Character();
  bool killed = before > 0 && after == target && target->Health() < 1;
  // Called whether or not the target died; the subclass has to test killed itself.
  Reward(slot, target, killed);
  damage_common::DefaultFX(*this, slot, amount, showDefaultFX);
}
