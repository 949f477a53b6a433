#pragma once
// The rectangle of a UI element, beside its Transform.
//
// The rectangle is laid out against the parent's RectTransform (or the canvas): the anchors are
// fractions of the parent's rectangle, sizeDelta is what the element adds to the anchored span,
// the pivot is the point of the element (fractions of its own size) placed at the anchored
// position. The element's Transform carries the result in localPosition (x, y), so rotation,
// scale and world positions work as for any object, and moving the Transform (a tween, SetParent)
// moves the anchored position with it.
//
// Under a screen-space overlay canvas, world space is screen pixels, origin bottom-left.

#include <array>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  // What a canvas draws of the rectangle is changed only through these setters (and the
  // Transform's), which tell the object of a change.
  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v) { Set(anchorMin_, v); }
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v) { Set(anchorMax_, v); }
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& v) { Set(pivot_, v); }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v) { Set(sizeDelta_, v); }

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& p);
  // Edges relative to the anchors: lower-left and upper-right corners.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
  }

  // The rectangle in local space (the pivot at the origin). Sizes depend on the anchors and
  // sizes up the chain alone, so this needs no sync.
  Rect rect() const;
  // World corners in the order lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(Vector3 out[4]) const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's RectTransform, or null.
  RectTransform* parentRectTransform() const;
  // Brings the Transform up to date with the anchors (parents first, in one pass up the chain).
  // Reading anchoredPosition() or the corners does it; call it before reading the Transform
  // directly.
  void Sync() const;
  // For a walk down a tree that knows the parent's rectangle: what rect() answers, and what
  // Sync() does once the parent is in sync.
  Rect RectWithin(const Rect& parentRect) const { return RectIn(parentRect); }
  void SyncWithin(const Rect& parentRect) const { SyncSelf(parentRect); }
  // anchoredPosition() and SetAnchoredPosition() for such a walk: the parent is in sync and its
  // rectangle is parentRect, so only this element is synced.
  Vector2 AnchoredPositionWithin(const Rect& parentRect) const {
    SyncSelf(parentRect);
    return anchoredPosition_;
  }
  void SetAnchoredPositionWithin(const Rect& parentRect, const Vector2& p) {
    SyncSelf(parentRect);
    anchoredPosition_ = p;
    SyncSelf(parentRect);
  }

  // The RectTransform of an object, added when it has none.
  static RectTransform* Of(GameObject* go);

 private:
  friend class Canvas;
  // The rectangle within a parent rectangle (no syncing: sizes depend on anchors alone).
  Rect RectIn(const Rect& parentRect) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  Rect ParentRect() const;
  // A root screen-space canvas's size follows the screen; answers false for any other element.
  bool DrivenSize(Vector2& size) const;
  void SyncSelf(const Rect& parentRect) const;
  void Set(Vector2& field, const Vector2& v) {
    if (Identical(field, v)) return;
    field = v;
    if (GameObject* go = gameObject()) go->NoteDrawnChange();
  }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Ref<Canvas> canvas_;  // the canvas on this object, set by the canvas
  mutable Vector2 anchoredPosition_;
  mutable Vector2 lastAnchorRef_;
  mutable Vector2 lastLocal_;
  mutable Transform* lastParent_ = nullptr;
  mutable bool placed_ = false;  // the Transform has been written at least once
};

namespace ui {
// Component-wise helpers for the axis-indexed code of layouts.
inline float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace ui

}  // namespace engine
