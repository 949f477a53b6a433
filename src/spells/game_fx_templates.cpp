#include "spells/game_fx_templates.h"

#include <string>
#include <string_view>

#include "board/fx_loop_controls.h"
#include "board/fx_shoot.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/world/particle_system.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "spells/game_fx_manager.h"
#include "spells/item_hit_poof.h"

// ---- FXBurst ----

void FXBurst::OnEnable() {
  _age = 0;
  // A pooled copy switched on again plays afresh.
  for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->Clear();
    ps->Play();
  }
}

void FXBurst::Update() {
  _age += engine::Time::deltaTime();
  if (_age < lifetime) return;
  if (returnToPool) gameObject()->SetActive(false);
  else engine::Destroy(gameObject());
}

uint64_t FXBurst::QuietFrames(const engine::FrameSpan& coming) const {
  float age = _age;  // counted as Update counts it, a frame at a time in float
  for (uint64_t j = 1; j <= coming.frames; ++j) {
    age += coming.deltaTime;
    if (age >= lifetime) return j - 1;
  }
  return coming.frames;
}

void FXBurst::PassFrames(const engine::FrameSpan& passed) {
  for (uint64_t j = 0; j < passed.frames; ++j) _age += passed.deltaTime;
}

namespace {

using engine::Color;

enum class Shape { Burst, Loop, Shot, Mark };

// How one template looks. Particles leave their origin in every direction at `speed` and live
// `life` seconds; `rise` lifts them (a negative gravity); a burst emits for `emit` seconds.
struct Look {
  Shape shape = Shape::Burst;
  Color color{1, 1, 1, 0.8f};
  float size = 0.2f;
  float speed = 1.5f;
  float life = 0.6f;
  float rate = 60;
  float emit = 0.15f;
  int max = 16;
  float rise = 0;
  // Where the particles start, above the object's origin (a status over the hero's head).
  float offsetY = 0;
  // Shots: the travel time and the impact puff.
  float travel = 0.35f;
  const std::string& (*impact)() = nullptr;
  // Marks: the picture, by the art library's icon name.
  const char* picture = nullptr;
  // Bursts kept in a pool by their owner, which switches them on for each use.
  bool pooled = false;
};

// Over the portraits and summons, under the hand's cards and the floating numbers.
constexpr const char* BOARD_FX_LAYER = "EnemyPortraits";
constexpr int BOARD_FX_ORDER = 50;

// What every particle look sets: its shape, colour, particle size, speed and lifetime.
Look Particles(Shape shape, Color c, float size, float speed, float life) {
  Look l;
  l.shape = shape;
  l.color = c;
  l.size = size;
  l.speed = speed;
  l.life = life;
  return l;
}

Look Burst(Color c, float size, float speed, float life, int count, float rise = 0) {
  Look l = Particles(Shape::Burst, c, size, speed, life);
  l.max = count;
  l.emit = 0.12f;
  l.rate = static_cast<float>(count) / l.emit;
  l.rise = rise;
  return l;
}

Look Loop(Color c, float size, float speed, float life, float rate, float offsetY = 0) {
  Look l = Particles(Shape::Loop, c, size, speed, life);
  l.rate = rate;
  l.max = static_cast<int>(rate * life) + 2;
  l.offsetY = offsetY;
  return l;
}

Look Shot(Color c, float size, const std::string& (*impact)()) {
  Look l;
  l.shape = Shape::Shot;
  l.color = c;
  l.size = size;
  l.speed = 0.4f;
  l.life = 0.25f;
  l.rate = 40;
  l.max = 12;
  l.impact = impact;
  return l;
}

// A hero's focus effects start at the face, clear of the health bar and its "KO".
Look Raised(Look l) {
  l.offsetY = 0.6f;
  return l;
}

Look Mark(const char* picture) {
  Look l;
  l.shape = Shape::Mark;
  l.picture = picture;
  l.size = 0.9f;
  return l;
}

// Each template's look, by its registry property. The map's node effects take the colours the
// map view gives the same effects; the battle's keep to the status icons' colours (stun yellow,
// slow blue, blind grey, hex violet).
Look LookOf(std::string_view prop) {
  const Color gold{1.0f, 0.85f, 0.35f, 0.9f}, smoke{0.62f, 0.62f, 0.66f, 0.7f}, violet{0.72f, 0.3f, 0.95f, 0.85f};
  // Map nodes.
  if (prop == "NodeFX_ActivateDelay") return Burst({1, 1, 0.85f, 0.85f}, 0.18f, 1.2f, 0.5f, 12);
  if (prop == "NodeFX_CorruptedNext") return Loop({0.55f, 0.2f, 0.7f, 0.7f}, 0.14f, 0.5f, 1.0f, 6);
  if (prop == "NodeFX_Corrupted") return Loop({0.72f, 0.15f, 0.72f, 0.75f}, 0.16f, 0.6f, 1.0f, 8);
  if (prop == "NodeFX_CorruptedExplosion") return Burst({0.88f, 0.35f, 0.95f, 0.9f}, 0.25f, 2.5f, 0.6f, 20);
  if (prop == "NodeFX_CorruptedHit") return Burst({0.95f, 0.2f, 0.4f, 0.9f}, 0.2f, 1.8f, 0.45f, 14);
  if (prop == "NodeFX_Rift") return Loop({0.85f, 0.1f, 0.3f, 0.75f}, 0.16f, 0.7f, 0.9f, 8);
  if (prop == "NodeFX_Cleanse") return Burst({0.75f, 1.0f, 0.85f, 0.9f}, 0.2f, 1.6f, 0.6f, 16, -1.5f);
  if (prop == "NodeFX_Preview") return Loop({1, 1, 1, 0.45f}, 0.1f, 0.4f, 0.8f, 5);
  if (prop == "NodeFX_PreviewUnused") return Loop({0.7f, 0.7f, 0.7f, 0.35f}, 0.1f, 0.3f, 0.8f, 3);
  if (prop == "NodeFX_Here") return Loop(gold, 0.12f, 0.4f, 0.9f, 6);
  if (prop == "NodeFX_Quest") return Loop({1, 0.9f, 0.4f, 0.7f}, 0.12f, 0.5f, 0.8f, 5);
  if (prop == "NodeFX_Shard_common") return Loop({0.35f, 0.9f, 0.4f, 0.75f}, 0.14f, 0.5f, 0.9f, 6);
  if (prop == "NodeFX_Shard_rare") return Loop({0.3f, 0.6f, 1.0f, 0.75f}, 0.14f, 0.5f, 0.9f, 6);
  if (prop == "NodeFX_Shard_epic") return Loop({0.75f, 0.35f, 1.0f, 0.75f}, 0.14f, 0.5f, 0.9f, 6);
  if (prop == "NodeFX_Boss") return Loop({1.0f, 0.2f, 0.15f, 0.75f}, 0.16f, 0.6f, 0.9f, 8);
  if (prop == "NodeFX_Hazard_webs") return Loop({0.85f, 0.85f, 0.8f, 0.6f}, 0.12f, 0.3f, 1.2f, 4);
  if (prop == "NodeFX_Hazard_poison") return Loop({0.45f, 0.85f, 0.25f, 0.65f}, 0.16f, 0.4f, 1.2f, 5);
  if (prop == "NodeFX_Hazard_purifyingFloods") return Loop({0.3f, 0.75f, 1.0f, 0.65f}, 0.14f, 0.5f, 1.0f, 5);
  if (prop == "NodeFX_Hazard_arcaneWinds") return Loop({0.55f, 0.5f, 1.0f, 0.65f}, 0.12f, 0.9f, 0.8f, 6);
  if (prop == "NodeFX_Hazard_sandStorm") return Loop({0.9f, 0.75f, 0.4f, 0.6f}, 0.1f, 1.0f, 0.8f, 8);
  if (prop == "NodeFX_Hazard_electricTempest") return Loop({1.0f, 0.95f, 0.3f, 0.75f}, 0.1f, 1.2f, 0.4f, 8);
  if (prop == "NodeFX_Hazard_lavaPit") return Loop({1.0f, 0.4f, 0.1f, 0.75f}, 0.16f, 0.4f, 1.0f, 6);
  if (prop == "NodeFX_Hazard_volatileRift") return Loop({1.0f, 0.3f, 0.8f, 0.7f}, 0.14f, 0.7f, 0.8f, 6);
  if (prop == "NodeFX_Hover") return Loop({1, 1, 1, 0.4f}, 0.1f, 0.5f, 0.6f, 6);
  // Battle heroes, minions and cards.
  if (prop == "FXSmokePoof") return Burst(smoke, 0.35f, 1.4f, 0.7f, 14, -0.8f);
  if (prop == "FXGenericPrefab") return Shot({1.0f, 0.95f, 0.75f, 0.9f}, 0.22f, GenericImpactTemplate);
  if (prop == "FXFireballPrefab") return Shot({1.0f, 0.5f, 0.15f, 0.9f}, 0.3f, FireImpactTemplate);
  if (prop == "FXSummonPrefab") return Shot({0.6f, 0.95f, 0.55f, 0.9f}, 0.18f, GenericImpactTemplate);
  if (prop == "FXHeroSwap") return Burst({0.7f, 0.6f, 0.45f, 0.7f}, 0.25f, 1.6f, 0.5f, 12);
  if (prop == "FXHeroDiedFocus") return Raised(Burst({0.95f, 0.25f, 0.3f, 0.9f}, 0.3f, 2.4f, 1.0f, 20, -1.2f));
  if (prop == "FXHeroDiedFocus_EmptyHeart")
    return Raised(Burst({0.8f, 0.8f, 0.86f, 0.85f}, 0.3f, 2.2f, 1.0f, 20, -1.0f));
  if (prop == "FXHeroRevive") return Raised(Burst({0.55f, 1.0f, 0.6f, 0.9f}, 0.3f, 2.0f, 1.0f, 22, -2.0f));
  if (prop == "FXMinionPulsePrefab") return Burst({0.85f, 0.9f, 1.0f, 0.7f}, 0.14f, 1.8f, 0.3f, 10);
  if (prop == "FXEllusiveSmokePoof") return Burst({0.55f, 0.45f, 0.7f, 0.7f}, 0.35f, 1.4f, 0.7f, 14, -0.8f);
  // Bosses and the breach.
  if (prop == "FXBreachExplosionPrefab") return Burst({1.0f, 0.55f, 0.2f, 0.9f}, 0.35f, 3.0f, 0.6f, 24);
  if (prop == "FXAranaxStasisLoopPrefab") return Loop({0.6f, 0.85f, 0.6f, 0.6f}, 0.16f, 0.6f, 0.9f, 8);
  if (prop == "FXAranaxLeftTetherLoopPrefab" || prop == "FXAranaxRightTetherLoopPrefab")
    return Loop({0.8f, 0.8f, 0.75f, 0.55f}, 0.1f, 1.0f, 0.6f, 8);
  if (prop == "FXEggSackExplosionPrefab") return Burst({0.7f, 0.85f, 0.4f, 0.9f}, 0.3f, 2.2f, 0.6f, 18);
  if (prop == "FXAranaxExplosionPrefab") return Burst({0.55f, 0.8f, 0.45f, 0.9f}, 0.4f, 3.0f, 0.7f, 24);
  if (prop == "FXRaKhzarLightExplosionPrefab") return Burst({1.0f, 0.95f, 0.6f, 0.9f}, 0.35f, 3.0f, 0.6f, 24);
  if (prop == "FXRaKhzarImmunePrefab") return Loop({1.0f, 0.9f, 0.45f, 0.6f}, 0.16f, 0.6f, 0.9f, 8);
  if (prop == "FXRaKhzarLeftBeamPrefab" || prop == "FXRaKhzarRightBeamPrefab")
    return Loop({1.0f, 0.85f, 0.4f, 0.55f}, 0.1f, 1.0f, 0.6f, 8);
  if (prop == "FXBossPassiveRotatePrefab") return Burst({0.9f, 0.3f, 0.3f, 0.8f}, 0.2f, 1.2f, 0.8f, 14);
  // Status loops, over the hero's head.
  if (prop == "FXBlindLoopPrefab") return Loop({0.3f, 0.3f, 0.36f, 0.85f}, 0.22f, 0.9f, 0.9f, 9, 1.1f);
  if (prop == "FXChannelLoopPrefab") return Loop({0.5f, 0.85f, 1.0f, 0.75f}, 0.18f, 0.8f, 0.7f, 10, 0.0f);
  if (prop == "FXStunLoopPrefab") return Loop({1.0f, 0.9f, 0.2f, 0.95f}, 0.22f, 1.0f, 0.8f, 10, 1.1f);
  if (prop == "FXSlowLoopPrefab") return Loop({0.4f, 0.65f, 1.0f, 0.85f}, 0.22f, 0.8f, 1.0f, 8, 1.1f);
  if (prop == "FXHexLoopPrefab") return Loop(violet, 0.22f, 0.8f, 0.9f, 8, 1.1f);
  // The rest.
  if (prop == "FXGroundClick_Dirt") {
    // The run keeps a pool of these for the pointer's taps on the board.
    Look click = Burst({0.6f, 0.5f, 0.38f, 0.8f}, 0.14f, 1.2f, 0.35f, 8);
    click.pooled = true;
    return click;
  }
  if (prop == "FXDestroyUltCard") return Burst(violet, 0.25f, 2.0f, 0.6f, 18);
  if (prop == "FXSummonDie") return Burst({0.55f, 0.6f, 0.5f, 0.75f}, 0.22f, 1.4f, 0.5f, 12, -0.6f);
  if (prop == "NodeGeo_Exclamation") return Mark("GauntletNodeIcon_Quest");
  if (prop == "NodeGeo_Question") return Mark("GauntletNodeIcon_Question");
  if (prop == "NodeGeo_Arrow") return Mark("GuantletNodeIcon_Traveler");
  if (prop == "FXMapCorruption") return Loop({0.72f, 0.15f, 0.72f, 0.8f}, 0.18f, 0.4f, 0.4f, 20);
  return Burst(gold, 0.2f, 1.5f, 0.5f, 12);
}

engine::ParticleSystem* AddParticles(engine::GameObject* go, const Look& look, bool loop) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->loop = loop;
  ps->duration = loop ? 1.0f : look.emit;
  ps->emissionRate = look.rate;
  ps->startColor = look.color;
  ps->startLifetime = look.life;
  ps->startSpeed = look.speed;
  ps->startSize = look.size;
  ps->maxParticles = look.max;
  ps->gravityModifier = look.rise;
  ps->sortingLayerName = BOARD_FX_LAYER;
  ps->sortingOrder = BOARD_FX_ORDER;
  return ps;
}

