#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/tween/tween_core.h"

namespace engine {
namespace detail {

// Set while the frame's advance runs in a run that draws no picture: a drawnOnly tween (or part
// of a sequence) then applies nothing between its stages.
bool g_undrawnAdvance = false;
uint64_t g_settings = 1;

inline void TweenCore::GotoLive(double T, bool toEnd) {
  // Most steps of most tweens: one loop, started and not yet at its end. What GotoSteps comes to
  // for it (the first loop, played forwards, not finished), with none of its tests.
  if (loops == 1 && lastLoop == 0 && started && !toEnd && duration > 0) {
    const double u = std::max(0.0, T - delay);
    if (u < duration) {
      if (g_undrawnAdvance && drawnOnly && !raisesUpdate) {
        lastTime = T;
        return;
      }
      Apply(u / duration, false);
      lastTime = T;
      if (killed) return;
      if (raisesUpdate) Raise(onUpdate, "OnUpdate");
      return;
    }
  }
  GotoSteps(T, toEnd);
}

namespace {

struct Registry {
  std::vector<std::shared_ptr<TweenCore>> active;
  std::vector<std::shared_ptr<TweenCore>> pending;  // made while the running set is being advanced
  // A reset during the advance (from a callback) parks the running set here until the advance
  // is over, so the tween being advanced stays alive without each one being held on the way.
  std::vector<std::shared_ptr<TweenCore>> retired;
  bool updating = false;
  Application* hookedApp = nullptr;
  int hookId = -1;
  int serial = 0;
  Ease defaultEase = Ease::OutQuad;
  std::vector<int32_t> stageNow, stageThen;  // the sequences' stages as QuietFrames compares them
  // What PassFrames works out: the frames it advances the tweens in, a tween's time in each frame
  // passed over, and the stages it compares.
  std::vector<uint64_t> passFrames;
  std::vector<double> passTimes;
  std::vector<std::vector<int32_t>> passStages;
};

Registry& R() {
  static Registry r;
  return r;
}

void ResetRegistry() {
  Registry& r = R();
  // Dropped without callbacks: the objects they would reach are being torn down with the world.
  for (auto& c : r.active) c->killed = true;
  for (auto& c : r.pending) c->killed = true;
  if (r.updating) {
    r.retired.insert(r.retired.end(), std::make_move_iterator(r.active.begin()),
                     std::make_move_iterator(r.active.end()));
    r.retired.insert(r.retired.end(), std::make_move_iterator(r.pending.begin()),
                     std::make_move_iterator(r.pending.end()));
  }
  r.active.clear();
  r.pending.clear();
  r.serial = 0;
  r.defaultEase = Ease::OutQuad;
  // Phase hooks belong to the application and outlive a reset of the statics: drop ours, so the
  // next tween hooks in once and only once.
  if (r.hookedApp && Application::Instance() == r.hookedApp) r.hookedApp->RemovePhaseHook(r.hookId);
  r.hookedApp = nullptr;
  r.hookId = -1;
}

// Whether the tween writes or raises something on every frame it plays, not only where its stage
// changes: all but one that only moves what is drawn in a run that draws none (GotoLive,
// GotoSteps) and raises no OnUpdate, and a sequence when one of its parts does.
bool WritesEveryFrame(const TweenCore& c, bool undrawn) {
  if (c.raisesUpdate) return true;
  if (const SequenceCore* seq = c.AsSequence()) {
    for (const SequenceCore::Item& item : seq->items)
      if (item.tween && !item.tween->killed && WritesEveryFrame(*item.tween, undrawn)) return true;
    return false;
  }
  return !(undrawn && c.drawnOnly);
}

// The earliest time after T (the tween's time, delay included) at which its stage (AppendStage)
// may change, a little early rather than late; T itself where it is not worked out (a sequence
// eased or played more than once, or one standing on a callback's time).
double NextStageTime(const TweenCore& c, double T) {
  constexpr double kEarly = 1e-9;
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (!c.started && T < c.delay) return c.delay - kEarly;
  if (c.duration <= 0) return kNever;
  const int loopCount = c.loops < 0 ? 1 : std::max(c.loops, 1);
  const double u = std::max(0.0, T - c.delay);
  if (!c.Infinite() && u >= static_cast<double>(c.duration) * loopCount) return kNever;
  const SequenceCore* seq = c.AsSequence();
  if (!seq) return c.delay + static_cast<double>(c.duration) * (std::floor(u / c.duration) + 1) - kEarly;
  if (c.ease != Ease::Linear || c.loops != 1) return T;
  double next = c.delay + static_cast<double>(c.duration) - kEarly;
  for (const SequenceCore::Item& item : seq->items) {
    if (!item.tween) {
      if (u == item.at) return T;  // the stage changes again just after
      if (u < item.at) next = std::min(next, c.delay + item.at - kEarly);
      continue;
    }
    if (item.tween->killed) continue;
    const double ct = u - item.at;
    if (ct < 0) next = std::min(next, c.delay + item.at - kEarly);
    else if (ct < item.tween->FullDuration()) {
      const double part = NextStageTime(*item.tween, ct);
      if (part <= ct) return T;
      next = std::min(next, c.delay + item.at + part);
    }
  }
  return next;
}

// Works out, for a tween just put at its time T in a run that draws no picture, until when the
// frames only put it at its time.
void Settle(TweenCore& c, double T) {
  if (c.settledAt != g_settings) {
    c.settledAt = g_settings;
    c.quietNever = WritesEveryFrame(c, true);
  }
  c.quietUntil = c.quietNever ? -std::numeric_limits<double>::infinity() : NextStageTime(c, T);
}

void Update() {
  Registry& r = R();
  r.updating = true;
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  g_undrawnAdvance = !Application::drawsFrames();
  for (std::size_t i = 0; i < r.active.size(); ++i) {
    // Not a copy of the handle: the running set keeps the tween while it is advanced (callbacks
    // only mark tweens killed, new ones wait in pending, and a reset parks the set in retired).
    TweenCore* core = r.active[i].get();
    if (core->killed || core->nested) continue;
    if (!core->Alive()) {
      core->MarkKilled(true);
      continue;
    }
    if (!core->playing) continue;
    core->elapsed += (core->unscaled ? unscaled : scaled) * core->timeScale;
    double T = core->elapsed;
    if (!core->Infinite()) T = std::min(T, core->FullDuration());
    if (T != core->lastTime) {
      if (g_undrawnAdvance && T < core->quietUntil && core->settledAt == g_settings) {
        core->lastTime = T;
      } else {
        core->GotoLive(T);
        if (g_undrawnAdvance && !core->killed) Settle(*core, T);
      }
    }
    if (core->completed && !core->Infinite()) core->MarkKilled(true);
  }
  g_undrawnAdvance = false;
  std::erase_if(r.active, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->nested; });
  for (auto& c : r.pending)
    if (!c->killed && !c->nested) r.active.push_back(std::move(c));
  r.pending.clear();
  r.updating = false;
  r.retired.clear();
}

// ---- frames passed over ----

// Whether the tween, or a part it plays, has a callback to raise.
bool RaisesCallbacks(const TweenCore& c) {
  if (c.onStart || c.onComplete || c.onKill || c.raisesUpdate) return true;
  if (const SequenceCore* seq = c.AsSequence())
    for (const SequenceCore::Item& item : seq->items) {
      if (!item.tween) {
        if (item.callback) return true;
      } else if (!item.tween->killed && RaisesCallbacks(*item.tween)) {
        return true;
      }
    }
  return false;
}

// Where a tween stands at its time T (delay included) in what its frames can tell apart: started
// or not, its loop, finished or not, and for a sequence where its timeline stands against each
// of its items (before a tween, inside it (with the tween's own stage), or past a callback's
// time). Between two times of one stage a frame only applies values (Apply), which the next one
// overwrites; at a change of stage it starts, ends a loop, finishes, starts or finishes a part,
// or raises a callback. Worked out as GotoSteps and ApplyTimeline work it out, without acting.
// With callbacksOnly, a sequence's parts that raise no callback are left out.
void AppendStage(const TweenCore& c, double T, std::vector<int32_t>& out, bool callbacksOnly = false) {
  if (!c.started && T < c.delay) {
    out.push_back(0);
    return;
  }
  const int loopCount = c.loops < 0 ? 1 : std::max(c.loops, 1);
  const double u = std::max(0.0, T - c.delay);
  bool finished = false;
  int k = 0;
  double p = 1;
  if (c.duration <= 0) {
    k = c.Infinite() ? 0 : loopCount - 1;
    finished = !c.Infinite();
  } else {
    const double total = static_cast<double>(c.duration) * loopCount;
    if (!c.Infinite() && u >= total) {
      k = loopCount - 1;
      finished = true;
    } else if (u < c.duration) {
      p = u / c.duration;
    } else {
      k = static_cast<int>(std::floor(u / c.duration));
      p = (u - static_cast<double>(k) * c.duration) / c.duration;
    }
  }
  out.push_back(1);
  out.push_back(k);
  out.push_back(finished ? 1 : 0);
  const SequenceCore* seq = c.AsSequence();
  if (!seq) return;
  const bool back = c.loopType == LoopType::Yoyo && (k % 2 == 1);
  const double q = back ? 1.0 - p : p;
  const double e = c.ease == Ease::Linear ? q : static_cast<double>(EaseValue(c.ease, static_cast<float>(q)));
  const double t = e * c.duration;
  for (const SequenceCore::Item& item : seq->items) {
    if (item.tween) {
      if (item.tween->killed || (callbacksOnly && !RaisesCallbacks(*item.tween))) continue;
      const double ct = t - item.at;
      if (ct < 0) {
        out.push_back(-1);
        continue;
      }
      out.push_back(2);
      AppendStage(*item.tween, std::min(ct, item.tween->FullDuration()), out, callbacksOnly);
    } else {
      out.push_back(t >= item.at ? 1 : 0);
      out.push_back(t > item.at ? 1 : 0);
    }
  }
}

// The same for a tween that plays no parts, as one number: not started (-1), its loop, or past its
// end (the most there is).
int64_t PlainStage(const TweenCore& c, double T) {
  if (!c.started && T < c.delay) return -1;
  constexpr int64_t kEnd = std::numeric_limits<int64_t>::max();
  if (c.duration <= 0) return c.Infinite() ? 0 : kEnd;
  const int loopCount = c.loops < 0 ? 1 : std::max(c.loops, 1);
  const double u = std::max(0.0, T - c.delay);
  if (!c.Infinite() && u >= static_cast<double>(c.duration) * loopCount) return kEnd;
  if (u < c.duration) return 0;
  return static_cast<int64_t>(std::floor(u / c.duration));
}

// Whether the frames can pass over the tween at all: it and every part it plays there to the
// end, and none raising a callback on every frame.
bool Passable(const TweenCore& c) {
  if (c.raisesUpdate || !c.Alive()) return false;
  if (const SequenceCore* seq = c.AsSequence())
    for (const SequenceCore::Item& item : seq->items)
      if (item.tween && !item.tween->killed && !Passable(*item.tween)) return false;
  return true;
}

// Whether the tween's stage only ever moves one way while its loop stays: a sequence (and each it
// plays) eased by a curve that never turns back (the Back, Elastic and Bounce ones do); a tween
// that plays no parts always. Then a stage the same at both ends of a stretch of frames is the
// same all along it.
bool OneWay(const TweenCore& c) {
  const SequenceCore* seq = c.AsSequence();
  if (!seq) return true;
  if (c.ease >= Ease::InBack) return false;
  for (const SequenceCore::Item& item : seq->items)
    if (item.tween && !item.tween->killed && !OneWay(*item.tween)) return false;
  return true;
}

// What a frame adds to the tween's time.
double FrameStep(const TweenCore& c, double scaled, double unscaled) {
  return (c.unscaled ? unscaled : scaled) * c.timeScale;
}

// In how many of the next frames (at most upTo) the running tweens raise no callback. A tween
// that raises none, and the parts of a sequence that raise none, are no wake of their own: their
// changes of stage in the frames passed over are played in the pass (PassFrames), frame by frame.
uint64_t QuietFrames(const FrameSpan& coming) {
  Registry& r = R();
  if (!r.pending.empty()) return 0;
  const double scaled = coming.deltaTime;
  const double unscaled = coming.unscaledDeltaTime;
  std::vector<int32_t>& now = r.stageNow;
  std::vector<int32_t>& then = r.stageThen;
  uint64_t n = coming.frames;
  for (const std::shared_ptr<TweenCore>& held : r.active) {
    const TweenCore& c = *held;
    if (c.killed || c.nested || !c.playing) continue;
    if (!Passable(c)) return 0;
    if (!RaisesCallbacks(c)) continue;
    const double step = FrameStep(c, scaled, unscaled);
    const double full = c.FullDuration();
    auto timeAt = [&](double elapsed) { return c.Infinite() ? elapsed : std::min(elapsed, full); };
    // Not yet put at its time (made since the last frame): the next frame starts it.
    if (c.lastTime != timeAt(c.elapsed)) return 0;
    // A tween whose time stands still stays where it is.
    if (!(step > 0)) continue;
    double elapsed = c.elapsed;
    if (!c.AsSequence()) {
      const int64_t stage = PlainStage(c, c.lastTime);
      // The time at which its stage could next change (its start, the end of its loop); the
      // frames well before it are only counted, not asked.
      double next = std::numeric_limits<double>::infinity();
      if (stage < 0) next = c.delay;
      else if (c.duration > 0 && stage != std::numeric_limits<int64_t>::max())
        next = c.delay + static_cast<double>(c.duration) * static_cast<double>(stage + 1);
      if (next == std::numeric_limits<double>::infinity()) continue;  // past its end, or ever in its loop
      const double ahead = (next - c.lastTime) / step - 2;
      const uint64_t from = ahead > static_cast<double>(n) ? n + 1 : ahead > 1 ? static_cast<uint64_t>(ahead) : 1;
      for (uint64_t j = 1; j <= n; ++j) {
        elapsed += step;
        if (j >= from && PlainStage(c, timeAt(elapsed)) != stage) {
          n = j - 1;
          break;
        }
      }
    } else {
      now.clear();
      AppendStage(c, c.lastTime, now, true);
      if (OneWay(c)) {
        double last = elapsed;
        for (uint64_t j = 1; j <= n; ++j) last += step;
        then.clear();
        AppendStage(c, timeAt(last), then, true);
        if (then == now) continue;  // the same stage at the stretch's end: the same all along
      }
      for (uint64_t j = 1; j <= n; ++j) {
        elapsed += step;
        then.clear();
        AppendStage(c, timeAt(elapsed), then, true);
        if (then != now) {
          n = j - 1;
          break;
        }
      }
    }
    if (n == 0) return 0;
  }
  return n;
}

// The frames among the coming ones (1 to times.size() - 1; times[j] the tween's time in frame j,
// times[0] where it stands now) in which the tween's stage changes, added to out. A stage that
// only moves one way (OneWay) is the same all through a stretch with the same stage at both ends,
// which is not looked into: a tween's few changes are found in a few looks each.
class StageChanges {
 public:
  StageChanges(const TweenCore& c, const std::vector<double>& times, std::vector<uint64_t>& out,
               std::vector<std::vector<int32_t>>& buffers)
      : c_(c), times_(times), out_(out), buffers_(buffers), sequence_(c.AsSequence() != nullptr) {}

