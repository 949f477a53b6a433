/*
 * Scrolls by changing the content's anchored position, and measures the result by comparing the
 * bounds of content and view in the view's local space. Dragging, the wheel and the per-frame
 * update go through one path that restores locked axes, clamps where asked and then refreshes the
 * scroll bars. Scroll bars feed back through listeners that set the normalized position, while
 * their own refresh is silent, so the two do not chase each other.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

using ui::At;

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Vector2& cMin, Vector2& cMax, Vector2& vMin, Vector2& vMax) const {
  RectTransform* view = View();
  RectTransform* c = content.get();
  Rect vr = view ? view->rect() : Rect{};
  vMin = {vr.x, vr.y};
  vMax = {vr.xMax(), vr.yMax()};
  // With either missing, the content counts as exactly filling the view, so nothing is hidden.
  if (!c || !view) {
    cMin = vMin;
    cMax = vMax;
    return;
  }
  auto corners = c->GetWorldCorners();
  // The view is synced separately, as syncing the content covers only the content's own chain of
  // parents.
  view->Sync();
  const Transform* vt = view->transform();
  Vector3 first = vt->InverseTransformPoint(corners[0]);
  cMin = cMax = {first.x, first.y};
  // Taking the extremes of all corners gives an upright box even when the content is turned or
  // scaled against the view.
  for (const auto& w : corners) {
    Vector3 p = vt->InverseTransformPoint(w);
    cMin = {std::min(cMin.x, p.x), std::min(cMin.y, p.y)};
    cMax = {std::max(cMax.x, p.x), std::max(cMax.y, p.y)};
  }
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    float contentSize = At(cMax, a) - At(cMin, a), viewSize = At(vMax, a) - At(vMin, a);
    float hidden = contentSize - viewSize;
    // With nothing hidden there is no range to divide by, so the answer is just one of the two
    // ends. Otherwise, a view from 0 to 100 over content from -150 to 150 hides 200 and gives 150
    // / 200 = 0.75.
    if (hidden <= 0.0001f) At(out, a) = At(vMin, a) > At(cMin, a) ? 1.0f : 0.0f;
    else At(out, a) = (At(vMin, a) - At(cMin, a)) / hidden;
  }
  return out;
}

// Each axis refreshes the scroll bars by itself, so a change on both can raise onValueChanged
// twice.
void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  SetNormalized(p.x, 0);
  SetNormalized(p.y, 1);
}

void ScrollRect::SetNormalized(float v, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  float hidden = (At(cMax, axis) - At(cMin, axis)) - (At(vMax, axis) - At(vMin, axis));
  float targetMin = At(vMin, axis) - v * hidden;
  Vector2 ap = c->anchoredPosition();
  // The shift is measured in the view's units but added to a position in the content's parent, so
  // it is exact only when the two spaces share scale and rotation.
  At(ap, axis) += targetMin - At(cMin, axis);
  c->SetAnchoredPosition(ap);
  UpdateScrollbars();
}

Vector2 ScrollRect::ClampOffset(Vector2 ap) const {
  RectTransform* c = content.get();
  if (!c) return ap;
  Vector2 cur = c->anchoredPosition();
  Vector2 cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  Vector2 shift = ap - cur;
  // The proposed move is tried on the bounds alone; the content itself stays put.
  cMin += shift;
  cMax += shift;
  for (int a = 0; a < 2; ++a) {
    float contentSize = At(cMax, a) - At(cMin, a), viewSize = At(vMax, a) - At(vMin, a);
    float fix = 0;
    // Content larger than the view can leave a gap at one end only, so one correction is enough.
    // With a view from 0 to 100 and content from 30 to 330, the fix is -30.
    if (contentSize <= viewSize) {
      // Content smaller than the view keeps to the view's top (vertical) or left (horizontal).
      fix = a == 1 ? At(vMax, a) - At(cMax, a) : At(vMin, a) - At(cMin, a);
    } else if (At(cMin, a) > At(vMin, a)) {
      fix = At(vMin, a) - At(cMin, a);
    } else if (At(cMax, a) < At(vMax, a)) {
      fix = At(vMax, a) - At(cMax, a);
    }
    At(ap, a) += fix;
  }
  return ap;
}

void ScrollRect::MoveContent(Vector2 ap, bool clamp) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) ap.x = cur.x;
  if (!vertical) ap.y = cur.y;
  if (clamp && movementType != MovementType::Unrestricted) ap = ClampOffset(ap);
  // Clamping corrects both axes, so a locked one is put back a second time.
  if (!horizontal) ap.x = cur.x;
  if (!vertical) ap.y = cur.y;
  c->SetAnchoredPosition(ap);
  UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
  Vector2 n = normalizedPosition();
  if (!(n == lastNormalized_)) {
    // The stored position starts at (-1, -1), which lets the first reading be recorded without an
    // event.
    bool first = lastNormalized_.x < -0.5f;
    lastNormalized_ = n;
    if (!first) onValueChanged.Invoke(n);
  }
  Vector2 cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  auto sizeOf = [&](int a) {
    float cs = At(cMax, a) - At(cMin, a);
    // The bar's size is the visible share: a view of 100 over content of 400 gives 0.25.
    return cs > 0 ? Mathf::Clamp01((At(vMax, a) - At(vMin, a)) / cs) : 1.0f;
  };
  if (Scrollbar* h = horizontalScrollbar.get()) {
    h->SetSize(sizeOf(0));
    h->SetValueWithoutNotify(n.x);
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    v->SetSize(sizeOf(1));
    v->SetValueWithoutNotify(n.y);
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
  RectTransform* view = View();
  // If the pointer does not meet the view's plane, no drag starts and later drag events are
  // ignored.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, pointerStartLocal_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

// Each move is measured from the start of the drag, not from the last event, so after a clamp the
// content returns under the same grip when the pointer comes back.
void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != InputButton::Left || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, local)) return;
  // Elastic lets the drag pull past the ends; it is put back when the drag ends.
  MoveContent(contentStart_ + (local - pointerStartLocal_), movementType == MovementType::Clamped);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  dragging_ = false;
  if (content) MoveContent(content->anchoredPosition(), true);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  // When only one axis scrolls, it takes the wheel's other axis if its own reads zero.
  Vector2 d = e.scrollDelta;
  // A wheel turned away from the user shows what is above: the content moves down.
  if (vertical && !horizontal && d.y == 0) d.y = d.x;
  if (horizontal && !vertical && d.x == 0) d.x = d.y;
  Vector2 ap = content->anchoredPosition();
  ap.x += d.x * scrollSensitivity;
  ap.y -= d.y * scrollSensitivity;
  MoveContent(ap, true);
}

void ScrollRect::LateUpdate() {
  // Scroll bars moved by the player move the content; content resized by layout is kept in.
  Scrollbar* h = horizontalScrollbar.get();
  Scrollbar* v = verticalScrollbar.get();
  // The listeners can outlive this component, so they hold a Ref and check it before use.
  Ref<ScrollRect> self(this);
  if (h != hBound_.get()) {
    // The old listener must go before its id is overwritten, or the former bar would keep moving
    // this content.
    if (Scrollbar* old = hBound_.get()) old->onValueChanged.RemoveListener(hScrollbarListener_);
    hBound_ = h;
    hScrollbarListener_ = h ? h->onValueChanged.AddListener([self](float x) {
      if (ScrollRect* s = self.get()) s->SetNormalized(x, 0);
    })
                            : 0;
  }
  if (v != vBound_.get()) {
    if (Scrollbar* old = vBound_.get()) old->onValueChanged.RemoveListener(vScrollbarListener_);
    vBound_ = v;
    vScrollbarListener_ = v ? v->onValueChanged.AddListener([self](float y) {
      if (ScrollRect* s = self.get()) s->SetNormalized(y, 1);
    })
                            : 0;
  }
  if (!content) return;
  // Not clamped during a drag, which would undo an elastic pull; the bars are still refreshed.
  if (!dragging_ && movementType != MovementType::Unrestricted) MoveContent(content->anchoredPosition(), true);
  else UpdateScrollbars();
}

}  // namespace engine
