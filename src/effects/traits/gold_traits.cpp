/*
 * Turns damage dealt by the bearer into gold taken from the run's total, separately for each
 * damage record. Both handlers filter the record, work out the sum, change the total through the
 * current run hooks and then show the loss. SnatchPurse limits the sum itself and books it on the
 * thief, while PurseSnatcher hands over the whole product and keeps no count.
 */
#include "effects/traits/gold_traits.h"

#include <algorithm>
#include <string>

#include "battle/battle_run_hooks.h"
#include "battle/character_casts.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "engine/core/object.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"

namespace {

// The gold shower at the damaged character (a hero: the menu bar's shower names one).
void ShowerAt(ICharacter* target, int amount) {
  if (HeroVisual* hero = AsHero(target)) BattleRunHooks::Current().GoldShower(hero, amount);
}

}  // namespace

// ---- SnatchPurse ----

void StatusEffect_SnatchPurse::OnBegin() { Listen(&StatusEffect_SnatchPurse::OnDamage); }

void StatusEffect_SnatchPurse::OnDamage(void*, EventDamage& e) {
  if (Ended() || !IsBearer(e.Source)) return;
  BattleRunHooks& run = BattleRunHooks::Current();
  // The sum is held between 0 and the gold at hand: 12 damage at an amount of 5 asks for 60, but a
  // run with 50 loses 50.
  const int theft = std::min(run.TotalGold(), std::max(0, e.Amount() * Amount()));
  run.AddTotalGold(-theft);
  if (theft > 0) {
    ShowerAt(e.Target, theft);
    if (engine::GameObject* go = e.Target ? e.Target->gameObject() : nullptr)
      DamageEffects::CreateTextEffect(go->transform()->position() + engine::Vector3{0, 2.5f, 0},
                                      "-" + std::to_string(theft) + " Gold Stolen!", 1.5f, 0, 1.0f);
    PopOwnIcon();
  }
  // Books what was really taken, after the limit, so the count matches the gold that left the run.
  if (HeroVisual* thief = BearerHero()) thief->StolenGold += theft;
}

// ---- PurseSnatcher ----

void StatusEffect_PurseSnatcher::OnBegin() { Listen(&StatusEffect_PurseSnatcher::OnDamage); }

void StatusEffect_PurseSnatcher::OnDamage(void*, EventDamage& e) {
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target) || e.Health < 1) return;
  // Only lost health counts: a hit of 8 with 5 absorbed drains 6 at an amount of 2.
  const int drain = e.Health * Amount();
  BattleRunHooks::Current().AddTotalGold(-drain);
  ShowerAt(e.Target, drain);
  PopOwnIcon();
}

void RegisterGoldTraits() {
  SHARDLANE_REGISTER_EFFECT(SnatchPursePassive);
  SHARDLANE_REGISTER_EFFECT(ApplyPurseSnatcher);
}
