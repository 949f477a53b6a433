#pragma once
// The frame clock. Scaled time follows timeScale (0 pauses it, 0.3 slows it); unscaled time and
// realtimeSinceStartup do not. Under the headless driver every value comes from the virtual clock.

#include <cstdint>

namespace engine {

// Frames the headless clock passes over, or asks about passing over (Application::Advance): how
// many, and the game time and the real time each of them takes (what Time::deltaTime and
// Time::unscaledDeltaTime read in each).
struct FrameSpan {
  uint64_t frames = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
};

namespace detail {
// The world's clock; null while there is no world. Game code reads it many times a frame, so the
// facade reads it inline.
struct Clock {
  uint64_t frame = 0;
  float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
  double time = 0, unscaledTime = 0, realtime = 0;
};
inline const Clock* worldClock = nullptr;
}  // namespace detail

class Time {
 public:
  static float deltaTime() { return detail::worldClock ? detail::worldClock->deltaTime : 0.0f; }
  static float unscaledDeltaTime() { return detail::worldClock ? detail::worldClock->unscaledDeltaTime : 0.0f; }
  static float time() { return detail::worldClock ? static_cast<float>(detail::worldClock->time) : 0.0f; }
  static float unscaledTime() {
    return detail::worldClock ? static_cast<float>(detail::worldClock->unscaledTime) : 0.0f;
  }
  static float realtimeSinceStartup() {
    return detail::worldClock ? static_cast<float>(detail::worldClock->realtime) : 0.0f;
  }
  static float timeScale() { return detail::worldClock ? detail::worldClock->timeScale : 1.0f; }
  static void SetTimeScale(float scale);  // negative values are refused (kept at 0)
  static uint64_t frameCount() { return detail::worldClock ? detail::worldClock->frame : 0; }
};

}  // namespace engine