// The particles' own object: the root, or a child raised by the look's offset.
engine::GameObject* Emitter(engine::GameObject* root, const Look& look) {
  if (look.offsetY == 0) return root;
  engine::GameObject* child = engine::GameObject::Create("Particles", root->transform());
  child->transform()->SetLocalPosition(engine::Vector3{0, look.offsetY, 0});
  return child;
}

engine::GameObject* Build(const std::string& name, const Look& look) {
  engine::GameObject* go = engine::GameObject::Create(name);
  switch (look.shape) {
    case Shape::Burst: {
      AddParticles(Emitter(go, look), look, false);
      auto* burst = go->AddComponent<FXBurst>();
      burst->lifetime = look.emit + look.life + 0.1f;
      burst->returnToPool = look.pooled;
      break;
    }
    case Shape::Loop: {
      AddParticles(Emitter(go, look), look, true);
      // Ended by its owner: the trickle stops and the object goes once the last are out.
      go->AddComponent<FXLoopControls>()->SecondsUntilDestroy = look.life;
      break;
    }
    case Shape::Shot: {
      AddParticles(go, look, true);
      auto* shot = go->AddComponent<FXShoot>();
      shot->TravelStyle = TravelStyleID::Line;
      shot->speed = look.travel;
      shot->waitAfterArrived = 0.4f;
      shot->dieInstantly = true;
      if (look.impact) shot->ExplodeFX = look.impact();
      break;
    }
    case Shape::Mark: {
      auto* sprite = go->AddComponent<engine::SpriteRenderer>();
      sprite->sprite = Art::Icon(look.picture).value_or(GlobalSettings::PlaceholderSprite(look.picture));
      sprite->size = {look.size, look.size};
      sprite->color = Color{1, 1, 1, 1};
      break;
    }
  }
  return go;
}

