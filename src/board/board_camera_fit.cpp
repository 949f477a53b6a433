/*
 * Sizes an orthographic camera each late frame from its window's aspect.
 */
#include "board/board_camera_fit.h"

#include <algorithm>

#include "engine/world/camera.h"

float BoardCameraFit::HalfHeightFor(float aspect) const {
  // Written negated so a NaN aspect also takes the minimum.
  if (!(aspect > 0)) return minHalfHeight;
  // 16:9 gives 12.8 / 1.778 = 7.2; 4:3 gives 9.6.
  return std::max(minHalfHeight, minHalfWidth / aspect);
}

// Exact equality works because LateUpdate stores this same result.
uint64_t BoardCameraFit::QuietFrames(const engine::FrameSpan& coming) const {
  const auto* camera = GetComponent<engine::Camera>();
  return !camera || camera->orthographicSize == HalfHeightFor(camera->aspect()) ? coming.frames : 0;
}

void BoardCameraFit::LateUpdate() {
  if (auto* camera = GetComponent<engine::Camera>()) camera->orthographicSize = HalfHeightFor(camera->aspect());
}
