/*
 * Keeps the focus state and its handlers in one function-local static, which a reset hook puts
 * back to its starting values.
 */
#include "engine/core/focus.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"

namespace engine {

namespace {

struct FocusState {
  std::vector<std::pair<int, std::function<void(bool)>>> handlers;
  int nextId = 1;
  bool focused = true;
};

FocusState& State() {
  static FocusState state;
  // Registered on the first use of the state; a reset drops the handlers, restarts the ids at 1
  // and assumes the focus again.
  static const bool hooked = (Application::AddResetHook([] { State() = FocusState{}; }), true);
  (void)hooked;
  return state;
}

}  // namespace

int Focus::AddChanged(std::function<void(bool focused)> handler) {
  FocusState& s = State();
  const int id = s.nextId++;
  s.handlers.emplace_back(id, std::move(handler));
  return id;
}

void Focus::RemoveChanged(int id) {
  std::erase_if(State().handlers, [id](auto& h) { return h.first == id; });
}

void Focus::Notify(bool focused) {
  FocusState& s = State();
  if (s.focused == focused) return;
  // Stored before the handlers run, so one that asks focused() gets the new state.
  s.focused = focused;
  auto handlers = s.handlers;  // a handler may remove itself
  for (auto& [id, fn] : handlers) {
    // A std::exception from one handler is logged, and the handlers after it still hear the
    // change.
    try {
      if (fn) fn(focused);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("A focus handler threw: ") + e.what());
    }
  }
}

bool Focus::focused() { return State().focused; }

}  // namespace engine
