/*
 * Ends a looping effect through one gate. Start and EndLoopOf both go through EndFX, whose latch
 * lets a single EndRoutine run per object; that coroutine stops the particles, flags the
 * animators, waits and then destroys the object.
 */
#include "board/fx_loop_controls.h"

#include "engine/world/animator.h"
#include "engine/world/particle_system.h"

namespace {

constexpr const char* FINISHED_FLAG = "Finished";

void StopAll(const std::vector<engine::ParticleSystem*>& list) {
  for (auto* ps : list) ps->Stop();
}

}  // namespace

void FXLoopControls::Start() {
  if (_destroyMe) EndFX();
}

// A null visual is accepted. An end already under way also answers true; on an inactive object
// EndFX declines, so the latch stays unset and the answer is false.
bool FXLoopControls::EndLoopOf(engine::GameObject* visual) {
  FXLoopControls* loop = visual ? visual->GetComponent<FXLoopControls>() : nullptr;
  if (!loop) return false;
  loop->EndFX();
  return loop->Ending();
}

void FXLoopControls::EndFX() {
  if (_ending || !isActiveAndEnabled()) return;
  _ending = true;
  StartCoroutine(EndRoutine());
}

// The `true` arguments take in inactive objects too, so hidden systems are stopped as well.
engine::Routine FXLoopControls::EndRoutine() {
  engine::GameObject* go = gameObject();
  particlesSelf = go->GetComponents<engine::ParticleSystem>();
  particles = go->GetComponentsInChildren<engine::ParticleSystem>(true);
  particlesChild.clear();
  particlesChildChild.clear();
  for (engine::Transform* child : go->transform()->children()) {
    for (auto* ps : child->gameObject()->GetComponents<engine::ParticleSystem>()) particlesChild.push_back(ps);
    for (engine::Transform* grandChild : child->children())
      for (auto* ps : grandChild->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        particlesChildChild.push_back(ps);
  }
  // `particles` already holds every system of the tree; the other lists say where each sits.
  StopAll(particles);

  if (auto* own = go->GetComponent<engine::Animator>()) own->SetBool(FINISHED_FLAG, true);
  // One child branch at most is flagged: the search stops at the first with an animator, at any
  // depth.
  for (engine::Transform* child : go->transform()->children()) {
    if (auto* a = child->gameObject()->GetComponentInChildren<engine::Animator>(true)) {
      a->SetBool(FINISHED_FLAG, true);
      break;
    }
  }

  co_await engine::Seconds{SecondsUntilDestroy};
  engine::Destroy(go);
}
