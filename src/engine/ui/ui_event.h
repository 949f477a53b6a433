#pragma once
// A list of callbacks raised by a widget (a button's click, a slider's new value).
//
// Invoke calls the listeners as the list stood when the raise began: a listener added during a
// raise is first called by the next one, and a listener removed during a raise is not called
// any more in it.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Answers an id for RemoveListener; a std::function cannot be compared, so removal is by id.
  int AddListener(Listener listener) {
    auto e = std::make_shared<Entry>(Entry{nextId_++, std::move(listener), true});
    entries_.push_back(e);
    return e->id;
  }
  void RemoveListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->alive = false;
        entries_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }
  int GetListenerCount() const { return static_cast<int>(entries_.size()); }
  void Invoke(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (e->alive) e->fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool alive;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace engine
