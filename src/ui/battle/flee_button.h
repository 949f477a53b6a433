#pragma once
// The battle's flee button. It charges while a battle runs: each end of an enemy turn empties a
// quarter of its countdown fill, and after four the party may flee. A press in the party's own
// turn then arms the flight (the run manager carries it out at the start of the party's next
// resolution, with its "Fleeing" banner), and a second press takes it back. A press that cannot
// flee (still charging, or the enemy acting) shows a short refusal under the button that fades
// out. Shard battles neither reset nor advance the count: their fill stays hidden and the button
// keeps what the previous battle left. The end of any battle of the run clears the count and the
// armed flight.
//
// The texts are localization keys, looked up when shown.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "foundation/events/event_subscription.h"

class EventGauntletBattleCompleted;
class EventMatchStarted;
class EventTurnEnded;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletRunBtn : public engine::Component {
 public:
  // Enemy turn ends before the button is ready; each fills a quarter of the countdown.
  static constexpr int SHOW_TURNS = 4;
  static constexpr const char* READY_KEY = "Flee!";
  static constexpr const char* ARMED_KEY = "Fleeing Next Turn!";
  static constexpr const char* CHARGING_KEY = "Charging";
  static constexpr const char* ENEMY_TURN_KEY = "Button_EnemyTurn";
  static constexpr float NOT_READY_FADE_SECS = 2;
  // The label's key while charging: "Flee in " + turns left + " Turns".
  static std::string CountdownKey(int turnsLeft);

  // Builds the button (its fill behind the label, the refusal text under it) under parent, at
  // that anchor, anchored position and size; its click calls OnClicked.
  static UIGauntletRunBtn* Create(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 at,
                                  engine::Vector2 size);

  void OnClicked();

  bool Ready() const { return _buttonReady; }
  bool Fleeing() const { return _fleeing; }
  bool Counting() const { return _battleGoing; }
  int TurnCount() const { return _turnCount; }

  engine::Button* _button = nullptr;
  engine::Text* _lbl = nullptr;
  engine::Image* _fillImage = nullptr;
  engine::Text* _notReadyText = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnMatchStarted(void* sender, EventMatchStarted& e);
  void OnBattleEnded(void* sender, EventGauntletBattleCompleted& e);
  void OnTurnEnd(void* sender, EventTurnEnded& e);
  void SetLabel(const std::string& key);
  void ShowNotReady(const std::string& key);

  int _turnCount = 0;
  bool _battleGoing = false;
  bool _buttonReady = false;
  bool _fleeing = false;
  engine::Tween _notReadyFade;
  EventSubscription<EventMatchStarted> _onMatchStarted;
  EventSubscription<EventGauntletBattleCompleted> _onBattleEnded;
  EventSubscription<EventTurnEnded> _onTurnEnd;
};
