#pragma once
// A curve of keys over time, each with a value and the slopes in and out of it, evaluated by
// cubic Hermite interpolation between neighbouring keys; before the first key and after the last
// the curve holds the end key's value (clamped). A curve with no key answers 0.
//
//   engine::AnimationCurve damper({{0, 1, 0, 0}, {0.9f, 0.33f, -2, -2}, {1, 0, -5.65f, -5.65f}});
//   float f = damper.Evaluate(0.5f);

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // Replaces key index (kept in time order); an index out of range changes nothing.
  void MoveKey(int index, const Keyframe& key);
  // Copies: the same keys, a curve of its own.
  AnimationCurve Copy() const { return *this; }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
