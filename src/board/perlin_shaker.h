#pragma once
// Small components that move, fade or light things over time in the battle and map scenes: the
// camera shaker, the full-screen black fade, fade-ins of images and groups, a light that dims and
// one that flickers, and a text that pulses red.
//
// The shaker: a request (DoShakePos, DoShakeRot, or testProjection set in the scene) only sets a
// flag; the next frame serves one request (position before rotation before projection), stopping the shake that runs
// and starting the new one from the rest pose taken before the shaker's first frame. A shake offsets its transform by
// smooth noise, damped over its duration by the damper curve, and puts the rest pose back when it ends. A projection
// shake moves the main camera's picture instead (its projection's off-centre terms), not the camera, and gives the
// camera its own projection back when it ends. A shake stopped by a newer one puts its own part of the rest pose back
// first. The shaker's object animator, if any, is off while a shake runs.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class Light;
class Text;
}  // namespace engine

class PerlinShaker : public engine::Component {
 public:
  float duration = 2;
  float speed = 20;
  float magnitude = 2;
  engine::AnimationCurve damper = DefaultDamper();
  bool testPosition = false, testRotation = false, testProjection = false;
  engine::Vector3 originalPos;
  engine::Quaternion originalRot;

  static engine::AnimationCurve DefaultDamper();
  // Each argument above 0 replaces the stored value; the shake starts on the next frame.
  void DoShakePos(float duration, float magnitude, float speed);
  void DoShakeRot(float duration, float magnitude, float speed);
  void ResetOriginalPosition();
  bool Shaking() const { return static_cast<bool>(_running); }

  // The shake of the battle camera (the main camera's shaker), or null.
  static PerlinShaker* OfMainCamera();
  // The shaker that registered itself with OnAwake, or null (also once it is gone). Only OnAwake
  // fills it and nothing in the game calls OnAwake: users reach the camera's shaker through
  // OfMainCamera.
  static PerlinShaker* Instance();
  // Makes this shaker the Instance when there is none.
  void OnAwake();

 protected:
  void Start() override;
  void Update() override;
  // Its Update only serves a shake asked for through its test switches.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override {
    return testPosition || testRotation || testProjection ? 0 : coming.frames;
  }

 private:
  enum class Kind { Position, Rotation, Projection };
  engine::Routine Shake(Kind kind, engine::Vector3 restPos, engine::Quaternion restRot, float shakeDuration,
                        float shakeSpeed, float shakeMagnitude, engine::AnimationCurve shakeDamper);
  void Serve(Kind kind);
  engine::RoutineHandle _running;
  Kind _runningKind = Kind::Position;
  engine::Ref<engine::Camera> _shakenCamera;
};

// The full-screen black image's fades.
class FadeBlack : public engine::Component {
 public:
  engine::Image* _blackImg = nullptr;
  void FadeToTransparent(float duration);
  void FadeToBlack(float duration);

 protected:
  void Start() override { FadeToTransparent(2); }
};

// Fades its images in each time it is enabled.
class FadeOnImage : public engine::Component {
 public:
  std::vector<engine::Image*> _images;
  float _fadeTime = 1, _fadeMax = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Fades its group in each time it is enabled, after a hold.
class FadeOnCanvasGroup : public engine::Component {
 public:
  engine::CanvasGroup* _canvas = nullptr;
  float _startDelayTime = 0.5f, _fadeTime = 0.5f, _fadeMax = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Dims the light on its object to dark: intensity I goes in about I x FadeOutTime seconds.
class LightFadeOut : public engine::Component {
 public:
  float FadeOutTime = 1;
  engine::Light* connectedLight = nullptr;

 protected:
  void Start() override;

 private:
  engine::Routine FadeOut();
};

// Gives the light on its object a new random intensity about FlickerSpeed times a second.
class FlickerLightVisual : public engine::Component {
 public:
  float FlickerSpeed = 5, MinValue = 1, MaxValue = 5;
  engine::Light* _myLight = nullptr;
  float _timer = 0;

 protected:
  void Awake() override;
  void Update() override;
};

// Pulses its text from red to pink and back twice, every few seconds.
class ColorPulseVisual : public engine::Component {
 public:
  engine::Text* _text = nullptr;
  float _time = 1;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Pulse();
};
