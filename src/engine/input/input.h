#pragma once
// Keyboard, mouse and touch state for the current frame.
//
// Input sources (the SDL event pump, or ScriptedInput in tests) only queue raw events; the
// application's input phase applies the queue at the start of each frame. So a key or button that
// went down reads GetKeyDown / GetMouseButtonDown true for exactly the one frame that applied it,
// and every component sees the same state during a frame.
//
// Positions are screen pixels with the origin at the BOTTOM-left corner, y up (the convention of
// the camera and the UI event system). The SDL pump converts from the window's top-left origin.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // 0 for the first finger down, then 1, ...
  Vector2 position;
  Vector2 deltaPosition;  // movement since the last frame
  Vector2 rawPosition;    // where the finger went down
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// Mouse buttons as pointer ids of the UI event system.
constexpr int kPointerIdMouseLeft = -1;
constexpr int kPointerIdMouseRight = -2;
constexpr int kPointerIdMouseMiddle = -3;

class Input {
 public:
  // button: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  // The pointer's movement this frame in pixels (y up); it goes on while the cursor is locked
  // and the position stands still.
  static Vector2 mouseDelta();
  static Vector2 mouseScrollDelta();  // wheel notches this frame; y > 0 is away from the user
  static bool mousePresent();

  static int touchCount();
  static Touch GetTouch(int index);  // index in [0, touchCount()); out of range gives a default
  static const std::vector<Touch>& touches();
  static bool touchSupported();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  // Characters typed this frame (UTF-8), for text fields.
  static const std::string& inputString();

  // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W): GetAxisRaw gives
  // -1, 0 or 1 from the keys held; GetAxis eases towards that at 3 per second (unscaled time) and
  // back to 0 at 3 per second once released, starting from 0 when turned the other way.
  // "Mouse ScrollWheel" gives the wheel's y movement this frame (0.1 per notch) in both. An
  // unknown name is logged as an error and reads 0.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);
  // Forgets held keys and buttons (after focus loss, for instance).
  static void ResetInputAxes();

  // Installs the frame hook on the running application; idempotent. Every feed and query calls it.
  static void EnsureInstalled();
  // Applies the queued raw events: the start of a frame. The input phase calls it.
  static void AdvanceFrame();
  // Counts the changes the state may have taken (advances that applied events or cleared the
  // last ones, resets): while it stands, every query above answers as it did.
  static uint64_t stateChanges();
};

// Raw events from an input source, applied at the start of the next frame.
namespace InputFeed {
void MouseMove(const Vector2& position);
// A move whose source reports the motion itself (a locked cursor moves without changing position).
void MouseMotion(const Vector2& position, const Vector2& delta);
void MouseButton(int button, bool down);
void Scroll(const Vector2& delta);
void Key(KeyCode key, bool down);
void Text(const std::string& utf8);
void TouchDown(long long sourceFinger, const Vector2& position);
void TouchMove(long long sourceFinger, const Vector2& position);
void TouchUp(long long sourceFinger, const Vector2& position, bool canceled = false);
void ClearQueue();
}  // namespace InputFeed

// Input for tests: each call queues events for the next Application::Step.
class ScriptedInput {
 public:
  static void Press(const Vector2& position, int button = 0);  // moves there, then presses
  static void Move(const Vector2& position);
  static void Release(const Vector2& position, int button = 0);  // moves there, then releases
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void Scroll(float dy, float dx = 0);
  static void Type(const std::string& utf8);
  static void TouchDown(int finger, const Vector2& position);
  static void TouchMove(int finger, const Vector2& position);
  static void TouchUp(int finger, const Vector2& position);
};

}  // namespace engine