  void Find() {
    const uint64_t last = times_.size() - 1;
    // Two stages for each halving of the stretch, made before any is held by reference.
    if (buffers_.size() < 2 * 66) buffers_.resize(2 * 66);
    if (!sequence_) {
      FindPlain(0, last, PlainStage(c_, times_[0]), PlainStage(c_, times_[last]));
      return;
    }
    std::vector<int32_t>& now = Buffer(0);
    Stage(0, now);
    if (!OneWay(c_)) {
      std::vector<int32_t>& next = Buffer(1);
      for (uint64_t j = 1; j <= last; ++j) {
        Stage(j, next);
        if (next != now) out_.push_back(j);
        std::swap(now, next);
      }
      return;
    }
    Stage(last, Buffer(1));
    FindSequence(0, last, 0);
  }

 private:
  void FindPlain(uint64_t lo, uint64_t hi, int64_t atLo, int64_t atHi) {
    if (atLo == atHi) return;
    if (hi == lo + 1) {
      out_.push_back(hi);
      return;
    }
    const uint64_t mid = lo + (hi - lo) / 2;
    const int64_t atMid = PlainStage(c_, times_[mid]);
    FindPlain(lo, mid, atLo, atMid);
    FindPlain(mid, hi, atMid, atHi);
  }
  // The stages at lo and hi are in the buffers 2 * depth and 2 * depth + 1.
  void FindSequence(uint64_t lo, uint64_t hi, size_t depth) {
    if (Buffer(2 * depth) == Buffer(2 * depth + 1)) return;
    if (hi == lo + 1) {
      out_.push_back(hi);
      return;
    }
    const uint64_t mid = lo + (hi - lo) / 2;
    Buffer(2 * depth + 2) = Buffer(2 * depth);
    Stage(mid, Buffer(2 * depth + 3));
    FindSequence(lo, mid, depth + 1);
    Buffer(2 * depth + 2) = Buffer(2 * depth + 3);
    Buffer(2 * depth + 3) = Buffer(2 * depth + 1);
    FindSequence(mid, hi, depth + 1);
  }
  void Stage(uint64_t j, std::vector<int32_t>& into) {
    into.clear();
    AppendStage(c_, times_[j], into);
  }
  std::vector<int32_t>& Buffer(size_t i) { return buffers_[i]; }

