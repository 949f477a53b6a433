/*
 * Components that sit beside a battle character and keep running records of it. Awake looks up the
 * character, Start subscribes to events and OnDestroy drops the subscriptions. Card counts arrive
 * through those events alone, while damage entries and turn totals of health come from direct
 * calls, with events used to clear them. A turn belongs to the owner when the side that opened it
 * is the owner's side. Service answers may be unset, and the lookups then fall back to neutral
 * values.
 */
#include "foundation/histories/battle_histories.h"

#include <algorithm>
#include <string>

#include "foundation/characters/id_holder.h"
#include "foundation/events/all_event_records.h"
#include "foundation/events/record_services.h"
#include "foundation/histories/history_services.h"
#include "foundation/log/game_log.h"

namespace {

ICharacter* CharacterOn(engine::GameObject* go) { return IDHolder::ComponentCharacter(go); }

Player* SideOf(const ICharacter* c) {
  const auto& owner = EventRecordServices::Get().characterOwner;
  return (c && owner) ? owner(c) : nullptr;
}

HeroVisual* HeroOf(const ICharacter* c) {
  const auto& heroOf = HistoryServices::Get().heroOf;
  return (c && heroOf) ? heroOf(c) : nullptr;
}

// The null check on the enemy side comes first: with no enemy side known, a character without a
// side would otherwise match it, null against null.
bool OnEnemySide(const ICharacter* c) {
  const auto& remote = HistoryServices::Get().remotePlayer;
  Player* enemy = remote ? remote() : nullptr;
  return enemy && SideOf(c) == enemy;
}

// The turn that opened is the owner's side's own; a record without a side names nobody's.
bool IsOwnersTurn(const ICharacter* owner, const EventTurnStarted& e) {
  return e.Player && owner && SideOf(owner) == e.Player;
}

}  // namespace

// ---- CardHistory ----

void CardHistory::Awake() {
  Owner = CharacterOn(gameObject());
  if (OnEnemySide(Owner)) engine::Destroy(this);
}

void CardHistory::Start() {
  // Awake may already have marked this for destruction; returning here keeps an enemy's copy from
  // subscribing and counting.
  if (destroying()) return;
  _onCardDiscarded.Keep(this, &CardHistory::OnCardDiscarded);
  _onMinionSpawned.Keep(this, &CardHistory::OnMinionSpawned);
  _onSummonDied.Keep(this, &CardHistory::OnSummonDied);
  _onTurnStarted.Keep(this, &CardHistory::OnTurnStarted);
  _onBattleCompleted.Keep(this, &CardHistory::OnBattleCompleted);
}

void CardHistory::OnDestroy() {
  _onCardDiscarded.Drop();
  _onMinionSpawned.Drop();
  _onSummonDied.Drop();
  _onTurnStarted.Drop();
  _onBattleCompleted.Drop();
}

void CardHistory::ResetTurn() {
  _discardsThisTurn = 0;
  _minionsPlayedThisTurn = 0;
  _minionsDiedThisTurn = 0;
}

void CardHistory::ResetAll() {
  ResetTurn();
  _discardsThisBattle = 0;
  _minionsPlayedThisBattle = 0;
  _minionsDiedThisBattle = 0;
}

void CardHistory::OnCardDiscarded(void*, EventCardDiscarded& e) {
  // Only discards the player chose count; discards made by card effects do not.
  if (!Owner || e.Caster != Owner || !e.ManualDiscard) return;
  // Both counters move together, but the owner's next turn clears only the first: two discards,
  // then one a turn later, read 1 and 3.
  ++_discardsThisTurn;
  ++_discardsThisBattle;
}

void CardHistory::OnMinionSpawned(void*, EventMinionSpawned& e) {
  HeroVisual* hero = HeroOf(Owner);
  if (!hero || e.Caster != hero) return;
  ++_minionsPlayedThisTurn;
  ++_minionsPlayedThisBattle;
}

void CardHistory::OnSummonDied(void*, EventSummonDied& e) {
  const auto& ownerOf = HistoryServices::Get().minionHeroOwner;
  HeroVisual* summoner = (e.SummonKilled && ownerOf) ? ownerOf(e.SummonKilled) : nullptr;
  // A missing summoner is rejected before comparing; otherwise an ownerless summon would match an
  // owner that is no hero, null against null.
  if (!summoner || summoner != HeroOf(Owner)) return;
  ++_minionsDiedThisTurn;
  ++_minionsDiedThisBattle;
}

// Opponent turns do not reset, so minions lost during them stay in the turn counts until the
// owner's side opens its next turn.
void CardHistory::OnTurnStarted(void*, EventTurnStarted& e) {
  if (IsOwnersTurn(Owner, e)) ResetTurn();
}

void CardHistory::OnBattleCompleted(void*, EventGauntletBattleCompleted&) { ResetAll(); }

// ---- DamageHistory ----

void DamageHistory::Awake() { Owner = CharacterOn(gameObject()); }

void DamageHistory::Start() {
  // A second try, for a character that was not found at Awake. Enemies keep this history too,
  // unlike the other two.
  if (!Owner) Owner = CharacterOn(gameObject());
  _onTurnStarted.Keep(this, &DamageHistory::OnTurnStarted);
}

