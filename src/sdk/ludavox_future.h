#pragma once
// The answer of an asynchronous call to the publisher's library: a future that completes once, on whatever
// thread the library answers on, with a result record or with an error. Whoever waits on it must not assume
// the main thread; Then runs its continuation on the completing thread (or at once when the answer is already
// there), and ThenOnMainThread hands it to the bridge's per-frame response drain instead.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Ludavox {

namespace detail {
template <class T>
struct FutureState {
  std::mutex lock;
  std::condition_variable done;
  std::optional<T> value;
  std::exception_ptr error;
  bool completed = false;
  std::vector<std::function<void()>> continuations;
};
}  // namespace detail

template <class T>
class Future;

// The completion handle of one future; the first completion wins, later ones are ignored.
template <class T>
class Promise {
 public:
  Promise() : state_(std::make_shared<detail::FutureState<T>>()) {}
  Future<T> GetFuture() const { return Future<T>(state_); }
  bool SetResult(T value) {
    return Complete([&](detail::FutureState<T>& s) { s.value = std::move(value); });
  }
  bool SetException(std::exception_ptr error) {
    return Complete([&](detail::FutureState<T>& s) { s.error = std::move(error); });
  }

 private:
  template <class Fill>
  bool Complete(Fill fill) {
    std::vector<std::function<void()>> run;
    {
      std::lock_guard<std::mutex> lock(state_->lock);
      if (state_->completed) return false;
      fill(*state_);
      state_->completed = true;
      run.swap(state_->continuations);
    }
    state_->done.notify_all();
    for (auto& c : run) c();
    return true;
  }
  std::shared_ptr<detail::FutureState<T>> state_;
};

template <class T>
class Future {
 public:
  Future() = default;
  explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}

  // A future that is already complete.
  static Future FromResult(T value) {
    Promise<T> p;
    p.SetResult(std::move(value));
    return p.GetFuture();
  }
  static Future FromException(std::exception_ptr error) {
    Promise<T> p;
    p.SetException(std::move(error));
    return p.GetFuture();
  }

  bool valid() const { return static_cast<bool>(state_); }
  bool IsCompleted() const {
    if (!state_) return false;
    std::lock_guard<std::mutex> lock(state_->lock);
    return state_->completed;
  }
  // Blocks until the answer is there; without a limit, as the library sets none.
  void Wait() const {
    std::unique_lock<std::mutex> lock(state_->lock);
    state_->done.wait(lock, [this] { return state_->completed; });
  }
  // The result, after waiting; rethrows the error the call completed with.
  T Get() const {
    Wait();
    std::lock_guard<std::mutex> lock(state_->lock);
    if (state_->error) std::rethrow_exception(state_->error);
    return *state_->value;
  }
  // Runs then(future) once the future completes: on the completing thread, or here at once.
  void Then(std::function<void(const Future&)> then) const {
    {
      std::lock_guard<std::mutex> lock(state_->lock);
      if (!state_->completed) {
        Future self = *this;
        state_->continuations.push_back([self, then] { then(self); });
        return;
      }
    }
    then(*this);
  }

 private:
  std::shared_ptr<detail::FutureState<T>> state_;
};

}  // namespace Ludavox
