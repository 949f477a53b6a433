#include "engine/render/display.h"

#include <SDL.h>

#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_backend.h"

namespace engine {

namespace {
struct DisplayState {
  bool open = false;
  DisplayBackend kind = DisplayBackend::Headless;
  SdlBackend* sdl = nullptr;  // owned by RenderSystem while active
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

void Display::Close() {
  DisplayState& d = D();
  if (!d.open) return;
  int w = Screen::width(), h = Screen::height();
  d.sdl = nullptr;
  d.open = false;
  d.kind = DisplayBackend::Headless;
  RenderSystem::SetBackend(std::make_unique<HeadlessBackend>(w, h));
}

void* Display::nativeWindow() { return D().sdl ? D().sdl->window() : nullptr; }

}  // namespace engine
