#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <set>
#include <variant>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

// clang-format off
namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

struct MouseMoveEv { Vector2 p; Vector2 d; bool hasDelta; };  // d: the motion, when the source reports it
// clang-format on
struct MouseButtonEv {
  int button;
  bool down;
};
struct ScrollEv {
  Vector2 d;
};
struct KeyEv {
  KeyCode key;
  bool down;
};
struct TextEv {
  std::string s;
};
struct TouchEv {
  long long source;
  Vector2 p;
  int kind;
};  // 0 down, 1 move, 2 up, 3 cancel
using Event = std::variant<MouseMoveEv, MouseButtonEv, ScrollEv, KeyEv, TextEv, TouchEv>;

struct TrackedTouch {
  long long source;
  Touch touch;
};

struct State {
  std::vector<Event> queue;
  std::array<bool, kKeyCount> held{}, down{}, up{};
  Vector2 mouse;
  Vector2 motion;  // this frame's
  Vector2 scroll;
  std::string typed;
  std::vector<TrackedTouch> tracked;
  std::vector<Touch> touches;                      // the public view, in finger order
  std::set<std::string, std::less<>> unknownAxes;  // each reported once
  float horizontal = 0, vertical = 0;              // the smoothed key axes
  // The last advance applied no event, left no touch and found the key axes at rest where their
  // keys put them: another advance with nothing queued leaves every field as it is.
  bool settled = false;
};

// Key axes move towards their keys' value at kAxisSensitivity per second and fall back to rest
// at kAxisGravity per second; pressing the other way starts again from rest.
constexpr float kAxisSensitivity = 3;
constexpr float kAxisGravity = 3;

float Smooth(float current, float target, float dt) {
  if (target != 0) {
    if ((target > 0 && current < 0) || (target < 0 && current > 0)) current = 0;
    return Mathf::MoveTowards(current, target, kAxisSensitivity * dt);
  }
  return Mathf::MoveTowards(current, 0, kAxisGravity * dt);
}

State& S() {
  static State s;
  return s;
}

Application* g_installedFor = nullptr;
int g_hookId = -1;
// Kept apart from the state, so a reset (which makes the state anew) moves it on too.
uint64_t g_stateChanges = 1;

int KeyIndex(KeyCode k) {
  int i = static_cast<int>(k);
  return (i > 0 && i < kKeyCount) ? i : 0;
}

KeyCode MouseKey(int button) {
  switch (button) {
    case 0: return KeyCode::Mouse0;
    case 1: return KeyCode::Mouse1;
    case 2: return KeyCode::Mouse2;
    default: return KeyCode::None;
  }
}

void ApplyKey(State& s, KeyCode key, bool isDown) {
  int i = KeyIndex(key);
  if (i == 0) return;
  if (isDown) {
    if (!s.held[i]) s.down[i] = true;
    s.held[i] = true;
  } else {
    if (s.held[i]) s.up[i] = true;
    s.held[i] = false;
  }
}

// A key axis as the keys held make it: +1 while either key of the positive side is held, -1 while
// either of the negative side is (both: 0). Read straight from the state, as every frame does.
float KeyAxis(const State& s, KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
  auto held = [&s](KeyCode k) {
    const int i = KeyIndex(k);
    return i && s.held[i];
  };
  float v = 0;
  if (held(pos1) || held(pos2)) v += 1;
  if (held(neg1) || held(neg2)) v -= 1;
  return v;
}
float HorizontalKeys(const State& s) {
  return KeyAxis(s, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
}
float VerticalKeys(const State& s) { return KeyAxis(s, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W); }

int FreeFingerId(const State& s) {
  for (int id = 0;; ++id) {
    bool used =
        std::any_of(s.tracked.begin(), s.tracked.end(), [&](const TrackedTouch& t) { return t.touch.fingerId == id; });
    if (!used) return id;
  }
}

void ApplyTouch(State& s, const TouchEv& e) {
  auto it = std::find_if(s.tracked.begin(), s.tracked.end(), [&](const TrackedTouch& t) {
    return t.source == e.source && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled;
  });
  if (e.kind == 0) {
    if (it != s.tracked.end()) return;  // a second down for a finger already down
    TrackedTouch t{e.source, {}};
    t.touch.fingerId = FreeFingerId(s);
    t.touch.position = t.touch.rawPosition = e.p;
    t.touch.phase = TouchPhase::Began;
    s.tracked.push_back(t);
    return;
  }
  if (it == s.tracked.end()) return;  // moves or ups for a finger we never saw go down
  Touch& t = it->touch;
  t.deltaPosition += e.p - t.position;
  t.position = e.p;
  if (e.kind == 1) {
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  } else {
    t.phase = e.kind == 2 ? TouchPhase::Ended : TouchPhase::Canceled;
  }
}

void Queue(Event e) {
  Input::EnsureInstalled();
  S().queue.push_back(std::move(e));
}

}  // namespace

