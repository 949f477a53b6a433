#pragma once
// The one shared random generator. The same seed gives the same sequence on every machine:
// xorshift128 on 32-bit words, no library distributions.

#include <cstdint>

namespace engine {

class Random {
 public:
  // Static facade over the application's generator.
  static void InitState(int seed);
  static int Range(int minInclusive, int maxExclusive);  // answers min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1], both ends included

  struct State {
    uint32_t s0, s1, s2, s3;
  };
  static State state();
  static void SetState(const State& s);

  // A generator of its own, for code that must not disturb the shared sequence.
  explicit Random(int seed = 0) { Seed(seed); }
  void Seed(int seed);
  uint32_t NextU32();
  int NextRange(int minInclusive, int maxExclusive);
  float NextRange(float minInclusive, float maxInclusive);
  float NextValue();

 private:
  State s_{};
};

}  // namespace engine
