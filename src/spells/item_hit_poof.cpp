#include "spells/item_hit_poof.h"

#include "engine/core/scene.h"
#include "engine/world/particle_system.h"
#include "spells/game_fx_manager.h"

namespace {

engine::GameObject* BuildItemHitPoof() {
  engine::GameObject* go = engine::GameObject::Create("PS_VFX_ItemHitPoof");
  auto* sparks = go->AddComponent<engine::ParticleSystem>();
  // One burst in the first fifth of a second, gone within the second: a hit, not a lasting mark.
  sparks->loop = false;
  sparks->duration = 0.2f;
  sparks->emissionRate = 120;
  sparks->startColor = engine::Color(1.0f, 0.93f, 0.7f, 0.9f);
  sparks->maxParticles = 24;
  sparks->startLifetime = 0.6f;
  sparks->startSpeed = 2.2f;
  sparks->startSize = 0.22f;
  return go;
}

}  // namespace

const std::string& ItemHitPoofTemplate() {
  static const std::string name = std::string(GameFXManager::ROOT) + "Ability FX/PS_VFX_ItemHitPoof";
  if (!engine::Templates::IsRegistered(name)) engine::Templates::Register(name, BuildItemHitPoof);
  return name;
}
