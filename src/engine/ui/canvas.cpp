#include "engine/ui/canvas.h"

#include "engine/render/render_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/component_flags.h"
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
  static const std::vector<std::string> names = {"Default", "Summons", "Portraits",       "EnemyPortraits",
                                                 "Cards",   "Casting", "AboveEverything", "UI"};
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

namespace {

// Which canvas is above which follows only from where the objects hang and which canvases there
// are and are enabled: the answers of nearestCanvas are kept while none of that changes. Objects
// switched on or off, components other than canvases coming and going, leave them standing. An
// object moved to another parent drops the answers of its own subtree (Transform::SetParent),
// the only ones that can change, so a move alone leaves the version where it is.
struct CanvasPlacement {
  std::vector<Canvas*> all;  // every canvas made and not yet gone, awake or not
  uint64_t version = 1;      // never reset: objects keep the version they found at
  // The part of that version the answers hang on: a canvas starting or stopping to count (noted
  // by the checks below, or one destroyed before they noted it) and another world. A canvas made,
  // woken or gone without ever counting changes no answer (what lays out the groups below it
  // follows the version).
  uint64_t answers = 1;
  // The changes of the answers whose reach is known: a canvas on the object (by ObjectId) started
  // or stopped counting at that answer count, which changes the answers of that object and of
  // those below it alone. Every change after `knownFrom` is listed (oldest first); before it,
  // some change reached who knows which answers (another world, a canvas gone unnoted).
  struct AnswerChange {
    uint64_t at;
    uint64_t object;
  };
  std::vector<AnswerChange> answerChanges;
  uint64_t knownFrom = 1;
  const World* world = nullptr;  // the world the checks below were made in
  uint64_t structure = 0;        // the world's structure version at the last check
  uint64_t hierarchy = 0;        // the world's hierarchy version at the last check
  uint64_t flags = 0;            // the components' flag changes when the canvases were last looked at
  bool canvasMade = true;        // a canvas was made since then: its flag is not noted yet
};

// Made before any code runs (nothing in it needs a constructor at run time), so the answers,
// asked many times a frame, read it without a check that it was made.
constinit CanvasPlacement g_placement;

CanvasPlacement& P() { return g_placement; }

// The answers changed in a way whose reach is not known: none kept before stands unchecked.
void AnswersChangedEverywhere() {
  CanvasPlacement& p = P();
  ++p.answers;
  p.knownFrom = p.answers;
  p.answerChanges.clear();
}

uint64_t ObjectId(const GameObject* go);

// A canvas changed in a way that reaches the canvases on its object and below it (its sorting,
// whether it counts): those are refreshed on the next frame.
void ChangedBelow(const Canvas* c);

// Whether a canvas noted by ChangedBelow may leave its refresh to the frame's UpdateAll: from the
// frame's start until UpdateAll has run in it. Scripts made and set up canvases there (a card:
// its canvas enabled, then its mode, layer and order set), each refresh working out again which
// canvas stands above it while the scene kept changing; UpdateAll refreshes each once, with the
// scene as drawing finds it. Between frames, and after UpdateAll, a canvas refreshes at once.
bool RefreshWaits();

// A canvas between its OnEnable and its OnDisable (see Registry::live).
void GoesLive(Canvas* c);
void GoesOff(const Canvas* c);

}  // namespace

// The placement version, brought up to date: a change of world, or a canvas enabled, disabled or
// destroyed since the last check, counts as a change. A canvas's enabled
// flag can flip while its object is inactive (with no OnEnable or OnDisable), and a destroyed one
// goes at the end of the frame, so the flags are compared after every change of the scene's
// shape.
uint64_t CanvasSystem::PlacementVersion() {
  CanvasPlacement& p = P();
  const World* w = World::Current();
  if (!w) return 0;
  if (w == p.world && w->structureVersion() == p.structure) return p.version;
  p.structure = w->structureVersion();
  // Objects switched on or off and components added leave every canvas's flag as it was: the
  // canvases are looked at only when a canvas's flag may have changed (or a canvas came).
  const uint64_t flags = detail::WatchedFlagChanges();
  if (w == p.world && w->hierarchyVersion() == p.hierarchy && flags == p.flags && !p.canvasMade) return p.version;
  bool changed = w != p.world;
  // Every flag was noted at the last look: with no flag changed (enabled, disabled or marked for
  // destruction) and no canvas made since, a move of objects leaves each one as noted.
  const bool flagsMayDiffer = w != p.world || flags != p.flags || p.canvasMade;
  p.world = w;
  p.hierarchy = w->hierarchyVersion();
  p.flags = flags;
  p.canvasMade = false;
  bool reachKnown = !changed;  // another world reaches every answer
  if (flagsMayDiffer)
    for (Canvas* c : p.all)
      if (c->NoteEnabled()) {
        changed = true;
        if (GameObject* go = c->gameObject()) {
          ChangedBelow(c);
          p.answerChanges.push_back({p.answers + 1, ObjectId(go)});
        } else {
          reachKnown = false;
        }
      }
  if (changed) {
    ++p.version;
    // A long list is started afresh: the answers kept from before it are worked out again.
    if (!reachKnown || p.answerChanges.size() > 256) AnswersChangedEverywhere();
    else ++p.answers;
  }
  return p.version;
}

Canvas::Canvas() {
  // The placement version looks at the canvases when one of their flags may have changed, and
  // only then: the core counts the canvases' flag changes apart from other components'.
  static const bool watched = [] {
    detail::WatchFlagChangesOf(detail::ComponentClassOf<Canvas>().id);
    return true;
  }();
  (void)watched;
  P().all.push_back(this);
  P().canvasMade = true;
  ++P().version;
}

Canvas::~Canvas() {
  std::erase(P().all, this);
  ++P().version;
  // Gone before the checks noted it stopped counting: an answer may still hold it.
  if (enabledSeen_) AnswersChangedEverywhere();
  CanvasSystem::Remove(this);
}

// A canvas counts for the objects below it while it is enabled and not being destroyed (a
// destroyed canvas stops counting at once, before its OnDestroy).
bool Canvas::NoteEnabled() {
  const bool counts = enabled() && !destroying();
  if (enabledSeen_ == counts) return false;
  enabledSeen_ = counts;
  return true;
}

// The setters change nothing (no refresh, no new batches) when the value stands already: the
// hand sets its cards' orders and layers again each time it arranges them.
void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  ChangedBelow(this);
  renderMode_ = mode;
  if (!RefreshWaits()) Refresh();
}

void Canvas::SetSortingLayerName(std::string name) {
  if (name.empty()) name = "Default";
  if (name == sortingLayerName_) return;
  ChangedBelow(this);
  sortingLayerName_ = std::move(name);
  if (!RefreshWaits()) Refresh();
}

int Canvas::sortingLayerID() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  ChangedBelow(this);
  sortingOrder_ = order;
  if (!RefreshWaits()) Refresh();
}

void Canvas::SetOverrideSorting(bool on) {
  if (on == overrideSorting_) return;
  ChangedBelow(this);
  overrideSorting_ = on;
  if (!RefreshWaits()) Refresh();
}

Canvas* EnabledCanvasOn(const GameObject* go) {
  Canvas* found = nullptr;
  go->ForEachComponent<Canvas>([&](Canvas* c) {
    if (!found && c->enabled()) found = c;
  });
  return found;
}

Canvas* GameObject::nearestCanvas() const {
  // The placement version brings the canvases' flags up to date first (a change among them
  // moves the answers' part of it on); with the scene's shape as at its last check, it stands.
  const CanvasPlacement& p = P();
  const World* w = World::Current();
  const bool checked = w && w == p.world && w->structureVersion() == p.structure;
  const uint64_t version = checked || CanvasSystem::PlacementVersion() != 0 ? p.answers : 0;
  if (version != 0 && nearestCanvasAt_ == version) return nearestCanvas_;
  // Apart, so that the kept answers above, asked many times a frame, take no more than they read.
  struct Find {
    [[gnu::noinline]] static Canvas* Answer(const GameObject* self, const CanvasPlacement& p, uint64_t version) {
      const Transform* up = self->transform_.parent();
      // An answer kept from before the last changes stands while no canvas on this object started or
      // stopped counting since, and what the parent answers now leaves it as it was. It was the
      // parent's answer or a canvas on this object: one equal to what the parent answers now was the
      // parent's and is so still (no canvas on this object counts), and without a parent it was this
      // object's own. Only an answer not told apart that way reads the object's components again.
      // That pays for an object with more components than it keeps the classes of (each of those is
      // asked whether it is a canvas); for the others the components' classes are read at once. A
      // parent with no answer kept is not asked: that would work out answers up to the top, where
      // the object's own canvas may end the walk.
      if (self->components_.size() > kClassIdsKept && version != 0) {
        auto checkable = [&p](const GameObject* go) {
          return go->nearestCanvasAt_ != 0 && go->nearestCanvasAt_ >= p.knownFrom;
        };
        const GameObject* parent = up ? up->gameObject() : nullptr;
        // Kept from long ago (many changes since), it is worked out again rather than checked.
        bool changedHere = !checkable(self) || (parent && !checkable(parent));
        const uint64_t id = ObjectId(self);
        int left = 16;
        for (auto it = p.answerChanges.rbegin();
             !changedHere && it != p.answerChanges.rend() && it->at > self->nearestCanvasAt_; ++it)
          changedHere = it->object == id || --left == 0;
        if (!changedHere) {
          Canvas* above = parent ? parent->nearestCanvas() : nullptr;
          if (parent && self->nearestCanvas_ != above) {
            Canvas* own = EnabledCanvasOn(self);
            self->nearestCanvas_ = own ? own : above;
          }
          self->nearestCanvasAt_ = version;
          return self->nearestCanvas_;
        }
      }
      Canvas* found = EnabledCanvasOn(self);
      if (!found && up) found = up->gameObject()->nearestCanvas();
      self->nearestCanvas_ = found;
      self->nearestCanvasAt_ = version;
      return found;
    }
  };
  return Find::Answer(this, p, version);
}

Canvas* Canvas::canvasAbove() const {
  const Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->nearestCanvas() : nullptr;
}

bool Canvas::isRootCanvas() const { return canvasAbove() == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* up = c->canvasAbove()) c = up;
  return const_cast<Canvas*>(c);
}

Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting_) {
    Canvas* up = c->canvasAbove();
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
  GoesLive(this);
  ChangedBelow(this);
  if (!RefreshWaits()) Refresh();
}

void Canvas::OnDisable() {
  GoesOff(this);
  ChangedBelow(this);
  if (registered_) CanvasSystem::Release(registeredOrder_);
  registered_ = false;
}

void Canvas::OnDestroy() {
  OnDisable();
  CanvasSystem::Remove(this);
}

void Canvas::Refresh() {
  if (!gameObject()) return;
  sawCamera_ = renderMode_ == RenderMode::ScreenSpaceCamera && worldCamera.get() != nullptr;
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

void CanvasGroup::SetAlpha(float a) {
  a = Mathf::Clamp01(a);
  if (Identical(a, alpha_)) return;
  alpha_ = a;
  if (GameObject* go = gameObject()) go->NoteDrawnChange();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (on == ignoreParentGroups_) return;
  ignoreParentGroups_ = on;
  if (GameObject* go = gameObject()) go->NoteDrawnChange();
}

namespace {
// Applies the groups on one object to the state inherited from above.
GroupState ApplyGroups(const GameObject* go, GroupState state) {
  bool any = false, reset = false;
  go->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
    if (!g->enabled()) return;
    any = true;
    reset = reset || g->ignoreParentGroups();
  });
  if (!any) return state;
  if (reset) state = GroupState{};
  go->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
    if (!g->enabled()) return;
    state.alpha *= g->alpha();
    state.interactable = state.interactable && g->interactable;
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
  });
  return state;
}

