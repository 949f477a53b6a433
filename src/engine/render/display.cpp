#include "engine/render/display.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/application.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_backend.h"

namespace engine {

namespace {
struct DisplayState {
  bool open = false;
  DisplayBackend kind = DisplayBackend::Headless;
  SdlBackend* sdl = nullptr;  // owned by RenderSystem while active
  bool fullscreen = false;    // asked of a display with no real window
  // The window's place and size before it went full screen, given back when it leaves.
  SDL_Rect windowed{0, 0, 0, 0};
};
DisplayState& D() {
  static DisplayState d;
  return d;
}
}  // namespace

bool Display::Open(const DisplayOptions& options, std::string* error) {
  DisplayState& d = D();
  if (d.open) Close();
  if (options.backend == DisplayBackend::Headless) {
    RenderSystem::SetBackend(std::make_unique<HeadlessBackend>(options.width, options.height));
    Screen::SetResolution(options.width, options.height);
    d.open = true;
    d.kind = DisplayBackend::Headless;
    RenderSystem::Attach();
    return true;
  }
  SdlBackend::Options o;
  o.width = options.width;
  o.height = options.height;
  o.title = options.title;
  o.resizable = options.resizable;
  o.vsync = options.vsync;
  o.software = options.softwareRenderer;
  o.paintOnDemand = options.paintOnDemand;
  o.minWidth = options.minWidth;
  o.minHeight = options.minHeight;
  // Frames are drawn in the application's render phase even before anything submits.
  RenderSystem::Attach();
  std::string why;
  auto backend = SdlBackend::Create(o, &why);
  if (!backend) {
    if (error) *error = why;
    return false;
  }
  d.sdl = backend.get();
  RenderSystem::SetBackend(std::move(backend));
  d.open = true;
  d.kind = DisplayBackend::Sdl;
  return true;
}

bool Display::isOpen() { return D().open; }
DisplayBackend Display::backend() { return D().kind; }

void Display::Present() {
  if (!D().open) return;
  RenderSystem::Attach();  // after a reset of the statics, the next frame is drawn again
  RenderSystem::backend().Present();
}

bool Display::UsableDesktopArea(WindowSize* area) {
  return area && SdlBackend::UsableDesktopArea(&area->width, &area->height);
}

WindowSize Display::FitWindow(WindowSize area, float aspect, float share, WindowSize minimum, WindowSize preferred) {
  if (area.width <= 0 || area.height <= 0 || !(aspect > 0)) return minimum;
  float w = static_cast<float>(area.width) * share, h = static_cast<float>(area.height) * share;
  if (w / h > aspect) w = h * aspect;
  else h = w / aspect;
  WindowSize out{static_cast<int>(w), static_cast<int>(h)};
  if (out.width < minimum.width || out.height < minimum.height) out = minimum;
  if (preferred.width > out.width && preferred.height > out.height && preferred.width <= area.width &&
      preferred.height <= area.height)
    out = preferred;
  // A desktop smaller than the minimum gets all of itself, in the aspect.
  if (out.width > area.width || out.height > area.height) {
    const float k = std::min(static_cast<float>(area.width) / static_cast<float>(out.width),
                             static_cast<float>(area.height) / static_cast<float>(out.height));
    out = {static_cast<int>(static_cast<float>(out.width) * k), static_cast<int>(static_cast<float>(out.height) * k)};
  }
  return out;
}

bool Display::OpenURL(const std::string& url, std::string* error) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}

bool Display::Screenshot(const std::string& path, std::string* error) {
  if (!D().open || D().kind != DisplayBackend::Sdl) {
    if (error) *error = "no SDL display is open";
    return false;
  }
  return RenderSystem::backend().Screenshot(path, error);
}

void Display::SetTitle(const std::string& title) {
  if (D().sdl && D().sdl->window()) SDL_SetWindowTitle(D().sdl->window(), title.c_str());
}

namespace {
// The SDL window that can really change its size, or null (no display, the headless stand-in, or a
// video driver with no screen behind it); driver names the reason.
SDL_Window* RealWindow(std::string* driver) {
  SDL_Window* w = D().sdl ? D().sdl->window() : nullptr;
  if (!w) {
    *driver = "headless";
    return nullptr;
  }
  const char* name = SDL_GetCurrentVideoDriver();
  *driver = name ? name : "none";
  return *driver == "dummy" || *driver == "offscreen" || *driver == "none" ? nullptr : w;
}
}  // namespace

bool Display::SetFullscreen(bool on) {
  std::string driver;
  SDL_Window* w = RealWindow(&driver);
  if (!w) {
    if (D().fullscreen == on) return false;
    D().fullscreen = on;
    Debug::Log(std::string("Display: full screen ") + (on ? "on" : "off") + " asked of the " + driver +
               " display, which has no window to switch; nothing changes");
    return false;
  }
  const bool wasFullscreen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
  if (on && !wasFullscreen) {
    // The window is first made the size of its screen: a desktop without a window manager never
    // resizes a window asked to go full screen, and the picture, laid out for the whole screen,
    // would be cut to the old window's size.
    SDL_Rect& r = D().windowed;
    SDL_GetWindowPosition(w, &r.x, &r.y);
    SDL_GetWindowSize(w, &r.w, &r.h);
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &screen) == 0) {
      SDL_SetWindowPosition(w, screen.x, screen.y);
      SDL_SetWindowSize(w, screen.w, screen.h);
    }
  }
  if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Debug::LogWarning(std::string("Display: the window cannot go ") + (on ? "full screen" : "back to a window") + ": " +
                      SDL_GetError());
    return false;
  }
  if (!on && wasFullscreen && D().windowed.w > 0) {
    // Back to the window it was, whether or not a window manager put it back.
    const SDL_Rect r = D().windowed;
    SDL_SetWindowSize(w, r.w, r.h);
    SDL_SetWindowPosition(w, r.x, r.y);
    D().windowed = {0, 0, 0, 0};
  }
  return true;
}

bool Display::fullscreen() {
  std::string driver;
  if (SDL_Window* w = RealWindow(&driver)) return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
  return D().fullscreen;
}

void Display::Close() {
  DisplayState& d = D();
  d.fullscreen = false;
  if (!d.open) return;
  int w = Screen::width(), h = Screen::height();
  d.sdl = nullptr;
  d.open = false;
  d.kind = DisplayBackend::Headless;
  RenderSystem::SetBackend(std::make_unique<HeadlessBackend>(w, h));
}

void* Display::nativeWindow() { return D().sdl ? D().sdl->window() : nullptr; }

}  // namespace engine
