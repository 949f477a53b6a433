#pragma once
// The shared visual-effect templates the registry (GameFXManager) hands out, built in code from
// particles and sprites and registered under their resource paths ("Particle FX/<folder>/<name>"),
// and the registry's set-up in a scene that plays battles or the map.
//
// Each template has one of four shapes:
//   - a burst: one short puff that goes by itself once spent (FXBurst);
//   - a loop: a steady trickle until its owner ends it (FXLoopControls: the emission stops and
//     the object goes once the last particles are out);
//   - a shot: a projectile (FXShoot) flying in a straight line from caster to target, raising
//     OnFinished on arrival, with an impact puff there;
//   - a mark: a still picture (the map's question and exclamation marks and the here arrow).
// They are kept small and few-particled: a battle shows dozens of them.

#include <string>

#include "engine/core/object.h"

class GameFXManager;

// A one-shot effect: plays its particle systems when it is switched on and, LIFETIME seconds
// later, goes again. A pooled copy (returnToPool) switches itself off instead, so its owner can
// switch it on again for the next burst.
class FXBurst : public engine::Component {
 public:
  float lifetime = 1;
  bool returnToPool = false;

 protected:
  void OnEnable() override;
  void Update() override;
  // The frames before its lifetime is up only add to its age.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void PassFrames(const engine::FrameSpan& passed) override;

 private:
  float _age = 0;
};

// Registers every shared template the registry names that nothing has registered yet (a test or
// the content may bring its own), and the impact puffs of the shots.
void RegisterGameFXTemplates();

// The names of the shots' impact puffs.
const std::string& GenericImpactTemplate();
const std::string& FireImpactTemplate();

// Makes the scene's registry: the templates registered, a "GameFX" object under the parent with
// the GameFXManager, and the content's pictures read from the "GameFX" data asset. The component
// becomes the shared instance when it wakes (at once for an active parent, else when the parent
// is switched on).
GameFXManager* CreateGameFXManager(engine::Transform* parent);
