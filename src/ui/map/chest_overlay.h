#pragma once
// The chest-opening scene over a loot cache and a won battle's quest chest: a chest of the loot's
// rarity (common, rare, epic or legendary) that lifts its lid with its rarity's sound when opened.
// The run manager holds the one overlay. It takes no clicks but its close button's, so the screen
// under it keeps its own buttons.

#include <string>

#include "engine/core/object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
namespace Artifact {
enum class Rarity : int;
}  // namespace Artifact
class GameManager_Gauntlet;

class UIGauntletChestOverlay : public engine::Component {
 public:
  // Above the popups and the battle's reward screen, whose chest it stands over.
  static constexpr int SORTING_ORDER = 310;
  static constexpr const char* OPEN_TRIGGER = "OpenChest";

  // Builds the hidden overlay (its own canvas) under parent.
  static UIGauntletChestOverlay* Create(engine::Transform* parent);
  // The run's overlay, or none outside a run.
  static UIGauntletChestOverlay* Of(const GameManager_Gauntlet* run);

  // Shows the overlay with the chest of that rarity and remembers its sound; a rarity without a
  // chest (heirloom, none) shows the overlay empty and keeps the sound remembered before.
  void SetChest(Artifact::Rarity rarity);
  // No chest on show.
  void ResetChest();
  void OpenChestPopup();
  // Plays the chest's sound and its opening; without a chest, nothing.
  void OpenChest();
  void OnClick_OpenChest() { OpenChest(); }
  void OnClick_CloseWindow();

  bool Shown() const { return gameObject()->activeSelf(); }
  engine::Animator* CurrentChest() const { return _currentChest; }
  const std::string& ChestSound() const { return _chestSound; }

  engine::GameObject* _closeBtnBG = nullptr;
  engine::GameObject* _chestOverlayUI = nullptr;
  engine::Animator *_commonAnim = nullptr, *_rareAnim = nullptr, *_eliteAnim = nullptr, *_legendaryAnim = nullptr;

 private:
  engine::Animator* _currentChest = nullptr;  // one of the four, all children of this overlay
  std::string _chestSound;
};
