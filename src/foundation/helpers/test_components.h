#pragma once
// Components used only in test scenes.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "foundation/boundary/boundary_answer.h"

namespace engine {
class GameObject;
}

// Tries visual-effect templates at a spawn point.
class FXTestingManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _spawnPoint;
  std::string _fxTemplate1, _fxTemplate2, _fxTemplate3, _fxTemplate4;

  // Every particle renderer under p draws on the "Casting" layer.
  static void SetParticleLayer(engine::GameObject* p);
  // Sets "Start!" on the first animator under p, when there is one.
  static void StartAnimations(engine::GameObject* p);
};

class InitRandom : public engine::Component {};

class ProfileSlotTestLoader : public engine::Component {
 public:
  // Loads a profile slot through the profile manager (slots numbered from 0). The profiles are
  // not in the game yet: unset, the loader loads nothing.
  static inline BoundaryAnswer<void(int slot)> LoadProfileSlot{"Profiles.LoadProfileSlot"};

 protected:
  void Awake() override;
};
