#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Sorting

namespace {

const std::vector<std::string>& CardGameLayers() {
  static const std::vector<std::string> names = {"Default", "Summons", "Portraits", "EnemyPortraits",
                                                 "Cards", "Casting", "AboveEverything", "UI"};
  return names;
}

// Puts the layers above in their order at the bottom of the sorting-layer list, keeping any other
// layer after them; nothing changes when they are in place already.
void EnsureCardGameLayers() {
  const auto& want = CardGameLayers();
  const auto& have = SortingLayer::layers();
  if (have.size() >= want.size() && std::equal(want.begin(), want.end(), have.begin())) return;
  std::vector<std::string> next = want;
  for (const auto& n : have)
    if (std::find(want.begin(), want.end(), n) == want.end()) next.push_back(n);
  SortingLayer::SetLayers(next);
}

// At start-up, so that world renderers enabled before any canvas already sort by these layers.
const bool g_layersInPlace = (EnsureCardGameLayers(), true);

// One number ordering (layer, order) pairs; orders are 16-bit as canvases keep them.
int SortRank(int layerValue, int order) {
  order = std::clamp(order, -32768, 32767);
  return std::max(0, layerValue) * 65536 + (order + 32768);
}

// Overlay canvases draw above every canvas seen through a camera.
constexpr int kOverlayBand = 1 << 22;

// The render order of a batch: screen-space batches above the world, each at its own rank
// (overlays above those with a camera); world-space batches with the world renderers of their
// layer.
int RenderOrderOf(const Canvas* batch) {
  const Canvas* sorting = batch->sortingCanvas();
  const Canvas* root = batch->rootCanvas();
  if (root->renderMode() == RenderMode::WorldSpace) return SortingLayer::RenderOrder(sorting->sortingLayerName());
  const int band = root->renderCamera() ? 0 : kOverlayBand;
  return kRenderOrderScreenUI + band + SortRank(sorting->sortingLayerID(), sorting->sortingOrder());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Canvas

Canvas::Canvas() = default;
Canvas::~Canvas() { CanvasSystem::Remove(this); }

void Canvas::SetRenderMode(RenderMode mode) {
  CanvasSystem::Changed();
  renderMode_ = mode;
  Refresh();
}

void Canvas::SetSortingLayerName(std::string name) {
  CanvasSystem::Changed();
  sortingLayerName_ = name.empty() ? std::string("Default") : std::move(name);
  Refresh();
}

int Canvas::sortingLayerID() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

void Canvas::SetSortingOrder(int order) {
  CanvasSystem::Changed();
  sortingOrder_ = order;
  Refresh();
}

void Canvas::SetOverrideSorting(bool on) {
  CanvasSystem::Changed();
  overrideSorting_ = on;
  Refresh();
}

namespace {
Canvas* NearestCanvasAbove(const Canvas* c) {
  for (Transform* t = c->transform()->parent(); t; t = t->parent())
    for (Canvas* other : t->gameObject()->GetComponents<Canvas>())
      if (other->enabled()) return other;
  return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return NearestCanvasAbove(this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* up = NearestCanvasAbove(c)) c = up;
  return const_cast<Canvas*>(c);
}

Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting_) {
    Canvas* up = NearestCanvasAbove(c);
    if (!up) break;
    c = up;
  }
  return const_cast<Canvas*>(c);
}

int Canvas::effectiveLayer() const { return sortingCanvas()->sortingLayerID(); }
int Canvas::effectiveOrder() const { return sortingCanvas()->sortingOrder_; }

float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::WorldSpace) return 1;
  if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->ComputeScaleFactor();
  return 1;
}

