#pragma once
// The two press-and-hold rings a card or tile starts when the first touch or the middle button
// presses it: the run's in a run scene, the screen stack's in the front end. Either is none
// where its owner is not in the scene.

#include "board/battle_hud_indicators.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/object.h"
#include "ui/shell/ui_controller.h"

namespace hold_ring {

inline TouchHoldRingVisual* Run() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run && run->TouchRingHold ? run->TouchRingHold->GetComponent<TouchHoldRingVisual>() : nullptr;
}

inline TouchHoldRingVisual* Shell() {
  UIController* shell = UIController::Instance();
  engine::GameObject* ring = shell ? shell->TouchRingHold.get() : nullptr;
  return ring ? ring->GetComponent<TouchHoldRingVisual>() : nullptr;
}

// The pointers that hold: the first touch and the middle button.
inline bool HoldPointer(int pointerId) { return pointerId == 0 || pointerId == -3; }

}  // namespace hold_ring
