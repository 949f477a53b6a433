#pragma once
// The frame's drawing: submitters (canvases, world renderers) append to one RenderList in the
// render phase, in ascending order; the active backend then draws it.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/render_list.h"

namespace engine {

// Submission orders: world visuals first, then screen-space canvases on top.
constexpr int kRenderOrderWorld = 0;
constexpr int kRenderOrderScreenUI = 1000;

class RenderBackend;

class RenderSystem {
 public:
  static int AddSubmitter(int order, std::function<void(RenderList&)> submit);
  static void RemoveSubmitter(int id);
  static bool HasSubmitter(int id);
  // The list built in the last render phase (the headless backend keeps it for tests).
  static const RenderList& lastFrame();

  // Builds the frame from the submitters (ascending order, equal orders in the order they were
  // added) and hands it to the active backend. Runs in the application's render phase; the
  // system hooks itself into the current Application when the first submitter arrives.
  static void RenderFrame();
  // Builds the frame the last render phase left to be built when read (a backend that does not
  // draw every frame, such as the headless one); nothing when none is due.
  static void EnsureFrame();
  // Hooks the render phase of the current Application (done lazily by AddSubmitter too).
  static void Attach();
  // The active backend; a headless one of the screen's size when none was set.
  static RenderBackend& backend();
  static void SetBackend(std::unique_ptr<RenderBackend> backend);
  // Drops every submitter and the frame (the application's reset hook does this too).
  static void Reset();
  // Global ambient tint the world renderers multiply their colours with (white: none).
  static Color ambientLight();
  static void SetAmbientLight(const Color& c);
};

// The screen (window or off-screen target) in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int width, int height);
  static float dpi();
  // The area, in pixels, that no cut-out or rounded corner takes: the whole screen on a desktop
  // window (nothing here reports a cut-out), or what was set.
  static Rect safeArea();
  static void SetSafeArea(std::optional<Rect> area);
};

}  // namespace engine
