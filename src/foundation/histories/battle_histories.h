#pragma once
// Bookkeepers that ride on the characters of a battle and remember what happened to them, so
// card effects, artifacts, the card-text formatter, death reports and save games can ask later.
//
//   CardHistory   - manual discards, minions played and minions lost, this turn and this battle;
//   DamageHistory - this turn's hits, entry by entry, and the last hit (which survives the turn);
//   HealthHistory - turn totals of damage and healing, and the wounded health carried between
//                   the battles of a run.
//
// CardHistory and HealthHistory belong to heroes of the local side only: on an enemy character
// they remove themselves as soon as they wake, so whoever asks an enemy for them must check.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/combat_types.h"

class ICharacter;
class EventCardDiscarded;
class EventMinionSpawned;
class EventSummonDied;
class EventTurnStarted;
class EventGauntletBattleCompleted;
class EventBattleStarted;

class CardHistory : public engine::Component {
 public:
  ICharacter* Owner = nullptr;

  int DiscardsThisTurn() const { return _discardsThisTurn; }
  int DiscardsThisBattle() const { return _discardsThisBattle; }
  int MinionsPlayedThisTurn() const { return _minionsPlayedThisTurn; }
  int MinionsPlayedThisBattle() const { return _minionsPlayedThisBattle; }
  int MinionsDiedThisTurn() const { return _minionsDiedThisTurn; }
  int MinionsDiedThisBattle() const { return _minionsDiedThisBattle; }

  void ResetTurn();
  void ResetAll();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCardDiscarded(void* sender, EventCardDiscarded& e);
  void OnMinionSpawned(void* sender, EventMinionSpawned& e);
  void OnSummonDied(void* sender, EventSummonDied& e);
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);

  int _discardsThisTurn = 0, _discardsThisBattle = 0;
  int _minionsPlayedThisTurn = 0, _minionsPlayedThisBattle = 0;
  int _minionsDiedThisTurn = 0, _minionsDiedThisBattle = 0;
  EventSubscription<EventCardDiscarded> _onCardDiscarded;
  EventSubscription<EventMinionSpawned> _onMinionSpawned;
  EventSubscription<EventSummonDied> _onSummonDied;
  EventSubscription<EventTurnStarted> _onTurnStarted;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};

class DamageHistory : public engine::Component {
 public:
  struct Entry {
    DamageSource Type = DamageSource::Direct;
    int SourceID = 0;  // the character or effect that dealt it
    int Health = 0;    // taken by health
    int Armor = 0;     // taken by armour (heroes and minions record 0)
    int Total() const { return Health + Armor; }
  };

  ICharacter* Owner = nullptr;
  // The most recent hit; kept when the turn's entries are emptied, so a death report can name
  // the killer.
  Entry LastDamageDealer;

  void Add(DamageSource type, int id, int health, int armor);
  // Health plus armour damage of this turn's entries from that source; 0 when there are none.
  int GetDamageFrom(int sourceID) const;
  const std::vector<Entry>& Entries() const { return _history; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTurnStarted(void* sender, EventTurnStarted& e);

  std::vector<Entry> _history;
  EventSubscription<EventTurnStarted> _onTurnStarted;
};

class HealthHistory : public engine::Component {
 public:
  // Wounded health before anything has set it; clamped to the hero's maximum once set.
  static constexpr int INITIAL_WOUNDED_HEALTH = 1000;
  // The bound of the wounded health when the history has no character.
  static constexpr int NO_OWNER_MAX_HEALTH = 99999;
  // Seconds after the start before the wounded health is taken from the hero's health.
  static constexpr float INITIAL_HEALTH_DELAY = 3.0f;

  ICharacter* Owner = nullptr;

  int CurrentHealth() const { return _currentHealth; }
  int WoundedHealth() const { return _woundedHealth; }
  int TotalTurnHealing() const { return _totalTurnHealing; }
  int TotalTurnDamage() const { return _totalTurnDamage; }
  int PreviousTotalTurnDamage() const { return _previousTotalTurnDamage; }
  // The owner's maximum health less the wounded health.
  int TotalWounds() const;

  void TakeDamage(int amount);
  void TakeHealing(int amount);
  void AddWoundedHealth(int amount);
  void SetWoundedHealth(int amount);
  void ResetHealthToFull();
  void ResetTotalTurnStats();
  void HeroDied() {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnBattleStarted(void* sender, EventBattleStarted& e);
  static engine::Routine InitialHealth(HealthHistory* self);
  int MaxHealthBound() const;
  int Clamped(int amount) const;
  void RefreshDisplay();

  int _currentHealth = 0;
  int _woundedHealth = INITIAL_WOUNDED_HEALTH;
  int _totalTurnHealing = 0;
  int _totalTurnDamage = 0;
  int _previousTotalTurnDamage = 0;
  EventSubscription<EventTurnStarted> _onTurnStarted;
  EventSubscription<EventBattleStarted> _onBattleStarted;
};
