#include "engine/world/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

// Objects are built in code: the settings are filled in after AddComponent (which runs Awake), so
// playOnAwake is read when the system starts, before its first update.
void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (!playing_) {
    time_ = 0;
    emitCarry_ = 0;
  }
  playing_ = true;
  World::HoldUpdates(this, false);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  // Particles are only ever drawn: a run that draws no picture keeps none.
  if (!Application::drawsFrames()) return;
  if (!seeded_) {  // at the first emission, so a seed set after AddComponent counts
    random_.Seed(randomSeed);
    seeded_ = true;
  }
  Vector3 origin = transform()->position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float angle = random_.NextRange(0.0f, 2 * Mathf::PI);
    Particle p;
    p.position = origin;
    p.velocity = Vector3{std::cos(angle), std::sin(angle), 0} * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
  if (!particles_.empty()) World::HoldUpdates(this, false);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) return;
  // Age and move what lives, then emit: a particle born this step starts at age 0.
  if (!particles_.empty()) {
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity.y -= gravityModifier * dt;
      p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
  }
  if (!playing_) return;
  float step = dt;
  if (!loop && time_ + step > duration) step = std::max(0.0f, duration - time_);
  time_ += dt;
  emitCarry_ += emissionRate * step;
  int n = static_cast<int>(std::floor(emitCarry_ + 1e-4f));
  if (n > 0) {
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (time_ >= duration) {
    if (loop) time_ = std::fmod(time_, duration > 0 ? duration : 1);
    else playing_ = false;
  }
}

uint64_t ParticleSystem::QuietFrames(const FrameSpan& coming) const {
  if (!Application::drawsFrames() || !playing_) return coming.frames;
  const float dt = useUnscaledTime ? coming.unscaledDeltaTime : coming.deltaTime;
  if (dt < 0) return coming.frames;
  // Counted as Simulate counts it.
  float t = time_, carry = emitCarry_;
  for (uint64_t j = 1; j <= coming.frames; ++j) {
    float step = dt;
    if (!loop && t + step > duration) step = std::max(0.0f, duration - t);
    t += dt;
    carry += emissionRate * step;
    if (static_cast<int>(std::floor(carry + 1e-4f)) > 0) return j - 1;
    if (t >= duration) {
      if (!loop) return coming.frames;  // stops emitting: the rest only ages
      t = std::fmod(t, duration > 0 ? duration : 1);
    }
  }
  return coming.frames;
}

void ParticleSystem::PassFrames(const FrameSpan& passed) {
  const float dt = useUnscaledTime ? passed.unscaledDeltaTime : passed.deltaTime;
  for (uint64_t j = 0; j < passed.frames; ++j) Simulate(dt);
  if (!playing_ && particles_.empty()) World::HoldUpdates(this, true);
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  // Stopped with no particle left, a step changes nothing until it plays or emits again (which
  // put it back in the walk): most of a battle's systems wait like this for their next effect.
  if (!playing_ && particles_.empty()) World::HoldUpdates(this, true);
}

void ParticleSystem::Submit(RenderList& list) {
  for (const Particle& p : particles_) {
    if (p.color.a <= 0) continue;
    Vector2 c = WorldView::WorldToScreen(p.position);
    float s = p.size * WorldView::PixelsPerUnit(p.position);
    DrawRect r;
    r.rect = {c.x - s / 2, c.y - s / 2, s, s};
    r.color = ApplyAmbient(p.color);
    r.sprite = sprite;
    list.AddRect(r, gameObject()->name);
  }
}

}  // namespace engine