void DamageHistory::OnDestroy() { _onTurnStarted.Drop(); }

void DamageHistory::OnTurnStarted(void*, EventTurnStarted& e) {
  if (IsOwnersTurn(Owner, e)) _history.clear();
}

void DamageHistory::Add(DamageSource type, int id, int health, int armor) {
  Entry entry{type, id, health, armor};
  LastDamageDealer = entry;
  _history.push_back(entry);
}

int DamageHistory::GetDamageFrom(int sourceID) const {
  int sum = 0;
  for (const Entry& e : _history)
    if (e.SourceID == sourceID) sum += e.Total();
  return sum;
}

// ---- HealthHistory ----

void HealthHistory::Awake() {
  Owner = CharacterOn(gameObject());
  if (OnEnemySide(Owner)) engine::Destroy(this);
}

void HealthHistory::Start() {
  if (destroying()) return;
  _onTurnStarted.Keep(this, &HealthHistory::OnTurnStarted);
  _onBattleStarted.Keep(this, &HealthHistory::OnBattleStarted);
  StartCoroutine(InitialHealth(this));
}

void HealthHistory::OnDestroy() {
  _onTurnStarted.Drop();
  _onBattleStarted.Drop();
}

// The health is read after the wait, not at the start, and the result replaces any wounded health
// set in between. Without an owner or a health answer it becomes 0.
engine::Routine HealthHistory::InitialHealth(HealthHistory* self) {
  co_await engine::Seconds{INITIAL_HEALTH_DELAY};
  const auto& health = HistoryServices::Get().health;
  int current = (self->Owner && health) ? health(self->Owner) : 0;
  // The log line is a courtesy: failing to name the hero must not stop the health being taken.
  try {
    const auto& nameOf = EventRecordServices::Get().characterName;
    std::string name = (self->Owner && nameOf) ? nameOf(self->Owner) : std::string();
    GameLog::Normal("Setting initial Wounded health to current Health - " + std::to_string(current) + " for " + name);
  } catch (...) {
  }
  self->_currentHealth = current;
  self->_woundedHealth = self->Clamped(current);
  self->RefreshDisplay();
}

// No owner gives the large fixed bound, but an owner without an installed answer gives 0, which
// clamps wounded health to 0.
int HealthHistory::MaxHealthBound() const {
  const auto& maxHealth = HistoryServices::Get().maxHealth;
  if (!Owner) return NO_OWNER_MAX_HEALTH;
  return maxHealth ? maxHealth(Owner) : 0;
}

// std::clamp needs its low bound no higher than its high one, so a negative maximum is raised to 0
// first.
int HealthHistory::Clamped(int amount) const { return std::clamp(amount, 0, std::max(0, MaxHealthBound())); }

// Wounded health is what remains, not what is lost: a maximum of 80 with 55 wounded health is 25
// wounds.
int HealthHistory::TotalWounds() const { return MaxHealthBound() - _woundedHealth; }

void HealthHistory::RefreshDisplay() {
  const auto& refresh = HistoryServices::Get().updateHealthDisplay;
  if (HeroVisual* hero = HeroOf(Owner); hero && refresh) refresh(hero);
}

void HealthHistory::OnTurnStarted(void*, EventTurnStarted& e) {
  if (IsOwnersTurn(Owner, e)) ResetTotalTurnStats();
}

void HealthHistory::OnBattleStarted(void*, EventBattleStarted&) {
  _totalTurnHealing = 0;
  _totalTurnDamage = 0;
  _previousTotalTurnDamage = 0;
}

void HealthHistory::ResetTotalTurnStats() {
  // Saved before the totals are zeroed; in the other order the previous turn's damage would read
  // 0.
  _previousTotalTurnDamage = _totalTurnDamage;
  _totalTurnHealing = 0;
  _totalTurnDamage = 0;
}

void HealthHistory::TakeDamage(int amount) {
  if (amount > 0) _totalTurnDamage += amount;
}

void HealthHistory::TakeHealing(int amount) {
  if (amount > 0) _totalTurnHealing += amount;
}

void HealthHistory::AddWoundedHealth(int amount) {
  // Summed in 64 bits so a huge amount clamps instead of wrapping around.
  long long sum = static_cast<long long>(_woundedHealth) + amount;
  // The first clamp makes the narrowing cast fit, the second applies the hero's own maximum. From
  // 50 with a maximum of 80, adding -70 gives 0 and adding 2000000000 gives 80.
  _woundedHealth = Clamped(static_cast<int>(std::clamp<long long>(sum, 0, NO_OWNER_MAX_HEALTH)));
  RefreshDisplay();
  GameLog::Normal("Adding " + std::to_string(amount) + " to Wounded health, making it " +
                  std::to_string(_woundedHealth));
}

void HealthHistory::SetWoundedHealth(int amount) {
  _woundedHealth = Clamped(amount);
  RefreshDisplay();
  GameLog::Normal("Setting " + std::to_string(amount) + " to Wounded health, making it " +
                  std::to_string(_woundedHealth));
}

void HealthHistory::ResetHealthToFull() {
  GameLog::Normal("Resetting hp to Max Health");
  _currentHealth = MaxHealthBound();
  RefreshDisplay();
}