Camera* Canvas::renderCamera() const {
  Canvas* root = rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
    case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

void Canvas::ForceUpdateCanvases() { CanvasSystem::LayoutAll(); }

void Canvas::Awake() {
  CanvasSystem::EnsureInstalled();
  RectTransform::Of(gameObject())->canvas_ = this;
  CanvasSystem::Add(this);
}

void Canvas::OnEnable() {
  CanvasSystem::Add(this);
  Refresh();
}

void Canvas::OnDisable() {
  CanvasSystem::Changed();
  if (registered_) CanvasSystem::Release(registeredOrder_);
  registered_ = false;
}

void Canvas::OnDestroy() {
  OnDisable();
  CanvasSystem::Remove(this);
}

void Canvas::Refresh() {
  if (!gameObject()) return;
  bool want = isActiveAndEnabled() && (overrideSorting_ || isRootCanvas());
  int order = want ? RenderOrderOf(this) : 0;
  if (registered_ && (!want || order != registeredOrder_)) {
    CanvasSystem::Changed();
    CanvasSystem::Release(registeredOrder_);
    registered_ = false;
  }
  if (want && !registered_) {
    CanvasSystem::Changed();
    CanvasSystem::Acquire(order);
    registeredOrder_ = order;
    registered_ = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Scaler and groups

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  const float w = static_cast<float>(std::max(1, Screen::width()));
  const float h = static_cast<float>(std::max(1, Screen::height()));
  const float rw = referenceResolution.x > 0 ? referenceResolution.x : w;
  const float rh = referenceResolution.y > 0 ? referenceResolution.y : h;
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Interpolated in log space, so that matching halfway between a screen twice as wide and
      // one twice as high gives the same factor.
      float lw = std::log2(w / rw), lh = std::log2(h / rh);
      return std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
    }
    case ScreenMatchMode::Expand: return std::min(w / rw, h / rh);
    case ScreenMatchMode::Shrink: return std::max(w / rw, h / rh);
  }
  return 1;
}

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

namespace {
// Applies the groups on one object to the state inherited from above.
GroupState ApplyGroups(const GameObject* go, GroupState state) {
  auto groups = go->GetComponents<CanvasGroup>();
  bool any = false, reset = false;
  for (CanvasGroup* g : groups)
    if (g->enabled()) {
      any = true;
      reset = reset || g->ignoreParentGroups;
    }
  if (!any) return state;
  if (reset) state = GroupState{};
  for (CanvasGroup* g : groups) {
    if (!g->enabled()) continue;
    state.alpha *= g->alpha();
    state.interactable = state.interactable && g->interactable;
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
  }
  return state;
}
}  // namespace

GroupState GroupStateOf(const GameObject* go) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    chain.push_back(t->gameObject());
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->enabled() && g->ignoreParentGroups) stop = true;
    if (stop) break;
  }
  GroupState s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = ApplyGroups(*it, s);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Hierarchy order

namespace {
std::vector<int> HierarchyPath(const GameObject* go) {
  std::vector<int> path;
  const Transform* t = go->transform();
  while (t->parent()) {
    path.push_back(t->GetSiblingIndex());
    t = t->parent();
  }
  int rootIndex = static_cast<int>(t->gameObject()->slot());
  if (Scene* scene = t->gameObject()->scene()) {
    auto roots = scene->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), t->gameObject());
    if (it != roots.end()) rootIndex = static_cast<int>(it - roots.begin());
  }
  path.push_back(rootIndex);
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

bool HierarchyBefore(const GameObject* a, const GameObject* b) {
  return HierarchyPath(a) < HierarchyPath(b);
}

// ---------------------------------------------------------------------------------------------
// The canvas registry and the frame's work

namespace {

struct Entry {
  Canvas* ptr;
  Ref<Canvas> ref;
};

struct Submitter {
  int id = -1;
  int users = 0;
};

struct Registry {
  std::vector<Entry> canvases;
  std::map<int, Submitter> submitters;
  Application* installedFor = nullptr;
  // The sorted batches, kept for the rest of a frame unless a canvas changes its sorting or
  // comes and goes (each of which bumps the version).
  uint64_t version = 1;
  uint64_t batchesVersion = 0;
  uint64_t batchesFrame = ~0ull;
  std::vector<Ref<Canvas>> batches;
};

Registry& R() {
  static Registry r;
  return r;
}

std::vector<Canvas*> Live() {
  std::vector<Canvas*> out;
  for (auto& e : R().canvases)
    if (Canvas* c = e.ref.get(); c && !c->destroying()) out.push_back(c);
  return out;
}

}  // namespace