// Whether the object has canvas groups (enabled or not), as the walks keep it.
bool HasGroups(const GameObject* go);

// Whether one of the object's enabled groups ignores the groups above it.
bool IgnoresParentGroups(const GameObject* go) {
  bool stop = false;
  go->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
    if (g->enabled() && g->ignoreParentGroups()) stop = true;
  });
  return stop;
}
}  // namespace

// The groups from the top of the chain (or from the nearest group ignoring its parents) down to
// the object, applied in that order; objects without groups are passed over.
GroupState GroupStateOf(const GameObject* go) {
  const GameObject* grouped[16];
  std::vector<const GameObject*> more;  // past the first 16, top end last
  int n = 0;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    const GameObject* o = t->gameObject();
    if (!HasGroups(o)) continue;
    if (n < 16) grouped[n++] = o;
    else more.push_back(o);
    if (IgnoresParentGroups(o)) break;
  }
  GroupState state;
  for (auto it = more.rbegin(); it != more.rend(); ++it) state = ApplyGroups(*it, state);
  for (int i = n - 1; i >= 0; --i) state = ApplyGroups(grouped[i], state);
  return state;
}

// ---------------------------------------------------------------------------------------------
// Hierarchy order

namespace {
void HierarchyPathInto(const GameObject* go, std::vector<int>& path) {
  path.clear();
  const Transform* t = go->transform();
  while (t->parent()) {
    path.push_back(t->GetSiblingIndex());
    t = t->parent();
  }
  // Roots by their place in the scene (which keeps the order among the roots still there).
  path.push_back(t->gameObject()->scene() ? t->GetSiblingIndex() : static_cast<int>(t->gameObject()->slot()));
  std::reverse(path.begin(), path.end());
}

std::vector<int> HierarchyPath(const GameObject* go) {
  std::vector<int> path;
  HierarchyPathInto(go, path);
  return path;
}
}  // namespace

bool HierarchyBefore(const GameObject* a, const GameObject* b) { return HierarchyPath(a) < HierarchyPath(b); }

// ---------------------------------------------------------------------------------------------
// The canvas registry and the frame's work

namespace {

struct Entry {
  Canvas* ptr;
  Ref<Canvas> ref;
  std::vector<Ref<Canvas>> above;  // the canvases above it when it was last refreshed, nearest first
  bool refreshed = false;          // refreshed by the frame since it was added (above is known)
  // Of a live canvas (see Registry::live): whether it was a ScreenSpaceCamera canvas when last
  // refreshed (a change of mode notes it as changed, so the next frame refreshes it), and the
  // world it went live in.
  bool camera = false;
  const World* world = nullptr;
};

// Which canvas an entry is for: the pointer, as Add and Remove are handed it.
auto EntryFor(const Canvas* c) {
  return [c](const Entry& e) { return e.ptr == c; };
}

struct Submitter {
  int id = -1;
  int users = 0;
};

// Bytes standing for what a layout reads and writes (LayoutRecord writes them).
struct LayoutSeen {
  std::vector<unsigned char> bytes;  // the first `size` of them
  size_t size = 0;
  bool operator==(const LayoutSeen& o) const {
    return size == o.size && (size == 0 || std::memcmp(bytes.data(), o.bytes.data(), size) == 0);
  }
};

// What a site's layout record reads, found once for each shape of the scene: the layout
// components of the site's object and of each of its children, in component order, with the
// children's rectangles. While the world's structure version stands no component or child comes
// or goes, none is switched on or off or marked for destruction, so the pointers hold and only
// the values they point at (and the components' enabled flags) need reading again.
struct LayoutPart {
  Component* component;
  uint8_t kind;  // a LayoutKind
};
struct LayoutPlanChild {
  uintptr_t key;      // the object with its active and has-a-rectangle bits, as the record notes it
  RectTransform* rt;  // null: inactive or without a rectangle, only the key is noted
  uint32_t firstPart, partCount;
};
struct LayoutPlan {
  // What tells whether the plan stands and whether its site is quiet comes first.
  const World* world = nullptr;
  uint64_t at = 0;           // the structure version it was made at (0: not made)
  bool hasChildren = false;  // any child at all, active or not
  bool fitter = false;       // a fitter, or a controller of unknown kind, on the site's object
  bool canvas = false;       // a canvas on the site's object (one may size it to the screen)
  uint32_t ownParts = 0;     // the first parts are the site's own
  RectTransform* rt = nullptr;
  RectTransform* parentRt = nullptr;  // the rectangle the site's is laid out in, or null
  std::vector<LayoutPart> parts;
  std::vector<LayoutPlanChild> children;
};

// An object with enabled layout controllers (groups, fitters), and what its last layout saw.
// What each frame's check of a site reads comes first, together in the site's first cache line:
// after a change of the scene's shape every site found quiet is looked at again (see StillQuiet),
// and every other site's check starts with whether its plan stands.
struct alignas(64) LayoutSite {
  // The most components a quiet site's look keeps in place (a childless group's rectangle and the
  // group); a site with more is looked at in full each frame, as one that is not quiet.
  static constexpr size_t kQuietPartsKept = 2;
  // The structure version at which the site was last looked at and found to have no children
  // and no fitter, in the world of its plan (0: not so, or not looked at since the structure
  // changed). A plan is made again only with this cleared or within one layout, in one world.
  uint64_t quietAt = 0;
  // The components it had (with their classes) when it was found quiet: the first quietCount.
  const Component* quietParts[kQuietPartsKept] = {};
  uint32_t quietClasses[kQuietPartsKept] = {};
  bool settled = false;  // the last layout left everything as it found it
  uint8_t quietCount = 0;
  LayoutPlan plan;
  LayoutSeen seen;  // what the layout reads and writes, as the last layout left it
  Ref<GameObject> object;
  int controllers = 0;
  Ref<Canvas> root;        // the root canvas that lays it out, as of the last ordering
  uint64_t rootOrder = 0;  // that canvas's place in the order canvases were added in
  uint64_t rootKey = 0;    // what the sites are sorted by: rootOrder, or last without a root
  // Its place in the hierarchy, taken only when its root's sites are laid out (a check that
  // finds nothing changed reads no place), with the world and hierarchy version it holds for.
  std::vector<int> path;
  const World* pathWorld = nullptr;
  uint64_t pathAt = 0;       // 0: not taken
  bool changedMark = false;  // scratch of a root's layout: its record changed
  bool gone = false;         // scratch of the ordering: its object is gone
};

// The objects of a batch's tree that the walk meets, in its order, found once for each shape of
// the scene: which objects are active, which components they have and which of those are
// enabled, which nested canvases draw apart and which children follow which come only with a
// change of that shape (or of a canvas's sorting). While it stands, what the walk read is read
// again from this list, without walking the tree: the values themselves (transforms,
// rectangles, groups' alphas, the graphics' fields, names) are read anew each frame. Its
// pointers hold while that shape stands: nothing is made or destroyed without changing it.
struct BatchPlan {
  struct Node {
    GameObject* object;
    int32_t above;     // the node it hangs from, -1 for the batch's own object
    bool groups;       // it has canvas groups
    uint8_t maskBits;  // 1: an enabled rect mask, 2: an enabled mask, 8: enabled graphics
    Mask* mask;        // the first mask, whose showMaskGraphic is read each time
    uint32_t firstGraphic, graphicCount;
  };
  static constexpr int32_t kOpen = -1, kClose = -2;  // a masked node's children begin, end
  const World* world = nullptr;
  uint64_t structure = 0;  // the world's structure version it was made at (0: not made)
  uint64_t sorting = 0;    // the canvases' sorting version it was made at
  std::vector<Node> nodes;
  std::vector<Graphic*> graphics;
  std::vector<int32_t> steps;  // a node's index, kOpen or kClose, in the walk's order
};

// A batch's commands as last drawn, and what the walk read to draw them (as drawing left it).
struct KeptBatch {
  Ref<Canvas> canvas;
  LayoutSeen seen;
  KeptCommands commands;
  BatchPlan plan;
  // A batch found changed frame after frame (something on it animates) is drawn without its
  // record for a while: its frames in a row found changed, and the frames left to draw so.
  uint32_t changedInARow = 0;
  uint32_t unnotedLeft = 0;
  // The record's first bytes note the screen and the root's view (headerSize of them), and the
  // draw-change stamp it was taken at (GameObject::TakeDrawStamp): while the header reads the
  // same, the plan stands and no object of the batch or above it was marked since, the kept
  // commands are added again without reading the rest.
  size_t headerSize = 0;
  uint64_t recordedAt = 0;
};
// Frames in a row a batch is found changed before its record is left aside, and for how many
// frames it is then drawn without one (walking its tree each frame, as a batch never kept is).
constexpr uint32_t kChangedInARow = 8;
constexpr uint32_t kUnnotedFrames = 30;

struct Registry {
  std::vector<Entry> canvases;
  // The canvases between their OnEnable and their OnDisable, with their way up: every active and
  // enabled one is among them, and only those hold a submitter, so only they can want a refresh
  // (most canvases wait in pools, switched off with their objects).
  std::vector<Entry> live;
  std::map<int, Submitter> submitters;
  Application* installedFor = nullptr;
  // Bumped when a canvas changes its sorting or comes and goes.
  uint64_t version = 1;
  uint64_t added = 0;  // canvases added so far
  // The sorted batches, kept while neither that nor the scene's shape changes.
  uint64_t batchesVersion = 0;
  uint64_t batchesStructure = 0;
  std::vector<Ref<Canvas>> batches;
  std::vector<Canvas*> batchList;
  // What the canvases' submitters were last brought in line with.
  uint64_t refreshedVersion = 0;
  uint64_t refreshedPlacement = 0;
  uint64_t refreshedHierarchy = 0;  // a move changes no placement version, but may change a way up
  const World* refreshedWorld = nullptr;
  // The objects whose canvases changed since the last refresh, in a way that reaches every canvas
  // on them or below them.
  std::vector<uint64_t> changedObjects;
  bool changedMany = false;
  std::vector<Ref<Canvas>> chain;  // scratch: the canvases above a canvas
  size_t refreshedLayers = 0;
  std::vector<Ref<Canvas>> cameraCanvases;  // the ScreenSpaceCamera ones, whose camera may come or go
  // Layout: the controllers' objects, in layout order once ordered.
  std::vector<LayoutSite> sites;
  bool sitesChanged = true;
  // From the frame's start until its UpdateAll (see RefreshWaits).
  bool refreshWaits = false;
  uint64_t sitesStructure = 0;
  uint64_t sitesPlacement = 0;
  // Scratch of one LayoutAll: each site's object as the ordering found it, by index, while no
  // layout ran since and no site came, went or moved (objects made or destroyed by a layout are
  // looked up again).
  std::vector<GameObject*> siteObjects;
  bool siteObjectsFresh = false;
  // The sites by root as the frame's check walks them, kept while the sites, their order, the
  // world and its structure stand and no layout ran: each root's run of sites, and within it the
  // sites the check reads (the quiet settled ones are left out, see LayOutGroup).
  struct Run {
    size_t from = 0, to = 0;
    std::vector<uint32_t> look;
  };
  std::vector<Run> runs;
  std::vector<uint32_t> lookRuns;  // the runs whose check reads any site, by index
  bool runsValid = false;
  uint64_t sitesEdits = 0;  // sites added or removed so far
  const World* runsWorld = nullptr;
  uint64_t runsStructure = 0;
  LayoutSeen scratch;
  std::vector<RectTransform*> laidOut;
  // Scratch of a root's layout: the sites whose records changed, the topmost sites above them
  // (see TakeChangedSites) and the sites taken, by index.
  std::vector<uint32_t> changedSites, layoutTops, takenSites;
  // Drawing: each batch's kept commands and what they were drawn from, by the canvas's slot.
  std::unordered_map<uint32_t, KeptBatch> kept;
  uint64_t batchesDrawn = 0;
  uint64_t batchTreesWalked = 0;  // batch trees walked to find what their records read
  uint64_t batchRecordsWritten = 0;
  uint64_t commandsDrawn = 0;          // commands added by walking a batch's tree
  std::vector<GroupState> planStates;  // scratch: each plan node's groups' state
};

Registry& R() {
  static Registry r;
  return r;
}

bool g_wholeRootLayout = false;  // see CanvasSystem::SetWholeRootLayout
bool g_layoutUndrawn = false;    // see CanvasSystem::SetLayoutUndrawn
// See CanvasSystem::SetCheckKeptBatches: whether it is on, and what it found (kept over resets,
// so a test's count survives the reset that ends it).
bool g_checkKeptBatches = false;
uint64_t g_keptMismatches = 0;

// Calls fn on each added canvas that is still there (switched on or not), in the order they came.
template <class Fn>
void ForEachAdded(Fn fn) {
  auto& v = R().canvases;
  for (size_t i = 0; i < v.size(); ++i)
    if (Canvas* c = v[i].ref.get(); c && !c->destroying()) fn(c);
}

// An object's slot and generation in one number: it names the object while it lives and no other
// after it has gone.
uint64_t ObjectId(const GameObject* go) { return go ? static_cast<uint64_t>(go->slot()) << 32 | go->generation() : 0; }

uint64_t HierarchyVersion() {
  const World* w = World::Current();
  return w ? w->hierarchyVersion() : 0;
}

}  // namespace

