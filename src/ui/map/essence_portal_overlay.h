#pragma once
// The boss stones the run has gathered: one marker per stone (Vaviru's, Everia's and Uzir's) and,
// once all three are held, the centre portal they open. The run manager holds the one overlay;
// the menu bar's boss-stones button opens it, and it shows the run's stones each time it opens.

#include "engine/core/object.h"

namespace engine {
class Transform;
}  // namespace engine

// The boss stones, by the province whose boss guards each.
enum class BossStone : int { Vaviru = 0, Everia = 1, Uzir = 2 };

class UIGauntletEssencePortalOverlay : public engine::Component {
 public:
  static constexpr int MAX_BOSS_STONES = 3;

  // Builds the hidden overlay (its own canvas over the map) under parent.
  static UIGauntletEssencePortalOverlay* Create(engine::Transform* parent);

  // Opens the overlay on the stones the run holds: the first stones in stone order, one per stone.
  void Show(int stonesHeld);
  // Shows the stone's marker; with more than two stones held, the centre portal too.
  void ActivateBossStone(BossStone stone);
  void ResetBossStones();
  void OnClick_Close();
  bool Shown() const { return gameObject()->activeSelf(); }

  engine::GameObject *_vaviruStone = nullptr, *_everiaStone = nullptr, *_uzirStone = nullptr;
  engine::GameObject* _centerPortal = nullptr;
  int _stonesHeld = 0;
};