void CanvasSystem::SubmitOrder(int order, RenderList& list) {
  for (Canvas* c : Batches()) {
    if (!c->registered_ || c->registeredOrder_ != order) continue;
    DrawBatch(c, list);
  }
}

void CanvasSystem::EnsureInstalled() {
  Application* app = Application::Instance();
  if (!app || app == R().installedFor) return;
  R().installedFor = app;
  EnsureCardGameLayers();
  // Layout runs once the frame's scripts and tweens have moved things, before drawing.
  app->AddPhaseHook(Application::Phase::Tweens, [] { CanvasSystem::UpdateAll(); });
  static const bool resetHooked = [] {
    Application::AddResetHook([] {
      // The render system drops every submitter on reset; canvases that outlive it (a reset with
      // the world kept) take new ones on the next frame.
      std::vector<Entry> keep;
      for (auto& e : R().canvases)
        if (Canvas* c = e.ref.get()) {
          c->registered_ = false;
          keep.push_back(e);
        }
      Application* installed = World::Current() ? R().installedFor : nullptr;  // kept unless tearing down
      R() = Registry{};
      R().canvases = std::move(keep);
      R().installedFor = installed;
    });
    return true;
  }();
  (void)resetHooked;
}

void CanvasSystem::Add(Canvas* c) {
  Changed();
  for (auto& e : R().canvases)
    if (e.ptr == c) return;
  R().canvases.push_back({c, Ref<Canvas>(c)});
}

void CanvasSystem::Remove(Canvas* c) {
  Changed();
  auto& v = R().canvases;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.ptr == c; }), v.end());
}

void CanvasSystem::Acquire(int order) {
  auto& s = R().submitters[order];
  if (s.users++ == 0) s.id = RenderSystem::AddSubmitter(order, [order](RenderList& list) { SubmitOrder(order, list); });
}

void CanvasSystem::Release(int order) {
  auto& subs = R().submitters;
  auto it = subs.find(order);
  if (it == subs.end()) return;
  if (--it->second.users <= 0) {
    RenderSystem::RemoveSubmitter(it->second.id);
    subs.erase(it);
  }
}

void CanvasSystem::UpdateAll() {
  for (Canvas* c : Live()) c->Refresh();
  LayoutAll();
}

void CanvasSystem::LayoutAll() {
  for (Canvas* c : Live())
    if (c->isActiveAndEnabled() && c->isRootCanvas())
      if (auto* rt = c->GetComponent<RectTransform>()) LayoutSubtree(rt);
}

namespace {

void CollectPreOrder(GameObject* go, std::vector<RectTransform*>& out) {
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
  for (Transform* child : go->transform()->children()) CollectPreOrder(child->gameObject(), out);
}

template <class T>
std::vector<T*> Enabled(GameObject* go) {
  std::vector<T*> out;
  for (const auto& c : go->components())
    if (!c->destroying() && c->enabled())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

void SetLayouts(const std::vector<RectTransform*>& nodes, bool horizontal) {
  for (RectTransform* rt : nodes) {
    auto controllers = Enabled<ILayoutController>(rt->gameObject());
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](ILayoutController* c) { return c->isSelfController(); });
    for (ILayoutController* c : controllers) {
      if (horizontal) c->SetLayoutHorizontal();
      else c->SetLayoutVertical();
    }
  }
}

