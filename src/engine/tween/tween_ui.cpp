/*
 * Builds widget tweens by giving the general value makers a getter and a setter that hold the
 * widget's bare pointer. The getter first runs when the tween starts, not when it is made, so the
 * start value is whatever the widget has by then. A null widget yields an empty Tween; otherwise
 * SetTarget comes last, and the target's liveness check keeps frames from writing to a destroyed
 * widget.
 */
#include "engine/tween/tween_ui.h"

#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

namespace {

bool Check(const void* widget) {
  if (widget) return true;
  Debug::LogWarning("Tween: no widget to tween");
  return false;
}

std::function<Vector3()> AnchoredGetter(RectTransform* rect) {
  return [rect] { return Vector3(rect->anchoredPosition()); };
}
// Dropping z keeps punches and shakes, which are worked out in Vector3, in the widget's plane.
std::function<void(Vector3)> AnchoredSetter(RectTransform* rect) {
  return [rect](Vector3 v) { rect->SetAnchoredPosition(Vector2(v)); };
}

}  // namespace

Tween ColorTo(Graphic* graphic, Color end, float duration) {
  if (!Check(graphic)) return Tween();
  return To([graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, end, duration)
      .SetTarget(graphic);
}

// The colour is read afresh each frame and only its alpha replaced, so other changes to red, green
// and blue survive; a ColorTo running alongside writes alpha too, and the two would clash.
Tween Fade(Graphic* graphic, float endAlpha, float duration) {
  if (!Check(graphic)) return Tween();
  return ToAlpha([graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, endAlpha,
                 duration)
      .SetTarget(graphic);
}

Tween Fade(CanvasGroup* group, float endAlpha, float duration) {
  if (!Check(group)) return Tween();
  return To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endAlpha, duration)
      .SetTarget(group);
}

Tween FillAmount(Image* image, float end, float duration) {
  if (!Check(image)) return Tween();
  return To([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, end, duration)
      .SetTarget(image);
}

Tween AnchorPos(RectTransform* rect, Vector2 end, float duration) {
  if (!Check(rect)) return Tween();
  return To([rect] { return rect->anchoredPosition(); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, end,
            duration)
      .SetTarget(rect);
}

Tween PunchAnchorPos(RectTransform* rect, Vector2 punch, float duration, int vibrato, float elasticity) {
  if (!Check(rect)) return Tween();
  return Punch(AnchoredGetter(rect), AnchoredSetter(rect), Vector3(punch), duration, vibrato, elasticity)
      .SetTarget(rect);
}

// A duration of 0.5 with vibrato 10 gives 5 shakes between six offsets, the first and last zero,
// so the widget ends where it started.
Tween ShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato, float randomness,
                     bool snapping, bool fadeOut) {
  if (!Check(rect)) return Tween();
  return Shake(AnchoredGetter(rect), AnchoredSetter(rect), duration, Vector3(strength), vibrato, randomness, snapping,
               fadeOut)
      .SetTarget(rect);
}

Tween SizeDelta(RectTransform* rect, Vector2 end, float duration) {
  if (!Check(rect)) return Tween();
  return To([rect] { return rect->sizeDelta(); }, [rect](Vector2 v) { rect->SetSizeDelta(v); }, end, duration)
      .SetTarget(rect);
}

}  // namespace engine::tween
