#pragma once
// One layout for wide phone screens and squarer tablet ones: each adjuster sets one value of its
// own object once, when the object starts, from the screen's shape. A screen wider than 1.7 times
// its height is a phone, anything else (1.7 included) a tablet. Later resolution or orientation
// changes are not followed. An adjuster on an object without the part it adapts does nothing.

#include "engine/core/object.h"

namespace engine {
class Camera;
class GameObject;
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace screen_ratio {
inline constexpr float PHONE_RATIO = 1.7f;
// Width over height of the screen, above PHONE_RATIO.
bool IsPhone();
// The press-and-hold ring shows this much larger on a phone, whose finger covers more of the
// small screen (and keeps its size on a tablet).
inline constexpr float PHONE_RING_SCALE = 1.3f;
// Gives go a scale adjuster: its own size on a tablet, `phone` times it on a phone.
void ScaleOnAPhone(engine::GameObject* go, float phone);
}  // namespace screen_ratio

// The camera's vertical field of view, in degrees.
class UniversalBattleCameraAdjuster : public engine::Component {
 public:
  float _tabletFOV = 36;
  float _phoneFOV = 30;

 protected:
  void Start() override;

 private:
  engine::Camera* _cam = nullptr;
};

// The canvas scaler matches the height on a phone and the width on a tablet.
class UniversalRatioScaler : public engine::Component {
 protected:
  void Start() override;

 private:
  engine::CanvasScaler* _scaler = nullptr;
};

// The object's uniform local scale.
class UniversalScaleAdjuster : public engine::Component {
 public:
  float _tabletScale = 1;
  float _phoneScale = 1;

 protected:
  void Start() override;

 private:
  engine::RectTransform* _rect = nullptr;
};

// The x of the rectangle's anchored position: the phone's only where a cut-out or rounded corner
// narrows the safe area (a wide screen without one keeps the tablet's place); y is kept.
class UniversalTransformXAdjuster : public engine::Component {
 public:
  float _tabletLocalXPos = 0;
  float _phoneLocalXPos = 0;

 protected:
  void Start() override;

 private:
  engine::RectTransform* _rect = nullptr;
};

// The rectangle's width (its size delta along x); the height is kept.
class UniversalWidthAdjuster : public engine::Component {
 public:
  float _tabletWidth = 0;
  float _phoneWidth = 0;

 protected:
  void Start() override;

 private:
  engine::RectTransform* _rect = nullptr;
};
