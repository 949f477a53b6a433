// The tween makers: values through getters and setters, and the Transform shortcuts built on them.

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"

namespace engine::tween {

namespace {

// A tween made of what it keeps from its start (State) and two functions: begin(state) captures
// the start values, apply(state, eased, atEnd) writes the value. The three live in the tween
// itself, so a tween is one allocation and a frame's write is one call, with no std::function
// between. atEnd is the tween's time being complete, when the end is written exactly; an eased
// factor of 1 is no end, since Back and Elastic pass 1 on their way out and come back.
template <class State, class BeginFn, class ApplyFn>
struct ValueCore final : detail::TweenCore {
  ValueCore(State s, BeginFn b, ApplyFn a) : state(std::move(s)), begin(std::move(b)), apply(std::move(a)) {}
  State state;
  BeginFn begin;
  ApplyFn apply;
  void Begin() override { begin(state); }
  void Apply(double p, bool) override { apply(state, EaseValue(ease, static_cast<float>(p)), p >= 1.0); }
};

// What every maker does with its tween once made: one body out of line, shared by all of them,
// so that a frame making tweens of several kinds runs this code once, not a copy per kind.
[[gnu::noinline]] Tween Launch(std::shared_ptr<detail::TweenCore> core, float duration, Object* target) {
  core->duration = std::max(0.0f, std::isfinite(duration) ? duration : 0.0f);
  if (target) core->Aim(target);
  detail::Track(core);
  return TweenFactory::Make(std::move(core));
}

template <class State, class BeginFn, class ApplyFn>
Tween Make(float duration, State state, BeginFn begin, ApplyFn apply, Object* target = nullptr) {
  return Launch(
      std::make_shared<ValueCore<State, BeginFn, ApplyFn>>(std::move(state), std::move(begin), std::move(apply)),
      duration, target);
}

// A tween that writes only where its transform stands, turns or is scaled (TweenCore::drawnOnly).
Tween DrawnOnly(Tween t) {
  if (const auto& core = TweenFactory::CoreOf(t)) core->drawnOnly = true;
  return t;
}

// A value read by get and written by set, from its start value to end along lerp.
template <class T, class Get, class Set, class Lerp>
Tween MakeValue(Get get, Set set, T end, float duration, Lerp lerp, Object* target = nullptr) {
  return Make(
      duration, T{}, [get = std::move(get)](T& start) { start = get(); },
      [set = std::move(set), end, lerp](T& start, float e, bool atEnd) { set(atEnd ? end : lerp(start, end, e)); },
      target);
}

// MakeValue through a caller's getter and setter, which must both be there.
template <class T, class Lerp>
Tween MakeChecked(std::function<T()> get, std::function<void(T)> set, T end, float duration, Lerp lerp) {
  if (!get || !set) {
    Debug::LogWarning("Tween: a value tween needs a getter and a setter");
    return Tween();
  }
  return MakeValue<T>(std::move(get), std::move(set), end, duration, lerp);
}

Vector3 Lerp3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// Damped swings: vibrato + 1 half waves, the back swings shortened by elasticity, back to 0 at the end.
float PunchCurve(float t, int vibrato, float elasticity) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  const int halfWaves = std::max(0, vibrato) + 1;
  float s = std::sin(Mathf::PI * static_cast<float>(halfWaves) * t);
  if (s < 0) s *= Mathf::Clamp01(elasticity);
  return s * (1.0f - t);
}

float WrapAngle(float deg) {
  deg = std::fmod(deg, 360.0f);
  if (deg > 180.0f) deg -= 360.0f;
  if (deg <= -180.0f) deg += 360.0f;
  return deg;
}

Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

GameObject* Owner(Transform* t) { return t ? t->gameObject() : nullptr; }

bool CheckTransform(Transform* t) {
  if (t) return true;
  Debug::LogWarning("Tween: no transform to tween");
  return false;
}

enum class Space { World, Local };

Vector3 ReadPosition(const Transform* t, Space s) { return s == Space::World ? t->position() : t->localPosition(); }
void WritePosition(Transform* t, Space s, const Vector3& v) {
  if (s == Space::World) t->SetPosition(v);
  else t->SetLocalPosition(v);
}

// A position tween reads and writes its transform straight, without a getter and a setter between.
// The shortcuts of one family (world and local, each axis) share one body of their maker, not a
// copy each with its arguments built in: a frame that makes several kinds runs one piece of code.
[[gnu::noinline, gnu::noclone]] Tween MovePosition(Transform* t, Vector3 end, float duration, Space s) {
  if (!CheckTransform(t)) return Tween();
  return DrawnOnly(Make(
      duration, Vector3{}, [t, s](Vector3& start) { start = ReadPosition(t, s); },
      [t, s, end](Vector3& start, float e, bool atEnd) { WritePosition(t, s, atEnd ? end : Lerp3(start, end, e)); },
      Owner(t)));
}

// One axis (0 x, 1 y, 2 z) of a position; the other axes are read afresh each frame, so tweens
// of different axes of the same object run side by side.
[[gnu::noinline, gnu::noclone]] Tween MoveAxis(Transform* t, int axis, float end, float duration, Space s) {
  if (!CheckTransform(t)) return Tween();
  auto component = [axis](auto& v) -> auto& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  if (s == Space::Local) {
    // Local space: the axis is written in place, the other two are left as they stand.
    return DrawnOnly(Make(
        duration, 0.0f, [=](float& start) { start = component(t->localPosition()); },
        [=](float& start, float e, bool atEnd) {
          Vector3 v = t->localPosition();
          component(v) = atEnd ? end : Mathf::LerpUnclamped(start, end, e);
          t->SetLocalPosition(v);
        },
        Owner(t)));
  }
  return DrawnOnly(Make(
      duration, 0.0f,
      [=](float& start) {
        Vector3 v = t->position();
        start = component(v);
      },
      [=](float& start, float e, bool atEnd) {
        Vector3 v = t->position();
        component(v) = atEnd ? end : Mathf::LerpUnclamped(start, end, e);
        t->SetPosition(v);
      },
      Owner(t)));
}

// The one body of both scale shortcuts.
[[gnu::noinline, gnu::noclone]] Tween ScaleTo(Transform* t, Vector3 end, float duration) {
  if (!CheckTransform(t)) return Tween();
  return DrawnOnly(MakeValue<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end,
                                      duration, Lerp3, Owner(t)));
}

