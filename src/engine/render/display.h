#pragma once
// The app's display: one window (or the headless stand-in), the backend that draws each frame's
// RenderList into it, presenting and screenshots. The render phase of Application::Step builds
// and draws the frame; the app then calls Present() once per frame.
//
//   engine::DisplayOptions o; o.width = 1280; o.height = 720; o.title = "Shardlane";
//   std::string error;
//   if (!engine::Display::Open(o, &error)) { ...error holds SDL's text... }
//   while (...) { poll events; app.Step(dt); engine::Display::Present(); }
//   engine::Display::Close();

#include <string>

namespace engine {

enum class DisplayBackend {
  Sdl,       // SDL window + SDL_Renderer (honours SDL_VIDEODRIVER; dummy renders off-screen)
  Headless,  // draws nothing; the last frame's commands stay readable for tests
};

struct DisplayOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Shardlane";
  DisplayBackend backend = DisplayBackend::Sdl;
  bool resizable = true;
  bool vsync = false;
  bool softwareRenderer = false;  // force SDL's software renderer (always used by the dummy driver)
  // Paints a frame's pixels only when they are read (a screenshot), never on the window: for a
  // test that keeps a few pictures of a long run, where painting every frame was most of its time.
  bool paintOnDemand = false;
  int minWidth = 0, minHeight = 0;  // the smallest size the window may be resized to (0: any)
};

struct WindowSize {
  int width = 0, height = 0;
};

class Display {
 public:
  // Opens the window and makes its backend the active one; Screen follows its size. Failing to
  // open answers false and, when error is given, SDL's error text.
  static bool Open(const DisplayOptions& options, std::string* error = nullptr);
  static bool isOpen();
  static DisplayBackend backend();
  // Shows the frame drawn in the last render phase.
  static void Present();
  // Saves the last drawn frame as a PNG. False (with a reason) without an SDL display or on a
  // write failure.
  static bool Screenshot(const std::string& path, std::string* error = nullptr);
  static void SetTitle(const std::string& title);
  // Switches the window between full screen (the desktop's size, no border) and the window it was.
  // Going full screen the window is first given its screen's size, which a desktop without a
  // window manager would not do for it; leaving, it gets its own size and place back.
  // A display that has no real window (the headless stand-in, SDL's dummy and off-screen drivers)
  // keeps the state it was asked for and logs a change of it that switched nothing. False when SDL refuses
  // (logged with its reason) or there is nothing to switch.
  static bool SetFullscreen(bool on);
  // The full-screen state the window is in (or, without a real window, was last asked for).
  static bool fullscreen();
  // The desktop's usable area (less its panels), when SDL's video can tell.
  static bool UsableDesktopArea(WindowSize* area);
  // The window for a desktop area: the largest of the given aspect that takes at most share of
  // the area each way, but never smaller than the minimum (unless the area itself is smaller),
  // and never smaller than the preferred size where the area holds that whole (a desktop just the
  // size of the screens' layout gets all of it, not a share with a border round it).
  static WindowSize FitWindow(WindowSize area, float aspect, float share, WindowSize minimum,
                              WindowSize preferred = {});
  // Closes the window; the headless backend becomes the active one again.
  static void Close();
  // Opens a web address in the system's browser (SDL's opener: the desktop's own, run without a
  // shell). False with SDL's reason when it cannot.
  static bool OpenURL(const std::string& url, std::string* error = nullptr);
  // The SDL window (an SDL_Window*), or null; for the input layer.
  static void* nativeWindow();
};

}  // namespace engine
