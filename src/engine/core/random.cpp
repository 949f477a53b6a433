#include "engine/core/random.h"

#include "engine/core/application.h"

namespace engine {

namespace {
// Code that runs outside an application (tools, plain unit tests) still gets a seedable generator.
Random& Shared() {
  static Random fallback(0);
  Application* app = Application::Instance();
  return app ? app->random() : fallback;
}
}  // namespace

void Random::Seed(int seed) {
  // Each word derived from the previous one with the classic 1812433253 multiplier, so every
  // seed (0 included) gives a non-zero state.
  s_.s0 = static_cast<uint32_t>(seed);
  s_.s1 = s_.s0 * 1812433253u + 1u;
  s_.s2 = s_.s1 * 1812433253u + 1u;
  s_.s3 = s_.s2 * 1812433253u + 1u;
}

uint32_t Random::NextU32() {
  uint32_t t = s_.s0 ^ (s_.s0 << 11);
  s_.s0 = s_.s1;
  s_.s1 = s_.s2;
  s_.s2 = s_.s3;
  s_.s3 = s_.s3 ^ (s_.s3 >> 19) ^ t ^ (t >> 8);
  return s_.s3;
}

int Random::NextRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + NextU32() % span);
}

float Random::NextValue() {
  // 23 bits over 2^23 - 1 steps, so both 0 and 1 can come up.
  return static_cast<float>(NextU32() & 0x7FFFFFu) / 8388607.0f;
}

float Random::NextRange(float minInclusive, float maxInclusive) {
  float t = NextValue();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::InitState(int seed) { Shared().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Shared().NextRange(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Shared().NextRange(minInclusive, maxInclusive); }
float Random::value() { return Shared().NextValue(); }
Random::State Random::state() { return Shared().s_; }
void Random::SetState(const State& s) { Shared().s_ = s; }

}  // namespace engine
