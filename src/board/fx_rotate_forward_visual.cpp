/*
 * Turns the offset between stored positions into a z angle, refreshed after each frame's motion.
 */
#include "board/fx_rotate_forward_visual.h"

#include <cmath>

void RotateForwardVisual::Start() {
  _startPos = _prevPos = _curPos = transform()->position();
  _firstFrame = true;
}

void RotateForwardVisual::LateUpdate() {
  if (!_firstFrame) _prevPos = _curPos;
  _firstFrame = false;
  _curPos = transform()->position();
  _diff = _curPos - (_useStartPos ? _startPos : _prevPos);
  // Art points up at zero: motion along +x gives -90, along +y 0.
  transform()->SetRotation(
      engine::Quaternion::Euler(0, 0, std::atan2(_diff.y, _diff.x) * engine::Mathf::Rad2Deg - 90.0f));
}
