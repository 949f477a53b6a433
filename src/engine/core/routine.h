#pragma once
// Resumable timed sequences on C++20 coroutines.
//
//   engine::Routine Blink(Lamp* lamp) {
//     while (true) { lamp->Toggle(); co_await engine::Seconds{0.5f}; }
//   }
//   handle = component->StartCoroutine(Blink(this));
//
// Write routines as member or free functions taking what they need as parameters: a lambda
// coroutine must not capture anything, since its closure is gone once the call returns.
//
// A routine runs its first step at once, inside StartCoroutine, up to its first co_await, and is
// resumed by the frame loop. It stops when its body returns, when stopped by handle, when its
// component's StopAllCoroutines is called, and when the component is disabled or destroyed.
// Awaiting another Routine runs that one to its end (it is stopped with its awaiter); its first
// step runs at once, inside the co_await. Awaiting a RoutineHandle waits for a routine started on
// its own. Waits on frames and time are checked from the frame after the one they began in; an
// EndOfFrame wait begun during a frame ends at the end of that frame.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/time.h"

// clang-format off
namespace engine {

class Component;
class RoutineHandle;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() { auto h = h_; h_ = {}; return h; }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine inside a routine.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  void await_suspend(std::coroutine_handle<> awaiter);
  void await_resume() const noexcept {}

 private:
  Handle h_{};
  // clang-format on
};

// What a routine can wait for. The frame loop keeps the kind and the time left of a routine's
// wait in its shared record (RoutineState), and resumes it when the wait is over.
struct Wait {
  enum class Kind { NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, While, Child, UntilSet };
};

struct NextFrame {};
// Waits a count of frames: the routine resumes in the frame that many frames after the one the
// wait began in (Frames{1} is a NextFrame; 0 counts as 1). The frames between only count, so the
// headless clock may pass them over, which it never does for a run of NextFrame waits.
struct Frames {
  uint32_t frames;
};
struct Seconds {
  float seconds;
};
struct SecondsRealtime {
  float seconds;
};
struct EndOfFrame {};
// Until and While take their condition through a constructor rather than as aggregates: g++ 12
// copies a member of an aggregate temporary in a co_await operand bit for bit and then destroys
// both copies, which would free a condition whose captures live on the heap twice. It does the
// same to a lambda written inside the co_await, so a condition that captures something with a
// destructor (a string, a shared pointer, a container) is named first:
//   engine::Until ready{[name] { return Loaded(name); }};
//   co_await ready;
// Captures of pointers, numbers and Ref handles are safe inline.
struct Until {
  Until() = default;
  Until(std::function<bool()> p) : predicate(std::move(p)) {}  // NOLINT: written Until{pred}
  std::function<bool()> predicate;
};
struct While {
  While() = default;
  While(std::function<bool()> p) : predicate(std::move(p)) {}  // NOLINT: written While{pred}
  std::function<bool()> predicate;
};
// As Until, for a condition that reads only what the game's code sets (a flag, a count, whether
// a routine has ended), never the time or anything that moves by itself: frames in which no code
// runs cannot make it hold, so the headless clock asks it once before it passes over frames
// rather than holding to every frame. With seconds > 0 the wait also ends once that much game
// time has passed (counted as a Seconds wait counts it), whichever comes first.
struct UntilSet {
  UntilSet() = default;
  UntilSet(std::function<bool()> p, float s = 0) : predicate(std::move(p)), seconds(s) {}  // NOLINT
  std::function<bool()> predicate;
  float seconds = 0;
};

