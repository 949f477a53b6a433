#pragma once
// Keeps the whole board in view on any window shape: the board is laid out for a 16:9 view of
// minHalfHeight x minHalfWidth board units about the camera; a narrower window shows more height
// instead, so the lanes at the sides are never cut. On the camera's object.

#include "engine/core/object.h"

class BoardCameraFit : public engine::Component {
 public:
  float minHalfHeight = 7.2f;
  float minHalfWidth = 12.8f;

  // The camera's half height for a window of that aspect (width over height).
  float HalfHeightFor(float aspect) const;

 protected:
  void LateUpdate() override;
  // Quiet while the camera already has the size the window asks for.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
};