  const TweenCore& c_;
  const std::vector<double>& times_;
  std::vector<uint64_t>& out_;
  std::vector<std::vector<int32_t>>& buffers_;
  bool sequence_;
};

// The frames passed over: each running tween's time moves on by all of them, the advance of the
// last one applying them where they stand then. A frame among them in which a tween changes stage
// (it starts, ends a loop or its end, a part of it starts or ends: it raises no callback, or the
// frames would not have been passed over) is advanced as stepping would have advanced it, in its
// turn, so that what it writes there and what it reads (a start value, the axes it leaves) are
// those of stepping; and the frame before it as well while a tween plays that writes on every
// frame, so that what that one wrote last stands as stepping would have left it.
void PassFrames(const FrameSpan& passed) {
  Registry& r = R();
  const double scaled = passed.deltaTime;
  const double unscaled = passed.unscaledDeltaTime;
  const uint64_t n = passed.frames;
  const bool undrawn = !Application::drawsFrames();
  std::vector<uint64_t>& frames = r.passFrames;
  std::vector<double>& times = r.passTimes;
  frames.clear();
  bool everyFrame = false;
  for (const std::shared_ptr<TweenCore>& held : r.active) {
    const TweenCore& c = *held;
    if (c.killed || c.nested || !c.playing || n < 2) continue;
    const double step = FrameStep(c, scaled, unscaled);
    if (!(step > 0)) continue;
    everyFrame = everyFrame || WritesEveryFrame(c, undrawn);
    const double full = c.FullDuration();
    times.assign(1, c.lastTime);
    double elapsed = c.elapsed;
    for (uint64_t j = 1; j < n; ++j) {
      elapsed += step;
      times.push_back(c.Infinite() ? elapsed : std::min(elapsed, full));
    }
    StageChanges(c, times, frames, r.passStages).Find();
  }
  if (everyFrame) {
    const size_t changes = frames.size();
    for (size_t i = 0; i < changes; ++i)
      if (frames[i] > 1) frames.push_back(frames[i] - 1);
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  frames.push_back(n);
  uint64_t at = 0;  // the frames whose time the tweens stand at
  for (uint64_t frame : frames) {
    for (const std::shared_ptr<TweenCore>& held : r.active) {
      TweenCore& c = *held;
      if (c.killed || c.nested || !c.playing) continue;
      const double step = FrameStep(c, scaled, unscaled);
      for (uint64_t j = at + 1; j < frame; ++j) c.elapsed += step;
    }
    Update();  // adds the frame's own time
    at = frame;
  }
}

void EnsureHooked() {
  static bool resetHookAdded = false;
  if (!resetHookAdded) {
    Application::AddResetHook([] { ResetRegistry(); });
    resetHookAdded = true;
  }
  Application* app = Application::Instance();
  Registry& r = R();
  if (!app || r.hookedApp == app) return;
  r.hookId = app->AddPhaseHook(Application::Phase::Tweens, [] { Update(); },
                               {[](const FrameSpan& coming) { return QuietFrames(coming); },
                                [](const FrameSpan& passed) { PassFrames(passed); }});
  r.hookedApp = app;
}

// Calls fn for each live top-level tween, the running set's first and then those waiting to
// join it, from place from on (counted over both in that order).
template <class Fn>
void ForEachTopLevel(Fn fn, size_t from = 0) {
  Registry& r = R();
  // Copies: a kill's callbacks may start new tweens.
  std::vector<std::shared_ptr<TweenCore>> list;
  const size_t running = r.active.size();
  if (from < running) list.assign(r.active.begin() + static_cast<std::ptrdiff_t>(from), r.active.end());
  const size_t waiting = from > running ? std::min(from - running, r.pending.size()) : 0;
  list.insert(list.end(), r.pending.begin() + static_cast<std::ptrdiff_t>(waiting), r.pending.end());
  for (auto& c : list)
    if (!c->killed && !c->nested) fn(c);
}

// The place (as ForEachTopLevel counts them) of the first live top-level tween that passes the
// test, or -1. Reads the sets in place, with no copy of the handles: the test must run no
// callback. A kill then copies only the handles from its first tween on: the ones before it
// fail the same test when their turn comes, since no callback has run by then.
template <class Pred>
std::ptrdiff_t FirstTopLevel(Pred pred) {
  const Registry& r = R();
  std::ptrdiff_t at = 0;
  for (const auto* set : {&r.active, &r.pending})
    for (const auto& c : *set) {
      if (!c->killed && !c->nested && pred(*c)) return at;
      ++at;
    }
  return -1;
}

template <class Pred>
bool AnyTopLevel(Pred pred) {
  return FirstTopLevel(pred) >= 0;
}

}  // namespace

void Raise(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Tween ") + what + " callback failed: " + e.what());
  } catch (...) {
    Debug::LogError(std::string("Tween ") + what + " callback failed");
  }
}

void Track(const std::shared_ptr<TweenCore>& core) {
  Registry& r = R();
  // Hooked into this application already (so the reset hook is in too): the usual tween.
  if (!r.hookedApp || r.hookedApp != Application::Instance()) [[unlikely]]
    EnsureHooked();
  core->ease = r.defaultEase;
  (r.updating ? r.pending : r.active).push_back(core);
}

void Untrack(const std::shared_ptr<TweenCore>& core) {
  // Pruned from the running set at the end of the next advance.
  core->nested = true;
}

Ease DefaultEase() { return R().defaultEase; }

int NextSeed() { return 0x5EED + ++R().serial; }

// ---- TweenCore ----

namespace {
// By slot; made with the first target and never freed, so a tween that outlives the statics
// (held by a static handle) still finds it when it goes.
std::vector<uint32_t>* g_aimedAt = nullptr;

[[gnu::noinline]] void MakeRoomForSlot(uint32_t slot) {
  if (!g_aimedAt) g_aimedAt = new std::vector<uint32_t>();
  if (slot >= g_aimedAt->size()) g_aimedAt->resize(slot + 1, 0);
}
}  // namespace

uint32_t TweensAimedAtSlot(uint32_t slot) { return g_aimedAt && slot < g_aimedAt->size() ? (*g_aimedAt)[slot] : 0; }

void TweenCore::Aim(Object* obj) {
  if (hasTarget) --(*g_aimedAt)[aimedSlot];
  hasTarget = obj != nullptr;
  target = Ref<Object>(obj);
  aimedSlot = obj ? obj->slot() : 0;
  if (!hasTarget) return;
  if (!g_aimedAt || aimedSlot >= g_aimedAt->size()) [[unlikely]]
    MakeRoomForSlot(aimedSlot);
  ++(*g_aimedAt)[aimedSlot];
}

TweenCore::TweenCore() = default;

TweenCore::~TweenCore() {
  if (hasTarget) --(*g_aimedAt)[aimedSlot];
}

void TweenCore::MarkKilled(bool raiseKill) {
  if (killed) return;
  killed = true;
  KillChildren();
  if (raiseKill && onKill) Raise(onKill, "OnKill");
}

void TweenCore::Goto(double T, bool toEnd) {
  if (killed) return;
  if (!Alive()) {
    MarkKilled(true);
    return;
  }
  GotoLive(T, toEnd);
}

void TweenCore::GotoSteps(double T, bool toEnd) {
  if (!toEnd && !started && T < delay) {
    lastTime = T;
    return;
  }
  const bool wasStarted = started;
  if (!started) {
    started = true;
    Begin();
    if (onStart) Raise(onStart, "OnStart");
    if (killed) return;
  }
  const int loopCount = loops < 0 ? 1 : std::max(loops, 1);
  double u = std::max(0.0, T - delay);
  bool finished = false;
  int k = 0;
  double p = 1;
  if (toEnd) {
    k = Infinite() ? lastLoop : loopCount - 1;
    finished = true;
  } else if (duration <= 0) {
    k = Infinite() ? 0 : loopCount - 1;
    finished = !Infinite();
  } else {
    const double total = static_cast<double>(duration) * loopCount;
    if (!Infinite() && u >= total) {
      k = loopCount - 1;
      finished = true;
    } else if (u < duration) {
      p = u / duration;  // within the first loop (most tweens have one): what the line below gives for k = 0
    } else {
      k = static_cast<int>(std::floor(u / duration));
      p = (u - static_cast<double>(k) * duration) / duration;
    }
  }
  // Only moving what is drawn, in a run that draws none: nothing is written within a loop, as
  // GotoLive leaves a tween of one loop.
  if (g_undrawnAdvance && drawnOnly && !raisesUpdate && wasStarted && !finished && k == lastLoop) {
    lastTime = T;
    return;
  }
  if (k > lastLoop) {
    // Finish the loop left behind first, so its end pose and its late callbacks are not skipped.
    const bool prevBack = loopType == LoopType::Yoyo && (lastLoop % 2 == 1);
    Apply(prevBack ? 0.0 : 1.0, prevBack);
    if (killed) return;
    if (loopType == LoopType::Restart) ResetLoop();
  }
  lastLoop = k;
  const bool back = loopType == LoopType::Yoyo && (k % 2 == 1);
  Apply(back ? 1.0 - p : p, back);
  lastTime = T;
  if (killed) return;
  // Most tweens have no callbacks: a frame's tweens skip the calls.
  if (raisesUpdate) Raise(onUpdate, "OnUpdate");
  if (finished && !completed && !killed) {
    completed = true;
    if (onComplete) Raise(onComplete, "OnComplete");
  }
}

void TweenCore::Rewind() {
  if (killed) return;
  ++g_settings;
  if (started) {
    auto* seq = dynamic_cast<SequenceCore*>(this);
    if (seq) seq->muted = true;
    Apply(0.0, true);
    if (seq) seq->muted = false;
  }
  ResetLoop();
  lastLoop = 0;
  completed = false;
  elapsed = 0;
  playing = false;
}

// ---- SequenceCore ----

void SequenceCore::Add(double at, const std::shared_ptr<TweenCore>& child) {
  SettingsChanged(*this);
  // The battle's sequences hold a handful of tweens, added one by one: room for several at the
  // first spares the list growing (and moving every item) at the second, third and fifth.
  if (items.empty()) items.reserve(8);
  Item item;
  item.at = at;
  item.tween = child;
  items.push_back(std::move(item));
  lastInsertAt = at;
  duration = std::max<double>(duration, at + child->FullDuration());
}

void SequenceCore::KillChildren() {
  for (auto& item : items)
    if (item.tween) item.tween->MarkKilled(false);
}

void SequenceCore::ResetLoop() {
  lastTime = -1;
  localLast = -1;
  for (auto& item : items)
    if (item.tween) {
      item.tween->ResetLoop();
      item.tween->completed = false;
      item.tween->lastLoop = 0;
    }
}

void SequenceCore::Apply(double p, bool backwards) {
  // Linear keeps the timeline in double precision, so callbacks fall on the frame that reaches them.
  const double e = ease == Ease::Linear ? p : static_cast<double>(EaseValue(ease, static_cast<float>(p)));
  ApplyTimeline(e * duration, backwards);
}

void SequenceCore::ApplyTimeline(double t, bool backwards) {
  const double prev = localLast;
  auto visit = [&](Item& item) {
    if (item.tween) {
      TweenCore& c = *item.tween;
      if (c.killed) return;
      double ct = t - item.at;
      const double full = c.FullDuration();
      if (ct < 0) {
        // Going back past a tween's place puts it at its start (yoyo of a sequence).
        if (c.started && c.lastTime > 0) c.Goto(0);
        return;
      }
      if (ct > full) ct = full;
      if (ct == c.lastTime) return;
      c.Goto(ct);
    } else {
      const bool crossed = backwards ? (t <= item.at && item.at < prev) : (prev < item.at && item.at <= t);
      if (crossed && !muted) Raise(item.callback, "sequence");
    }
  };
  if (backwards) {
    for (std::size_t i = items.size(); i-- > 0 && !killed;) visit(items[i]);
  } else {
    for (std::size_t i = 0; i < items.size() && !killed; ++i) visit(items[i]);
  }
  localLast = t;
}

}  // namespace detail

