#pragma once
// A backend turns a frame's RenderList into pixels (or, headless, into a readable record).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_list.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws one frame into the back buffer (not yet shown).
  virtual void Draw(const RenderList& frame) = 0;
  // Shows the back buffer.
  virtual void Present() {}
  // Saves the last drawn frame as a PNG; false with a reason where the backend has no pixels.
  virtual bool Screenshot(const std::string& path, std::string* error);
  // Size of the drawing surface in pixels.
  virtual Vector2 outputSize() const = 0;
  // Asks for another drawing size (the window's, or the off-screen surface's).
  virtual void Resize(int width, int height) {}
  // Whether every frame must reach Draw. A backend that only keeps a record for readers says no:
  // the render system then builds a frame when it is read, not every frame.
  virtual bool drawsEveryFrame() const { return true; }
};

// Draws nothing. Keeps what the last frame drew, with each command's clip already resolved, so a
// test can ask what is on screen. It keeps the frame it was given rather than a copy: the list
// must stay as it is until the next Draw (the render system's own lists do).
class HeadlessBackend : public RenderBackend {
 public:
  struct Drawn {
    DrawCommand::Kind kind;
    std::string owner;
    Rect clip;  // the clip in effect (the whole screen when none)
    const DrawRect* rect = nullptr;
    const DrawText* text = nullptr;
    const DrawLine* line = nullptr;
  };

  HeadlessBackend(int width, int height) : width_(width), height_(height) {}
  void Draw(const RenderList& frame) override;
  Vector2 outputSize() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void Resize(int width, int height) override { SetSize(width, height); }
  bool drawsEveryFrame() const override { return false; }

  // The readers below ask the render system for the frame that is due first (see drawsEveryFrame).
  const RenderList& frame() const;
  // Every rect, text and line of the last frame, in drawing order; commands wholly clipped away
  // are left out.
  const std::vector<Drawn>& drawn() const;
  std::vector<const DrawRect*> rects() const;
  std::vector<const DrawText*> texts() const;
  std::vector<const DrawLine*> lines() const;

 private:
  int width_, height_;
  const RenderList* frame_ = nullptr;
  RenderList empty_;
  std::vector<Drawn> drawn_;
  std::vector<Rect> clips_;
};

}  // namespace engine