void CanvasSystem::SubmitOrder(int order, RenderList& list) {
  const std::vector<Canvas*>& batches = Batches();
  // The layer open, and the canvas that opened it.
  bool layerOpen = false;
  Ref<Canvas> layerOf;
  ScreenEffect layer;
  for (size_t i = 0; i < batches.size(); ++i) {  // by index, so a draw that changed the list reads no freed memory
    Canvas* c = batches[i];
    if (!c->registered_ || c->registeredOrder_ != order) continue;
    // A canvas carrying an active effect is drawn into a layer of its own. A canvas drawn apart
    // below it at the same order (one that changes every frame, kept out of the big batch so that
    // batch stays kept) draws inside that layer, where the batch would have drawn it.
    const CanvasEffect* fx = c->GetComponent<CanvasEffect>();
    const bool layered = fx && fx->isActiveAndEnabled() && fx->effect.Active();
    const Canvas* opener = layerOf.get();
    if (layerOpen && (layered || !opener || !c->transform()->IsChildOf(opener->transform()))) {
      render_effects::Close(list, layer);
      layerOpen = false;
    }
    if (layered && !layerOpen) {
      layer = fx->effect;
      layerOf = c;
      layerOpen = true;
      render_effects::Open(list, layer, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }
    DrawBatch(c, list);
  }
  if (layerOpen) render_effects::Close(list, layer);
}

void CanvasSystem::EnsureInstalled() {
  Application* app = Application::Instance();
  if (!app || app == R().installedFor) return;
  R().installedFor = app;
  EnsureCardGameLayers();
  // Layout runs once the frame's scripts and tweens have moved things, before drawing.
  // A refresh and layout follow from how things stand, not from how they came to: frames passed
  // over by the headless clock are laid out once, at the last of them (after the tweens' pass).
  app->AddPhaseHook(
      Application::Phase::Input, [] { R().refreshWaits = true; },
      {[](const FrameSpan& coming) { return coming.frames; }, [](const FrameSpan&) { R().refreshWaits = true; }});
  app->AddPhaseHook(
      Application::Phase::Tweens, [] { CanvasSystem::UpdateAll(); },
      {[](const FrameSpan& coming) { return coming.frames; }, [](const FrameSpan&) { CanvasSystem::UpdateAll(); }});
  static const bool resetHooked = [] {
    Application::AddResetHook([] {
      // The render system drops every submitter on reset; canvases that outlive it (a reset with
      // the world kept) take new ones on the next frame.
      std::vector<Entry> keep, keepLive;
      for (auto& e : R().canvases)
        if (Canvas* c = e.ref.get()) {
          c->registered_ = false;
          keep.push_back(e);
        }
      for (auto& e : R().live)
        if (e.ref.get()) keepLive.push_back(e);
      std::vector<LayoutSite> sites;
      for (auto& site : R().sites)
        if (site.object.get()) {
          site.quietAt = 0;  // the next world counts its structure afresh
          site.pathAt = 0;   // and its hierarchy
          site.plan.at = 0;  // and its plan, made again from a live object
          sites.push_back(std::move(site));
        }
      Application* installed = World::Current() ? R().installedFor : nullptr;  // kept unless tearing down
      // The next world may take the address of this one: its first check starts afresh.
      P().world = nullptr;
      ++P().version;
      AnswersChangedEverywhere();
      R() = Registry{};
      R().canvases = std::move(keep);
      R().live = std::move(keepLive);
      R().sites = std::move(sites);
      R().installedFor = installed;
    });
    return true;
  }();
  (void)resetHooked;
}

void CanvasSystem::Add(Canvas* c) {
  if (c->addedAs_ != 0) return;  // in the list: only Remove takes it out, and clears this
  Changed();
  ++P().version;  // an awake canvas lays out the groups below it
  R().canvases.push_back({c, Ref<Canvas>(c), {}, false});
  c->addedAs_ = ++R().added;
}

void CanvasSystem::Remove(Canvas* c) {
  Changed();
  ++P().version;
  auto& v = R().canvases;
  std::erase_if(v, EntryFor(c));
  std::erase_if(R().live, EntryFor(c));
  c->addedAs_ = 0;
}

uint64_t CanvasSystem::AddedOrder(const Canvas* c) { return c ? c->addedAs_ : 0; }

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
  Registry& reg = R();
  // What the refresh keeps in line (each canvas's submitter) is read by drawing alone, and what
  // layout places by drawing and by hit-testing: a run that draws no picture does neither in its
  // frames, and leaves the layout to what asks for it (a raycast, a forced update).
  if (!Application::drawsFrames() && !g_layoutUndrawn) {
    reg.changedObjects.clear();
    reg.changedMany = false;
    reg.refreshWaits = false;
    return;
  }
  // Whether a camera canvas got or lost its camera since its last refresh.
  auto cameraChanged = [&] {
    for (const Ref<Canvas>& r : reg.cameraCanvases)
      if (Canvas* c = r.get(); c && c->sawCamera_ != (c->worldCamera.get() != nullptr)) return true;
    return false;
  };
  // Whether the canvases above the canvas differ from those it was last refreshed with, or the
  // canvas or one of them changed. What a refresh works out follows from those canvases alone (and
  // from the layers and cameras, which reach every canvas), so a canvas whose canvases above stand
  // unchanged is passed by, whatever moved around it. Each one above is the kept answer of the
  // object above the one before, so the walk reads no object in between. Every canvas of the walk
  // is looked for among the changed ones: a bit per changed object (by a hash of its id) passes by
  // most of them without a search.
  uint64_t changedBits = 0;
  auto bitOf = [](uint64_t id) { return uint64_t{1} << ((id * 0x9E3779B97F4A7C15ull) >> 58); };
  for (const uint64_t id : reg.changedObjects) changedBits |= bitOf(id);
  auto changed = [&](const Canvas* k) {
    if (reg.changedObjects.empty()) return false;
    const uint64_t id = ObjectId(k->gameObject());
    return (changedBits & bitOf(id)) &&
           std::find(reg.changedObjects.begin(), reg.changedObjects.end(), id) != reg.changedObjects.end();
  };
  const bool anyChanged = !reg.changedObjects.empty();
  auto wayUpChanged = [&](const Canvas* c, const Entry& e) {
    if (!e.refreshed || (anyChanged && changed(c))) return true;
    const std::vector<Ref<Canvas>>& was = e.above;
    size_t i = 0;
    for (Canvas* k = c->canvasAbove(); k; k = k->canvasAbove(), ++i)
      if (i >= was.size() || !(was[i] == Ref<Canvas>(k)) || (anyChanged && changed(k))) return true;
    return i != was.size();
  };
  // The canvases above as they stand, left in reg.chain.
  auto aboveNow = [&](const Canvas* c) {
    reg.chain.clear();
    for (Canvas* k = c->canvasAbove(); k; k = k->canvasAbove()) reg.chain.push_back(k);
  };
  // A canvas's batch and order follow its own enabled state (its OnEnable and OnDisable see to
  // that), its sorting (the setters) and the canvases above it: those come with a change of the
  // hierarchy, of a canvas (sorting, enabled, come or gone), of the sorting layers or of whether
  // a camera canvas has its camera.
  bool stale = reg.refreshedVersion != reg.version || reg.refreshedPlacement != PlacementVersion() ||
               reg.refreshedHierarchy != HierarchyVersion() || reg.refreshedLayers != SortingLayer::layers().size();
  if (!stale) stale = cameraChanged();
  if (stale) {
    // Only the canvases with other canvases above them (after a move, or a canvas starting or
    // stopping to count), or that stand on or under a changed canvas, can answer otherwise; a
    // change of the layers, of a camera or of the world reaches all of them.
    const bool all = reg.refreshedLayers != SortingLayer::layers().size() || reg.refreshedWorld != World::Current() ||
                     !reg.refreshedVersion || reg.changedMany || cameraChanged();
    reg.cameraCanvases.clear();
    // The canvases switched off hold no submitter (OnDisable released it) and are refreshed when
    // switched on again (OnEnable notes them as changed): only the live ones are looked at.
    // A live canvas is there until its OnDisable or its destruction takes it off the list, so
    // its pointer is used as it stands (in the world it went live in): the walk reads no slot
    // of the object table for it.
    const World* world = World::Current();
    for (size_t i = 0; i < reg.live.size(); ++i) {  // by index: a refresh adds no canvas, but stays safe if one did
      Entry& e = reg.live[i];
      Canvas* c = e.ptr;
      if (e.world != world || c->destroying()) continue;
      // One not active and enabled draws no batch whatever is above it.
      if (!c->isActiveAndEnabled()) {
        if (c->registered_) c->Refresh();
        e.refreshed = false;
        continue;
      }
      if (all || wayUpChanged(c, e)) {
        aboveNow(c);
        c->Refresh();
        e.above.swap(reg.chain);
        e.refreshed = true;
        e.camera = c->renderMode_ == RenderMode::ScreenSpaceCamera;
      }
      if (e.camera) reg.cameraCanvases.push_back(c);
    }
    reg.changedObjects.clear();
    reg.changedMany = false;
    reg.refreshedWorld = World::Current();
    reg.refreshedVersion = reg.version;
    reg.refreshedPlacement = PlacementVersion();
    reg.refreshedHierarchy = HierarchyVersion();
    reg.refreshedLayers = SortingLayer::layers().size();
  }
  reg.refreshWaits = false;
  LayoutAll();
}

