#pragma once
// A sprite in the world: an image (content path, "" for a plain quad) tinted by color, size in
// world units before the transform's scale, centred on the transform.

#include "engine/core/math.h"
#include "engine/world/world_renderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
 public:
  std::string sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  Vector2 size{1, 1};
  // The material's main texture offset: the picture scrolls inside the sprite, wrapping round.
  Vector2 mainTextureOffset;

  void Submit(RenderList& list) override;
  // The rectangle it covers on screen this frame.
  Rect ScreenRect() const;
};

// A light's values. There is no lighting model: renderers read the ambient tint
// (RenderSystem::ambientLight) and whoever needs a light's colour reads it here.
class Light : public Component {
 public:
  enum class Type { Point, Directional, Spot, Area };
  Type type = Type::Point;
  Color color;
  float intensity = 1;
  float range = 10;
  // The colour the light gives (colour times intensity).
  Color effectiveColor() const { return {color.r * intensity, color.g * intensity, color.b * intensity, color.a}; }
};

}  // namespace engine
