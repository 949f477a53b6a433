#pragma once
// The battle scene's map settings (developer switches set on the scene) are not in the game yet.
// Until they are, the run answers from these, which nothing installs: both switches are off. This
// file goes when the map settings are built and read directly.

#include "foundation/boundary/boundary_answer.h"

struct MapSettingsPlaceholder {
  // The battle loads the decks assigned in the scene.
  static inline BoundaryAnswer<bool()> UseAssignedCards{"MapSettings.UseAssignedCards"};
  // The enemy side plays without AI, with its cards shown and its board controls on.
  static inline BoundaryAnswer<bool()> CardTesting{"MapSettings.CardTesting"};
};
