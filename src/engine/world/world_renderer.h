#pragma once
// Base of the components that draw in the world (sprites, lines, particles). They draw layer by
// layer (SortingLayer order), then by sortingOrder, then in the order they were enabled, through
// the world view (the main camera's projection).

#include <string>

#include "engine/core/object.h"
#include "engine/render/render_list.h"

namespace engine {

class WorldRenderer : public Component {
 public:
  ~WorldRenderer() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Appends this renderer's commands for the current frame.
  virtual void Submit(RenderList& list) = 0;

 protected:
  // Subclasses that override these call the base.
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t sequence_ = 0;
  friend struct WorldRendererRegistry;
};

// World-to-screen mapping used by the world renderers: the main camera's (Camera::main) when
// there is one, else an orthographic view of 10 world units in height centred on the origin.
class WorldView {
 public:
  // Screen pixels, top-left origin, y down.
  static Vector2 WorldToScreen(const Vector3& world);
  // Screen pixels per world unit at a point (for sizes and widths).
  static float PixelsPerUnit(const Vector3& at);
};

// Multiplies a colour by the global ambient tint (RenderSystem::ambientLight).
Color ApplyAmbient(const Color& c);

}  // namespace engine