[[gnu::noinline, gnu::noclone]] Tween RotateIn(Transform* t, Vector3 endEuler, float duration, Space s) {
  if (!CheckTransform(t)) return Tween();
  struct Turn {
    Vector3 start, delta;
  };
  return DrawnOnly(Make(
      duration, Turn{},
      [=](Turn& turn) {
        turn.start = (s == Space::World ? t->rotation() : t->localRotation()).eulerAngles();
        turn.delta = {WrapAngle(endEuler.x - turn.start.x), WrapAngle(endEuler.y - turn.start.y),
                      WrapAngle(endEuler.z - turn.start.z)};
      },
      [=](Turn& turn, float e, bool atEnd) {
        Quaternion q = Quaternion::Euler(atEnd ? endEuler : turn.start + turn.delta * e);
        if (s == Space::World) t->SetRotation(q);
        else t->SetLocalRotation(q);
      },
      Owner(t)));
}

[[gnu::noinline, gnu::noclone]] Tween JumpIn(Transform* t, Vector3 end, float power, int jumps, float duration,
                                             Space s) {
  if (!CheckTransform(t)) return Tween();
  const int n = std::max(1, jumps);
  return Make(
      duration, Vector3{}, [t, s](Vector3& start) { start = ReadPosition(t, s); },
      [=](Vector3& start, float e, bool atEnd) {
        if (atEnd) {
          WritePosition(t, s, end);
          return;
        }
        Vector3 v = Lerp3(start, end, e);
        const float f = e * static_cast<float>(n);
        const float frac = f - std::floor(f);
        v.y += power * 4.0f * frac * (1.0f - frac);  // one parabola per jump, 0 at either end
        WritePosition(t, s, v);
      },
      Owner(t));
}

