#pragma once
// Turns an effect object about z so that it points the way it moves: from where it started
// (or, without _useStartPos, from where it was last frame) to where it is now.

#include "engine/core/math.h"
#include "engine/core/object.h"

class RotateForwardVisual : public engine::Component {
 public:
  engine::Vector3 _startPos;
  engine::Vector3 _prevPos;
  engine::Vector3 _curPos;
  engine::Vector3 _diff;
  bool _useStartPos = true;

 protected:
  void Start() override;
  // After the frame's motion.
  void LateUpdate() override;

 private:
  bool _firstFrame = true;
};
