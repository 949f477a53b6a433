/*
 * Gives C++20 coroutine routines their frame ownership, nesting and waits. A `co_await` on a wait
 * type goes through an `await_transform` overload, which stores any condition in the promise and
 * notes the wait with the current `World`. Awaiting another `Routine` makes the child's frame
 * current in the shared `RoutineState`, and the child's final suspend hands control back to its
 * parent. The `done` and `stopped` flags in that record are how handles and later steps learn that
 * a routine has ended.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/application.h"
#include "engine/core/object_pool.h"
#include "engine/core/world.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return detail::AllocateFrameMemory(size); }

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept { detail::FreeFrameMemory(p, size); }

// Frees the frame already held before taking over the other one, and empties the source so that a
// single `Routine` owns each frame. The self check keeps a self-move from destroying the frame it
// should keep.
Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void Routine::await_suspend(std::coroutine_handle<> awaiter) {
  // Only routines await routines, so the awaiter's frame has our promise type.
  Handle parent = Handle::from_address(awaiter.address());
  promise_type& pp = parent.promise();
  promise_type& cp = h_.promise();
  cp.parent = awaiter;
  cp.state = pp.state;
  // The condition of the parent's earlier wait is released before the shared record changes,
  // because destroying its captures may run code.
  pp.predicate = nullptr;
  if (RoutineState* s = pp.state.get()) {
    // The scheduler's trampoline runs the child's first step as soon as the parent is suspended.
    s->current = h_;
    s->kick = true;
  }
}

// Runs when a body has ended. Returning the parent's handle resumes the parent directly; the no-op
// handle gives control back to whoever resumed this frame. A stopped routine never continues into
// its parent.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  RoutineState* s = p.state.get();
  if (p.parent) {
    if (s && s->stopped) return std::noop_coroutine();
    if (s) s->current = Handle::from_address(p.parent.address());
    return p.parent;
  }
  // Without a parent this is the root frame, so the whole routine is finished.
  if (s) s->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what;
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "unknown exception";
  }
  RoutineState* s = state.get();
  Debug::LogError("A routine on '" + World::OwnerName(s) + "' threw: " + what);
  // The coroutine goes on to its final suspend after this. With `stopped` set, an exception in a
  // child ends the awaiting parents too.
  if (s) s->stopped = true;
}

namespace {
Routine::promise_type::WaitAwaiter Noted(Routine::promise_type& p, Wait::Kind kind, float seconds) {
  // With no current world nothing is noted, though the returned awaiter still suspends.
  if (World* w = World::Current()) w->NoteWait(p, kind, seconds);
  return {&p};
}
Routine::promise_type::WaitAwaiter BeginCondition(Routine::promise_type& p, Wait::Kind kind,
                                                  std::function<bool()> pred) {
  p.predicate = std::move(pred);
  return Noted(p, kind, 0.0f);
}
}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
  if (predicate) predicate = nullptr;
  return Noted(*this, Wait::Kind::EndOfFrame, 0.0f);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Until u) {
  return BeginCondition(*this, Wait::Kind::Until, std::move(u.predicate));
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(While w) {
  return BeginCondition(*this, Wait::Kind::While, std::move(w.predicate));
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(UntilSet u) {
  predicate = std::move(u.predicate);
  // -1 stands for no time limit; zero, negative and NaN seconds all end up there.
  return Noted(*this, Wait::Kind::UntilSet, u.seconds > 0 ? u.seconds : -1.0f);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& started) {
  // Whether a routine has ended changes only as routines run.
  std::shared_ptr<RoutineState> s = started.state();
  // The lambda holds a share of the record, so the flags stay readable after the handle is gone.
  // An empty handle counts as ended.
  predicate = [s] { return !s || s->done || s->stopped; };
  return Noted(*this, Wait::Kind::UntilSet, -1.0f);
}

bool RoutineHandle::running() const { return state_ && !state_->done && !state_->stopped; }

void RoutineHandle::Stop() const {
  if (!state_) return;
  if (World* w = World::Current()) w->StopRoutine(state_.get());
}

}  // namespace engine