namespace {

void CollectPreOrder(GameObject* go, std::vector<RectTransform*>& out) {
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->rectTransform()) out.push_back(rt);
  for (Transform* child : go->transform()->children()) CollectPreOrder(child->gameObject(), out);
}

// Calls fn(T*) for each enabled component of the object that is a T.
template <class T, class Fn>
void ForEachEnabled(GameObject* go, Fn fn) {
  go->ForEachComponent<T>([&](T* t) {
    if (t->enabled()) fn(t);
  });
}

template <class T>
bool EnabledAs(Component* c, T*& out) {
  out = c->As<T>();
  return out && c->enabled();
}

void SetLayouts(const std::vector<RectTransform*>& nodes, bool horizontal) {
  for (RectTransform* rt : nodes) {
    // Fitters (acting on their own object) first, then groups (acting on the children).
    GameObject* go = rt->gameObject();
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        ILayoutController* lc = nullptr;
        if (c->destroying() || !EnabledAs(c, lc)) continue;
        if (lc->isSelfController() != (pass == 0)) continue;
        if (horizontal) lc->SetLayoutHorizontal();
        else lc->SetLayoutVertical();
      }
  }
}

void CalcInputs(const std::vector<RectTransform*>& nodes, bool horizontal) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    GameObject* go = (*it)->gameObject();
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      ILayoutElement* e = nullptr;
      if (c->destroying() || !EnabledAs(c, e)) continue;
      if (horizontal) e->CalculateLayoutInputHorizontal();
      else e->CalculateLayoutInputVertical();
    }
  }
}

void RunLayout(const std::vector<RectTransform*>& nodes) {
  CalcInputs(nodes, true);
  SetLayouts(nodes, true);
  CalcInputs(nodes, false);
  SetLayouts(nodes, false);
}

}  // namespace

void CanvasSystem::LayoutSubtree(RectTransform* root) {
  if (!root) return;
  std::vector<RectTransform*> nodes;
  CollectPreOrder(root->gameObject(), nodes);
  RunLayout(nodes);
}

void CanvasSystem::Changed() { ++R().version; }

namespace {
bool RefreshWaits() {
  const Registry& reg = R();
  return reg.refreshWaits && reg.installedFor && reg.installedFor == Application::Instance();
}

void GoesLive(Canvas* c) {
  auto& live = R().live;
  if (std::find_if(live.begin(), live.end(), EntryFor(c)) == live.end())
    live.push_back({c, Ref<Canvas>(c), {}, false, false, World::Current()});
}

void GoesOff(const Canvas* c) { std::erase_if(R().live, EntryFor(c)); }

void ChangedBelow(const Canvas* c) {
  Registry& reg = R();
  ++reg.version;
  const uint64_t id = ObjectId(c->gameObject());
  if (std::find(reg.changedObjects.begin(), reg.changedObjects.end(), id) != reg.changedObjects.end()) return;
  // Many changes with no frame between them: the next frame refreshes every canvas.
  if (reg.changedObjects.size() >= 256) {
    reg.changedMany = true;
    reg.changedObjects.clear();
  }
  reg.changedObjects.push_back(id);
}
}  // namespace

const std::vector<Canvas*>& CanvasSystem::Batches() {
  Registry& reg = R();
  const uint64_t hierarchy = HierarchyVersion();
  if (reg.batchesVersion == reg.version && reg.batchesStructure == hierarchy && hierarchy != 0) {
    bool stale = false;
    for (const auto& r : reg.batches) {
      Canvas* c = r.get();
      if (!c || c->destroying() || !c->isActiveAndEnabled()) stale = true;
    }
    if (!stale) return reg.batchList;
  }
  std::vector<Canvas*> out;
  ForEachAdded([&](Canvas* c) {
    if (c->isActiveAndEnabled() && (c->overrideSorting() || c->isRootCanvas())) out.push_back(c);
  });
  struct Keyed {
    Canvas* c;
    int order;
    int rank;
    std::vector<int> path;
  };
  std::vector<Keyed> keyed;
  for (Canvas* c : out)
    keyed.push_back(
        {c, RenderOrderOf(c), SortRank(c->effectiveLayer(), c->effectiveOrder()), HierarchyPath(c->gameObject())});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.path < b.path;
  });
  reg.batches.clear();
  reg.batchList.clear();
  for (auto& k : keyed) {
    reg.batchList.push_back(k.c);
    reg.batches.push_back(k.c);
  }
  reg.batchesVersion = reg.version;
  reg.batchesStructure = hierarchy;
  return reg.batchList;
}

// ---------------------------------------------------------------------------------------------
// Layout of what changed

namespace {

// What one layout site's layout reads and writes, as bytes: the site's rectangle and its
// parent's, its own layout components, and for each active child its rectangle fields and layout
// components. Two equal records mean the layout would read the same and find its own output in
// place.
//
// Made to compare, it writes nothing: each value put is compared with the kept record's bytes at
// its place, and after the first difference the rest is skipped (differs() tells the writer it
// may stop).
class LayoutRecord {
 public:
  explicit LayoutRecord(LayoutSeen& out) : out_(&out), data_(out.bytes.data()), capacity_(out.bytes.size()) {}
  struct Compare {};
  LayoutRecord(const LayoutSeen& kept, Compare)
      : data_(const_cast<unsigned char*>(kept.bytes.data())), capacity_(kept.size) {}
  // Compares with the kept record's first `size` bytes alone.
  LayoutRecord(const LayoutSeen& kept, size_t size, Compare)
      : data_(const_cast<unsigned char*>(kept.bytes.data())), capacity_(size) {}
  size_t size() const { return size_; }
  ~LayoutRecord() {
    if (out_) out_->size = size_;
  }
  LayoutRecord(const LayoutRecord&) = delete;
  LayoutRecord& operator=(const LayoutRecord&) = delete;

  template <class T>
  void Put(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!out_) return Match(&v, sizeof(T));
    if (size_ + sizeof(T) > capacity_) Grow(sizeof(T));
    std::memcpy(data_ + size_, &v, sizeof(T));
    size_ += sizeof(T);
  }
  void Put(const std::string& s) {
    Put(s.size());
    if (!out_) return Match(s.data(), s.size());
    if (size_ + s.size() > capacity_) Grow(s.size());
    if (!s.empty()) std::memcpy(data_ + size_, s.data(), s.size());
    size_ += s.size();
  }
  // Comparing: a value put so far differs from the kept record's.
  bool differs() const { return differs_; }
  // Comparing: everything put matched the kept record, and nothing of it is left over.
  bool same() const { return !differs_ && size_ == capacity_; }
  void Put(const Vector2& v) {
    Put(v.x);
    Put(v.y);
  }
  void Put(const Rect& r) {
    Put(r.x);
    Put(r.y);
    Put(r.width);
    Put(r.height);
  }
  void Put(const RectOffset& o) {
    Put(o.left);
    Put(o.right);
    Put(o.top);
    Put(o.bottom);
  }
  template <class... T>
  void PutAll(const T&... v) {
    (Put(v), ...);
  }
  bool unknownController = false;  // a controller whose inputs are not known: lay out every frame

 private:
  void Grow(size_t n) {
    out_->bytes.resize(2 * (size_ + n) + 256);
    data_ = out_->bytes.data();
    capacity_ = out_->bytes.size();
  }
  void Match(const void* v, size_t n) {
    if (differs_) return;
    differs_ = size_ + n > capacity_ || (n != 0 && std::memcmp(data_ + size_, v, n) != 0);
    size_ += n;
  }
  LayoutSeen* out_ = nullptr;  // null: comparing with the bytes at data_
  unsigned char* data_;
  size_t capacity_;  // comparing: the kept record's size
  size_t size_ = 0;
  bool differs_ = false;
};

// What a component is to the layout, found once per class: the classes whose inputs are known
// field by field, or some other element or controller.
// clang-format off
enum class LayoutKind : uint8_t {
  None, Rect, Image, Text, Element, Horizontal, Vertical, Grid, SizeFitter, AspectFitter, OtherController, OtherElement
};
// clang-format on

// What a component is to a plan: its layout kind, and whether it is a canvas.
struct PlanKind {
  LayoutKind kind;
  bool canvas;
};

// By class id: kind + 1 in the low bits, 0 until asked, kCanvasBit for a canvas class. A plan is
// made again after every change of the scene's shape and asks this of each component it reads.
std::vector<uint8_t> g_planKinds;
constexpr uint8_t kCanvasBit = 0x80;

PlanKind PlanKindOf(Component* c) {
  auto work = [c] {
    const uint32_t id = c->classId();
    if (id != 0) {
      if (id == detail::ComponentClassOf<RectTransform>().id) return LayoutKind::Rect;
      if (id == detail::ComponentClassOf<Image>().id) return LayoutKind::Image;
      if (id == detail::ComponentClassOf<Text>().id) return LayoutKind::Text;
      if (id == detail::ComponentClassOf<LayoutElement>().id) return LayoutKind::Element;
      if (id == detail::ComponentClassOf<HorizontalLayoutGroup>().id) return LayoutKind::Horizontal;
      if (id == detail::ComponentClassOf<VerticalLayoutGroup>().id) return LayoutKind::Vertical;
      if (id == detail::ComponentClassOf<GridLayoutGroup>().id) return LayoutKind::Grid;
      if (id == detail::ComponentClassOf<ContentSizeFitter>().id) return LayoutKind::SizeFitter;
      if (id == detail::ComponentClassOf<AspectRatioFitter>().id) return LayoutKind::AspectFitter;
    }
    if (c->As<ILayoutController>()) return LayoutKind::OtherController;
    if (c->As<ILayoutElement>()) return LayoutKind::OtherElement;
    return LayoutKind::None;
  };
  const uint32_t id = c->classId();
  if (id == 0) return {work(), c->As<Canvas>() != nullptr};
  if (id >= g_planKinds.size()) [[unlikely]]
    g_planKinds.resize(id + 1, 0);
  uint8_t& known = g_planKinds[id];
  if (known == 0) [[unlikely]]
    known = static_cast<uint8_t>((static_cast<int>(work()) + 1) | (c->As<Canvas>() ? kCanvasBit : 0));
  return {static_cast<LayoutKind>((known & ~kCanvasBit) - 1), (known & kCanvasBit) != 0};
}

void NoteRectFields(LayoutRecord& r, RectTransform* rt) {
  const Vector3& p = rt->transform()->localPosition();
  const float f[10] = {rt->anchorMin().x,
                       rt->anchorMin().y,
                       rt->anchorMax().x,
                       rt->anchorMax().y,
                       rt->pivot().x,
                       rt->pivot().y,
                       rt->sizeDelta().x,
                       rt->sizeDelta().y,
                       p.x,
                       p.y};
  r.Put(f);
}

