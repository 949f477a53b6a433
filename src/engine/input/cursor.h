#pragma once
// The pointer's cursor. Locked, it is hidden and held in the window, and the mouse reports only
// its movement (Input::mouseDelta), so a free-look camera can turn without the cursor reaching the
// screen's edge; unlocked, it is shown and moves freely. Without a window (headless runs and
// tests) only the state is kept, for the tests to read.

namespace engine {

class Cursor {
 public:
  static void SetLocked(bool locked);
  static bool locked();
  static bool visible() { return !locked(); }
};

}  // namespace engine
