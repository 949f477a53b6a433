#pragma once
// Easing curves of the tweens: a progress t in [0, 1] mapped to an eased factor. The ends are exact
// (0 gives 0, 1 gives 1); Back and Elastic overshoot in between.

// clang-format off
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The eased factor of t; t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

}  // namespace engine
