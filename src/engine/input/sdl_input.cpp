/*
 * Drains SDL's event queue once per call and turns it into the engine's own input. Keys, text,
 * mouse and touch go through InputFeed, which only queues them, so Input's getters show them after
 * the next Input::AdvanceFrame; quit and focus changes are passed on at once. On the way, key
 * codes and button numbers are mapped to the engine's, and top-left window coordinates become
 * bottom-left ones.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/core/application.h"
#include "engine/core/focus.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// The range checks rely on letters, digits and function keys being consecutive in both SDL and
// KeyCode: SDLK_c is 2 past SDLK_a, so it gives A + 2 = C. Reordering those KeyCode entries would
// break this. A key without a match gives None, which ApplyKey ignores.
KeyCode Translate(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  // Keypad 0 is left to the switch: SDL puts it after keypad 9, while KeyCode has it before
  // Keypad1.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_CLEAR: return KeyCode::Clear;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LGUI: return KeyCode::LeftCommand;
    case SDLK_RGUI: return KeyCode::RightCommand;
    default: return KeyCode::None;
  }
}

// SDL numbers the middle button 2 and the right one 3, while Input has right as 1 and middle as 2,
// so subtracting one would swap them. Other buttons give -1, which the pump drops.
int MouseButtonIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

// Returns how many events had a case below, including those then dropped, such as key repeats. A
// windowHeight of zero or less falls back to the screen's height.
int PumpSdlEvents(int windowHeight) {
  Input::EnsureInstalled();
  const float h = static_cast<float>(windowHeight > 0 ? windowHeight : Screen::height());
  const float w = static_cast<float>(Screen::width());
  // With h = 600, a y of 590 near the window's bottom becomes 10.
  auto flip = [&](float x, float y) { return Vector2(x, h - y); };
  int count = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ++count;
    switch (e.type) {
      case SDL_QUIT: Application::Quit(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus::Notify(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus::Notify(false);
        break;
      case SDL_KEYDOWN:
        // Repeats are skipped because, after ResetInputAxes has cleared the held keys, one would
        // read as a fresh press of a key that never came up.
        if (!e.key.repeat) InputFeed::Key(Translate(e.key.keysym.sym), true);
        break;
      case SDL_KEYUP: InputFeed::Key(Translate(e.key.keysym.sym), false); break;
      case SDL_TEXTINPUT: InputFeed::Text(e.text.text); break;
      case SDL_MOUSEMOTION:
        // A movement has no origin, so only its y sign turns: (3, 5) becomes (3, -5).
        InputFeed::MouseMotion(flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                               Vector2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = MouseButtonIndex(e.button.button);
        if (b < 0) break;
        // The move is queued first, so the button's change is applied with the pointer already
        // where it happened.
        InputFeed::MouseMove(flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        InputFeed::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL: {
        float dy = static_cast<float>(e.wheel.y), dx = static_cast<float>(e.wheel.x);
        // A flipped wheel reports reversed values; negating them keeps y > 0 meaning away from the
        // user.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
          dy = -dy;
          dx = -dx;
        }
        InputFeed::Scroll({dx, dy});
        break;
      }
      // For a window of 800 by 600, a finger at (0.25, 0.1) lands on pixel (200, 540).
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger coordinates are normalised to the window, origin top-left.
        Vector2 p = flip(e.tfinger.x * w, e.tfinger.y * h);
        auto id = static_cast<long long>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) InputFeed::TouchDown(id, p);
        else if (e.type == SDL_FINGERMOTION) InputFeed::TouchMove(id, p);
        else InputFeed::TouchUp(id, p);
        break;
      }
      // Takes back the increment made before the switch, so unhandled event types don't count.
      default: --count; break;
    }
  }
  return count;
}

}  // namespace engine
