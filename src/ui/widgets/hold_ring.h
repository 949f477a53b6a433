#pragma once
// The two press-and-hold rings a card or tile starts when the first touch or the middle button
// presses it: the run's in a run scene, the screen stack's in the front end. Either is none
// where its owner is not in the scene.

#include "board/battle_hud_indicators.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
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

// The ring of the scene a card is in: the run's in a run scene, else the screen stack's.
inline TouchHoldRingVisual* Of(bool inRunScene) { return inRunScene ? Run() : Shell(); }

// Starts that ring at the press (the rings stand on screen canvases, whose world is the screen's
// pixels); false when the press holds nothing: a run scene's card that shows no preview.
inline bool StartAt(const engine::PointerEventData& e, bool inRunScene, bool showPreview) {
  if (inRunScene && !showPreview) return false;
  if (TouchHoldRingVisual* ring = Of(inRunScene)) ring->StartRing({e.position.x, e.position.y, 0});
  return true;
}

}  // namespace hold_ring
