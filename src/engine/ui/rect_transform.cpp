/*
 * Works out a UI element's rectangle from its anchors, pivot and size, and keeps the Transform's
 * local position in step with it. Sizes come straight from the chain of parents, while positions
 * are written by a sync that runs from the topmost parent down, because each element is placed in
 * its parent's rectangle. Each sync first takes in a move made directly on the Transform, by
 * comparing it with what the last sync wrote, and only then places the element again. A root
 * canvas drawn to the screen is the exception: its size, scale and position follow the screen or
 * the camera.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"

namespace engine {

// A null result is recorded as well, with rectKnown_ set beside it.
RectTransform* GameObject::FindRectTransform() const {
  rect_ = GetComponent<RectTransform>();
  rectKnown_ = true;
  return rect_;
}

RectTransform* RectTransform::Of(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->rectTransform()) return rt;
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->rectTransform() : nullptr;
}

// Without a parent RectTransform the rectangle is empty, so the anchors add nothing and the size
// is sizeDelta alone.
Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

namespace {

Canvas* DrivingCanvas(const RectTransform*, const Ref<Canvas>& own) {
  Canvas* canvas = own.get();
  if (!canvas || !canvas->enabled() || canvas->renderMode() == RenderMode::WorldSpace || !canvas->isRootCanvas())
    return nullptr;
  return canvas;
}

// Callers divide by this, so a zero or negative factor counts as 1.
float ScaleOf(const Canvas* canvas) {
  float s = canvas->scaleFactor();
  return s > 0 ? s : 1;
}

}  // namespace

bool RectTransform::DrivenSize(Vector2& size) const {
  Canvas* canvas = DrivingCanvas(this, canvas_);
  if (!canvas) return false;
  const float s = ScaleOf(canvas);
  // Canvas units are screen pixels over the scale: 1920 x 1080 at scale 2 gives 960 x 540.
  size = {static_cast<float>(std::max(1, Screen::width())) / s, static_cast<float>(std::max(1, Screen::height())) / s};
  return true;
}

Rect RectTransform::RectIn(const Rect& pr) const {
  Vector2 size;
  if (DrivenSize(size)) return {-size.x / 2, -size.y / 2, size.x, size.y};
  // A parent 400 wide, anchors 0.25 to 0.75 and a sizeDelta of 20 give 400 * 0.5 + 20 = 220; with
  // pivot 0.5 the rectangle then runs from -110 to 110.
  size = {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

// The point in the parent that the anchored position is measured from: the pivot's fraction of the
// way between the anchors. With a parent from -200 to 200, anchors 0.25 and 0.75 and pivot 0, x is
// -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  return {pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
          pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

namespace {

// What Sync() does; answers the parent's rectangle the object was placed in (what its
// ParentRect() answers), so a caller placing it again need not work that out once more.
Rect SyncChain(const RectTransform* rt) {
  // Parents first, top down, each placed in its parent's rectangle: one pass up the chain.
  const RectTransform* chain[64];
  int n = 0;
  // Takes the ancestors beyond the nearest 64. Its last entry is the topmost one, so it is walked
  // backwards, and before the array.
  std::vector<const RectTransform*> deep;
  for (const RectTransform* p = rt; p; p = p->parentRectTransform()) {
    if (n < 64) chain[n++] = p;
    else deep.push_back(p);
  }
  Rect parentRect{};
  for (auto it = deep.rbegin(); it != deep.rend(); ++it) {
    (*it)->SyncWithin(parentRect);
    parentRect = (*it)->RectWithin(parentRect);
  }
  for (int i = n - 1; i >= 0; --i) {
    chain[i]->SyncWithin(parentRect);
    // Skipped for the element itself, so the answer stays its parent's rectangle.
    if (i > 0) parentRect = chain[i]->RectWithin(parentRect);
  }
  return parentRect;
}

}  // namespace

void RectTransform::Sync() const { SyncChain(this); }

// Needs the parent to be in sync already, and parentRect to be the parent's current rectangle.
void RectTransform::SyncSelf(const Rect& parentRect) const {
  Transform* t = transform();
  if (Canvas* canvas = DrivingCanvas(this, canvas_)) {
    // A root screen-space canvas covers the screen: its transform follows the screen, the
    // scaler and (for ScreenSpaceCamera) the camera.
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    const float s = ScaleOf(canvas);
    auto* self = const_cast<RectTransform*>(this);
    // These setters report a change only when the value differs, so syncing an unchanged canvas
    // reports nothing.
    self->SetSizeDelta({w / s, h / s});
    self->SetAnchorMax({0, 0});
    self->SetAnchorMin({0, 0});
    self->SetPivot({0.5f, 0.5f});
    if (Camera* cam = canvas->renderCamera()) {
      const Transform* ct = cam->transform();
      float d = canvas->planeDistance;
      float worldHeight =
          cam->orthographic ? 2 * cam->orthographicSize : 2 * d * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
      // An orthographic size of 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01. At scale 2
      // the canvas is 500 units high and each is scaled by 0.02, which fills the camera's 10
      // units.
      float unit = worldHeight / h;  // world units per screen pixel at the canvas plane
      t->SetRotation(ct->rotation());
      t->SetPosition(ct->position() + ct->rotation() * Vector3(0, 0, d));
      t->SetLocalScale({unit * s, unit * s, unit * s});
    } else {
      t->SetRotation(Quaternion::identity());
      // The pivot is the centre, so half the screen puts the lower-left corner at the world
      // origin.
      t->SetPosition({w / 2, h / 2, 0});
      t->SetLocalScale({s, s, 1});
    }
    anchoredPosition_ = {};
    lastAnchorRef_ = {};
    lastLocal_ = {t->localPosition().x, t->localPosition().y};
    lastParent_ = t->parent();
    placed_ = true;
    return;
  }
  Vector2 local{t->localPosition().x, t->localPosition().y};
  // Tested before the plain move: the stored anchor point belongs to the old parent and would give
  // a wrong offset under the new one.
  if (placed_ && t->parent() != lastParent_) {
    // Moved to another parent: the Transform holds the position to keep (world or local, as the
    // caller of SetParent chose), measured from the new parent's anchors.
    anchoredPosition_ = local - AnchorReference(parentRect);
  } else if (placed_ && !(local == lastLocal_)) {
    // Someone moved the Transform (a tween, a script): the anchored position follows, measured
    // from the anchors as they stood when it was last placed.
    anchoredPosition_ = local - lastAnchorRef_;
  }
  // The anchor point is taken afresh, so a parent's resize carries the element along: if it goes
  // from 0 to 50, an element anchored at 10 moves from 10 to 60.
  Vector2 ref = AnchorReference(parentRect);
  Vector2 next = ref + anchoredPosition_;
  t->SetLocalPosition({next.x, next.y, t->localPosition().z});
  lastAnchorRef_ = ref;
  // Remembered so that the next sync can tell an outside move from its own writing.
  lastLocal_ = next;
  lastParent_ = t->parent();
  placed_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  // Take in any move of the Transform (and of its parents, synced first) first.
  const Rect parentRect = SyncChain(this);
  anchoredPosition_ = p;
  SyncSelf(parentRect);
}

Vector2 RectTransform::offsetMin() const {
  Vector2 ap = anchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 ap = anchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and leaves the upper-right one where it is. With position 10, size
// 100 and pivot 0.5, the offsets are -40 and 60; setting -20 gives d = 20, size 80 and position
// 20, and the far offset is still 20 + 40 = 60.
void RectTransform::SetOffsetMin(const Vector2& v) {
  Vector2 d = v - offsetMin();
  SetSizeDelta(sizeDelta_ - d);
  Vector2 ap = anchoredPosition();
  SetAnchoredPosition({ap.x + d.x * (1 - pivot_.x), ap.y + d.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 d = v - offsetMax();
  SetSizeDelta(sizeDelta_ + d);
  Vector2 ap = anchoredPosition();
  SetAnchoredPosition({ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Sync();
  // The size needs no sync, but the conversion to world space below reads the Transform, which
  // does.
  Rect r = rect();
  const Transform* t = transform();
  return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.yMax(), 0}),
          t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.y, 0})};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  auto c = GetWorldCorners();
  for (int i = 0; i < 4; ++i) out[i] = c[i];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Rect pr = ParentRect();
  float parentSize = a == 0 ? pr.width : pr.height;
  Vector2 sd = sizeDelta_;
  // The size formula solved for sizeDelta: 300 wanted in a parent 400 wide with anchors 0 and 1
  // gives -100.
  ui::At(sd, a) = size - parentSize * (ui::At(anchorMax_, a) - ui::At(anchorMin_, a));
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_, sd = sizeDelta_;
  ui::At(min, a) = anchor;
  ui::At(max, a) = anchor;
  ui::At(sd, a) = size;
  SetAnchorMin(min);
  SetAnchorMax(max);
  SetSizeDelta(sd);
  Vector2 ap = anchoredPosition();
  float p = ui::At(pivot_, a);
  // Measured from the chosen edge to the pivot. For the right edge, inset 10, size 100 and pivot
  // 0.5 give -10 - 50 = -60, so the right side ends at -10. The other axis keeps its position.
  ui::At(ap, a) = end ? -inset - size * (1 - p) : inset + size * p;
  SetAnchoredPosition(ap);
}

}  // namespace engine
