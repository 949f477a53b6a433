#pragma once
// What Escape does in a scene with the run's screens: it acts on the top window. Over the run's
// game-over screen (which has no way back into the run) it does nothing; the run's item details,
// hero profile, essence portal and a province's page of the world map close first; otherwise the
// battle manager's in-game menu opens. Whether it may act at all is the keyboard-shortcut
// keeper's rule (KeyboardShortcuts::ShouldOpenMenu): a run is on, no console or bug report shows.
//
// The run's scenes put this component on the battle scene's root; it answers the keeper's Escape
// questions while it lives and puts back what they answered before when it goes.

#include "battle/link_restorer.h"
#include "engine/core/object.h"

class RunEscapeRouting : public engine::Component {
 public:
  // Escape over the run's screens, as the keeper calls it once the key went down.
  static void Route();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  LinkRestorer _links;
};
