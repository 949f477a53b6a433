#pragma once
// The battle's turn label: "Turn" and the number of the party's turns in this battle. It is empty
// until the party's first turn begins and empty again once the battle is over; the enemy's turns
// are not counted. It listens from the moment it exists, so a label shown with the battle bar
// still counts a first turn that begins in the frame the bar appears.

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class EventGauntletBattleCompleted;
class EventTurnStarted;
namespace engine {
class Text;
}

class UITurnCounter : public engine::Component {
 public:
  static constexpr const char* TURN_KEY = "Turn";

  engine::Text* _label = nullptr;
  int TurnCount() const { return _turnCount; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);
  int _turnCount = 0;
  EventSubscription<EventTurnStarted> _onTurnStarted;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};
