#pragma once
// Draws frames with SDL_Renderer: sprites through SDL_image from the content folder ("<path>.png",
// cached; a generated placeholder tile where the image is missing), text through SDL_ttf with the
// faces and layout of engine::text, sliced and filled images, lines with widths and colour
// gradients, clip rectangles, and PNG screenshots of the last frame.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/render_backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlBackend : public RenderBackend {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    std::string title = "Shardlane";
    bool resizable = true;
    bool vsync = false;
    bool software = false;
    bool offscreen = false;           // draw into a memory surface, no window at all
    bool paintOnDemand = false;       // keep each frame's list; paint only for a screenshot
    int minWidth = 0, minHeight = 0;  // the smallest the window may be resized to (0: any)
  };
  // Null (and error set to SDL's text) when SDL cannot give a window or renderer.
  static std::unique_ptr<SdlBackend> Create(const Options& options, std::string* error);
  // The usable area of the first display (the desktop less its panels), in pixels; false when
  // SDL's video cannot tell (no display, or the dummy driver's nominal one).
  static bool UsableDesktopArea(int* width, int* height);
  // Whether an OpenGL driver's GL_RENDERER names one that rasterises on the CPU.
  static bool IsSoftwareRasterizer(std::string_view glRenderer);
  // Draws a frame's list off-screen, over a fully transparent background, and writes what lies
  // inside source (screen pixels of a screen of screenSize) scaled to width x height as a PNG,
  // replacing any file at path. Needs no open display. False with a reason when SDL cannot draw
  // or the file cannot be written.
  static bool DrawTransparentPNG(const RenderList& list, Vector2 screenSize, Rect source, int width, int height,
                                 const std::string& path, std::string* error);
  ~SdlBackend() override;

  // A frame the same as the one on show (and the window not uncovered, resized or shown again
  // since) is neither drawn again nor presented: an idle screen costs no drawing.
  void Draw(const RenderList& frame) override;
  void Present() override;
  bool Screenshot(const std::string& path, std::string* error) override;
  Vector2 outputSize() const override;
  void Resize(int width, int height) override;

  SDL_Window* window() const;
  SDL_Renderer* renderer() const;
  // Cached sprites and text textures (for tests of the caches).
  size_t cachedSprites() const;
  // Frames drawn (not skipped as unchanged) so far.
  uint64_t framesDrawn() const;
  // The separate areas the last frame drawn was drawn again in (0: it was drawn whole).
  size_t lastDrawnAreas() const;
  // Areas of frames copied back from the picture kept of the same drawing there, rather than
  // painted, so far.
  uint64_t areasCopiedBack() const;

  struct Impl;

 private:
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
