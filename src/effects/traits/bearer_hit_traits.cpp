/*
 * Turns battle events into rewards for the bearer or afflictions on its victim. BearerHitTrait
 * subscribes to one of two hit events, filters out those not dealt by the bearer to the other
 * side, and passes the rest to Dealt or Landed. The two traits for casts and kills subscribe by
 * themselves and repeat the checks they need. Most results go through the command queue, so they
 * take effect after the handler has returned.
 */
#include "effects/traits/bearer_hit_traits.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "commands/wound_command.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/types/combat_types.h"
#include "status/over_time_status_effects.h"

// ---- the bearer's hits ----

void BearerHitTrait::OnBegin() {
  // A trait hears one event or the other, never both, so it must override the matching method:
  // Landed for EventOnHit, Dealt for EventDamage.
  if (HearsOnHit()) Listen(&BearerHitTrait::OnHit);
  else Listen(&BearerHitTrait::OnDamage);
}

void BearerHitTrait::OnDamage(void*, EventDamage& e) {
  if (!Ended() && IsBearer(e.Source) && IsOtherSide(e.Target)) Dealt(e);
}

void BearerHitTrait::OnHit(void*, EventOnHit& e) {
  if (!Ended() && IsBearer(e.Source) && IsOtherSide(e.Target)) Landed(e);
}

void StatusEffect_SoulLeech::Dealt(EventDamage& e) {
  if (e.Health < 1 || e.Type != DamageSource::Direct) return;
  // Amount is a percentage of the health lost: 20 on a loss of 12 gives 2.4 and heals 2, while 5
  // on a loss of 8 gives 0.4, rounds to 0 and heals nothing.
  const int heal = engine::Mathf::RoundToInt(static_cast<float>(Amount()) * 0.01f * static_cast<float>(e.Health));
  if (heal <= 0) return;
  std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID, heal, true, Card().get(), true)
      ->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_VampiricEmbraceX::Dealt(EventDamage& e) {
  ICharacter* bearer = Target();
  // The shield equals the health lost; Amount() plays no part, and the damage type is not tested
  // as it is in SoulLeech.
  std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, e.Health, Card().get(), false)->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_WorldEater::Dealt(EventDamage& e) {
  if (e.Type != DamageSource::Direct || e.Health <= 0) return;
  const int target = IdOf(e.Target);
  // Only Weak scales with the trait's amount; the wound is a fixed 1.
  std::make_shared<ApplyWeakCommand>(target, TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
  std::make_shared<ApplyWoundCommand>(target, TargetID, 1, 1, Card().get(), false)->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_SewerPlague::Landed(EventOnHit& e) {
  // Needs only a landed hit, with no test of health lost.
  std::make_shared<ApplyWoundCommand>(IdOf(e.Target), TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_ThrillOfTheHuntX::Landed(EventOnHit& e) {
  engine::GameObject* go = e.Target ? e.Target->gameObject() : nullptr;
  // Only the first poison that has not ended is triggered, even if the target bears several.
  StatusEffect_Poison* poison = nullptr;
  if (go)
    for (StatusEffect_Poison* p : go->GetComponents<StatusEffect_Poison>())
      if (!p->Ended()) {
        poison = p;
        break;
      }
  if (!poison) return;
  poison->Trigger();
  PopOwnIcon();
}

// ---- the bearer's casts and kills ----

void StatusEffect_VampiricEmbrace::OnBegin() { Listen(&StatusEffect_VampiricEmbrace::OnAbilityEnded); }

void StatusEffect_VampiricEmbrace::OnAbilityEnded(void*, EventAbilityEnded& e) {
  if (Ended() || !IsBearer(e.Caster) || !e.Card) return;
  const int cost = e.Card->CurrentAPCost();
  // The heal is the amount for each point of the card's current cost: amount 3 and cost 2 heal 6.
  // A free card neither heals nor announces the passive.
  if (cost <= 0) return;
  RaisePassiveTriggered(Target());
  std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID, Amount() * cost, true,
                                Card().get(), true)
      ->AddToQueue();
}

// Both events lead to TriggerEffect, so an ultimate that also kills an enemy hero pays out twice,
// once for each event.
void StatusEffect_ThrillOfTheHunt::OnBegin() {
  Listen(&StatusEffect_ThrillOfTheHunt::OnHeroDied);
  Listen(&StatusEffect_ThrillOfTheHunt::OnAbilityEnded);
}

void StatusEffect_ThrillOfTheHunt::OnHeroDied(void*, EventHeroDied& e) {
  if (Ended() || !IsBearer(e.KilledBy) || !IsOtherSide(e.HeroKilled) || !BearerHero()) return;
  TriggerEffect();
}

void StatusEffect_ThrillOfTheHunt::OnAbilityEnded(void*, EventAbilityEnded& e) {
  if (Ended() || !IsBearer(e.Caster) || !e.Card || !e.Card->CardAsset || !e.Card->CardAsset->Ultimate()) return;
  TriggerEffect();
}

void StatusEffect_ThrillOfTheHunt::TriggerEffect() {
  HeroVisual* hero = BearerHero();
  RaisePassiveTriggered(Target());
  if (!hero) return;
  // The action point is granted even when the draw below is skipped for lack of an owner or a
  // starting slot.
  hero->SetHeroAP(hero->HeroAP() + 1);
  if (Player* side = hero->Owner(); side && hero->startingBoardSlot)
    side->DrawACard(hero->startingBoardSlot->ID + 1, true, false, 0, false, nullptr, false);
}

void RegisterBearerHitTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplySoulLeech);
  SHARDLANE_REGISTER_EFFECT(ApplyVampiricEmbraceX);
  SHARDLANE_REGISTER_EFFECT(ApplyWorldEater);
  SHARDLANE_REGISTER_EFFECT(ApplySewerPlague);
  SHARDLANE_REGISTER_EFFECT(ApplyThrillOfTheHuntX);
  SHARDLANE_REGISTER_EFFECT(ApplyVampiricEmbrace);
  SHARDLANE_REGISTER_EFFECT(ApplyThrillOfTheHunt);
}