namespace {
// Hooks the frame's input into the application (every getter asks first, so the check that finds
// it hooked stays small enough to go inline and the hooking itself stays out of line).
[[gnu::noinline]] void Install(Application* app) {
  g_installedFor = app;
  // With no event queued and nothing moving (keys' axes at rest, no touch), a frame's advance
  // changes nothing: the headless clock may pass over such frames.
  g_hookId = app->AddPhaseHook(Application::Phase::Input, [] { Input::AdvanceFrame(); },
                               {[](const FrameSpan& coming) -> uint64_t {
                                  const State& s = S();
                                  return s.settled && s.queue.empty() ? coming.frames : 0;
                                },
                                {}});
  static const bool resetHooked = [] {
    Application::AddResetHook([] {
      S() = State{};
      ++g_stateChanges;
      // A reset with the world kept keeps the frame hook; a departing application takes it along.
      if (!World::Current()) {
        g_installedFor = nullptr;
        g_hookId = -1;
      }
    });
    return true;
  }();
  (void)resetHooked;
}
}  // namespace

void Input::EnsureInstalled() {
  Application* app = Application::Instance();
  if (app && app != g_installedFor) Install(app);
}

void Input::AdvanceFrame() {
  State& s = S();
  // Most frames of a headless run, and of a window nobody touches, bring no event at all.
  if (s.settled && s.queue.empty()) return;
  ++g_stateChanges;
  s.down.fill(false);
  s.up.fill(false);
  s.scroll = {};
  s.motion = {};
  s.typed.clear();
  // Touches that ended last frame are gone; the rest hold still unless an event moves them.
  s.tracked.erase(std::remove_if(s.tracked.begin(), s.tracked.end(),
                                 [](const TrackedTouch& t) {
                                   return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
                                 }),
                  s.tracked.end());
  for (auto& t : s.tracked) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = {};
  }
  std::vector<Event> queue;
  queue.swap(s.queue);
  const bool applied = !queue.empty();
  for (const Event& ev : queue) {
    if (auto* m = std::get_if<MouseMoveEv>(&ev)) {
      s.motion += m->hasDelta ? m->d : m->p - s.mouse;
      s.mouse = m->p;
    } else if (auto* b = std::get_if<MouseButtonEv>(&ev)) {
      ApplyKey(s, MouseKey(b->button), b->down);
    } else if (auto* sc = std::get_if<ScrollEv>(&ev)) {
      s.scroll += sc->d;
    } else if (auto* k = std::get_if<KeyEv>(&ev)) {
      ApplyKey(s, k->key, k->down);
    } else if (auto* tx = std::get_if<TextEv>(&ev)) {
      s.typed += tx->s;
    } else if (auto* te = std::get_if<TouchEv>(&ev)) {
      ApplyTouch(s, *te);
    }
  }
  const float dt = Time::unscaledDeltaTime();
  const float horizontalKeys = HorizontalKeys(s), verticalKeys = VerticalKeys(s);
  s.horizontal = Smooth(s.horizontal, horizontalKeys, dt);
  s.vertical = Smooth(s.vertical, verticalKeys, dt);
  s.touches.clear();
  for (const auto& t : s.tracked) s.touches.push_back(t.touch);
  std::sort(s.touches.begin(), s.touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  s.settled = !applied && s.tracked.empty() && s.horizontal == horizontalKeys && s.vertical == verticalKeys;
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector3 Input::mousePosition() {
  EnsureInstalled();
  return Vector3(S().mouse.x, S().mouse.y, 0);
}
Vector2 Input::mouseDelta() {
  EnsureInstalled();
  return S().motion;
}
Vector2 Input::mouseScrollDelta() {
  EnsureInstalled();
  return S().scroll;
}
bool Input::mousePresent() { return true; }

int Input::touchCount() {
  EnsureInstalled();
  return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
  EnsureInstalled();
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[index];
}
const std::vector<Touch>& Input::touches() {
  EnsureInstalled();
  return S().touches;
}
bool Input::touchSupported() { return Application::isMobilePlatform(); }

bool Input::GetKey(KeyCode key) {
  EnsureInstalled();
  int i = KeyIndex(key);
  return i && S().held[i];
}
bool Input::GetKeyDown(KeyCode key) {
  EnsureInstalled();
  int i = KeyIndex(key);
  return i && S().down[i];
}
bool Input::GetKeyUp(KeyCode key) {
  EnsureInstalled();
  int i = KeyIndex(key);
  return i && S().up[i];
}
bool Input::anyKey() {
  EnsureInstalled();
  const auto& h = S().held;
  return std::any_of(h.begin() + 1, h.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
  EnsureInstalled();
  const auto& d = S().down;
  return std::any_of(d.begin() + 1, d.end(), [](bool b) { return b; });
}
const std::string& Input::inputString() {
  EnsureInstalled();
  return S().typed;
}

float Input::GetAxisRaw(std::string_view axisName) {
  if (axisName == "Horizontal" || axisName == "Vertical") {
    EnsureInstalled();
    return axisName == "Horizontal" ? HorizontalKeys(S()) : VerticalKeys(S());
  }
  if (axisName == "Mouse ScrollWheel") return mouseScrollDelta().y * 0.1f;
  auto& unknown = S().unknownAxes;
  if (unknown.find(axisName) == unknown.end()) {
    unknown.emplace(axisName);
    Debug::LogError("Input axis \"" + std::string(axisName) + "\" is not set up");
  }
  return 0;
}

float Input::GetAxis(std::string_view axisName) {
  if (axisName == "Horizontal") return S().horizontal;
  if (axisName == "Vertical") return S().vertical;
  return GetAxisRaw(axisName);
}

void Input::ResetInputAxes() {
  State& s = S();
  s.held.fill(false);
  s.down.fill(false);
  s.up.fill(false);
  s.scroll = {};
  s.horizontal = s.vertical = 0;
  s.settled = false;
  ++g_stateChanges;
}

uint64_t Input::stateChanges() { return g_stateChanges; }

namespace InputFeed {
void MouseMove(const Vector2& position) { Queue(MouseMoveEv{position, {}, false}); }
void MouseMotion(const Vector2& position, const Vector2& delta) { Queue(MouseMoveEv{position, delta, true}); }
void MouseButton(int button, bool down) { Queue(MouseButtonEv{button, down}); }
void Scroll(const Vector2& delta) { Queue(ScrollEv{delta}); }
void Key(KeyCode key, bool down) { Queue(KeyEv{key, down}); }
void Text(const std::string& utf8) { Queue(TextEv{utf8}); }
void TouchDown(long long f, const Vector2& p) { Queue(TouchEv{f, p, 0}); }
void TouchMove(long long f, const Vector2& p) { Queue(TouchEv{f, p, 1}); }
void TouchUp(long long f, const Vector2& p, bool canceled) { Queue(TouchEv{f, p, canceled ? 3 : 2}); }
void ClearQueue() { S().queue.clear(); }
}  // namespace InputFeed

void ScriptedInput::Press(const Vector2& p, int button) {
  InputFeed::MouseMove(p);
  InputFeed::MouseButton(button, true);
}
void ScriptedInput::Move(const Vector2& p) { InputFeed::MouseMove(p); }
void ScriptedInput::Release(const Vector2& p, int button) {
  InputFeed::MouseMove(p);
  InputFeed::MouseButton(button, false);
}
void ScriptedInput::KeyDown(KeyCode key) { InputFeed::Key(key, true); }
void ScriptedInput::KeyUp(KeyCode key) { InputFeed::Key(key, false); }
void ScriptedInput::Scroll(float dy, float dx) { InputFeed::Scroll({dx, dy}); }
void ScriptedInput::Type(const std::string& utf8) { InputFeed::Text(utf8); }
void ScriptedInput::TouchDown(int finger, const Vector2& p) { InputFeed::TouchDown(finger, p); }
void ScriptedInput::TouchMove(int finger, const Vector2& p) { InputFeed::TouchMove(finger, p); }
void ScriptedInput::TouchUp(int finger, const Vector2& p) { InputFeed::TouchUp(finger, p); }

}  // namespace engine
