/*
 * Drives timed effects on the camera, images, lights and text through coroutines, tweens and
 * per-frame updates. A shake request travels from a flag through Update to Serve, which undoes the
 * shake still running and starts the Shake coroutine on copies of the current settings. Both Serve
 * and Shake return to the pose that Start recorded, so that pose has to be taken while the object
 * is at rest. The fades, lights and text pulse share no state with the shaker and start from their
 * own lifecycle hooks or, for the black fades, from direct calls.
 */
#include "board/perlin_shaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/noise.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

// ---- PerlinShaker ----

engine::AnimationCurve PerlinShaker::DefaultDamper() {
  // Full strength at the start, 0.33 of it at 90% of the duration and 0 at the end, so putting the
  // rest pose back causes no visible jump. With magnitude 2 and duration 2, the strength at 1.8
  // seconds is 0.66.
  return engine::AnimationCurve({{0, 1, 0, 0}, {0.9f, 0.33f, -2, -2}, {1, 0, -5.65f, -5.65f}});
}

PerlinShaker* PerlinShaker::OfMainCamera() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->GetComponent<PerlinShaker>() : nullptr;
}

namespace {
engine::Ref<PerlinShaker>& RegisteredShaker() {
  static engine::Ref<PerlinShaker> shaker;
  return shaker;
}
}  // namespace

PerlinShaker* PerlinShaker::Instance() { return RegisteredShaker().get(); }

void PerlinShaker::OnAwake() {
  if (!RegisteredShaker()) RegisteredShaker() = this;
}

void PerlinShaker::DoShakePos(float d, float m, float s) {
  // The new values stay stored for later shakes of every kind; an argument of 0 or less reuses
  // what the last request left.
  if (d > 0) duration = d;
  if (m > 0) magnitude = m;
  if (s > 0) speed = s;
  testPosition = true;
}

void PerlinShaker::DoShakeRot(float d, float m, float s) {
  if (d > 0) duration = d;
  if (m > 0) magnitude = m;
  if (s > 0) speed = s;
  testRotation = true;
}

void PerlinShaker::ResetOriginalPosition() {
  // Call this only between shakes: during one it would record the displaced pose as the rest pose.
  originalPos = transform()->localPosition();
  originalRot = transform()->localRotation();
}

void PerlinShaker::Start() { ResetOriginalPosition(); }

void PerlinShaker::Update() {
  // Flags not served in this frame stay set, so a rotation requested together with a position
  // shake cuts that shake short one frame later.
  if (testPosition) {
    testPosition = false;
    Serve(Kind::Position);
  } else if (testRotation) {
    testRotation = false;
    Serve(Kind::Rotation);
  } else if (testProjection) {
    testProjection = false;
    Serve(Kind::Projection);
  }
}

void PerlinShaker::Serve(Kind kind) {
  // A shake moves only the picture: a run that draws none (a headless simulation) shakes nothing,
  // and its frames are not held to the shake's every step.
  if (!engine::Application::drawsFrames()) return;
  // A shake cut short by a newer one puts its own part of the pose back, so a position shake
  // stopped by a rotation shake never leaves the camera off its place.
  if (_running) {
    // Stopping the coroutine skips its closing steps, so the pose and the animator have to be
    // restored here. This must come before _runningKind and _shakenCamera are overwritten below,
    // since they tell what to undo.
    StopAllCoroutines();
    if (_runningKind == Kind::Position) transform()->SetLocalPosition(originalPos);
    else if (_runningKind == Kind::Rotation) transform()->SetLocalRotation(originalRot);
    else if (engine::Camera* camera = _shakenCamera.get()) camera->ResetProjectionMatrix();
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
  }
  _runningKind = kind;
  // Keeps hold of the camera being shaken, so the reset reaches that same camera even if another
  // becomes the main one meanwhile.
  _shakenCamera = kind == Kind::Projection ? engine::Camera::main() : nullptr;
  _running = StartCoroutine(Shake(kind, originalPos, originalRot, duration, speed, magnitude, damper));
}

// Parameters are taken by value because the coroutine outlives the call; a later request can
// change the stored settings without altering a shake under way. A duration of 0 skips the loop
// and goes straight to restoring the pose.
engine::Routine PerlinShaker::Shake(Kind kind, engine::Vector3 restPos, engine::Quaternion restRot, float shakeDuration,
                                    float shakeSpeed, float shakeMagnitude, engine::AnimationCurve shakeDamper) {
  auto* animator = GetComponent<engine::Animator>();
  // A running animator could write its own pose over the shake's offsets.
  if (animator) animator->SetEnabled(false);
  const engine::Vector3 e = restRot.eulerAngles();
  float elapsed = 0;
  while (elapsed < shakeDuration) {
    elapsed += engine::Time::deltaTime();
    const float m =
        shakeDamper.empty() ? shakeMagnitude : shakeMagnitude * shakeDamper.Evaluate(elapsed / shakeDuration);
    const float t = engine::Time::time() * shakeSpeed;
    // Each axis walks the noise along a different line, so x and y do not move in step.
    const float nx = engine::PerlinNoise(t, 0), ny = engine::PerlinNoise(0, t);
    if (kind == Kind::Position) {
      // Subtracting half of m centres the offset: with m = 2, noise of 0.75 gives +0.5, 0.5 gives
      // 0 and 0.25 gives -0.5. Offsets are added to the rest position, not the current one, so
      // they do not build up.
      transform()->SetLocalPosition({restPos.x + m * nx - m * 0.5f, restPos.y + m * ny - m * 0.5f, restPos.z});
    } else if (kind == Kind::Projection) {
      if (engine::Camera* camera = _shakenCamera.get()) {
        // The near plane's height: the offsets are a shift of the picture in its units.
        const float h = 2 * camera->nearClipPlane * std::tan(camera->fieldOfView * 0.5f * 0.017453292f);
        engine::Matrix4x4 p = camera->projectionMatrix();
        // These terms are overwritten each frame, so shifts do not accumulate. An offset of half
        // the picture's height gives 1: with a near plane of 0.3 and a 60 degree field of view h
        // is about 0.346, and an offset of 0.1 gives about 0.58 in the vertical term.
        p(0, 2) = 2 * (m * nx - m * 0.5f) / (h * camera->aspect());
        p(1, 2) = 2 * (m * ny - m * 0.5f) / h;
        camera->SetProjectionMatrix(p);
      }
    } else {
      // The third angle reads the noise at half the pace, so it turns more slowly than the other
      // two.
      const float nz = engine::PerlinNoise(0.5f, t * 0.5f);
      transform()->SetLocalRotation(
          engine::Quaternion::Euler(e.x + m * nx - m * 0.5f, e.y + m * ny - m * 0.5f, e.z + m * nz - m * 0.5f));
    }
    co_await engine::NextFrame{};
  }
  if (kind == Kind::Position) transform()->SetLocalPosition(restPos);
  else if (kind == Kind::Rotation) transform()->SetLocalRotation(restRot);
  else if (engine::Camera* camera = _shakenCamera.get()) camera->ResetProjectionMatrix();
  if (animator) animator->SetEnabled(true);
}

