#pragma once
// Whether the application has the focus (on the desktop, the window's keyboard focus), and the
// handlers that hear each change. The platform layer reports the changes; main thread only.

#include <functional>

namespace engine {

class Focus {
 public:
  // Hears each change once, with the new state. Answers an id for RemoveChanged.
  static int AddChanged(std::function<void(bool focused)> handler);
  static void RemoveChanged(int id);
  // Reports the focus; a report that changes nothing reaches no handler.
  static void Notify(bool focused);
  static bool focused();
};

}  // namespace engine
