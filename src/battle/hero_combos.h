#pragma once
// Combo state of a hero or minion, and the hero's real-time regeneration tick.
//
// Combos are a card keyword in this game: the tracker keeps no running combo, so the count stays 0
// and the school None. Points handed to it still say that a combo was opened on its character
// (EventComboOpened, which the hero passives and artifacts that answer a combo hear). The
// component closes on request (raising EventComboClosed every time, so listeners that wait for a
// close never hang) and answers the finishers' percent queries.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class CardLogic;
class EventGauntletBattleCompleted;
class EventMatchStarted;
class HeroVisual;
class ICharacter;
class Player;
enum class ComboType : int;

enum class ComboDuration : int { Normal = 0, Reduced = 1, Extended = 2 };

class HeroCombos : public engine::Component {
 public:
  static constexpr float BASE_DURATION_SECS = 10.0f;

  float DurationPercent = 1.0f;
  // The combo widget; hidden at start and when the combo closes. May be unset.
  engine::GameObject* _root = nullptr;
  // The count label's text: the count followed by "x".
  std::string LabelText;

  int Any_AddAmount = 0;
  int Arcana_AddAmount = 0;
  int Elemental_AddAmount = 0;
  int Light_AddAmount = 0;
  int Nature_AddAmount = 0;
  int Void_AddAmount = 0;

  void Awake() override;

  // Keeps no count: combos are a card keyword, not a running state. Points above 0 on a tracker
  // of a hero raise EventComboOpened with the hero as target, the caster as source (null when
  // none) and the school, once per call.
  void Add(ComboType type, HeroVisual* caster, CardLogic* card, int amount, ComboDuration duration,
           bool normalCardPlayedCombo);
  // Accepted and ignored.
  void IncreaseCount(int amount);

  // Closes the combo and raises EventComboClosed with the school it had, open combo or not.
  void End();
  // Nothing on the local side; otherwise lowers the count and closes below 1.
  void DecayCount(int amount);
  // Adds to the time left, clamped to 0..DurationSecs.
  void IncreaseTime(float seconds);
  float DurationSecs() const;
  float GetComboRemainingTime() const { return _currentTime; }

  int Count() const { return _comboCount; }
  ComboType Current() const { return _type; }
  bool Active() const { return _comboActive; }
  ComboDuration DurationType() const { return _durationType; }
  ICharacter* Character() const { return _owner; }

  float ComboPercent() const;
  float ElementalPercent() const;
  float ArcanaPercent() const;
  float LightPercent() const;
  float NaturePercent() const;
  float ShockPercent() const;
  float WoundPercent() const;
  float VoidPercent() const;
  float ArcanePercent() const;

 protected:
  bool _comboActive = false;
  int _comboCount = 0;
  float _currentTime = 0;
  ComboType _type{};
  // The hero on the same object.
  ICharacter* _owner = nullptr;
  ComboDuration _durationType = ComboDuration::Normal;

 private:
  float SchoolPercent(ComboType school, int perPoint) const;
  void WriteLabel();
};

// Heals the hero on the same object every TickRateSecs of real time during a battle, by what
// its heal bonuses add to a heal of Flat + Percent x max health.
class HeroHealthRegen : public engine::Component {
 public:
  // The hero on the same object.
  HeroVisual* Owner = nullptr;
  float Percent = 0;
  int Flat = 0;
  float TickRateSecs = 1;

  ~HeroHealthRegen() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool Running() const { return _running; }
  // One tick: the heal amount, healed and reported when above 0.
  void Tick();

 private:
  void OnMatchStarted(void* sender, EventMatchStarted& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);
  // Started on self, so it stops when it goes.
  static engine::Routine TickLoop(HeroHealthRegen* self);
  void Unsubscribe();

  engine::RoutineHandle _regenCO;
  bool _running = false;
  EventSubscription<EventMatchStarted> _onMatchStarted;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};