void CalcInputs(const std::vector<RectTransform*>& nodes, bool horizontal) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    for (ILayoutElement* e : Enabled<ILayoutElement>((*it)->gameObject())) {
      if (horizontal) e->CalculateLayoutInputHorizontal();
      else e->CalculateLayoutInputVertical();
    }
}

}  // namespace

void CanvasSystem::LayoutSubtree(RectTransform* root) {
  if (!root) return;
  std::vector<RectTransform*> nodes;
  CollectPreOrder(root->gameObject(), nodes);
  CalcInputs(nodes, true);
  SetLayouts(nodes, true);
  CalcInputs(nodes, false);
  SetLayouts(nodes, false);
}

void CanvasSystem::Changed() { ++R().version; }

std::vector<Canvas*> CanvasSystem::Batches() {
  Registry& reg = R();
  const uint64_t frame = Time::frameCount();
  if (reg.batchesFrame == frame && reg.batchesVersion == reg.version) {
    std::vector<Canvas*> cached;
    bool stale = false;
    for (const auto& r : reg.batches) {
      Canvas* c = r.get();
      if (!c || c->destroying() || !c->isActiveAndEnabled()) stale = true;
      else cached.push_back(c);
    }
    if (!stale) return cached;
  }
  std::vector<Canvas*> out;
  for (Canvas* c : Live())
    if (c->isActiveAndEnabled() && (c->overrideSorting() || c->isRootCanvas())) out.push_back(c);
  struct Keyed {
    Canvas* c;
    int order;
    int rank;
    std::vector<int> path;
  };
  std::vector<Keyed> keyed;
  for (Canvas* c : out)
    keyed.push_back({c, RenderOrderOf(c), SortRank(c->effectiveLayer(), c->effectiveOrder()), HierarchyPath(c->gameObject())});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.path < b.path;
  });
  out.clear();
  reg.batches.clear();
  for (auto& k : keyed) {
    out.push_back(k.c);
    reg.batches.push_back(k.c);
  }
  reg.batchesFrame = frame;
  reg.batchesVersion = reg.version;
  return out;
}

Ray CanvasSystem::ScreenRay(const Canvas* root, const Vector2& p) {
  if (Camera* cam = root ? root->renderCamera() : nullptr) return cam->ScreenPointToRay({p.x, p.y, 0});
  return Ray({p.x, p.y, -10000.0f}, {0, 0, 1});
}

Vector2 CanvasSystem::ToScreen(const Canvas* root, const Vector3& world) {
  return ToScreen(root ? root->renderCamera() : nullptr, world);
}