void RegisterOnce(const std::string& name, Look look) {
  if (engine::Templates::IsRegistered(name)) return;
  engine::Templates::Register(name, [name, look] { return Build(name, look); });
}

}  // namespace

const std::string& GenericImpactTemplate() {
  static const std::string name = std::string(GameFXManager::ROOT) + "Ability FX/FX_Impact_Generic";
  RegisterOnce(name, Burst({1.0f, 0.95f, 0.8f, 0.9f}, 0.18f, 1.8f, 0.3f, 10));
  return name;
}

const std::string& FireImpactTemplate() {
  static const std::string name = std::string(GameFXManager::ROOT) + "Ability FX/FX_Impact_Fire";
  RegisterOnce(name, Burst({1.0f, 0.55f, 0.15f, 0.9f}, 0.24f, 2.2f, 0.35f, 14));
  return name;
}

void RegisterGameFXTemplates() {
  // The item-hit poof has its own builder, which the shop uses without a registry.
  ItemHitPoofTemplate();
// clang-format off
#define GAME_FX_REGISTER(prop, folder, name)      \
  if (std::string_view(#prop) != "FXItemHitPoof") \
    RegisterOnce(std::string(GameFXManager::ROOT) + folder + name, LookOf(#prop));
  // clang-format on
  GAME_FX_TEMPLATES(GAME_FX_REGISTER)
#undef GAME_FX_REGISTER
}

GameFXManager* CreateGameFXManager(engine::Transform* parent) {
  RegisterGameFXTemplates();
  engine::GameObject* go = engine::GameObject::Create("GameFX", parent);
  auto* fx = go->AddComponent<GameFXManager>();
  fx->LoadContent();
  return fx;
}
