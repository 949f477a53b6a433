#pragma once
// A looping effect (an aura, a status glow, a board effect) that ends gracefully: its particles
// stop emitting, its animators get the "Finished" flag, and the object goes SecondsUntilDestroy
// seconds later, so what is already in the air fades out instead of vanishing. Whoever shows the
// loop calls EndFX when the thing it shows ends.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class ParticleSystem;
}

class FXLoopControls : public engine::Component {
 public:
  // End the loop as soon as the object starts.
  bool _destroyMe = false;
  float SecondsUntilDestroy = 5;
  // Filled when the end runs: the systems on the object, on its children and below.
  std::vector<engine::ParticleSystem*> particlesSelf;
  std::vector<engine::ParticleSystem*> particles;
  std::vector<engine::ParticleSystem*> particlesChild;
  std::vector<engine::ParticleSystem*> particlesChildChild;

  // Only while the object is active; a second call while ending changes nothing.
  void EndFX();
  bool Ending() const { return _ending; }

  // Ends the visual's loop through the loop controls on it and answers whether its end is under
  // way (it then removes itself); false when it carries none or they are not running, and its
  // owner removes it at once.
  static bool EndLoopOf(engine::GameObject* visual);

 protected:
  void Start() override;

 private:
  engine::Routine EndRoutine();
  bool _ending = false;
};
