#pragma once
// Tweens: values driven over time by an easing curve, advanced once per frame in the application's
// tween phase.
//
//   engine::tween::LocalMove(card->transform(), {0, 0, 0}, 0.7f).SetEase(engine::Ease::OutBounce);
//   engine::tween::PunchScale(icon->transform(), {0.3f, 0.3f, 0.3f}, 0.5f, 3, 1.0f);
//   auto seq = engine::tween::NewSequence();
//   seq.Append(a).AppendInterval(0.5f).Append(b).Insert(1.0f, c).AppendCallback([] { ... });
//
// A tween captures its start value when it starts (after its delay), so a value changed in the
// meantime is tweened from where it stands. Tweens follow Time's time scale unless SetUpdate(true)
// asks for unscaled time. A tween with a target or a link dies with that object: it is killed
// before it would touch an object being destroyed, so it never writes to freed memory. Shortcut
// tweens of a Transform take the transform's GameObject as their target; kill them with
// tween::Kill(transform) or tween::Kill(gameObject). UI widget shortcuts are in tween_ui.h.
//
// Handles are cheap shared references. A killed or finished tween keeps its handle valid: every
// call on it then does nothing and IsActive() reads false.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenCore;
}

class Tween {
 public:
  Tween() = default;

  // Not killed and not yet finished (a finished tween is killed at once).
  bool IsActive() const;
  // Active and not paused (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  // Reached its end (with every loop) at least once.
  bool IsComplete() const;
  // Seconds of one loop (false) or of all loops with the delay (true; -1 loops count once).
  float Duration(bool includeLoops = true) const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // loops -1 repeats for ever; Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: advance on unscaled time, so the tween runs while the game is paused or slowed.
  Tween& SetUpdate(bool unscaledTime);
  // The object the tween belongs to: tween::Kill(target) finds it, and it dies with the object.
  Tween& SetTarget(Object* target);
  // Dies with owner without making it the target.
  Tween& SetLink(Object* owner);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Stops the tween; complete first sends it to its end (raising OnComplete). OnKill follows.
  void Kill(bool complete = false);
  // Sends the tween to its end, raises OnComplete and kills it.
  void Complete();
  void Pause();
  void Play();
  // Puts the tween back at its start pose, paused; Play() replays it. A sequence's own callbacks
  // are not raised on the way back.
  void Rewind();
  // The tween's own speed factor on top of the game's time scale (1 by default); it can itself be
  // tweened through tween::To.
  Tween& SetTimeScale(float scale);
  float timeScale() const;

  Object* target() const;

 protected:
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> core_;
  friend class Sequence;
  friend struct TweenFactory;
};

// A timeline of tweens and callbacks, played as one tween. A tween added to a sequence is played by
// it alone (its own delay counts as part of its place); pausing or killing it alone has no meaning.
// clang-format off
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the start time of the tween added last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  Sequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
  Sequence& SetEase(Ease e) { Tween::SetEase(e); return *this; }
  Sequence& SetLoops(int n, LoopType t = LoopType::Restart) { Tween::SetLoops(n, t); return *this; }
  Sequence& SetUpdate(bool u) { Tween::SetUpdate(u); return *this; }
  Sequence& SetTarget(Object* o) { Tween::SetTarget(o); return *this; }
  Sequence& SetLink(Object* o) { Tween::SetLink(o); return *this; }
  Sequence& SetTimeScale(float k) { Tween::SetTimeScale(k); return *this; }
  Sequence& OnStart(std::function<void()> f) { Tween::OnStart(std::move(f)); return *this; }
  Sequence& OnUpdate(std::function<void()> f) { Tween::OnUpdate(std::move(f)); return *this; }
  Sequence& OnComplete(std::function<void()> f) { Tween::OnComplete(std::move(f)); return *this; }
  Sequence& OnKill(std::function<void()> f) { Tween::OnKill(std::move(f)); return *this; }

 private:
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
  friend struct TweenFactory;
};
// clang-format on

namespace tween {

// ---- any value, through a getter and a setter ----
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// The alpha of a colour alone; the other channels are read afresh on every frame.
Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration);
// Oscillates around the start value and comes back to it. vibrato: swings over the duration;
// elasticity 0..1: how far each back swing passes the start value (0: never).
Tween Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, float duration,
            int vibrato = 10, float elasticity = 1.0f);
// Random offsets around the start value, back to it at the end. vibrato: shakes per second;
// randomness 0..180: degrees by which each shake's direction strays from the reverse of the last
// one; fadeOut: the strength falls to 0 over the duration; snapping rounds to whole units.
// Each shake tween draws from its own seeded generator, so a run is repeatable.
Tween Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
            int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// ---- transforms (target: the transform's GameObject) ----
Tween Move(Transform* t, Vector3 end, float duration);
Tween MoveX(Transform* t, float end, float duration);
Tween MoveY(Transform* t, float end, float duration);
Tween MoveZ(Transform* t, float end, float duration);
Tween LocalMove(Transform* t, Vector3 end, float duration);
Tween LocalMoveX(Transform* t, float end, float duration);
Tween LocalMoveY(Transform* t, float end, float duration);
Tween LocalMoveZ(Transform* t, float end, float duration);
Tween Scale(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, float end, float duration);
// Euler angles in degrees, each turning the short way round.
Tween Rotate(Transform* t, Vector3 endEuler, float duration);
Tween LocalRotate(Transform* t, Vector3 endEuler, float duration);
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);
// numJumps arcs of height jumpPower on the way to end (world / local position).
Tween Jump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
// A Catmull-Rom curve from the current position through the waypoints (world / local).
Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration);
Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration);

// ---- timelines and bookkeeping ----
Sequence NewSequence();
// Kills the running tweens whose target is obj (or the transform's GameObject); answers how many.
int Kill(Object* target, bool complete = false);
int Kill(Transform* target, bool complete = false);
int KillAll(bool complete = false);
// Rewinds the running tweens of a target (see Tween::Rewind); answers how many.
int Rewind(Object* target);
bool IsTweening(Object* target);
int ActiveCount();
// The ease of tweens made from now on (sequences start Linear). OutQuad unless changed.
void SetDefaultEase(Ease ease);

}  // namespace tween
}  // namespace engine
