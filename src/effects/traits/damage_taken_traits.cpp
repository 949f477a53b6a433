/*
 * Answers damage and health loss on a trait's bearer, mostly by queueing a command on the bearer
 * or its row. Each trait subscribes in OnBegin, and its handler drops records about other
 * characters before it acts. The damage budget carries a running count from hit to hit until a
 * turn start clears it. Feral Instinct queues nothing: it owns a script object and lends the
 * hero's effects a plain pointer to it, which has to be withdrawn before the object goes.
 */
#include "effects/traits/damage_taken_traits.h"

#include <algorithm>
#include <memory>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/status_icon.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

// ---- the damage budget, and Engage ----

void DamageBudgetTrait::OnBegin() {
  // Read once and before ShowRemaining, so the icon opens with the full budget.
  _maxCount = CardAmount2();
  if (StatusIcon* icon = IconObject() ? IconObject()->GetComponent<StatusIcon>() : nullptr) icon->ShowDuration();
  ShowRemaining();
  Listen(&DamageBudgetTrait::OnTurnStart);
  Listen(&DamageBudgetTrait::OnDamage);
}

void DamageBudgetTrait::ShowRemaining() {
  // The hit that spends the budget may overshoot it: 13 counted against 10 shows 0, not -3.
  if (StatusIcon* icon = IconObject() ? IconObject()->GetComponent<StatusIcon>() : nullptr)
    icon->SetValue(std::max(_maxCount - _count, 0));
}

void DamageBudgetTrait::OnDamage(void*, EventDamage& e) {
  // The last test keeps Spent to one call a cycle. With a budget of 10, hits of 6 and 7 bring the
  // count to 13 and the second calls Spent; a third is dropped until the count is cleared. A
  // budget of 0 drops every hit.
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source) || _count >= _maxCount) return;
  _count += e.Health;
  if (_count >= _maxCount) Spent();
  ShowRemaining();
  PopOwnIcon();
}

void DamageBudgetTrait::OnTurnStart(void*, EventTurnStarted& e) {
  if (!IsBearersSide(e.Player)) return;
  _count = 0;
  ShowRemaining();
}

void StatusEffect_Engage::Spent() {
  if (!BoardManager::instance) return;
  std::shared_ptr<CardLogic> card = Card();
  for (BoardSlot* slot : BoardManager::instance->GetAOETargets(TargetID, false))
    if (ICharacter* c = slot ? slot->Character() : nullptr)
      std::make_shared<ApplyPowerCommand>(IdOf(c), TargetID, Amount(), 1, card.get(), true)->AddToQueue();
}

// ---- Emergency Protocol and Holo Armor ----

void HitTakenTrait::OnBegin() { Listen(&HitTakenTrait::OnDamage); }

void HitTakenTrait::OnDamage(void*, EventDamage& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source) || e.Health < 1) return;
  // Damage of other types gets no answer even when it took health.
  if (e.Type != DamageSource::Direct && e.Type != DamageSource::Minion) return;
  Answer();
  PopOwnIcon();
}

void StatusEffect_EmergencyProtocol::Answer() {
  std::make_shared<ApplyStasisCommand>(TargetID, TargetID, 1, 1, 1, Card().get())->AddToQueue();
}

void StatusEffect_HoloArmor::Answer() {
  std::make_shared<ApplyImmuneCommand>(TargetID, TargetID, 1, 1, 1, Card().get())->AddToQueue();
}

// ---- Grudge ----

void StatusEffect_Grudge::OnBegin() { Listen(&StatusEffect_Grudge::OnHealthChanged); }

void StatusEffect_Grudge::OnHealthChanged(void*, EventHealthChanged& e) {
  // Heals and unchanged health stop here. A fall from 30 to 22 goes on, and the Rage is the
  // trait's amount, not the 8 lost.
  if (Ended() || !IsBearer(e.Character) || e.CurrentHealth >= e.PreviousHealth) return;
  ICharacter* bearer = Target();
  RaisePassiveTriggered(bearer);
  std::make_shared<ApplyRageCommand>(bearer, bearer, Amount(), 1, Card().get())->AddToQueue();
}

// ---- Feral Instinct ----

void StatusEffect_FeralInstinct::OnBegin() {
  _damagePercent = static_cast<float>(CardAmount2()) * 0.01f;
  Listen(&StatusEffect_FeralInstinct::OnHealth_Changed);
}

void StatusEffect_FeralInstinct::OnHealth_Changed(void*, EventHealthChanged& e) {
  HeroVisual* hero = BearerHero();
  if (Ended() || !hero || !IsBearer(e.Character) || !hero->Effects()) return;
  HeroStatus* fx = hero->Effects();
  // Both sides are fractions, so an amount of 30 compares with 0.3. Heals reach this test too,
  // which is how the bonus ends once health climbs above the limit.
  if (hero->HealthPercent() <= static_cast<float>(Amount()) * 0.01f) {
    // A bonus already in place is kept; building another script would destroy the one the flag
    // still points to.
    if (!fx->Has(HeroEffects::FeralInstinct)) {
      _script = std::make_unique<FeralInstinct_Artifact>(_damagePercent, hero);
      fx->Set(HeroEffects::FeralInstinct, _script.get());
    }
  } else {
    Release();
  }
}

void StatusEffect_FeralInstinct::Release() {
  HeroVisual* hero = BearerHero();
  // The flag is cleared only if it holds this status's own script, and before the reset, or the
  // hero would keep a pointer to a destroyed object. With no script held, nothing happens.
  if (hero && hero->Effects() && _script && hero->Effects()->Get(HeroEffects::FeralInstinct) == _script.get())
    hero->Effects()->Unset(HeroEffects::FeralInstinct);
  _script.reset();
}

// A status that ends while health is low takes its bonus with it.
void StatusEffect_FeralInstinct::OnEnd() { Release(); }

void RegisterDamageTakenTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplyEngage);
  SHARDLANE_REGISTER_EFFECT(ApplyEmergencyProtocol);
  SHARDLANE_REGISTER_EFFECT(ApplyHoloArmor);
  SHARDLANE_REGISTER_EFFECT(ApplyGrudge);
  SHARDLANE_REGISTER_EFFECT(ApplyFeralInstinct);
}
