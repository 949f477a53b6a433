/*
 * Filters hits on the bearer down to those from the other side and lets each trait strike back at
 * the attacker. A trait hears either damage records or landing hits, and both handlers meet in
 * Struck, which runs the answer, marks it used and pops the icon. The used flag matters only to
 * once-per-turn traits and is cleared when the bearer's side starts its turn.
 */
#include "effects/traits/hit_answer_traits.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/minion.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

// ---- the hit filter ----

void HitAnswerStatus::OnBegin() {
  // One record or the other, never both, so a single blow cannot be answered through two handlers.
  if (HearsDamage()) Listen(&HitAnswerStatus::OnDamage);
  else Listen(&HitAnswerStatus::OnHit);
  if (OncePerTurn()) Listen(&HitAnswerStatus::OnTurnStart);
}

void HitAnswerStatus::Struck(ICharacter* attacker) {
  Answer(attacker);
  if (OncePerTurn()) _used = true;
  if (Pops()) PopOwnIcon();
}

void HitAnswerStatus::OnHit(void*, EventOnHit& e) {
  if (Ended() || (OncePerTurn() && _used) || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  Struck(e.Source);
}

void HitAnswerStatus::OnDamage(void*, EventDamage& e) {
  if (Ended() || (OncePerTurn() && _used) || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // A hit that fails the trait's test leaves the flag alone: after a fully absorbed hit, Fiery
  // Flare still answers the next direct one that takes health.
  if (Answers(e)) Struck(e.Source);
}

void HitAnswerStatus::OnTurnStart(void*, EventTurnStarted& e) {
  // The other side's turn start changes nothing, so an answer used up stays so until the bearer's
  // side is next to move.
  if (IsBearersSide(e.Player)) _used = false;
}

// ---- the answers ----

bool StatusEffect_FieryFlare::Answers(const EventDamage& e) { return e.Type == DamageSource::Direct && e.Health >= 1; }

void StatusEffect_FieryFlare::Answer(ICharacter* attacker) {
  std::make_shared<ApplyBurnCommand>(IdOf(attacker), TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
}

void StatusEffect_FoulStench::Answer(ICharacter* attacker) {
  std::make_shared<ApplyPoisonCommand>(IdOf(attacker), TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
}

void StatusEffect_FrostFur::Answer(ICharacter* attacker) {
  std::make_shared<ApplySlowedCommand>(IdOf(attacker), TargetID, Amount(), 1, false, Card().get())->AddToQueue();
}

void StatusEffect_LivingFlame::Answer(ICharacter* attacker) {
  RaisePassiveTriggered(Target());
  // Unlike Fiery Flare's, this Burn passes true as its last argument, in line with the intellect
  // scaling of both Living Flame traits.
  std::make_shared<ApplyBurnCommand>(IdOf(attacker), TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
}

void StatusEffect_LivingFlameX::Answer(ICharacter* attacker) {
  std::make_shared<ApplyBurnCommand>(IdOf(attacker), TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
}

void StatusEffect_FinalBite::Answer(ICharacter* attacker) {
  // The cast gives null for an attacker that is not a minion, which ends the answer here.
  auto* minion = dynamic_cast<Minion*>(attacker);
  if (!minion) return;
  // The death is called directly, while the Power waits in the queue. An amount of 0 still kills
  // the minion but queues no Power.
  minion->Die(TargetID);
  if (Amount() > 0)
    std::make_shared<ApplyPowerCommand>(TargetID, TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
}

void RegisterHitAnswerTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplyFieryFlare);
  SHARDLANE_REGISTER_EFFECT(ApplyFoulStench);
  SHARDLANE_REGISTER_EFFECT(ApplyFrostFur);
  SHARDLANE_REGISTER_EFFECT(ApplyLivingFlame);
  SHARDLANE_REGISTER_EFFECT(ApplyLivingFlameX);
  SHARDLANE_REGISTER_EFFECT(ApplyFinalBite);
}
