/*
 * Rewards or protects the bearer according to the hits it takes. The threshold traits share one
 * handler that checks who was hit and by whom, then asks the trait's own Answers and, on a yes,
 * its Answer. SwarmOfFlies supplies just the step for a spent budget, a Stasis on its bearer.
 * Reconstruct instead adds up damage between its side's turn starts and pays part of it back as a
 * heal.
 */
#include "effects/traits/hits_taken_traits.h"

#include <algorithm>
#include <memory>

#include "battle/card_logic.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

// ---- the threshold traits ----

void HitTakenAnswerTrait::OnBegin() { Listen(&HitTakenAnswerTrait::OnDamage); }

void HitTakenAnswerTrait::OnDamage(void*, EventDamage& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  if (Answers(e)) Answer();
}

void StatusEffect_UntappedMagicX::OnBegin() {
  // Set before the base starts listening, so no hit can be tested against an unset threshold;
  // Answers uses this stored value from then on.
  _amountThresh = CardAmount2();
  HitTakenAnswerTrait::OnBegin();
}

bool StatusEffect_UntappedMagicX::Answers(const EventDamage& e) {
  // The whole damage is measured, shield included: with a threshold of 10, a hit taking 4 health
  // and 6 shield passes and one of 9 in all does not.
  return (e.Type == DamageSource::Direct || e.Type == DamageSource::Minion) && e.Amount() >= _amountThresh;
}

void StatusEffect_UntappedMagicX::Answer() {
  std::make_shared<ApplyPowerCommand>(TargetID, TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
  PopOwnIcon();
}

// The threshold is read at every hit, so a card changed in the battle counts at once.
bool StatusEffect_YouShallNotPass::Answers(const EventDamage& e) { return e.Amount() >= CardAmount2(); }

void StatusEffect_YouShallNotPass::Answer() {
  std::make_shared<ApplyResilienceCommannd>(Target(), Target(), Amount(), 1, Card().get())->AddToQueue();
  PopOwnIcon();
}

// Here health has to be lost, so a fully absorbed hit gives no Might.
bool StatusEffect_VoidEcho::Answers(const EventDamage& e) { return e.Health >= 1 && e.Type == DamageSource::Direct; }

void StatusEffect_VoidEcho::Answer() {
  ICharacter* bearer = Target();
  // A third card amount of 2 spreads the Might over the row; any other value keeps it to the
  // bearer.
  std::vector<ICharacter*> receivers =
      CardAmount3() == 2 ? trait_support::RowOf(TargetID) : std::vector<ICharacter*>{bearer};
  for (ICharacter* c : receivers) {
    std::make_shared<ApplyMightCommand>(c, bearer, Amount(), 1, Card().get())->AddToQueue();
    // Inside the loop, so the icon pops once for each receiver.
    PopOwnIcon();
  }
}

// ---- SwarmOfFlies ----

void StatusEffect_SwarmOfFlies::Spent() {
  std::make_shared<ApplyStasisCommand>(TargetID, TargetID, 1, 1, 1, Card().get())->AddToQueue();
}

// ---- Reconstruct ----

int StatusEffect_Reconstruct::UpdateValue() const {
  // At an amount of 30, 24 damage gives 7.2 and so a heal of 7.
  const float heal = static_cast<float>(Amount()) * 0.01f * static_cast<float>(_damageTakenLastTurn);
  return std::max(0, engine::Mathf::RoundToInt(heal));
}

void StatusEffect_Reconstruct::OnBegin() {
  trait_support::ShowIconNumber(IconObject(), UpdateValue());
  Listen(&StatusEffect_Reconstruct::OnDamage);
  Listen(&StatusEffect_Reconstruct::OnTurnStart);
}

void StatusEffect_Reconstruct::OnDamage(void*, EventDamage& e) {
  // Direct hits are left out, and the source is not checked, so damage from the bearer's own side
  // adds up too.
  if (Ended() || !IsBearer(e.Target) || e.Type == DamageSource::Direct) return;
  _damageTakenLastTurn += e.Amount();
  trait_support::ShowIconNumber(IconObject(), UpdateValue());
}

void StatusEffect_Reconstruct::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  // Worked out before the count is cleared below, as it depends on it.
  const int heal = UpdateValue();
  if (_damageTakenLastTurn > 0 && heal > 0) {
    // Without a card and without the bearer's heal modifiers.
    std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID, heal, true, nullptr, false)
        ->AddToQueue();
    PopOwnIcon();
  }
  // Cleared even when no heal was queued: 1 damage at 30 per cent rounds to 0 and is not carried
  // into the next cycle. The icon is redrawn afterwards to show the fresh count.
  _damageTakenLastTurn = 0;
  trait_support::ShowIconNumber(IconObject(), UpdateValue());
}

void RegisterHitsTakenTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplyUntappedMagicX);
  SHARDLANE_REGISTER_EFFECT(ApplyYouShallNotPass);
  SHARDLANE_REGISTER_EFFECT(ApplyVoidEcho);
  SHARDLANE_REGISTER_EFFECT(ApplySwarmOfFlies);
  SHARDLANE_REGISTER_EFFECT(ApplyReconstruct);
}
