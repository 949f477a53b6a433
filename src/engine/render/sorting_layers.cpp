#include "engine/render/sorting_layers.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
  auto& l = Layers();
  l = names;
  if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  auto& l = Layers();
  const std::string& n = name.empty() ? std::string("Default") : name;
  auto it = std::find(l.begin(), l.end(), n);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  if (Application::Instance()) Debug::LogWarning("sorting layer '" + n + "' is not defined; drawn on top");
  l.push_back(n);
  return static_cast<int>(l.size()) - 1;
}

int SortingLayer::RenderOrder(const std::string& name) {
  return kRenderOrderWorld + std::min(GetLayerValueFromName(name), kRenderOrderScreenUI - 1);
}

}  // namespace engine
