#pragma once
// Internals shared by the tween files: the state every tween carries, the registry of running
// tweens and the hook into the application's tween phase.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
namespace detail {

struct SequenceCore;

struct TweenCore {
  // Out of line: the makers of every kind of tween share one copy of the fields' first values.
  TweenCore();
  TweenCore(const TweenCore&) = delete;  // each tween is counted once among its target's
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore();

  // Every frame's advance reads the state and the settings of each running tween, and most of a
  // frame's tweens raise no callback: those fields come first, together, and the callbacks (each
  // one a std::function, the most room) after them, read only when one is there to raise.

  // ---- state ----
  bool killed = false;
  bool started = false;    // OnStart raised, start values captured
  bool completed = false;  // OnComplete raised
  bool playing = true;
  bool nested = false;  // played by a sequence
  // ---- settings ----
  bool unscaled = false;
  bool hasTarget = false;
  bool hasLink = false;
  bool raisesUpdate = false;  // onUpdate is set
  // Writes only where its transform stands, is turned or scaled (the position, rotation and scale
  // makers), which a run that draws no picture does not read on its way: there it is put only
  // where its stage changes (its start and its end), not on each frame between.
  bool drawnOnly = false;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  float delay = 0;
  float duration = 0;
  float timeScale = 1;
  int lastLoop = 0;
  double elapsed = 0;    // seconds since creation, delay included (top level only)
  double lastTime = -1;  // the last time Goto was given; -1 before the first
  // In a run that draws no picture, a tween that writes and raises nothing between its changes of
  // stage is only put at its time (lastTime) by the frames before quietUntil, the earliest time
  // its stage may next change, as worked out when the settings stood at settledAt (a count that
  // every change of a tween's settings, a rewind and a part added move on: SettingsChanged).
  // quietNever: it writes or raises something on every frame.
  double quietUntil = -std::numeric_limits<double>::infinity();
  uint64_t settledAt = 0;
  bool quietNever = false;
  Ref<Object> target;  // set through Aim
  Ref<Object> link;
  uint32_t aimedSlot = 0;  // the target's slot, while hasTarget
  std::function<void()> onStart, onUpdate, onComplete, onKill;

  // Makes obj the target (null: none).
  void Aim(Object* obj);

  // Target and link still there and not being destroyed (a handle answers null for both).
  bool Alive() const { return (!hasTarget || target.get()) && (!hasLink || link.get()); }
  bool Infinite() const { return loops < 0 && !nested; }
  // Delay plus every loop; an endless tween counts one loop.
  double FullDuration() const { return delay + static_cast<double>(duration) * (loops < 0 ? 1 : loops); }

  // Puts the tween at time T (delay included), raising its callbacks. toEnd forces the final pose.
  void Goto(double T, bool toEnd = false);
  // Goto for a tween just seen not killed and alive (the frame's advance checks both itself).
  // Small enough to be taken into the frame's advance (it is defined with it, where alone it is
  // called): most steps of most tweens end in it.
  [[gnu::always_inline]] inline void GotoLive(double T, bool toEnd = false);
  // The general steps of GotoLive (a start, a delay, loops, the end), apart from its short way.
  [[gnu::noinline]] void GotoSteps(double T, bool toEnd);
  // Kills without any callback but OnKill (raised when raiseKill).
  void MarkKilled(bool raiseKill);
  // Kills the tweens this one plays, without callbacks (sequences: their children).
  virtual void KillChildren() {}
  // Forgets the progress of a loop so the next one plays afresh (sequences: their children).
  virtual void ResetLoop() { lastTime = -1; }
  // Back to the start pose without callbacks, as if it had never played (start values kept).
  void Rewind();

  // The tween as the sequence it is, or null.
  virtual const SequenceCore* AsSequence() const { return nullptr; }
  // Captures the start values.
  virtual void Begin() = 0;
  // p: progress within the loop in [0, 1], already turned for yoyo; not yet eased.
  virtual void Apply(double p, bool backwards) = 0;
};

struct SequenceCore : TweenCore {
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
  };
  std::vector<Item> items;
  double lastInsertAt = 0;
  double localLast = -1;  // timeline position applied last, -1 before the first
  bool muted = false;     // callbacks held back (rewinding)

  const SequenceCore* AsSequence() const override { return this; }
  void Begin() override {}
  void Apply(double p, bool backwards) override;
  void ResetLoop() override;
  void KillChildren() override;
  void ApplyTimeline(double t, bool backwards);
  void Add(double at, const std::shared_ptr<TweenCore>& child);
};

// How many tweens in being (running, finished or killed) have a target in the object table's
// slot: while none has, a kill or a question by target has nothing to look for.
uint32_t TweensAimedAtSlot(uint32_t slot);

// Raises a callback; a throwing one is logged and does not stop the frame.
void Raise(const std::function<void()>& fn, const char* what);

// The count of changes to the settings of tweens that may have been settled (TweenCore::settledAt):
// a tween worked out before, or one a sequence plays; never 0.
extern uint64_t g_settings;
inline void SettingsChanged(const TweenCore& c) {
  if (c.settledAt != 0 || c.nested) ++g_settings;
}

// Registers a new top-level tween with the running set (hooking the tween phase when needed).
void Track(const std::shared_ptr<TweenCore>& core);
// Takes a tween out of the running set because a sequence now plays it.
void Untrack(const std::shared_ptr<TweenCore>& core);
Ease DefaultEase();
// A fresh seed for a tween's own random generator; the same run gets the same seeds.
int NextSeed();

}  // namespace detail

// Reaches into the handles for the tween files.
struct TweenFactory {
  static const std::shared_ptr<detail::TweenCore>& CoreOf(const Tween& t) { return t.core_; }
  static Tween Make(std::shared_ptr<detail::TweenCore> core) { return Tween(std::move(core)); }
  static Sequence MakeSequence(std::shared_ptr<detail::TweenCore> core) { return Sequence(std::move(core)); }
};

}  // namespace engine