struct Routine::promise_type {
  // A routine's frames come from the engine's object memory (detail::ObjectPool), side by side in
  // the order they are made, as the components they run on do.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct WaitAwaiter {
    promise_type* self;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  // Waits on frames and time: most waits, made on every step of a routine, so they are noted
  // here, inline, and build no condition.
  WaitAwaiter await_transform(NextFrame) { return Timed(Wait::Kind::NextFrame, 0.0f); }
  WaitAwaiter await_transform(Frames f);
  WaitAwaiter await_transform(Seconds s) { return Timed(Wait::Kind::Seconds, s.seconds); }
  WaitAwaiter await_transform(SecondsRealtime s) { return Timed(Wait::Kind::SecondsRealtime, s.seconds); }
  WaitAwaiter await_transform(EndOfFrame);
  WaitAwaiter await_transform(Until u);
  WaitAwaiter await_transform(While w);
  WaitAwaiter await_transform(UntilSet u);
  // Waits until a routine started with StartCoroutine has finished or been stopped.
  WaitAwaiter await_transform(const RoutineHandle& started);
  // Awaiting a named routine: a small forwarding awaiter, so the compiler never copies the Routine.
  struct RoutineRef {
    Routine* routine;
    bool await_ready() const noexcept { return routine->await_ready(); }
    void await_suspend(std::coroutine_handle<> awaiter) { routine->await_suspend(awaiter); }
    void await_resume() const noexcept {}
  };
  RoutineRef await_transform(Routine& child) { return {&child}; }
  Routine await_transform(Routine&& child) { return std::move(child); }

  // What a step reads of the promise comes first, so that with the frame's own two pointers it
  // takes the frame's first line; the routine's parameters and locals follow the promise.
  std::shared_ptr<RoutineState> state;  // the running routine's shared record
  std::function<bool()> predicate;      // the condition of an Until or While wait
  std::coroutine_handle<> parent{};     // who awaits this one

 private:
  WaitAwaiter Timed(Wait::Kind kind, float seconds);
};

// The shared record of one started routine. The frames themselves belong to the root frame (a
// child frame is owned by the Routine its parent awaits), so destroying the root frees them all.
// What the frame loop reads of every routine every frame comes first: the record lives in a
// cache-line slot after the shared pointer's 16 bytes of counts, so those fields share one line.
struct RoutineState {
  Routine::Handle current{};  // the innermost frame, whose wait decides when to resume
  // The last frame the current wait holds through: the frame it began in, or for a wait of n
  // frames the (n-1)th after it; checked from the frame after this one.
  uint64_t waitFrame = 0;
  // The world's structure version at which the owner was last found live, active and enabled:
  // while the version stands nothing can have disabled, deactivated or destroyed it.
  uint64_t ownerLiveAt = 0;
  // The current frame's wait as the frame loop reads it every frame, kept here beside the rest so
  // that checking a routine that is not due reads one record (the condition of an Until or While
  // stays in the frame).
  Wait::Kind waitKind = Wait::Kind::NextFrame;
  float waitSeconds =
      0;              // remaining seconds of a Seconds or SecondsRealtime wait (or of an UntilSet's limit, < 0: none)
  bool kick = false;  // current is a child awaiting its first step
  bool running = false;  // a frame of this routine is executing right now
  bool done = false;
  bool stopped = false;
  Routine::Handle root{};
  Component* owner = nullptr;
  uint32_t ownerSlot = 0;
  uint32_t ownerGeneration = 0;
  uint64_t sequence = 0;  // the order routines were started in
};

inline Routine::promise_type::WaitAwaiter Routine::promise_type::Timed(Wait::Kind kind, float seconds) {
  // The condition of an earlier wait goes first, before the wait is noted: letting it go may run
  // code.
  if (predicate) predicate = nullptr;
  RoutineState* s = state.get();
  // The world's clock, null when there is none: a wait notes the frame it began in.
  if (s && detail::worldClock) {
    s->current = Handle::from_promise(*this);
    s->waitFrame = detail::worldClock->frame;
    s->waitKind = kind;
    s->waitSeconds = (seconds > 0.0f) ? seconds : 0.0f;  // NaN and negatives: no wait beyond the frame
  }
  return {this};
}

inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Frames f) {
  WaitAwaiter a = Timed(Wait::Kind::NextFrame, 0.0f);
  if (RoutineState* s = state.get(); s && detail::worldClock && f.frames > 1) s->waitFrame += f.frames - 1;
  return a;
}

// Handle to a started routine. Reads false once the routine has finished or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  void Stop() const;
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
