#pragma once
// The window the run opens before a battle when the player's option to place the heroes is on:
// a banner across the middle of the board that asks the player to drag the heroes into the lanes
// they want, and a start button. The board stays live under it (a drag of one hero onto
// another swaps their lanes at no cost while the window is open); the battle waits until the
// button is pressed, which hands the start to the run manager (OnClick_StartBattle). The run
// manager shows and hides the window (its ReorderHeroesWindow).

#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class UIReorderHeroesWindow : public engine::Component {
 public:
  // Over the board and its hand rows and over the run's modifier bar (155), whose row would lie
  // over its corner; under the run's menus and popups.
  static constexpr int SORTING_ORDER = 160;

  // Builds the hidden window on a screen canvas of its own under parent.
  static UIReorderHeroesWindow* Create(engine::Transform* parent);

  // The start button: starts the battle the run holds for it. A press while the run is not
  // holding a battle for the heroes' placement (a second press, no run) does nothing.
  void OnStart_Clicked();

  bool Shown() const;

  engine::GameObject* _panel = nullptr;
  engine::Text *_titleText = nullptr, *_hintText = nullptr;
  engine::Button* _startButton = nullptr;
};
