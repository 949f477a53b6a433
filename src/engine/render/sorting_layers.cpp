#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <string>
#include <string_view>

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
  // Read in place: a canvas asks for its layer's place whenever it is refreshed, and the list is
  // a handful of short names.
  const std::string_view n = name.empty() ? std::string_view("Default") : std::string_view(name);
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == n) return static_cast<int>(i);
  if (Application::Instance()) Debug::LogWarning("sorting layer '" + std::string(n) + "' is not defined; drawn on top");
  l.emplace_back(n);
  return static_cast<int>(l.size()) - 1;
}

int SortingLayer::RenderOrder(const std::string& name) {
  return kRenderOrderWorld + std::min(GetLayerValueFromName(name), kRenderOrderScreenUI - 1);
}

}  // namespace engine
