#pragma once
// The run's screens over the battle (the card preview of a card named by a screen, the
// hero-reordering window and the codex) are not in the game yet. Until they are, the run
// hands its calls to these answers, which nothing installs: the calls show nothing.
// This file goes when those screens are built and the run calls them directly.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "foundation/boundary/boundary_answer.h"

namespace engine {
class GameObject;
}
class CardAsset;
class HeroVisual;
class OneCardManager;

struct BattleScreensPlaceholder {
  static inline BoundaryAnswer<void(const CardAsset* card, HeroVisual* hero)> PreviewCard{"BattleScreens.PreviewCard"};
  // The preview card's own card view, held to read (the run's preview card shows the card itself).
  static inline BoundaryAnswer<OneCardManager*()> PreviewCardView{"BattleScreens.PreviewCardView"};
  // The shared artifact preview card.
  static inline BoundaryAnswer<bool(const std::string& artifactName, engine::GameObject* anchor)> ShowArtifactPreview{
      "BattleScreens.ShowArtifactPreview"};
  static inline BoundaryAnswer<void()> HideArtifactPreview{"BattleScreens.HideArtifactPreview"};
  static inline BoundaryAnswer<void(bool show)> ShowReorderHeroesWindow{"BattleScreens.ShowReorderHeroesWindow"};
  static inline BoundaryAnswer<void()> ShowCodex{"BattleScreens.ShowCodex"};
};
