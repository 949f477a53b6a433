#pragma once
// A polyline in the world with a width along it (startWidth to endWidth, or one width per point),
// a colour gradient (startColor to endColor, or keys), and an optional texture stretched along the
// line and shifted by textureOffset (whole units wrap round).

#include <vector>

#include "engine/core/math.h"
#include "engine/world/world_renderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
 public:
  struct ColorKey {
    float time;  // 0..1 along the line
    Color color;
  };

  bool useWorldSpace = true;  // false: positions are in the transform's local space
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  std::vector<float> widths;  // per point, in world units; empty: startWidth..endWidth
  Color startColor;
  Color endColor;
  std::vector<ColorKey> colorGradient;  // sorted by time; empty: startColor..endColor
  std::string texture;
  float textureOffset = 0;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n);
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& p) { positions_ = p; }
  const std::vector<Vector3>& positions() const { return positions_; }

  // Colour and width at t along the line (0 start, 1 end).
  Color ColorAt(float t) const;
  float WidthAt(int index) const;

  void Submit(RenderList& list) override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