// ---- handles ----

using detail::TweenCore;

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && core_->playing; }
bool Tween::IsComplete() const { return core_ && core_->completed; }
float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return includeLoops ? static_cast<float>(core_->FullDuration()) : core_->duration;
}
Object* Tween::target() const { return core_ && core_->hasTarget ? core_->target.get() : nullptr; }

namespace {
// The tween's settings are about to change: whether it takes them (a killed one takes none). Any
// tween worked out as standing still for a while (TweenCore::quietUntil) is worked out again.
bool Changes(const std::shared_ptr<TweenCore>& core) {
  if (!core || core->killed) return false;
  detail::SettingsChanged(*core);
  return true;
}
}  // namespace

Tween& Tween::SetDelay(float seconds) {
  if (Changes(core_)) core_->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (Changes(core_)) core_->ease = ease;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Changes(core_)) {
    core_->loops = loops < 0 ? -1 : std::max(loops, 1);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (Changes(core_)) core_->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetTarget(Object* target) {
  if (Changes(core_)) {
    core_->Aim(target);
  }
  return *this;
}
Tween& Tween::SetLink(Object* owner) {
  if (Changes(core_)) {
    core_->hasLink = owner != nullptr;
    core_->link = Ref<Object>(owner);
  }
  return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
  if (Changes(core_)) core_->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (Changes(core_)) {
    core_->onUpdate = std::move(callback);
    core_->raisesUpdate = static_cast<bool>(core_->onUpdate);
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Changes(core_)) core_->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  if (Changes(core_)) core_->onKill = std::move(callback);
  return *this;
}

namespace {

void KillCore(const std::shared_ptr<TweenCore>& core, bool complete) {
  if (core->killed) return;
  if (complete && !core->completed) core->Goto(core->FullDuration(), true);
  core->MarkKilled(true);
}

}  // namespace

void Tween::Kill(bool complete) {
  if (!IsActive() || core_->nested) return;
  auto keep = core_;  // the callbacks may drop this handle
  KillCore(keep, complete);
}

void Tween::Complete() { Kill(true); }

void Tween::Rewind() {
  if (IsActive() && !core_->nested) core_->Rewind();
}

Tween& Tween::SetTimeScale(float scale) {
  if (IsActive()) core_->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
  return *this;
}

float Tween::timeScale() const { return core_ ? core_->timeScale : 0.0f; }

void Tween::Pause() {
  if (IsActive()) core_->playing = false;
}
void Tween::Play() {
  if (IsActive()) core_->playing = true;
}

// ---- sequences ----

namespace {

detail::SequenceCore* Seq(const std::shared_ptr<TweenCore>& core) {
  return static_cast<detail::SequenceCore*>(core.get());
}

// A tween can join a timeline once, before anything has played.
bool CanAdopt(const std::shared_ptr<TweenCore>& seq, const Tween& t, const std::shared_ptr<TweenCore>& child) {
  if (!seq || seq->killed || seq->started) {
    if (seq && !seq->killed) Debug::LogWarning("Tween: a sequence that has started takes no more tweens");
    return false;
  }
  if (!child || child->killed || child->nested || child->started || child == seq) {
    Debug::LogWarning("Tween: only a fresh tween that no sequence plays can be added to a sequence");
    return false;
  }
  return true;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  const auto& child = TweenFactory::CoreOf(tween);
  if (!CanAdopt(core_, tween, child)) return *this;
  detail::Untrack(child);
  Seq(core_)->Add(core_->duration, child);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  const auto& child = TweenFactory::CoreOf(tween);
  if (!CanAdopt(core_, tween, child)) return *this;
  detail::Untrack(child);
  Seq(core_)->Add(Seq(core_)->lastInsertAt, child);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  const auto& child = TweenFactory::CoreOf(tween);
  if (!CanAdopt(core_, tween, child)) return *this;
  detail::Untrack(child);
  Seq(core_)->Add(std::max(0.0f, atSeconds), child);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  Changes(core_);
  if (IsActive() && !core_->started) core_->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (IsActive() && !core_->started) InsertCallback(core_->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  Changes(core_);
  if (!IsActive() || core_->started) return *this;
  detail::SequenceCore::Item item;
  item.at = std::max(0.0f, atSeconds);
  item.callback = std::move(callback);
  auto* s = Seq(core_);
  s->items.push_back(std::move(item));
  s->duration = std::max<float>(s->duration, atSeconds);
  return *this;
}

namespace tween {

Sequence NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  detail::Track(core);
  core->ease = Ease::Linear;
  return TweenFactory::MakeSequence(core);
}

int Kill(Object* target, bool complete) {
  if (!target || detail::TweensAimedAtSlot(target->slot()) == 0) return 0;
  Ref<Object> ref(target);
  const std::ptrdiff_t first =
      detail::FirstTopLevel([&](const TweenCore& c) { return c.hasTarget && c.target == ref; });
  if (first < 0) return 0;
  int n = 0;
  detail::ForEachTopLevel(
      [&](const std::shared_ptr<TweenCore>& c) {
        if (c->hasTarget && c->target == ref) {
          KillCore(c, complete);
          ++n;
        }
      },
      static_cast<size_t>(first));
  return n;
}

int Rewind(Object* target) {
  if (!target || detail::TweensAimedAtSlot(target->slot()) == 0) return 0;
  Ref<Object> ref(target);
  int n = 0;
  detail::ForEachTopLevel([&](const std::shared_ptr<TweenCore>& c) {
    if (c->hasTarget && c->target == ref) {
      c->Rewind();
      ++n;
    }
  });
  return n;
}

int KillAll(bool complete) {
  int n = 0;
  detail::ForEachTopLevel([&](const std::shared_ptr<TweenCore>& c) {
    KillCore(c, complete);
    ++n;
  });
  return n;
}

bool IsTweening(Object* target) {
  if (!target || detail::TweensAimedAtSlot(target->slot()) == 0) return false;
  Ref<Object> ref(target);
  return detail::AnyTopLevel([&](const TweenCore& c) { return c.hasTarget && c.target == ref && c.playing; });
}

int ActiveCount() {
  int n = 0;
  detail::ForEachTopLevel([&](const std::shared_ptr<TweenCore>&) { ++n; });
  return n;
}

void SetDefaultEase(Ease ease) {
  detail::EnsureHooked();
  detail::R().defaultEase = ease;
}

}  // namespace tween
}  // namespace engine
