#pragma once
// The swap between the map's view and the battle's (the map camera's scrolling and battle effects,
// the ambient light's tween, the battle camera's animator) is not in the game yet; the run manager
// switches the cameras and lights it holds itself. Until the rest is built, the run hands its calls
// to these answers, which nothing installs. This file goes when the views are built and the run
// calls them directly.

#include "foundation/boundary/boundary_answer.h"

struct SceneViewPlaceholder {
  // The rest of the view swap: the map camera (true for the battle).
  static inline BoundaryAnswer<void(bool battle)> SwapCamerasAndLights{"SceneView.SwapCamerasAndLights"};
  // The ambient light colour tween to the day colour over the seconds.
  static inline BoundaryAnswer<void(float seconds)> TweenAmbientLight{"SceneView.TweenAmbientLight"};
  // The battle camera's animator: reset its triggers, then fire "GoToBattle" (true) or "Reset".
  static inline BoundaryAnswer<void(bool goToBattle)> BattleCameraTrigger{"SceneView.BattleCameraTrigger"};
};
