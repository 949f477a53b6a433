#pragma once
// The frame's drawing: submitters (canvases, world renderers) append to one RenderList in the
// render phase, in ascending order; the active backend then draws it.

#include <functional>

#include "engine/core/math.h"
#include "engine/render/render_list.h"

namespace engine {

// Submission orders: world visuals first, then screen-space canvases on top.
constexpr int kRenderOrderWorld = 0;
constexpr int kRenderOrderScreenUI = 1000;

class RenderSystem {
 public:
  static int AddSubmitter(int order, std::function<void(RenderList&)> submit);
  static void RemoveSubmitter(int id);
  // The list built in the last render phase (the headless backend keeps it for tests).
  static const RenderList& lastFrame();
};

// The screen (window or off-screen target) in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int width, int height);
  static float dpi();
};

}  // namespace engine