void NoteHorizontalOrVertical(LayoutRecord& r, const HorizontalOrVerticalLayoutGroup* g) {
  const int ints[6] = {g->padding.left,
                       g->padding.right,
                       g->padding.top,
                       g->padding.bottom,
                       static_cast<int>(g->childAlignment),
                       (g->childForceExpandWidth ? 1 : 0) | (g->childForceExpandHeight ? 2 : 0) |
                           (g->childControlWidth ? 4 : 0) | (g->childControlHeight ? 8 : 0)};
  r.Put(ints);
  r.Put(g->spacing);
}

// One layout component of an object: whether it is enabled and what it reports or is set to.
void NotePart(LayoutRecord& r, Component* c, LayoutKind kind) {
  r.Put(static_cast<uint64_t>(c->classId()) << 1 | (c->enabled() ? 1 : 0));
  switch (kind) {
    case LayoutKind::None:
    case LayoutKind::Rect: break;
    case LayoutKind::Image: {
      auto* i = static_cast<Image*>(c);
      r.Put(i->sprite());
      r.Put(i->type());
      break;
    }
    case LayoutKind::Text: {
      auto* t = static_cast<Text*>(c);
      r.Put(t->text());
      r.Put(t->font());
      r.Put(t->fontSize());
      r.Put(t->overflow());
      r.Put(t->supportRichText());
      break;
    }
    case LayoutKind::Element: {
      auto* e = static_cast<LayoutElement*>(c);
      const float v[6] = {e->minWidth(),        e->minHeight(),     e->preferredWidth(),
                          e->preferredHeight(), e->flexibleWidth(), e->flexibleHeight()};
      r.Put(v);
      r.Put(e->ignoreLayout);
      r.Put(e->priority);
      break;
    }
    case LayoutKind::Horizontal: NoteHorizontalOrVertical(r, static_cast<HorizontalLayoutGroup*>(c)); break;
    case LayoutKind::Vertical: NoteHorizontalOrVertical(r, static_cast<VerticalLayoutGroup*>(c)); break;
    case LayoutKind::Grid: {
      auto* g = static_cast<GridLayoutGroup*>(c);
      r.PutAll(g->padding, g->childAlignment, g->startCorner, g->startAxis, g->cellSize, g->spacing, g->constraint,
               g->constraintCount);
      break;
    }
    case LayoutKind::SizeFitter: {
      auto* f = static_cast<ContentSizeFitter*>(c);
      r.Put(f->horizontalFit);
      r.Put(f->verticalFit);
      break;
    }
    case LayoutKind::AspectFitter: {
      auto* f = static_cast<AspectRatioFitter*>(c);
      r.Put(f->aspectMode);
      r.Put(f->aspectRatio);
      break;
    }
    case LayoutKind::OtherController: r.unknownController = true; break;
    case LayoutKind::OtherElement: {
      auto* e = c->As<ILayoutElement>();
      const float v[6] = {e->minWidth(),        e->minHeight(),     e->preferredWidth(),
                          e->preferredHeight(), e->flexibleWidth(), e->flexibleHeight()};
      r.Put(v);
      r.Put(e->layoutPriority());
      break;
    }
  }
}

// Whether a component of that kind sizes its own object (a fitter, or a controller of unknown kind).
bool SizesItsObject(LayoutKind kind) {
  return kind == LayoutKind::SizeFitter || kind == LayoutKind::AspectFitter || kind == LayoutKind::OtherController;
}

// Adds the object's layout components, in their order, to the plan (components the layout does
// not read are left out); answers whether one of them sizes the object. With `canvas`, notes
// there whether the object has a canvas.
bool PlanParts(LayoutPlan& plan, GameObject* go, bool* canvas = nullptr) {
  bool sizes = false;
  for (const auto& owned : go->components()) {
    Component* c = owned.get();
    const auto [kind, isCanvas] = PlanKindOf(c);
    if (canvas && isCanvas && !c->destroying()) *canvas = true;
    if (kind == LayoutKind::None || kind == LayoutKind::Rect || c->destroying()) continue;
    plan.parts.push_back({c, static_cast<uint8_t>(kind)});
    sizes = sizes || SizesItsObject(kind);
  }
  return sizes;
}

// Whether the plan was made at the scene's shape as it stands.
bool PlanStands(const LayoutPlan& plan, const World* world, uint64_t structure) {
  return world && plan.world == world && plan.at == structure;
}

// The site's plan, made again when the scene's shape changed since it was made.
const LayoutPlan& PlanOf(LayoutSite& site, GameObject* go) {
  LayoutPlan& plan = site.plan;
  const World* world = World::Current();
  const uint64_t structure = world ? world->structureVersion() : 0;
  if (PlanStands(plan, world, structure)) return plan;
  plan.world = world;
  plan.at = structure;
  plan.parts.clear();
  plan.children.clear();
  plan.rt = go->rectTransform();
  plan.parentRt = plan.rt ? plan.rt->parentRectTransform() : nullptr;
  plan.hasChildren = !go->transform()->children().empty();
  plan.canvas = false;
  plan.fitter = PlanParts(plan, go, &plan.canvas);
  plan.ownParts = static_cast<uint32_t>(plan.parts.size());
  for (Transform* t : go->transform()->children()) {
    GameObject* child = t->gameObject();
    const bool active = child->activeInHierarchy();
    RectTransform* crt = active ? child->rectTransform() : nullptr;
    LayoutPlanChild entry{reinterpret_cast<uintptr_t>(child) | (active ? 1 : 0) | (crt ? 2 : 0), crt,
                          static_cast<uint32_t>(plan.parts.size()), 0};
    if (crt) PlanParts(plan, child);
    entry.partCount = static_cast<uint32_t>(plan.parts.size()) - entry.firstPart;
    plan.children.push_back(entry);
  }
  return plan;
}

void NoteParts(LayoutRecord& r, const LayoutPlan& plan, uint32_t first, uint32_t count) {
  for (uint32_t k = first; k < first + count; ++k)
    NotePart(r, plan.parts[k].component, static_cast<LayoutKind>(plan.parts[k].kind));
}

// What the site's layout reads and writes: its rectangle, its layout components and, for each
// active child, the child's rectangle fields and layout components.
void NoteSite(LayoutRecord& r, const LayoutPlan& plan) {
  RectTransform* rt = plan.rt;
  r.Put(rt != nullptr);
  if (!rt) return;
  NoteParts(r, plan, 0, plan.ownParts);
  const bool fitter = plan.fitter;
  bool anyChild = false;
  for (const LayoutPlanChild& child : plan.children) {
    r.Put(child.key);  // objects are aligned wider than 4 bytes: the two low bits are free
    if (!child.rt) continue;
    anyChild = true;
    NoteRectFields(r, child.rt);
    NoteParts(r, plan, child.firstPart, child.partCount);
  }
  // A group with nothing to place reads neither its rectangle nor its parent's (what it reports
  // is its padding); a fitter always does.
  if (!anyChild && !fitter) return;
  RectTransform* parent = plan.parentRt;
  const Rect parentRect = parent ? parent->rect() : Rect{};
  const float rects[4] = {parentRect.x, parentRect.y, parentRect.width, parentRect.height};
  r.Put(rects);
  // Its own rectangle follows from the parent's and the fields noted below (anchors, pivot,
  // size), unless a canvas on it sizes it to the screen.
  if (plan.canvas) {
    const Rect own = rt->RectWithin(parentRect);
    const float ownRect[4] = {own.x, own.y, own.width, own.height};
    r.Put(ownRect);
  }
  NoteRectFields(r, rt);
}

// The root canvas that lays out an object: the topmost enabled canvas on it or above it, when
// that canvas is registered (awake) and not being destroyed; with its place in the order the
// canvases were added in.
Canvas* LayoutRootOf(GameObject* go, uint64_t& order) {
  Canvas* nearest = go->nearestCanvas();
  Canvas* top = nearest ? nearest->rootCanvas() : nullptr;
  order = top && !top->destroying() ? CanvasSystem::AddedOrder(top) : 0;
  return order ? top : nullptr;
}

// The sites' roots follow the canvases, and each root's sites stay together in the order the
// roots were added in. Within a root they keep the order they had: their places in the hierarchy
// are needed only to lay them out, so a move of anything leaves them to be taken again then (see
// OrderRun), and a check that finds nothing changed takes none.
void OrderSites(Registry& reg) {
  // Sites under one parent (a row of groups side by side) share the parent's way up: its root
  // canvas is found once for them. A site's root is the root above its parent, or without one its
  // own canvas.
  const Transform* rootParent = nullptr;
  Canvas* rootAbove = nullptr;
  bool sorted = true, gone = false;
  uint64_t lastKey = 0;
  reg.siteObjects.clear();
  for (LayoutSite& s : reg.sites) {
    GameObject* go = s.object.get();
    s.gone = !go;  // the sites of objects gone are dropped
    if (!go) {
      gone = true;
      continue;
    }
    reg.siteObjects.push_back(go);
    const Transform* parent = go->transform()->parent();
    Canvas* root = nullptr;
    if (!parent) {
      root = LayoutRootOf(go, s.rootOrder);
    } else {
      if (parent != rootParent) {
        rootParent = parent;
        Canvas* nearest = parent->gameObject()->nearestCanvas();
        rootAbove = nearest ? nearest->rootCanvas() : nullptr;
      }
      Canvas* top = rootAbove ? rootAbove : EnabledCanvasOn(go);
      s.rootOrder = top && !top->destroying() ? CanvasSystem::AddedOrder(top) : 0;
      root = s.rootOrder ? top : nullptr;
    }
    s.root = root;
    s.rootKey = root ? s.rootOrder : UINT64_MAX;
    sorted = sorted && s.rootKey >= lastKey;
    lastKey = s.rootKey;
  }
  if (gone) std::erase_if(reg.sites, [](const LayoutSite& s) { return s.gone; });
  if (!sorted) {
    std::stable_sort(reg.sites.begin(), reg.sites.end(),
                     [](const LayoutSite& a, const LayoutSite& b) { return a.rootKey < b.rootKey; });
    reg.siteObjects.clear();
    for (const LayoutSite& s : reg.sites) reg.siteObjects.push_back(s.object.get());
  }
  reg.siteObjectsFresh = true;
  reg.sitesChanged = false;
  reg.runsValid = false;
  reg.sitesStructure = HierarchyVersion();
  reg.sitesPlacement = CanvasSystem::PlacementVersion();
}

// The object of the site k: as the ordering found it while that stands, else looked up.
GameObject* SiteObject(const Registry& reg, size_t k) {
  return reg.siteObjectsFresh ? reg.siteObjects[k] : reg.sites[k].object.get();
}

// Puts the sites [from, to) of one root in hierarchy order, taking again the places of those a
// move may have changed (or that came since); a site on its way out keeps the place it had. The
// sites marked changed stay marked wherever they go.
void OrderRun(Registry& reg, size_t from, size_t to) {
  const World* world = World::Current();
  const uint64_t hierarchy = HierarchyVersion();
  // Sites under one parent differ in the last step of their places only.
  const Transform* previousParent = nullptr;
  const LayoutSite* previous = nullptr;
  for (size_t k = from; k < to; ++k) {
    LayoutSite& s = reg.sites[k];
    if (s.pathAt == hierarchy && s.pathWorld == world) continue;
    GameObject* go = s.object.get();
    if (!go) continue;
    const Transform* parent = go->transform()->parent();
    if (parent && previous && previousParent == parent) {
      s.path = previous->path;
      s.path.back() = go->transform()->GetSiblingIndex();
    } else {
      HierarchyPathInto(go, s.path);
    }
    s.pathAt = hierarchy;
    s.pathWorld = world;
    previous = &s;
    previousParent = parent;
  }
  const auto begin = reg.sites.begin() + static_cast<std::ptrdiff_t>(from);
  const auto end = reg.sites.begin() + static_cast<std::ptrdiff_t>(to);
  auto before = [](const LayoutSite& a, const LayoutSite& b) { return a.path < b.path; };
  if (!std::is_sorted(begin, end, before)) std::stable_sort(begin, end, before);
}