Vector2 CanvasSystem::ToScreen(const Camera* cam, const Vector3& world) {
  if (cam) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

namespace {

// The walk over a batch: hierarchy order, skipping inactive objects and nested canvases that
// draw as batches of their own, carrying the canvas groups' state and the masks.
template <class Visit, class Push, class Pop>
void Walk(GameObject* go, const Canvas* batch, GroupState state, Visit& visit, Push& push, Pop& pop) {
  if (!go->activeInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && c != batch && c->enabled() && c->overrideSorting()) return;
  state = ApplyGroups(go, state);
  visit(go, state);
  auto* rt = go->GetComponent<RectTransform>();
  bool masked = false;
  if (rt) {
    auto* m2 = go->GetComponent<RectMask2D>();
    auto* m = go->GetComponent<Mask>();
    masked = (m2 && m2->enabled()) || (m && m->enabled());
  }
  if (masked) push(rt);
  for (Transform* child : go->transform()->children()) Walk(child->gameObject(), batch, state, visit, push, pop);
  if (masked) pop();
}

GroupState InitialState(const Canvas* batch) {
  Transform* parent = batch->transform()->parent();
  return parent ? GroupStateOf(parent->gameObject()) : GroupState{};
}

// Screen corners (bottom-left pixels) of a rect transform as seen by the batch's root.
std::array<Vector2, 4> ScreenCorners(const Camera* cam, RectTransform* rt) {
  auto w = rt->GetWorldCorners();
  std::array<Vector2, 4> s;
  for (int i = 0; i < 4; ++i) s[i] = CanvasSystem::ToScreen(cam, w[i]);
  return s;
}

Rect Bounds(const std::array<Vector2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const Rect& r, const Vector2& p) {
  return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

}  // namespace

void CanvasSystem::DrawBatch(Canvas* batch, RenderList& list) {
  const Camera* root = batch->rootCanvas()->renderCamera();
  const float screenH = static_cast<float>(Screen::height());
  auto visit = [&](GameObject* go, const GroupState& state) {
    if (state.alpha <= 0) return;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return;
    auto graphics = Enabled<Graphic>(go);
    if (graphics.empty()) return;
    if (auto* m = go->GetComponent<Mask>(); m && m->enabled() && !m->showMaskGraphic) return;
    auto sc = ScreenCorners(root, rt);
    UiDrawContext ctx;
    for (int i = 0; i < 4; ++i) ctx.corners[i] = {sc[i].x, screenH - sc[i].y};
    ctx.alpha = state.alpha;
    Rect r = rt->rect();
    float screenSide = Vector2::Distance(sc[0], sc[1]);
    ctx.pixelScale = r.height > 0 ? screenSide / r.height : 1;
    for (Graphic* g : graphics) g->Draw(list, ctx);
  };
  auto push = [&](RectTransform* rt) {
    Rect b = Bounds(ScreenCorners(root, rt));
    list.PushClip({b.x, screenH - b.yMax(), b.width, b.height});
  };
  auto pop = [&] { list.PopClip(); };
  Walk(batch->gameObject(), batch, InitialState(batch), visit, push, pop);
}

void CanvasSystem::RaycastBatch(Canvas* batch, const Vector2& p, std::vector<RaycastResult>& out) {
  const Canvas* rootCanvas = batch->rootCanvas();
  const bool world = rootCanvas->renderMode() == RenderMode::WorldSpace;
  const Camera* root = rootCanvas->renderCamera();
  const bool overlay = root == nullptr;
  const Ray ray = ScreenRay(rootCanvas, p);
  std::vector<Rect> clips;
  int depth = 0;
  auto visit = [&](GameObject* go, const GroupState& state) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return;
    for (Graphic* g : Enabled<Graphic>(go)) {
      int myDepth = depth++;
      if (!state.blocksRaycasts || !g->raycastTarget) continue;
      bool clipped = false;
      for (const Rect& c : clips) clipped = clipped || !Inside(c, p);
      if (clipped) continue;
      rt->Sync();
      const Transform* t = rt->transform();
      Vector3 o = t->InverseTransformPoint(ray.origin);
      Vector3 d = t->InverseTransformPoint(ray.origin + ray.direction) - o;
      if (std::fabs(d.z) < 1e-9f) continue;
      float k = -o.z / d.z;
      if (k < 0) continue;
      Vector3 local = o + d * k;
      Rect r = rt->rect();
      if (!(local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax())) continue;
      RaycastResult res;
      res.gameObject = go;
      res.source = world ? RaycastResult::Source::WorldCanvas : RaycastResult::Source::ScreenCanvas;
      res.distance = overlay ? 0 : k;
      res.screenPosition = p;
      res.worldPosition = ray.GetPoint(k);
      res.worldNormal = t->rotation() * Vector3(0, 0, -1);
      res.sortingLayer = batch->effectiveLayer();
      res.sortingOrder = batch->effectiveOrder();
      res.depth = myDepth;
      res.camera = const_cast<Camera*>(root);
      out.push_back(res);
    }
  };
  auto push = [&](RectTransform* rt) { clips.push_back(Bounds(ScreenCorners(root, rt))); };
  auto pop = [&] { clips.pop_back(); };
  Walk(batch->gameObject(), batch, InitialState(batch), visit, push, pop);
}

}  // namespace engine
