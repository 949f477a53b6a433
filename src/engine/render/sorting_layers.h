#pragma once
// Sorting layers by name, bottom to top. World renderers (and world-space canvases) draw layer by
// layer in this order, then by their sorting order within a layer. "Default" is always there.

#include <string>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  // Replaces the layer list (bottom first); "Default" is put first when missing.
  static void SetLayers(const std::vector<std::string>& names);
  static const std::vector<std::string>& layers();
  // Position of the layer from the bottom. An unknown name is added on top (with one warning),
  // so a mistyped layer still shows.
  static int GetLayerValueFromName(const std::string& name);
  // Render order of a world layer: kRenderOrderWorld + its value.
  static int RenderOrder(const std::string& name);
};

}  // namespace engine
