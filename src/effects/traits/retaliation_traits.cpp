/*
 * Turns hits on a bearer into commands queued against the attacker. For most of the traits
 * DamageRetaliationStatus listens for damage, filters it, asks the trait's Answers, then calls its
 * Answer and pops the icon. VoidEffluvium stands outside that path and listens for landing hits
 * itself. The answers are queued, so they take effect after the handler has returned.
 */
#include "effects/traits/retaliation_traits.h"

#include <memory>

#include "battle/card_logic.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/shock_command.h"
#include "effects/statuses/hex_effects.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

// ---- the hit filter ----

void DamageRetaliationStatus::OnBegin() {
  Listen(&DamageRetaliationStatus::OnDamage);
  // The turn start matters only to traits limited to one answer per cycle, as it does nothing but
  // clear their flag.
  if (OncePerTurn()) Listen(&DamageRetaliationStatus::OnTurnStart);
}

void DamageRetaliationStatus::OnDamage(void*, EventDamage& e) {
  if (Ended() || (OncePerTurn() && _usedThisTurn)) return;
  if (!IsBearer(e.Target) || !IsOtherSide(e.Source) || e.Type != DamageSource::Direct) return;
  if (!Answers(e)) return;
  Answer(e);
  // Set only after Answers has agreed, so a hit that fails the test doesn't use up the cycle: a
  // hit wholly absorbed by shield leaves VodooAura ready for the next one.
  if (OncePerTurn()) _usedThisTurn = true;
  PopOwnIcon();
}

void DamageRetaliationStatus::OnTurnStart(void*, EventTurnStarted& e) {
  if (IsBearersSide(e.Player)) _usedThisTurn = false;
}

// ---- the answers ----

bool StatusEffect_SearinSkin::Answers(const EventDamage& e) { return e.Health > 0; }
void StatusEffect_SearinSkin::Answer(const EventDamage& e) {
  std::make_shared<ApplyBurnCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
}

void StatusEffect_StaticConduit::OnBegin() {
  // The threshold is read before the base class starts listening, so no hit is compared with the
  // initial 0.
  _aboveDamageThresh = CardAmount2();
  DamageRetaliationStatus::OnBegin();
}
// The threshold itself counts: at 5, a hit that took 5 health is answered and one that took 4 is
// not.
bool StatusEffect_StaticConduit::Answers(const EventDamage& e) { return e.Health >= _aboveDamageThresh; }
void StatusEffect_StaticConduit::Answer(const EventDamage& e) {
  std::make_shared<ApplyShockCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
}

namespace {

// Deals the return damage as Artifact and not Direct. The filter above accepts only Direct hits,
// so two bearers facing each other don't answer one another's returns without end.
void NatureBack(int bearerID, ICharacter* attacker, int amount, CardLogic* card) {
  std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Nature, IdOf(attacker), bearerID, amount,
                                      false, card, true, false, false)
      ->AddToQueue();
}

}  // namespace

void StatusEffect_VileEffluvium::OnBegin() {
  _aboveDamageThresh = CardAmount2();
  DamageRetaliationStatus::OnBegin();
}
// The reverse of StaticConduit: at a threshold of 5, hits that took 0 to 5 health are answered and
// one that took 6 is not.
bool StatusEffect_VileEffluvium::Answers(const EventDamage& e) { return e.Health <= _aboveDamageThresh; }
void StatusEffect_VileEffluvium::Answer(const EventDamage& e) {
  NatureBack(TargetID, e.Source, Amount(), Card().get());
}

bool StatusEffect_VodooAura::Answers(const EventDamage& e) { return e.Health > 0; }
void StatusEffect_VodooAura::Answer(const EventDamage& e) {
  std::make_shared<ApplyHexCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
}

int StatusEffect_TeethAndClaws::Returned(int percent, int damage) {
  // Halves go to the even number: 50 per cent of 5 is 2.5 and returns 2, 50 per cent of 7 is 3.5
  // and returns 4.
  return engine::Mathf::RoundToInt(static_cast<float>(percent) * 0.01f * static_cast<float>(damage));
}
void StatusEffect_TeethAndClaws::Answer(const EventDamage& e) {
  // The damage the hit did: the health it took and the shield it broke.
  NatureBack(TargetID, e.Source, Returned(Amount(), e.Amount()), Card().get());
}

void StatusEffect_VoidEffluvium::OnBegin() { Listen(&StatusEffect_VoidEffluvium::OnHit); }
void StatusEffect_VoidEffluvium::OnHit(void*, EventOnHit& e) {
  // Tests neither the damage type nor the health lost, so a hit that took no health is answered
  // too.
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  std::make_shared<ApplyHexCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
  PopOwnIcon();
}

void RegisterRetaliationTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplySearinSkin);
  SHARDLANE_REGISTER_EFFECT(ApplyStaticConduit);
  SHARDLANE_REGISTER_EFFECT(ApplyVileEffluvium);
  SHARDLANE_REGISTER_EFFECT(ApplyVodooAura);
  SHARDLANE_REGISTER_EFFECT(ApplyTeethAndClaws);
  SHARDLANE_REGISTER_EFFECT(ApplyVoidEffluvium);
}
