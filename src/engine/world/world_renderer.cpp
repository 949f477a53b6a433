#include "engine/world/world_renderer.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/world/camera.h"

namespace engine {

struct WorldRendererRegistry {
  std::vector<WorldRenderer*> renderers;
  std::map<std::string, int> layerSubmitters;  // layer name -> submitter id
  uint64_t nextSequence = 1;

  static WorldRendererRegistry& Get() {
    static WorldRendererRegistry r;
    return r;
  }

  int prepare = 0;

  // Before the world draws: every layer in use has its submitter, also for a renderer whose layer
  // was set after it was enabled (AddComponent enables at once, the fields come after).
  void EnsurePrepare() {
    if (prepare && RenderSystem::HasSubmitter(prepare)) return;
    prepare = RenderSystem::AddSubmitter(std::numeric_limits<int>::min(), [](RenderList&) {
      WorldRendererRegistry& r = Get();
      std::vector<std::string> layers;
      for (WorldRenderer* w : r.renderers) layers.push_back(w->sortingLayerName);
      for (auto& l : layers) r.EnsureLayer(l);
    });
  }

  void EnsureLayer(const std::string& layer) {
    auto it = layerSubmitters.find(layer);
    if (it != layerSubmitters.end() && RenderSystem::HasSubmitter(it->second)) return;
    int id = RenderSystem::AddSubmitter(SortingLayer::RenderOrder(layer),
                                        [layer](RenderList& list) { Get().SubmitLayer(layer, list); });
    layerSubmitters[layer] = id;
  }

  void SubmitLayer(const std::string& layer, RenderList& list) {
    std::vector<WorldRenderer*> mine;
    for (WorldRenderer* r : renderers)
      if (r->sortingLayerName == layer && r->isActiveAndEnabled()) mine.push_back(r);
    std::stable_sort(mine.begin(), mine.end(), [](WorldRenderer* a, WorldRenderer* b) {
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      return a->sequence_ < b->sequence_;
    });
    for (WorldRenderer* r : mine) r->Submit(list);
  }

  void Add(WorldRenderer* r) {
    if (std::find(renderers.begin(), renderers.end(), r) == renderers.end()) renderers.push_back(r);
    r->sequence_ = nextSequence++;
    EnsurePrepare();
  }
  void Remove(WorldRenderer* r) {
    renderers.erase(std::remove(renderers.begin(), renderers.end(), r), renderers.end());
  }
};

WorldRenderer::~WorldRenderer() { WorldRendererRegistry::Get().Remove(this); }
void WorldRenderer::OnEnable() { WorldRendererRegistry::Get().Add(this); }
void WorldRenderer::OnDisable() { WorldRendererRegistry::Get().Remove(this); }

namespace {
constexpr float kOrthographicSize = 5;  // half the fallback view's height in world units
}

Vector2 WorldView::WorldToScreen(const Vector3& world) {
  if (const Camera* cam = Camera::main()) {
    // the camera's screen points have y up from the bottom; the render list's go down
    Vector3 p = cam->WorldToScreenPoint(world);
    return {p.x, static_cast<float>(Screen::height()) - p.y};
  }
  float ppu = Screen::height() / (2 * kOrthographicSize);
  return {Screen::width() / 2.0f + world.x * ppu, Screen::height() / 2.0f - world.y * ppu};
}

float WorldView::PixelsPerUnit(const Vector3& at) {
  if (const Camera* cam = Camera::main()) {
    // one world unit along the camera's up, seen at this point (perspective shrinks with distance)
    Vector3 up = cam->transform()->rotation() * Vector3::up();
    Vector3 a = cam->WorldToScreenPoint(at), b = cam->WorldToScreenPoint(at + up);
    return Vector2::Distance(Vector2(a.x, a.y), Vector2(b.x, b.y));
  }
  return Screen::height() / (2 * kOrthographicSize);
}

Color ApplyAmbient(const Color& c) {
  Color a = RenderSystem::ambientLight();
  return {c.r * a.r, c.g * a.g, c.b * a.b, c.a};
}

}  // namespace engine
