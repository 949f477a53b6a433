#pragma once
// The frame clock. Scaled time follows timeScale (0 pauses it, 0.3 slows it); unscaled time and
// realtimeSinceStartup do not. Under the headless driver every value comes from the virtual clock.

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are refused (kept at 0)
  static uint64_t frameCount();
};

}  // namespace engine
