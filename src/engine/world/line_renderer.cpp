/*
 * Turns a list of points into one DrawLine with a screen position, a pixel width and a colour for
 * each point. Submit works on world positions, measures the distance along them for the colours,
 * and asks ColorAt and WidthAt for the values at each point.
 */
#include "engine/world/line_renderer.h"

#include <algorithm>

namespace engine {

// A negative count empties the line; points that remain keep their positions.
void LineRenderer::SetPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

Color LineRenderer::ColorAt(float t) const {
  t = Mathf::Clamp01(t);
  if (colorGradient.empty()) return Color::Lerp(startColor, endColor, t);
  if (t <= colorGradient.front().time) return colorGradient.front().color;
  for (size_t i = 1; i < colorGradient.size(); ++i) {
    const ColorKey& a = colorGradient[i - 1];
    const ColorKey& b = colorGradient[i];
    // The first key at or after t ends the search: with keys at 0.2 and 0.6, t = 0.5 blends 0.75
    // of the way. Two keys at the same time make a hard step.
    if (t <= b.time) return Color::Lerp(a.color, b.color, b.time > a.time ? (t - a.time) / (b.time - a.time) : 1);
  }
  return colorGradient.back().color;
}

float LineRenderer::WidthAt(int index) const {
  // A list shorter than the line repeats its last width for the remaining points.
  if (!widths.empty()) return widths[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(widths.size()) - 1))];
  int n = positionCount();
  // Goes by point number, not by distance as the colours do: point 1 of 5 is at 0.25 however long
  // the segments are.
  float t = n > 1 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0;
  return Mathf::LerpUnclamped(startWidth, endWidth, t);
}

void LineRenderer::Submit(RenderList& list) {
  const int n = positionCount();
  if (n < 2) return;
  std::vector<Vector3> world(positions_);
  if (!useWorldSpace)
    for (auto& p : world) p = transform()->TransformPoint(p);
  // colours follow the distance along the line, as a gradient does
  std::vector<float> along(static_cast<size_t>(n), 0);
  for (int i = 1; i < n; ++i)
    along[static_cast<size_t>(i)] = along[static_cast<size_t>(i - 1)] +
                                    Vector3::Distance(world[static_cast<size_t>(i)], world[static_cast<size_t>(i - 1)]);
  // With all points in one place the length is 0; dividing by 1 instead gives each of them the
  // start colour.
  float total = along.back() > 0 ? along.back() : 1;
  DrawLine l;
  for (int i = 0; i < n; ++i) {
    const Vector3& p = world[static_cast<size_t>(i)];
    l.points.push_back(WorldView::WorldToScreen(p));
    l.widths.push_back(WidthAt(i) * WorldView::PixelsPerUnit(p));
    l.colors.push_back(ApplyAmbient(ColorAt(along[static_cast<size_t>(i)] / total)));
  }
  // Like a transparent sprite, a line transparent from end to end shows nothing: nothing is drawn
  // (and a texture scrolling along it does not count as a change of the picture).
  if (std::none_of(l.colors.begin(), l.colors.end(), [](const Color& c) { return c.a > 0; })) return;
  l.texture = texture;
  l.textureOffset = textureOffset;
  list.AddLine(l, gameObject()->name);
}

}  // namespace engine
