#pragma once
// Three small screens kept from earlier modes of the game; they show their widgets and run their
// timed steps but change no game state. The currency conversion shows its offer and converts
// nothing; the solo campaign's track shows all four tutorial waypoints incomplete; the matchmaking
// wait screen (over the team picker, for a multiplayer match) fills its bar one step a second up
// to its maximum (Retry starts the search over). The game has no peer to meet, so a full bar makes no match and the
// close and retry buttons stay hidden; Cancel leaves.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

class UISelectTeamForMatch;
namespace engine {
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

class UICurrencyConversion : public engine::Component {
 public:
  static UICurrencyConversion* Build(engine::Transform* parent, int premiumCost, int goldAmount);
  engine::Text* _lbl = nullptr;
  int _premiumCost = 0;
  int _goldAmount = 0;
  void OnConvert_Clicked() {}

 protected:
  void Start() override;
};

class UISoloCampaign : public engine::Component {
 public:
  static constexpr const char* COMPLETED_SPRITE = "UI/Waypoint_Completed";
  static constexpr const char* INCOMPLETE_SPRITE = "UI/Waypoint_Incomplete";
  static UISoloCampaign* Build(engine::Transform* parent);
  engine::GameObject* _tutorialsPanel = nullptr;
  std::string _completedSprite = COMPLETED_SPRITE, _incompleteSprite = INCOMPLETE_SPRITE;
  engine::Image *_tutorialWaypoint1 = nullptr, *_tutorialWaypoint2 = nullptr, *_tutorialWaypoint3 = nullptr,
                *_tutorialWaypoint4 = nullptr;

 protected:
  void OnEnable() override;
};

class UIMatchMaking : public engine::Component {
 public:
  static constexpr float STEP_SECONDS = 1;
  static UIMatchMaking* Build(engine::Transform* parent, UISelectTeamForMatch* picker, float maximum);

  engine::Text* _lbl = nullptr;
  engine::Slider* _slider = nullptr;
  engine::GameObject* _cancelBtn = nullptr;
  engine::GameObject* _closeRetryHolder = nullptr;
  engine::Ref<UISelectTeamForMatch> _picker;

  void OnCancel_Clicked();
  void OnRetry_Clicked();
  void OnClose_Clicked();
  void Log(const std::string& msg);
  engine::Routine LookForMatch();
  engine::Routine StartMatch();

 protected:
  void OnEnable() override;

 private:
  // Starts LookForMatch in place of a search still running.
  void Search();
  engine::RoutineHandle _search;
};
