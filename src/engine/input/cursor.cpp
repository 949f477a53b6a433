#include "engine/input/cursor.h"

#include <SDL.h>

#include <string>

#include "engine/core/application.h"

namespace engine {
namespace {
bool g_locked = false;
}  // namespace

void Cursor::SetLocked(bool locked) {
  if (g_locked == locked) return;
  g_locked = locked;
  // SDL's relative mouse mode hides the cursor, holds it in the window and reports motion only.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0)
    Debug::LogWarning(std::string("The cursor could not be ") + (locked ? "locked" : "unlocked") + ": " +
                      SDL_GetError());
}

bool Cursor::locked() { return g_locked; }

}  // namespace engine