// Whether a site has nothing to place and nothing that sizes it: no children at all and no
// fitter (nor a controller of unknown kind) on it. Its layout then only works out what it reports
// (from its padding), and what it reports is read only by a group above it, which notes the
// site's settings among its own children's and is laid out with it.
bool QuietSite(const LayoutPlan& plan) { return !plan.hasChildren && !plan.fitter; }

// Whether a site found quiet is so still after a change of the scene's shape: it has no child
// and the very components it had (none of them going), so nothing it could place, and nothing
// that sizes it, came.
bool StillQuiet(const LayoutSite& site, const GameObject* go) {
  if (!go || !go->transform()->children().empty()) return false;
  const auto& components = go->components();
  if (components.size() != site.quietCount) return false;
  for (size_t i = 0; i < components.size(); ++i) {
    const Component* c = components[i].get();
    if (c != site.quietParts[i] || c->classId() != site.quietClasses[i] || c->destroying()) return false;
  }
  return true;
}

// Lays out the sites [from, to) of one root canvas when anything they read or place changed, or
// when their last layout moved something (the next one may then move it further, as it would
// had every frame laid them out). A quiet site (QuietSite) that its last look found settled is
// not looked at again while it stays quiet: nothing it could place or size can differ.
bool SkipsCheck(Registry& reg, size_t k, const World* world, uint64_t structure) {
  LayoutSite& site = reg.sites[k];
  if (!site.settled || !world || site.plan.world != world || site.quietAt == 0) return false;
  if (site.quietAt == structure) return true;
  if (!StillQuiet(site, SiteObject(reg, k))) return false;
  site.quietAt = structure;
  return true;
}

// The runs of sites by root and the sites each run's check reads, made again when anything they
// follow changed (see Registry::runs).
void MakeRuns(Registry& reg, const World* world, uint64_t structure) {
  if (reg.runsValid && reg.runsWorld == world && reg.runsStructure == structure) return;
  size_t used = 0;
  reg.lookRuns.clear();
  for (size_t i = 0; i < reg.sites.size();) {
    size_t j = i;
    while (j < reg.sites.size() && reg.sites[j].root == reg.sites[i].root) ++j;
    if (used == reg.runs.size()) reg.runs.emplace_back();
    Registry::Run& run = reg.runs[used++];
    run.from = i;
    run.to = j;
    run.look.clear();
    for (size_t k = i; k < j; ++k)
      if (!SkipsCheck(reg, k, world, structure)) run.look.push_back(static_cast<uint32_t>(k));
    if (!run.look.empty()) reg.lookRuns.push_back(static_cast<uint32_t>(used - 1));
    i = j;
  }
  reg.runs.resize(used);
  reg.runsValid = true;
  reg.runsWorld = world;
  reg.runsStructure = structure;
}

// Whether the site at `outer` is the site at `inner` or one above it in the hierarchy.
bool HoldsSite(const std::vector<int>& outer, const std::vector<int>& inner) {
  return outer.size() <= inner.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

// The site in [from, to) of the object right above the site k, or `to` when that object is no
// site of the run. A run's sites are in hierarchy order, so the parent's place is searched for.
size_t ParentSite(const Registry& reg, size_t from, size_t to, size_t k) {
  const std::vector<int>& path = reg.sites[k].path;
  if (path.size() < 2) return to;
  const auto begin = reg.sites.begin() + static_cast<std::ptrdiff_t>(from);
  const auto end = reg.sites.begin() + static_cast<std::ptrdiff_t>(k);
  const auto it = std::lower_bound(begin, end, path, [](const LayoutSite& s, const std::vector<int>& p) {
    return std::lexicographical_compare(s.path.begin(), s.path.end(), p.begin(), p.end() - 1);
  });
  if (it == end || it->path.size() != path.size() - 1 || !HoldsSite(it->path, path)) return to;
  return static_cast<size_t>(it - reg.sites.begin());
}

// The sites of [from, to) a layout of the changed ones must take, in their order, into
// reg.takenSites: a group reads what its children's groups report, so each changed site goes with
// the sites above it up the chain of groups, and every group places its children, so each of
// those goes with every site below it. The sites left out read nothing that changed and find
// their output in place: their layout would leave everything as it is.
void TakeChangedSites(Registry& reg, size_t from, size_t to) {
  std::vector<uint32_t>& tops = reg.layoutTops;
  tops.clear();
  reg.takenSites.clear();
  for (const uint32_t k : reg.changedSites) {
    size_t top = k;
    for (size_t up = ParentSite(reg, from, to, top); up != to; up = ParentSite(reg, from, to, top)) top = up;
    tops.push_back(static_cast<uint32_t>(top));
  }
  std::sort(tops.begin(), tops.end());
  size_t next = from;
  for (const uint32_t top : tops) {
    if (top < next) continue;  // taken with a site above it
    size_t k = top;
    for (; k < to && HoldsSite(reg.sites[top].path, reg.sites[k].path); ++k)
      reg.takenSites.push_back(static_cast<uint32_t>(k));
    next = k;
  }
}

void LayOutGroup(Registry& reg, const Registry::Run& run, const World* world, uint64_t structure) {
  const size_t from = run.from, to = run.to;
  bool dirty = false, unknown = false;
  reg.changedSites.clear();
  for (const uint32_t k : run.look) {
    LayoutSite& site = reg.sites[k];
    // A plan made at the scene's shape as it stands is the one PlanOf answers, and its object
    // lives (marking one for destruction changes the shape). With something to place it is no
    // quiet site SkipsCheck would pass by (a site found quiet stays so while the shape stands),
    // so the check goes straight to the record.
    if (PlanStands(site.plan, world, structure) && !QuietSite(site.plan)) {
      site.quietAt = 0;
    } else {
      if (SkipsCheck(reg, k, world, structure)) continue;
      GameObject* go = SiteObject(reg, k);
      if (!go) continue;  // on its way out
      site.quietAt = 0;
      const LayoutPlan& made = PlanOf(site, go);
      const auto& components = go->components();
      if (world && QuietSite(made) && components.size() <= LayoutSite::kQuietPartsKept) {
        site.quietAt = structure;
        site.quietCount = static_cast<uint8_t>(components.size());
        for (size_t i = 0; i < components.size(); ++i) {
          site.quietParts[i] = components[i].get();
          site.quietClasses[i] = components[i]->classId();
        }
        if (site.settled) reg.runsValid = false;  // the next check passes it by
      }
    }
    const LayoutPlan& plan = site.plan;
    {
      LayoutRecord r(reg.scratch);
      NoteSite(r, plan);
      unknown = unknown || r.unknownController;
    }
    if (!site.settled || !(reg.scratch == site.seen)) {
      dirty = true;
      reg.changedSites.push_back(k);
      std::swap(site.seen, reg.scratch);
    }
  }
  if (!dirty && !unknown) return;
  reg.runsValid = false;  // the layout decides afresh which sites are settled
  reg.siteObjectsFresh = false;
  // The sites in hierarchy order, the changed ones found again where that puts them.
  for (const uint32_t k : reg.changedSites) reg.sites[k].changedMark = true;
  OrderRun(reg, from, to);
  reg.changedSites.clear();
  for (size_t k = from; k < to; ++k)
    if (reg.sites[k].changedMark) {
      reg.sites[k].changedMark = false;
      reg.changedSites.push_back(static_cast<uint32_t>(k));
    }
  reg.laidOut.clear();
  // A controller of unknown kind reads what is not noted: all of the root's sites are laid out,
  // as they are when the sites' places may be out of date.
  if (unknown || g_wholeRootLayout || reg.sitesStructure != HierarchyVersion()) {
    reg.takenSites.clear();
    for (size_t k = from; k < to; ++k) reg.takenSites.push_back(static_cast<uint32_t>(k));
  } else {
    TakeChangedSites(reg, from, to);
  }
  for (const uint32_t k : reg.takenSites)
    if (GameObject* go = reg.sites[k].object.get())
      if (RectTransform* rt = go->rectTransform()) reg.laidOut.push_back(rt);
  RunLayout(reg.laidOut);
  // The sites left out are as they were: their records stand, and so does their being settled.
  for (const uint32_t k : reg.takenSites) {
    LayoutSite& site = reg.sites[k];
    GameObject* go = site.object.get();
    if (!go) continue;
    {
      // The layout may have changed the scene's shape (a controller adding or switching parts).
      LayoutRecord r(reg.scratch);
      NoteSite(r, PlanOf(site, go));
    }
    site.settled = reg.scratch == site.seen;
    std::swap(site.seen, reg.scratch);
  }
}

}  // namespace

void CanvasSystem::AddLayoutController(GameObject* go) {
  Registry& reg = R();
  reg.sitesChanged = true;
  reg.runsValid = false;
  reg.siteObjectsFresh = false;
  ++reg.sitesEdits;
  const Ref<GameObject> key(go);
  for (LayoutSite& s : reg.sites)
    if (s.object == key) {
      ++s.controllers;
      return;
    }
  LayoutSite site;
  site.object = key;
  site.controllers = 1;
  reg.sites.push_back(std::move(site));
}

