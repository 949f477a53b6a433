/*
 * Chooses between a tablet and a phone value by the screen's shape and writes the choice to a
 * component of the same object. The choice is made in Start, so the public values must be set
 * before it runs, as ScaleOnAPhone does right after adding its adjuster.
 */
#include "foundation/presentation/screen_ratio_adjusters.h"

#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

using engine::Screen;

namespace screen_ratio {
bool IsPhone() {
  const int h = Screen::height();
  // The height test comes first to avoid dividing by zero, and makes a screen without height a
  // tablet. 1920 x 1080 gives 1.78, a phone; 2048 x 1536 gives 1.33, a tablet.
  return h > 0 && static_cast<float>(Screen::width()) / static_cast<float>(h) > PHONE_RATIO;
}
}  // namespace screen_ratio

namespace {
// The object's own layout rectangle; none on a plain transform.
engine::RectTransform* OwnRect(engine::Component* c) { return c->GetComponent<engine::RectTransform>(); }
}  // namespace

void screen_ratio::ScaleOnAPhone(engine::GameObject* go, float phone) {
  auto* scale = go->AddComponent<UniversalScaleAdjuster>();
  scale->_tabletScale = 1;
  scale->_phoneScale = phone;
}

void UniversalBattleCameraAdjuster::Start() {
  _cam = GetComponent<engine::Camera>();
  if (_cam) _cam->fieldOfView = screen_ratio::IsPhone() ? _phoneFOV : _tabletFOV;
}

void UniversalRatioScaler::Start() {
  _scaler = GetComponent<engine::CanvasScaler>();
  if (_scaler) _scaler->matchWidthOrHeight = screen_ratio::IsPhone() ? 1.0f : 0.0f;
}

void UniversalScaleAdjuster::Start() {
  _rect = OwnRect(this);
  if (!_rect) return;
  const float s = screen_ratio::IsPhone() ? _phoneScale : _tabletScale;
  // Replaces the local scale instead of multiplying it, so a scale set earlier is lost.
  transform()->SetLocalScale({s, s, s});
}

void UniversalTransformXAdjuster::Start() {
  _rect = OwnRect(this);
  if (!_rect) return;
  // Only the width is compared: a safe area shortened in height alone does not count.
  const bool cutOut = Screen::safeArea().width != static_cast<float>(Screen::width());
  engine::Vector2 at = _rect->anchoredPosition();
  at.x = screen_ratio::IsPhone() && cutOut ? _phoneLocalXPos : _tabletLocalXPos;
  _rect->SetAnchoredPosition(at);
}

void UniversalWidthAdjuster::Start() {
  _rect = OwnRect(this);
  if (!_rect) return;
  engine::Vector2 size = _rect->sizeDelta();
  size.x = screen_ratio::IsPhone() ? _phoneWidth : _tabletWidth;
  _rect->SetSizeDelta(size);
}
