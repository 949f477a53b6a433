#pragma once
// A scrolling view: content moved inside a viewport by dragging and by the scroll wheel.
// normalizedPosition is (0, 0) at the content's lower-left end and (1, 1) at its upper-right.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // Clamped keeps the content within the viewport; Elastic lets a drag pull past the ends and
  // puts the content back when the drag ends; Unrestricted lets it go anywhere.
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when not set
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float scrollSensitivity = 20;  // local units per wheel notch
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UIEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
  Vector2 velocity() const { return {}; }
  void StopMovement() {}

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // Content bounds in the viewport's local space (min, max).
  void Bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const;
  void SetNormalized(float v, int axis);
  void MoveContent(Vector2 anchoredPosition, bool clamp);
  Vector2 ClampOffset(Vector2 anchoredPosition) const;
  void UpdateScrollbars();
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStart_;
  Vector2 lastNormalized_{-1, -1};
  int hScrollbarListener_ = 0, vScrollbarListener_ = 0;
  Ref<Scrollbar> hBound_;
  Ref<Scrollbar> vBound_;
};

}  // namespace engine
