#pragma once
// The list of the current battle's challenges, one coloured line each (red failed, green
// completed, white still open), read from the run's battle challenges each time the panel shows.
// The battle manager shows it with the pause overlay and hides it on resuming.

#include "engine/core/object.h"

class GameManager_Gauntlet;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class UIGauntletChallengesManager : public engine::Component {
 public:
  static constexpr int SORTING_ORDER = 240;

  // Builds the hidden panel (its own canvas, taking no clicks) under parent.
  static UIGauntletChallengesManager* Create(engine::Transform* parent);
  static UIGauntletChallengesManager* Of(const GameManager_Gauntlet* run);

  engine::Text* ChallengeText = nullptr;
  engine::GameObject* _plate = nullptr;  // behind the text, hidden while there is none

 protected:
  void OnEnable() override;
};
