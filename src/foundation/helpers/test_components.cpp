/*
 * Test-scene helpers: one puts the particle systems under an object on a sorting layer, one sets
 * an animator flag, both skipping a null object, and a loader requests a profile on waking.
 */
#include "foundation/helpers/test_components.h"

#include "engine/world/animator.h"
#include "engine/world/particle_system.h"

void FXTestingManager::SetParticleLayer(engine::GameObject* p) {
  if (!p) return;
  for (engine::ParticleSystem* ps : p->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->sortingLayerName = "Casting";
}

void FXTestingManager::StartAnimations(engine::GameObject* p) {
  if (!p) return;
  if (auto* animator = p->GetComponentInChildren<engine::Animator>(true)) animator->SetBool("Start!", true);
}

void ProfileSlotTestLoader::Awake() {
  if (LoadProfileSlot) LoadProfileSlot(1);  // slot Two
}
