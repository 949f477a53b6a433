#pragma once
// The run's shared artifact preview: one artifact card, drawn large where the card preview
// stands (the left edge, half way up), while the pointer rests on a battle icon that stands for an
// artifact (an injury's status icon, a battle modifier's artifact). The run manager holds its card
// (ArtifactPreviewCard); the card's parent, this component's object, is what shows and hides.

#include <memory>
#include <string>

#include "campaign/run/run_screens_battle.h"
#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class UICard;
namespace engine {
class Transform;
}  // namespace engine

class UIGauntletArtifactPreview : public engine::Component, public RunArtifactPreview {
 public:
  // Over the board's hand rows, beside the run's card preview, and over the menu bar (its hero
  // panels stand where the card shows, and the modifier icons that show it hang from the bar);
  // under the map's popups.
  static constexpr int SORTING_ORDER = 180;
  static constexpr float CARD_SCALE = 1.3f;

  // Builds the hidden preview on a screen canvas of its own under parent.
  static UIGauntletArtifactPreview* Create(engine::Transform* parent);
  // The preview of the run scene (through the run manager's ArtifactPreviewCard), or null.
  static UIGauntletArtifactPreview* OfRun();

  // Loads the artifact named so (the catalogue's artifact of that name) as a look-only card,
  // anchored at the object, and shows it: an injury with its injury border, any other as a boon
  // card read with hero stats. False, with nothing shown, when the catalogue has no such artifact.
  bool Show(const std::string& artifactName, engine::GameObject* anchor) override;
  // The same for the artifact given (null shows nothing).
  bool Show(const std::shared_ptr<ArtifactAsset>& artifact, engine::GameObject* anchor) override;
  // A hero's passive card (clicks allowed, its secondary card beside it); null shows nothing.
  bool ShowPassive(const std::shared_ptr<CardAsset>& card, engine::GameObject* anchor);
  // Moves the card beside the object on the screen: to its right, or to its left where the right
  // has no room, its middle at the object's height as far as the screen allows.
  void PlaceBeside(engine::GameObject* anchor);
  // Back to its own place at the left edge.
  void PlaceAtHome();
  void Hide() override;
  bool Shown() const;

  UICard* _card = nullptr;
};