// ---- FadeBlack ----

void FadeBlack::FadeToTransparent(float d) {
  if (!_blackImg) return;
  _blackImg->SetEnabled(true);
  _blackImg->SetColor({0, 0, 0, 1});
  // The tween may finish after the image is gone, so the callback holds a handle it can test
  // instead of the raw pointer.
  engine::Ref<engine::Image> img = _blackImg;
  engine::tween::Fade(_blackImg, 0, d).OnComplete([img] {
    if (img) img->SetEnabled(false);
  });
}

void FadeBlack::FadeToBlack(float d) {
  if (!_blackImg) return;
  _blackImg->SetEnabled(true);
  _blackImg->SetColor({0, 0, 0, 0});
  // The image is left enabled at the end, keeping the screen black.
  engine::tween::Fade(_blackImg, 1, d);
}

// ---- fade-ins ----

void FadeOnImage::OnEnable() {
  for (engine::Image* image : _images) {
    if (!image) continue;
    engine::Color c = image->color();
    c.a = 0;
    image->SetColor(c);
    engine::tween::Fade(image, _fadeMax, _fadeTime).SetEase(engine::Ease::InOutQuad);
  }
}

void FadeOnImage::OnDisable() {
  for (engine::Image* image : _images) {
    if (!image) continue;
    // A fade still running would raise the alpha again after it is set to 0 below.
    engine::tween::Kill(image);
    engine::Color c = image->color();
    c.a = 0;
    image->SetColor(c);
  }
}

void FadeOnCanvasGroup::OnEnable() {
  if (!_canvas) return;
  engine::tween::Kill(_canvas);
  _canvas->SetAlpha(0);
  // The first fade goes from 0 to 0 and serves only as the hold. With the defaults the group stays
  // hidden for 0.5 seconds and reaches _fadeMax at 1 second.
  engine::tween::NewSequence()
      .Append(engine::tween::Fade(_canvas, 0, _startDelayTime))
      .Append(engine::tween::Fade(_canvas, _fadeMax, _fadeTime).SetEase(engine::Ease::InOutQuad));
}

void FadeOnCanvasGroup::OnDisable() {
  if (!_canvas) return;
  engine::tween::Kill(_canvas);
  _canvas->SetAlpha(0);
}

// ---- lights ----

void LightFadeOut::Start() {
  connectedLight = GetComponent<engine::Light>();
  if (connectedLight) StartCoroutine(FadeOut());
}

engine::Routine LightFadeOut::FadeOut() {
  engine::Ref<engine::Light> light = connectedLight;
  while (light && light->intensity > 0) {
    // The rate is fixed at 1 / FadeOutTime per second whatever the starting intensity: 3 with a
    // FadeOutTime of 2 takes about 6 seconds.
    light->intensity -= engine::Time::deltaTime() / FadeOutTime;
    co_await engine::NextFrame{};
  }
}

void FlickerLightVisual::Awake() { _myLight = GetComponent<engine::Light>(); }

void FlickerLightVisual::Update() {
  _timer += engine::Time::deltaTime() * FlickerSpeed;
  if (_timer > 1) {
    if (_myLight) _myLight->intensity = engine::Random::Range(MinValue, MaxValue);
    // Any excess over 1 is dropped, so there is at most one change a frame. At speed 5 a change
    // comes a little over 0.2 seconds after the last.
    _timer = 0;
  }
}

// ---- ColorPulseVisual ----

void ColorPulseVisual::OnEnable() {
  if (!_text) return;
  _text->SetColor({1, 0, 0, 1});
  StartCoroutine(Pulse());
}

engine::Routine ColorPulseVisual::Pulse() {
  while (_text) {
    // Two Yoyo loops make one leg to pink and one back to red, each _time long. With _time 1 the
    // pulse takes 2 of the 3 seconds waited below; above 1.5 the next pulse would begin before
    // this one ended.
    engine::tween::ColorTo(_text, {1, 0.75f, 0.75f, 1}, _time).SetLoops(2, engine::LoopType::Yoyo);
    co_await engine::Seconds{3};
  }
}
