#pragma once
// Tween shortcuts for UI widgets. Each tween's target is the widget itself, so tween::Kill(image)
// stops an image's fades without touching the tweens of its object's transform.

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Graphic;
class Image;
class CanvasGroup;
class RectTransform;

namespace tween {

// Images and texts alike.
Tween ColorTo(Graphic* graphic, Color end, float duration);
Tween Fade(Graphic* graphic, float endAlpha, float duration);
Tween Fade(CanvasGroup* group, float endAlpha, float duration);
Tween FillAmount(Image* image, float end, float duration);
Tween AnchorPos(RectTransform* rect, Vector2 end, float duration);
Tween PunchAnchorPos(RectTransform* rect, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween ShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato = 10, float randomness = 90.0f,
                     bool snapping = false, bool fadeOut = true);
Tween SizeDelta(RectTransform* rect, Vector2 end, float duration);

}  // namespace tween
}  // namespace engine
