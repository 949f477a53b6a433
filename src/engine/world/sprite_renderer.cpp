/*
 * Draws a sprite as a rectangle centred on the transform's screen position, sized by scale and
 * pixels per unit, with mirroring and rotation passed along separately.
 */
#include "engine/world/sprite_renderer.h"

#include <cmath>

namespace engine {

Rect SpriteRenderer::ScreenRect() const {
  const Transform* t = transform();
  Vector3 pos = t->position();
  Vector3 scale = t->lossyScale();
  Vector2 c = WorldView::WorldToScreen(pos);
  float ppu = WorldView::PixelsPerUnit(pos);
  // The size stays positive under a negative scale; Submit carries the mirroring in the flip
  // flags.
  float w = std::fabs(size.x * scale.x) * ppu, h = std::fabs(size.y * scale.y) * ppu;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void SpriteRenderer::Submit(RenderList& list) {
  if (color.a <= 0) return;
  DrawRect r;
  r.rect = ScreenRect();
  r.color = ApplyAmbient(color);
  r.sprite = sprite;
  r.textureOffset = mainTextureOffset;
  Vector3 scale = transform()->lossyScale();
  // a negative scale mirrors, as a flip does
  r.flipX = flipX != (scale.x < 0);
  // A flip on a mirrored axis cancels out.
  r.flipY = flipY != (scale.y < 0);
  r.rotationDeg = transform()->rotation().eulerAngles().z;
  list.AddRect(r, gameObject()->name);
}

}  // namespace engine