[[gnu::noinline, gnu::noclone]] Tween PathIn(Transform* t, std::vector<Vector3> waypoints, float duration, Space s) {
  if (!CheckTransform(t)) return Tween();
  if (waypoints.empty()) {
    Debug::LogWarning("Tween: a path needs at least one waypoint");
    return Tween();
  }
  return Make(
      duration, std::vector<Vector3>{},
      [t, s, waypoints = std::move(waypoints)](std::vector<Vector3>& points) {
        points.clear();
        points.push_back(ReadPosition(t, s));
        points.insert(points.end(), waypoints.begin(), waypoints.end());
      },
      [t, s](std::vector<Vector3>& points, float e, bool atEnd) {
        const auto& p = points;
        const int segments = static_cast<int>(p.size()) - 1;
        if (atEnd) {
          WritePosition(t, s, p.back());
          return;
        }
        // Eases that overshoot run off the ends: those parts follow the end segments' tangents.
        const float f = e * static_cast<float>(segments);
        const int i = std::clamp(static_cast<int>(std::floor(f)), 0, segments - 1);
        const float u = f - static_cast<float>(i);
        auto at = [&](int k) { return p[std::clamp(k, 0, segments)]; };
        WritePosition(t, s, CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), u));
      },
      Owner(t));
}

// Whether a caller's getter and setter are both there (else a warning, and no tween).
template <class Get, class Set>
bool HasBoth(const Get& get, const Set& set) {
  if (get && set) return true;
  Debug::LogWarning("Tween: a value tween needs a getter and a setter");
  return false;
}

// The alpha of a colour alone; the other channels are read afresh on every frame.
template <class Get, class Set>
Tween MakeAlpha(Get get, Set set, float endAlpha, float duration) {
  return Make(
      duration, 0.0f, [get](float& start) { start = get().a; },
      [get, set = std::move(set), endAlpha](float& start, float e, bool atEnd) {
        Color c = get();
        c.a = atEnd ? endAlpha : Mathf::LerpUnclamped(start, endAlpha, e);
        set(c);
      });
}

template <class Get, class Set>
Tween MakePunch(Get get, Set set, Vector3 punch, float duration, int vibrato, float elasticity,
                Object* target = nullptr) {
  return Make(
      duration, Vector3{}, [get = std::move(get)](Vector3& start) { start = get(); },
      [set = std::move(set), punch, vibrato, elasticity](Vector3& start, float e, bool) {
        set(start + punch * PunchCurve(e, vibrato, elasticity));
      },
      target);
}

template <class Get, class Set>
Tween MakeShake(Get get, Set set, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                bool fadeOut, Object* target = nullptr) {
  struct State {
    Vector3 start;
    std::vector<Vector3> offsets;  // 0 first and last
  };
  const int seed = detail::NextSeed();
  const float safeDuration = std::max(0.0f, duration);
  randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
  return Make(
      duration, State{},
      [=, get = std::move(get)](State& st) {
        st.start = get();
        Random rng(seed);
        const int shakes = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * safeDuration)));
        st.offsets.assign(1, Vector3{});
        float angle = rng.NextRange(0.0f, 360.0f);
        for (int i = 1; i < shakes; ++i) {
          const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
          const float rad = angle * Mathf::Deg2Rad;
          const float depth = rng.NextRange(-1.0f, 1.0f);
          st.offsets.push_back(
              {std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade, depth * strength.z * fade});
          // Each shake heads roughly back the way the last one came.
          angle += 180.0f + rng.NextRange(-randomness, randomness);
        }
        st.offsets.push_back(Vector3{});
      },
      [snapping, set = std::move(set)](State& st, float e, bool) {
        if (e >= 1.0f) {
          set(st.start);
          return;
        }
        const int segments = static_cast<int>(st.offsets.size()) - 1;
        const float f = Mathf::Clamp(e, 0.0f, 1.0f) * static_cast<float>(segments);
        const int i = std::min(static_cast<int>(f), segments - 1);
        Vector3 v = st.start + Lerp3(st.offsets[i], st.offsets[i + 1], f - static_cast<float>(i));
        if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
        set(v);
      },
      target);
}

}  // namespace

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeChecked<float>(std::move(get), std::move(set), end, duration, Mathf::LerpUnclamped);
}
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
  return MakeChecked<Vector2>(std::move(get), std::move(set), end, duration,
                              [](const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; });
}
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
  return MakeChecked<Vector3>(std::move(get), std::move(set), end, duration, Lerp3);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return MakeChecked<Color>(std::move(get), std::move(set), end, duration,
                            [](const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); });
}

Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration) {
  if (!HasBoth(get, set)) return Tween();
  return MakeAlpha(std::move(get), std::move(set), endAlpha, duration);
}

