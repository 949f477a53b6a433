#pragma once
// Simple sprite particles: emitted at emissionRate per second (plus bursts) from the transform's
// position in random directions at startSpeed, living startLifetime seconds, drawn as squares of
// startSize world units in startColor. Each system has a random generator of its own (seeded by
// randomSeed), so the same settings and steps give the same particles without touching the shared
// sequence. Particles are only ever drawn: in a run that draws no picture
// (Application::drawsFrames) a system keeps none, and only its clock runs (it plays, loops and
// stops in the frames it would when drawn).

#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/world/world_renderer.h"

namespace engine {

class ParticleSystem : public WorldRenderer {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };

  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;  // read when the system starts (before its first update)
  Color startColor;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  float emissionRate = 10;    // particles per second while playing
  float gravityModifier = 0;  // world units per second squared, downwards
  int maxParticles = 1000;
  std::string sprite;  // "" for plain squares
  bool useUnscaledTime = false;
  int randomSeed = 0;

  void Play();
  // Stops emitting; the particles alive keep going unless clear is asked.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  // Not playing and no particle left.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by dt seconds (Update does this with the frame's delta time).
  void Simulate(float dt);
  void Submit(RenderList& list) override;

 protected:
  void Start() override;
  void Update() override;
  // A system's steps touch nothing but its own particles, which nothing reads back: when no
  // picture is drawn they are all taken at once, at the last of the frames passed over; when one
  // is, only the steps before its next emission (which reads where the system stands then).
  uint64_t QuietFrames(const FrameSpan& coming) const override;
  void PassFrames(const FrameSpan& passed) override;

 private:
  std::vector<Particle> particles_;
  Random random_{0};
  bool playing_ = false;
  bool seeded_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
};

}  // namespace engine
