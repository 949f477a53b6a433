/*
 * Turns pointer events into the state, look and value of buttons, toggles, sliders and scroll
 * bars. Screen points are first brought into a rectangle's local space by casting a ray at its
 * plane, and the draggable widgets turn that local point into a fraction of their track. The
 * shared base keeps flags for hover, press and selection and derives one state from them, which
 * picks the tint. Sliders and scroll bars show their value by moving anchors, so layout follows
 * without further work. Toggles in a group switch each other off through the group, which writes
 * their state directly.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

using ui::At;

// ---------------------------------------------------------------------------------------------
// RectTransformUtility

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                              Vector2& localPoint) {
  if (!rect) return false;
  Canvas* c = rect->GetComponentInParent<Canvas>();
  Ray ray = CanvasSystem::ScreenRay(c ? c->rootCanvas() : nullptr, screenPoint);
  // The Transform is read directly below, so it must be brought up to date first.
  rect->Sync();
  const Transform* t = rect->transform();
  Vector3 o = t->InverseTransformPoint(ray.origin);
  // The direction is the difference of two converted points, so it takes in the rectangle's
  // rotation and scale and leaves out its position.
  Vector3 d = t->InverseTransformPoint(ray.origin + ray.direction) - o;
  // A ray parallel to the rectangle's plane never meets it, and the division below would fail.
  if (std::fabs(d.z) < 1e-9f) return false;
  // Finds where the ray crosses local z = 0: with o.z = -10 and d.z = 2, k is 5. A negative k lies
  // behind the ray's origin and is refused.
  float k = -o.z / d.z;
  if (k < 0) return false;
  Vector3 p = o + d * k;
  localPoint = {p.x, p.y};
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                              Vector3& worldPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  // The conversion above has synced the rectangle, so its Transform can be read as it is. On
  // failure worldPoint is left untouched.
  worldPoint = rect->transform()->TransformPoint({local.x, local.y, 0});
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, const Vector2& screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  Rect r = rect->rect();
  // Compared in local space, so a turned or scaled rectangle is tested by its true shape; points
  // on the edges count as inside.
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(RectTransform* inCanvasOf, const Vector3& world) {
  Canvas* c = inCanvasOf ? inCanvasOf->GetComponentInParent<Canvas>() : nullptr;
  return CanvasSystem::ToScreen(c ? c->rootCanvas() : nullptr, world);
}

// ---------------------------------------------------------------------------------------------
// Selectable

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

// The order of the tests is the priority. A press shows only while the pointer is still inside:
// dragged off, the widget looks selected or normal, and it looks pressed again if the pointer
// returns before release.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::TintNow() const {
  Color c;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  // The multiplier can brighten, so each channel is capped: 0.8 * 1.5 = 1.2 becomes 1.
  return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void Selectable::UpdateVisual() {
  if (transition != Transition::ColorTint) return;
  // A graphic added after the widget is still found.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Graphic* g = targetGraphic.get();
  if (!g) return;
  g->SetTintColor(TintNow());
}

// clang-format off
uint64_t Selectable::QuietFrames(const FrameSpan& coming) const {
  // Answers the whole span when the tint on show is already the one due, and 0 when an update
  // would change it. A widget that does not tint has nothing to update.
  if (transition != Transition::ColorTint) return coming.frames;
  const Graphic* g = targetGraphic.get();
  // Looked up again but not stored, since this method is const.
  if (!g) g = GetComponent<Graphic>();
  return !g || g->tintColor() == TintNow() ? coming.frames : 0;
}

// Hover is recorded even while the widget is not interactable, so the right state shows once it is
// interactable again.
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; UpdateVisual(); }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; UpdateVisual(); }
void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsInteractable()) return;
  pointerDown_ = true;
  UpdateVisual();
}
void Selectable::OnPointerUp(PointerEventData& e) {
  // Unlike the press, the release does not ask whether the widget is interactable; one made
  // inactive while held would otherwise stay pressed.
  if (e.button != InputButton::Left) return;
  pointerDown_ = false;
  UpdateVisual();
}
void Selectable::OnSelect() { selected_ = true; UpdateVisual(); }
void Selectable::OnDeselect() { selected_ = false; UpdateVisual(); }
void Selectable::OnDisable() {
  // Cleared so that a widget disabled under the pointer does not come back looking hovered,
  // pressed or selected.
  pointerInside_ = pointerDown_ = selected_ = false;
  UpdateVisual();
}

// ---------------------------------------------------------------------------------------------
// Button

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---------------------------------------------------------------------------------------------
// Toggle and ToggleGroup

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* g) {
  // Leaves the old group before joining the new one, so it is not listed in both. Joining while on
  // switches off the others in the new group.
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  if (g) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
  ApplyGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::ApplyGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // The one toggle on in a group that must keep one on stays on.
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff && g->ActiveToggles().size() == 1 &&
      g->ActiveToggles().front() == this)
    return;
  // Set before the group is told, so listeners on the toggles being switched off already find this
  // one on. Its own event comes last, after its graphic is updated.
  isOn_ = on;
  if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  ApplyGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

// Returns a separate list, so a callback that adds or removes toggles does not change the one
// being walked. Toggles that are gone or being destroyed are left out.
std::vector<Toggle*> ToggleGroup::Live() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.get(); t && !t->destroying()) out.push_back(t);
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  // A toggle registers on joining a group and again whenever it is enabled, so repeats are
  // expected and dropped.
  for (Toggle* x : Live())
    if (x == t) return;
  toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also sweeps out entries whose toggle no longer exists.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  for (Toggle* t : Live()) {
    if (t == on || !t->isOn_) continue;
    // Written directly: the group is already settling who is on, so the toggle need not consult it
    // again through Set.
    t->isOn_ = false;
    t->ApplyGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Live())
    if (t->isOn_) out.push_back(t);
  return out;
}

// First means earliest registered among those that are on.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  for (Toggle* t : Live()) {
    if (!t->isOn_) continue;
    // Set would refuse to switch off the last toggle in an active group that must keep one on, so
    // the state is written directly.
    t->isOn_ = false;
    t->ApplyGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::EnsureValidState() {
  auto live = Live();
  // True when no toggle has to be switched on. Otherwise the first live one is. If the second and
  // third of three are on, the second stays on and the third goes off.
  if (allowSwitchOff || live.empty() || AnyTogglesOn()) {
    // Several on (set up that way): keep the first.
    auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(on.front());
    return;
  }
  live.front()->SetIsOn(true);
}

// ---------------------------------------------------------------------------------------------
// Slider

namespace {
int AxisOf(SliderDirection d) {
  return (d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft) ? 0 : 1;
}
// In these directions the value grows from the upper end of the axis, so fractions along the track
// are turned into 1 minus themselves.
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
// The rectangle a pointer moves along: the handle's or the fill's container, else the widget.
RectTransform* TrackOf(const Component* self, const Ref<RectTransform>& handle, const Ref<RectTransform>& fill) {
  if (RectTransform* h = handle.get())
    if (RectTransform* p = h->parentRectTransform()) return p;
  if (RectTransform* f = fill.get())
    if (RectTransform* p = f->parentRectTransform()) return p;
  return self->GetComponent<RectTransform>();
}
}  // namespace

float Slider::Clamp(float v) const {
  // The limits are put in order first, so a minValue above maxValue still gives a usable range.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  return v;
}

// Clamped on every read, so changed limits apply at once even though the stored value is older.
float Slider::value() const { return Clamp(value_); }

float Slider::normalizedValue() const {
  // Equal limits leave no range to measure against, so the position is 0.
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v))); }

void Slider::Set(float v, bool notify) {
  float next = Clamp(v);
  // Compared with the stored value, not the clamped one: if 8 is stored and maxValue drops to 5,
  // setting 8 stores 5 and counts as a change. When nothing changes the visuals are still
  // refreshed, as the limits or direction may differ.
  if (value_ == next) {
    UpdateVisuals();
    return;
  }
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const bool rev = Reversed(direction);
  const float nv = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    // The fill stretches between its anchors. At 0.3 it spans 0 to 0.3 of its parent, or 0.7 to 1
    // when reversed.
    Vector2 mn{0, 0}, mx{1, 1};
    // clang-format on
    if (rev) At(mn, axis) = 1 - nv;
    else At(mx, axis) = nv;
    fill->SetAnchorMin(mn);
    fill->SetAnchorMax(mx);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // Both anchors meet at one point, so along this axis the handle's size comes from its
    // sizeDelta alone.
    At(mn, axis) = At(mx, axis) = rev ? 1 - nv : nv;
    handle->SetAnchorMin(mn);
    handle->SetAnchorMax(mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* track = TrackOf(this, handleRect, fillRect);
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, local)) return;
  Rect r = track->rect();
  const int axis = AxisOf(direction);
  float extent = axis == 0 ? r.width : r.height;
  // A track with no length has no position to read, and dividing by it would fail.
  if (extent <= 0) return;
  // On a track from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75, which becomes 0.25 when
  // reversed.
  float t = Mathf::Clamp01((At(local, axis) - (axis == 0 ? r.x : r.y)) / extent);
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The base returns without saying whether it took the press, so the conditions are tested again
  // before the value jumps to the pointer.
  if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(e);
}

// ---------------------------------------------------------------------------------------------
// Scrollbar

void Scrollbar::SetSize(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  float next = Mathf::Clamp01(v);
  // Snaps to evenly spaced stops that include both ends: with 5 steps, 0.3 * 4 = 1.2 rounds to 1
  // and gives 0.25. With one step or fewer the value moves freely.
  if (numberOfSteps > 1) next = Mathf::Round(next * (numberOfSteps - 1)) / (numberOfSteps - 1);
  bool changed = next != value_;
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const int axis = AxisOf(direction);
  // The handle travels only over the part it does not cover. With size 0.25 and value 1 it starts
  // at 0.75 and ends at 1; value 0 puts it at 0 to 0.25, or 0.75 to 1 when reversed.
  float start = value_ * (1 - size_);
  Vector2 mn{0, 0}, mx{1, 1};
  if (Reversed(direction)) {
    At(mn, axis) = 1 - start - size_;
    At(mx, axis) = 1 - start;
  } else {
    At(mn, axis) = start;
    At(mx, axis) = start + size_;
  }
  handle->SetAnchorMin(mn);
  handle->SetAnchorMax(mx);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* track = handleRect ? handleRect->parentRectTransform() : GetComponent<RectTransform>();
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, local)) return;
  Rect r = track->rect();
  const int axis = AxisOf(direction);
  float extent = axis == 0 ? r.width : r.height;
  float free = extent * (1 - size_);
  // A handle that fills the track cannot travel, so the value stays as it is.
  if (free <= 0) return;
  // Gives the handle's lower edge, measured from the start of the track. On a track from -100 to
  // 100 with size 0.25 and no grab offset, a pointer at 0 gives 100 - 25 = 75; over 150 of free
  // travel that is 0.5.
  float handleStart = At(local, axis) - grabOffset_ - (axis == 0 ? r.x : r.y) - extent * size_ / 2;
  float t = Mathf::Clamp01(handleStart / free);
  SetValue(Reversed(direction) ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  // Cleared on each press, so a grip left from an earlier drag does not shift a jump to the
  // pointer.
  grabOffset_ = 0;
  // Pressed on the handle: it keeps its grip; pressed on the track: the handle jumps there.
  if (RectTransform* h = handleRect.get(); h && RectTransformUtility::RectangleContainsScreenPoint(h, e.position)) {
    Vector2 local;
    RectTransform* track = h->parentRectTransform();
    if (track && RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, local)) {
      auto corners = h->GetWorldCorners();
      // Opposite corners average to the centre, wherever the handle's pivot is.
      Vector3 centre = (corners[0] + corners[2]) * 0.5f;
      Vector3 c = track->transform()->InverseTransformPoint(centre);
      // How far from the handle's centre it was gripped. Pressed 8 units to the right, it stores
      // 8, which each drag takes off again so the handle does not jump.
      grabOffset_ = AxisOf(direction) == 0 ? local.x - c.x : local.y - c.y;
    }
    return;
  }
  UpdateDrag(e);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }
void Scrollbar::OnBeginDrag(PointerEventData&) {}
void Scrollbar::OnDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(e);
}

}  // namespace engine
