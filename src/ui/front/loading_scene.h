#pragma once
// The "Loading" scene, loaded once per application run beside the start scene: its loader makes
// the long-lived catalogues the first profile load needs (the quest collection and the roll table)
// while its progress bar stands on screen, then takes its own scene away.

#include "engine/core/object.h"

namespace engine {
class Slider;
}

class PreloadAssets : public engine::Component {
 public:
  static constexpr const char* SCENE = "Loading";

  engine::Slider* ProgressSld = nullptr;

  // Registers the "Loading" scene (its canvas, progress bar and loader).
  static void RegisterScene();

 protected:
  void Start() override;
};