Tween Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, float duration, int vibrato,
            float elasticity) {
  if (!HasBoth(get, set)) return Tween();
  return MakePunch(std::move(get), std::move(set), punch, duration, vibrato, elasticity);
}

Tween Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
            int vibrato, float randomness, bool snapping, bool fadeOut) {
  if (!HasBoth(get, set)) return Tween();
  return MakeShake(std::move(get), std::move(set), duration, strength, vibrato, randomness, snapping, fadeOut);
}

Tween Move(Transform* t, Vector3 end, float duration) { return MovePosition(t, end, duration, Space::World); }
Tween MoveX(Transform* t, float end, float duration) { return MoveAxis(t, 0, end, duration, Space::World); }
Tween MoveY(Transform* t, float end, float duration) { return MoveAxis(t, 1, end, duration, Space::World); }
Tween MoveZ(Transform* t, float end, float duration) { return MoveAxis(t, 2, end, duration, Space::World); }
Tween LocalMove(Transform* t, Vector3 end, float duration) { return MovePosition(t, end, duration, Space::Local); }
Tween LocalMoveX(Transform* t, float end, float duration) { return MoveAxis(t, 0, end, duration, Space::Local); }
Tween LocalMoveY(Transform* t, float end, float duration) { return MoveAxis(t, 1, end, duration, Space::Local); }
Tween LocalMoveZ(Transform* t, float end, float duration) { return MoveAxis(t, 2, end, duration, Space::Local); }

Tween Scale(Transform* t, Vector3 end, float duration) { return ScaleTo(t, end, duration); }
Tween Scale(Transform* t, float end, float duration) { return ScaleTo(t, Vector3{end, end, end}, duration); }

Tween Rotate(Transform* t, Vector3 endEuler, float duration) { return RotateIn(t, endEuler, duration, Space::World); }
Tween LocalRotate(Transform* t, Vector3 endEuler, float duration) {
  return RotateIn(t, endEuler, duration, Space::Local);
}

Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!CheckTransform(t)) return Tween();
  return DrawnOnly(MakePunch([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch,
                             duration, vibrato, elasticity, Owner(t)));
}
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!CheckTransform(t)) return Tween();
  return DrawnOnly(MakePunch([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch, duration,
                             vibrato, elasticity, Owner(t)));
}
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!CheckTransform(t)) return Tween();
  return DrawnOnly(MakePunch([t] { return t->localRotation().eulerAngles(); },
                             [t](Vector3 v) { t->SetLocalRotation(Quaternion::Euler(v)); }, punch, duration, vibrato,
                             elasticity, Owner(t)));
}

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  if (!CheckTransform(t)) return Tween();
  return DrawnOnly(MakeShake([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, duration,
                             strength, vibrato, randomness, snapping, fadeOut, Owner(t)));
}
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  if (!CheckTransform(t)) return Tween();
  return DrawnOnly(MakeShake([t] { return t->localRotation().eulerAngles(); },
                             [t](Vector3 v) { t->SetLocalRotation(Quaternion::Euler(v)); }, duration, strength, vibrato,
                             randomness, false, fadeOut, Owner(t)));
}
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  if (!CheckTransform(t)) return Tween();
  return DrawnOnly(MakeShake([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, duration,
                             strength, vibrato, randomness, false, fadeOut, Owner(t)));
}

Tween Jump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
  return JumpIn(t, end, jumpPower, numJumps, duration, Space::World);
}
Tween LocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
  return JumpIn(t, end, jumpPower, numJumps, duration, Space::Local);
}
Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration) {
  return PathIn(t, std::move(waypoints), duration, Space::World);
}
Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration) {
  return PathIn(t, std::move(waypoints), duration, Space::Local);
}

int Kill(Transform* target, bool complete) { return target ? Kill(target->gameObject(), complete) : 0; }

}  // namespace engine::tween