void CanvasSystem::RemoveLayoutController(GameObject* go) {
  Registry& reg = R();
  reg.sitesChanged = true;
  reg.runsValid = false;
  reg.siteObjectsFresh = false;
  ++reg.sitesEdits;
  const Ref<GameObject> key(go);
  for (size_t i = 0; i < reg.sites.size(); ++i) {
    LayoutSite& s = reg.sites[i];
    if (!(s.object == key)) continue;
    if (--s.controllers <= 0) reg.sites.erase(reg.sites.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void CanvasSystem::SetWholeRootLayout(bool on) { g_wholeRootLayout = on; }
void CanvasSystem::SetLayoutUndrawn(bool on) { g_layoutUndrawn = on; }

void CanvasSystem::LayoutAll() {
  Registry& reg = R();
  if (reg.sites.empty()) return;
  reg.siteObjectsFresh = false;
  // The sites' roots follow which canvases there are and where (sorting changes leave them).
  if (reg.sitesChanged || reg.sitesStructure != HierarchyVersion() || reg.sitesPlacement != PlacementVersion())
    OrderSites(reg);
  // Sorted by root: each root's sites together (those no canvas lays out, or whose canvas is
  // going, are not laid out).
  const World* world = World::Current();
  const uint64_t structure = world ? world->structureVersion() : 0;
  MakeRuns(reg, world, structure);
  // A layout that adds or removes a site moves the sites the runs point at: the rest waits for
  // the next frame, which orders the sites and makes the runs again.
  const uint64_t edits = reg.sitesEdits;
  for (size_t i = 0; i < reg.lookRuns.size() && reg.sitesEdits == edits; ++i) {
    const Registry::Run& run = reg.runs[reg.lookRuns[i]];
    if (!reg.sites[run.from].root.get()) continue;
    LayOutGroup(reg, run, world, structure);
  }
  reg.siteObjectsFresh = false;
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

// One object of the walk over a batch, with its rectangle worked out from its parent's on the
// way down (as rect() would, without going up the chain for each).
struct WalkLink {
  RectTransform* rt = nullptr;   // null: the object has none
  const WalkLink* up = nullptr;  // the parent's link, when the parent has a RectTransform
  Rect parentRect;               // the rectangle it is laid out in
  Rect rect;
  mutable bool synced = false;
};

// What Sync() does, once for each object of the walk: its parents first.
void Synced(const WalkLink& l) {
  if (l.synced) return;
  if (l.up) {
    Synced(*l.up);
    l.rt->SyncWithin(l.parentRect);
  } else {
    l.rt->Sync();  // the top of the walk, or under an object without a rectangle: its whole chain
  }
  l.synced = true;
}

// GetWorldCorners() of the link's object.
std::array<Vector3, 4> WorldCorners(const WalkLink& l) {
  Synced(l);
  const Rect& r = l.rect;
  const Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
  std::array<Vector3, 4> world;
  l.rt->transform()->TransformPoints(local, world.data(), 4);
  return world;
}

// How a batch's root sees its world: screen points of world points (bottom-left pixels).
class BatchView {
 public:
  explicit BatchView(const Camera* cam) : camera_(cam) {
    if (cam) projection_ = cam->screenProjection();
  }
  const Camera* camera() const { return camera_; }
  Vector2 operator()(const Vector3& world) const {
    if (!camera_) return {world.x, world.y};
    Vector3 s = projection_(world);
    return {s.x, s.y};
  }

 private:
  const Camera* camera_;
  Camera::ScreenProjection projection_;
};

// What a component is to the walk over a batch, as bits, kept per class.
enum UiPart : uint8_t { kPartCanvas = 1, kPartGroup = 2, kPartRectMask = 4, kPartMask = 8, kPartGraphic = 16 };

// The parts of each class met so far, by class id: parts + 1, 0 until asked.
constinit std::vector<uint8_t> g_partsOfClass;

uint8_t FindPartsOfClass(Component* c) {
  const auto parts =
      static_cast<uint8_t>((c->As<Canvas>() ? kPartCanvas : 0) | (c->As<CanvasGroup>() ? kPartGroup : 0) |
                           (c->As<RectMask2D>() ? kPartRectMask : 0) | (c->As<Mask>() ? kPartMask : 0) |
                           (c->As<Graphic>() ? kPartGraphic : 0));
  const uint32_t id = c->classId();
  if (id == 0) return parts;
  if (id >= g_partsOfClass.size()) g_partsOfClass.resize(id + 1, 0);
  g_partsOfClass[id] = static_cast<uint8_t>(parts + 1);
  return parts;
}

// Asked for every component of every object a walk passes (the group lookups of each widget, each
// frame the scene's shape changed): a class met before is one read.
inline uint8_t PartsOfClass(Component* c) {
  const uint32_t id = c->classId();
  if (id != 0 && id < g_partsOfClass.size() && g_partsOfClass[id] != 0)
    return static_cast<uint8_t>(g_partsOfClass[id] - 1);
  return FindPartsOfClass(c);
}

// One object's parts the walk looks at: the first of each (as GetComponent would answer), and
// whether it has canvas groups and enabled graphics.
struct NodeParts {
  Canvas* canvas = nullptr;
  RectMask2D* rectMask = nullptr;
  Mask* mask = nullptr;
  bool groups = false;
  bool graphics = false;
};

// Which parts the object has (kPart bits; graphics counted when enabled), in one pass.
uint8_t FindPartBits(const GameObject* go) {
  uint8_t bits = 0;
  for (const auto& owned : go->components()) {
    Component* c = owned.get();
    if (c->destroying()) continue;
    uint8_t parts = PartsOfClass(c);
    if ((parts & kPartGraphic) && !c->enabled()) parts = static_cast<uint8_t>(parts & ~kPartGraphic);
    bits |= parts;
  }
  return bits;
}

// The bits are kept on the object while the scene's shape stands (components come, go and are
// enabled only with a change of it), so a walk over an unchanged tree reads no component it does
// not draw.
uint8_t PartBitsOf(const GameObject* go) {
  const World* w = World::Current();
  const uint64_t version = w ? w->structureVersion() : 0;
  uint64_t at = 0;
  uint8_t bits = go->uiPartBits(at);
  if (version == 0 || at != version) {
    bits = FindPartBits(go);
    go->SetUiPartBits(bits, version);
  }
  return bits;
}

bool HasGroups(const GameObject* go) { return PartBitsOf(go) & kPartGroup; }

NodeParts PartsOf(const GameObject* go) {
  const uint8_t bits = PartBitsOf(go);
  NodeParts p;
  if (bits & kPartCanvas) p.canvas = go->GetComponent<Canvas>();
  if (bits & kPartRectMask) p.rectMask = go->GetComponent<RectMask2D>();
  if (bits & kPartMask) p.mask = go->GetComponent<Mask>();
  p.groups = bits & kPartGroup;
  p.graphics = bits & kPartGraphic;
  return p;
}

// Calls fn on each enabled graphic of the object, in order.
template <class Fn>
void ForEachEnabledGraphic(const GameObject* go, Fn fn) {
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (c->destroying() || !c->enabled() || !(PartsOfClass(c) & kPartGraphic)) continue;
    fn(c->As<Graphic>());
  }
}

// The walk over a batch: hierarchy order, skipping inactive objects and nested canvases that
// draw as batches of their own, carrying the canvas groups' state and the masks.
template <class Visit, class Push, class Pop>
void Walk(GameObject* go, const Canvas* batch, GroupState state, const WalkLink* parent, Visit& visit, Push& push,
          Pop& pop) {
  if (!go->activeInHierarchy()) return;
  const NodeParts parts = PartsOf(go);
  if (Canvas* c = parts.canvas; c && c != batch && c->enabled() && c->overrideSorting()) return;
  if (parts.groups) state = ApplyGroups(go, state);
  WalkLink link;
  link.rt = go->rectTransform();
  if (link.rt) {
    link.up = parent && parent->rt ? parent : nullptr;
    if (link.up) link.parentRect = link.up->rect;
    else if (!parent)
      link.parentRect = link.rt->parentRectTransform() ? link.rt->parentRectTransform()->rect() : Rect{};
    link.rect = link.rt->RectWithin(link.parentRect);
  }
  visit(go, state, link, parts);
  const bool masked =
      link.rt && ((parts.rectMask && parts.rectMask->enabled()) || (parts.mask && parts.mask->enabled()));
  if (masked) push(link);
  for (Transform* child : go->transform()->children()) Walk(child->gameObject(), batch, state, &link, visit, push, pop);
  if (masked) pop();
}

GroupState InitialState(const Canvas* batch) {
  Transform* parent = batch->transform()->parent();
  return parent ? GroupStateOf(parent->gameObject()) : GroupState{};
}

// Screen corners (bottom-left pixels) of a walk's object as seen by the batch's root.
std::array<Vector2, 4> ScreenCorners(const BatchView& view, const WalkLink& l) {
  auto w = WorldCorners(l);
  std::array<Vector2, 4> s;
  for (int i = 0; i < 4; ++i) s[i] = view(w[i]);
  return s;
}

Rect Bounds(const std::array<Vector2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const Rect& r, const Vector2& p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

}  // namespace

namespace {

void NoteFloats(LayoutRecord& r, std::initializer_list<float> v) {
  for (float f : v) r.Put(f);
}

// An object's place and transform, and its rectangle's fields (all put at once: a kept batch's
// objects are compared in one piece each).
void NoteTransform(LayoutRecord& r, const GameObject* go) {
  const Transform* t = go->transform();
  const Vector3 &p = t->localPosition(), &s = t->localScale();
  const Quaternion& q = t->localRotation();
  const RectTransform* rt = const_cast<GameObject*>(go)->rectTransform();
  const uint32_t place[2] = {go->slot(), go->generation()};
  const float rect[9] = {rt ? 1.0f : 0.0f,           rt ? rt->anchorMin().x : 0, rt ? rt->anchorMin().y : 0,
                         rt ? rt->anchorMax().x : 0, rt ? rt->anchorMax().y : 0, rt ? rt->pivot().x : 0,
                         rt ? rt->pivot().y : 0,     rt ? rt->sizeDelta().x : 0, rt ? rt->sizeDelta().y : 0};
  const float seen[10] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
  r.Put(place);
  r.Put(seen);
  r.Put(rect);
}

// What a graphic's Draw reads of itself. False for a graphic of a class not known here, whose
// Draw may read anything: its batch is drawn every frame.
bool NoteGraphic(LayoutRecord& r, const Graphic* g) {
  const uint32_t id = g->classId();
  r.Put(id);
  r.Put(g->color());
  r.Put(g->tintColor());
  if (id != 0 && id == detail::ComponentClassOf<Image>().id) {
    const auto* i = static_cast<const Image*>(g);
    r.PutAll(i->sprite(), i->type(), i->fillMethod(), i->fillClockwise(), i->fillOrigin(), i->preserveAspect(),
             i->spriteBorder(), i->fillAmount());
    return true;
  }
  if (id != 0 && id == detail::ComponentClassOf<Text>().id) {
    const auto* t = static_cast<const Text*>(g);
    r.PutAll(t->text(), t->font(), t->fontSize(), t->alignment(), t->overflow(), t->supportRichText(),
             t->rightToLeft());
    // Bent text draws onto the quads uploaded last.
    const auto& quads = t->UploadedCharacterGeometry();
    r.Put(quads.size());
    for (const CharacterGeometry& q : quads) {
      r.Put(q.visible);
      for (const Vector2& c : q.corners) r.Put(c);
    }
    return true;
  }
  return false;
}

// Adds the object and what hangs below it to the plan, as the walk meets them (see Walk).
void PlanTree(GameObject* go, const Canvas* batch, int32_t above, BatchPlan& plan) {
  if (!go->activeInHierarchy()) return;
  const NodeParts parts = PartsOf(go);
  if (Canvas* c = parts.canvas; c && c != batch && c->enabled() && c->overrideSorting()) return;
  BatchPlan::Node node{go, above, parts.groups, 0, parts.mask, static_cast<uint32_t>(plan.graphics.size()), 0};
  node.maskBits = static_cast<uint8_t>((parts.rectMask && parts.rectMask->enabled() ? 1 : 0) |
                                       (parts.mask && parts.mask->enabled() ? 2 : 0) | (parts.graphics ? 8 : 0));
  if (parts.graphics) ForEachEnabledGraphic(go, [&](Graphic* g) { plan.graphics.push_back(g); });
  node.graphicCount = static_cast<uint32_t>(plan.graphics.size()) - node.firstGraphic;
  const auto index = static_cast<int32_t>(plan.nodes.size());
  plan.nodes.push_back(node);
  plan.steps.push_back(index);
  const bool masked = go->rectTransform() && (node.maskBits & 3);
  if (masked) plan.steps.push_back(BatchPlan::kOpen);
  for (Transform* child : go->transform()->children()) PlanTree(child->gameObject(), batch, index, plan);
  if (masked) plan.steps.push_back(BatchPlan::kClose);
}

// The batch's plan, made again when the scene's shape or a canvas's sorting changed since.
const BatchPlan& PlanOf(Canvas* batch, BatchPlan& plan) {
  const World* world = World::Current();
  const uint64_t structure = world ? world->structureVersion() : 0;
  if (structure != 0 && plan.world == world && plan.structure == structure && plan.sorting == R().version) return plan;
  plan.world = world;
  plan.structure = structure;
  plan.sorting = R().version;
  plan.nodes.clear();
  plan.graphics.clear();
  plan.steps.clear();
  PlanTree(batch->gameObject(), batch, -1, plan);
  ++R().batchTreesWalked;
  return plan;
}

// The screen and the root's view, which no object's stamp follows: the record's first bytes.
void NoteHeader(LayoutRecord& r, const Canvas* batch) {
  r.Put(Screen::width());
  r.Put(Screen::height());
  const Canvas* rootCanvas = batch->rootCanvas();
  r.Put(rootCanvas->renderMode());
  r.Put(rootCanvas->planeDistance);
  r.Put(rootCanvas->scaleFactor());
  const Camera* cam = rootCanvas->renderCamera();
  r.Put(reinterpret_cast<uintptr_t>(cam));
  if (cam) {
    const Camera::ScreenProjection p = cam->screenProjection();
    r.Put(p.orthographic);
    NoteFloats(r, {p.toView.x, p.toView.y, p.toView.z, p.toView.w, p.position.x, p.position.y, p.position.z,
                   p.halfWidth, p.halfHeight, p.tanHalf, p.aspect, p.pixelWidth, p.pixelHeight, p.shiftX, p.shiftY});
  }
}

// Everything the walk that draws a batch reads: the screen, the root's view, the groups and
// transforms above the batch, and for each object walked its transform, rectangle, groups,
// masks and graphics (with its name, which its commands carry). False when a graphic of an
// unknown class is among them. The objects come from the batch's plan. headerSize, when given,
// takes the size of the first part (NoteHeader's).
bool NoteBatch(LayoutRecord& r, Canvas* batch, BatchPlan& kept, size_t* headerSize = nullptr) {
  ++R().batchRecordsWritten;
  NoteHeader(r, batch);
  if (headerSize) *headerSize = r.size();
  for (const Transform* t = batch->transform()->parent(); t; t = t->parent()) NoteTransform(r, t->gameObject());
  const GroupState initial = InitialState(batch);
  r.Put(initial.alpha);
  bool known = true;
  const BatchPlan& plan = PlanOf(batch, kept);
  std::vector<GroupState>& states = R().planStates;
  states.resize(plan.nodes.size());
  for (const int32_t step : plan.steps) {
    if (r.differs()) break;  // compared, and found changed: the rest is not read
    if (step < 0) {
      r.Put(step == BatchPlan::kOpen ? '(' : ')');
      continue;
    }
    const BatchPlan::Node& node = plan.nodes[static_cast<size_t>(step)];
    GroupState state = node.above < 0 ? initial : states[static_cast<size_t>(node.above)];
    if (node.groups) state = ApplyGroups(node.object, state);
    states[static_cast<size_t>(step)] = state;
    NoteTransform(r, node.object);
    r.Put(state.alpha);
    r.Put(static_cast<uint8_t>(node.maskBits | (node.mask && node.mask->showMaskGraphic() ? 4 : 0)));
    if (!(node.maskBits & 8)) continue;
    r.Put(static_cast<const std::string&>(node.object->name));
    for (uint32_t g = node.firstGraphic; g < node.firstGraphic + node.graphicCount; ++g)
      known = NoteGraphic(r, plan.graphics[g]) && known;
  }
  return known;
}

// Whether nothing the kept batch was drawn from changed since its record was taken, as the
// stamps tell it: its plan stands (no object came, went, moved or was switched; no sorting
// changed), the screen and the root's view read as the record's header, and no object of the
// batch's tree, nor one above it, was marked since.
bool KeptStands(Canvas* batch, const KeptBatch& k) {
  const World* world = World::Current();
  const BatchPlan& plan = k.plan;
  if (!world || plan.world != world || plan.structure != world->structureVersion() || plan.sorting != R().version)
    return false;
  const GameObject* go = batch->gameObject();
  if (go->subtreeStamp() > k.recordedAt) return false;
  for (const Transform* t = go->transform()->parent(); t; t = t->parent())
    if (t->gameObject()->drawnStamp() > k.recordedAt) return false;
  LayoutRecord header(k.seen, k.headerSize, LayoutRecord::Compare{});
  NoteHeader(header, batch);
  return header.same();
}

// Draws the batch by walking its tree.
void DrawBatchNow(Canvas* batch, RenderList& list) {
  const BatchView root(batch->rootCanvas()->renderCamera());
  const float screenH = static_cast<float>(Screen::height());
  auto visit = [&](GameObject* go, const GroupState& state, const WalkLink& link, const NodeParts& parts) {
    if (state.alpha <= 0) return;
    if (!link.rt || !parts.graphics) return;
    if (Mask* m = parts.mask; m && m->enabled() && !m->showMaskGraphic()) return;
    auto sc = ScreenCorners(root, link);
    UiDrawContext ctx;
    for (int i = 0; i < 4; ++i) ctx.corners[i] = {sc[i].x, screenH - sc[i].y};
    ctx.alpha = state.alpha;
    const Rect& r = link.rect;
    float screenSide = Vector2::Distance(sc[0], sc[1]);
    ctx.pixelScale = r.height > 0 ? screenSide / r.height : 1;
    ForEachEnabledGraphic(go, [&](Graphic* g) { g->Draw(list, ctx); });
  };
  auto push = [&](const WalkLink& link) {
    Rect b = Bounds(ScreenCorners(root, link));
    list.PushClip({b.x, screenH - b.yMax(), b.width, b.height});
  };
  auto pop = [&] { list.PopClip(); };
  Walk(batch->gameObject(), batch, InitialState(batch), nullptr, visit, push, pop);
}

}  // namespace

void CanvasSystem::DrawBatch(Canvas* batch, RenderList& list) {
  Registry& reg = R();
  if (reg.kept.size() > 64 && reg.kept.size() > 2 * reg.batchList.size())
    std::erase_if(reg.kept, [](const auto& entry) { return !entry.second.canvas.get(); });
  KeptBatch& k = reg.kept[batch->slot()];
  if (!(k.canvas == Ref<Canvas>(batch))) {
    k = KeptBatch{};
    k.canvas = batch;
  }
  if (k.unnotedLeft > 0) {
    --k.unnotedLeft;
    const size_t from = list.size();
    DrawBatchNow(batch, list);
    ++reg.batchesDrawn;
    reg.commandsDrawn += list.size() - from;
    return;
  }
  // Kept: while the stamps say nothing changed, the kept commands are added again as they are.
  // Otherwise what the walk would read is compared with its record as it is read, up to the
  // first difference, writing nothing.
  const bool changed = k.commands.stamp != 0;  // kept, and found changed (once past this)
  if (changed && KeptStands(batch, k)) {
    bool same = true;
    if (g_checkKeptBatches) {
      // The check: what the record reads must be the same too, or something it reads changed
      // without marking its object. Not counted as a record written: the game makes none here.
      const uint64_t written = reg.batchRecordsWritten;
      LayoutRecord r(k.seen, LayoutRecord::Compare{});
      same = NoteBatch(r, batch, k.plan) && r.same();
      reg.batchRecordsWritten = written;
      if (!same && g_keptMismatches++ == 0)
        Debug::LogError("Canvas batch '" + batch->gameObject()->name +
                        "' changed with no object marked: a value it draws from was written around its setter");
    }
    if (same) {
      k.changedInARow = 0;
      list.AddKept(k.commands);
      return;
    }
  } else if (changed) {
    LayoutRecord r(k.seen, LayoutRecord::Compare{});
    if (NoteBatch(r, batch, k.plan) && r.same()) {
      k.changedInARow = 0;
      k.recordedAt = GameObject::TakeDrawStamp();
      list.AddKept(k.commands);
      return;
    }
  }
  const size_t from = list.size();
  DrawBatchNow(batch, list);
  ++reg.batchesDrawn;
  reg.commandsDrawn += list.size() - from;
  // Changed again and again: comparing it each frame would only find it changed. After the
  // frames without a record it is drawn and noted, and compared again from the next frame.
  if (changed && ++k.changedInARow >= kChangedInARow) {
    k.changedInARow = 0;
    k.unnotedLeft = kUnnotedFrames;
    k.commands = {};
    return;
  }
  // What the next frame compares with is the tree as drawing left it (drawing brings the
  // rectangles' transforms in line with their anchors).
  bool known;
  {
    LayoutRecord r(k.seen);
    known = NoteBatch(r, batch, k.plan, &k.headerSize);
  }
  if (!known) {
    k.commands = {};
    return;
  }
  // Taken after drawing and noting: what drawing wrote (the rectangles brought in line) is in
  // the record, so it is not a change for the next frame.
  k.recordedAt = GameObject::TakeDrawStamp();
  list.KeepSince(from, k.commands);
}

uint64_t CanvasSystem::batchesDrawn() { return R().batchesDrawn; }

uint64_t CanvasSystem::commandsDrawn() { return R().commandsDrawn; }

uint64_t CanvasSystem::batchTreesWalked() { return R().batchTreesWalked; }

uint64_t CanvasSystem::batchRecordsWritten() { return R().batchRecordsWritten; }

void CanvasSystem::ForgetKeptBatches() { R().kept.clear(); }

void CanvasSystem::SetCheckKeptBatches(bool on) { g_checkKeptBatches = on; }

uint64_t CanvasSystem::TakeKeptBatchMismatches() { return std::exchange(g_keptMismatches, 0); }

void CanvasSystem::RaycastBatch(Canvas* batch, const Vector2& p, std::vector<RaycastResult>& out) {
  const Canvas* rootCanvas = batch->rootCanvas();
  const bool world = rootCanvas->renderMode() == RenderMode::WorldSpace;
  const BatchView root(rootCanvas->renderCamera());
  const bool overlay = root.camera() == nullptr;
  const Ray ray = ScreenRay(rootCanvas, p);
  std::vector<Rect> clips;
  int depth = 0;
  auto visit = [&](GameObject* go, const GroupState& state, const WalkLink& link, const NodeParts&) {
    if (!link.rt) return;
    ForEachEnabledGraphic(go, [&](Graphic* g) {
      int myDepth = depth++;
      if (!state.blocksRaycasts || !g->raycastTarget) return;
      bool clipped = false;
      for (const Rect& c : clips) clipped = clipped || !Inside(c, p);
      if (clipped) return;
      Synced(link);
      const Transform* t = link.rt->transform();
      Vector3 o = t->InverseTransformPoint(ray.origin);
      Vector3 d = t->InverseTransformPoint(ray.origin + ray.direction) - o;
      if (std::fabs(d.z) < 1e-9f) return;
      float k = -o.z / d.z;
      if (k < 0) return;
      Vector3 local = o + d * k;
      const Rect& r = link.rect;
      if (!(local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax())) return;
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
      res.camera = const_cast<Camera*>(root.camera());
      out.push_back(res);
    });
  };
  auto push = [&](const WalkLink& link) { clips.push_back(Bounds(ScreenCorners(root, link))); };
  auto pop = [&] { clips.pop_back(); };
  Walk(batch->gameObject(), batch, InitialState(batch), nullptr, visit, push, pop);
}

}  // namespace engine
