#pragma once
// Keyboard keys (and the mouse buttons as keys), named as game code names them.

// clang-format off
namespace engine {

enum class KeyCode {
  None,
  Backspace, Delete, Tab, Clear, Return, Pause, Escape, Space,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  Insert, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  BackQuote, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period,
  Slash,
  CapsLock, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand,
  RightCommand,
  Mouse0, Mouse1, Mouse2,
  Count  // number of key codes, not a key
};
// clang-format on

}  // namespace engine
