/*
 * Folds a layer's index and a sorting order into one int, which the two render-order methods shift
 * into separate ranges for screen and world drawing.
 */
#include "engine/ui/sorting_layer.h"

#include "engine/render/render_system.h"

namespace engine {
namespace {

constexpr int kOrderSpan = 65536;       // a 16-bit sorting order
constexpr int kMaxLayers = 16;
// Rank stays within 0 to kRankSpan - 1 (1048575), and WorldRenderOrder relies on that bound.
constexpr int kRankSpan = kMaxLayers * kOrderSpan;

}  // namespace

const std::vector<std::string>& SortingLayer::layers() {
  // A name's position here is its layer value, so moving or inserting a name changes what draws
  // over what.
  static const std::vector<std::string> names = {"Default", "Summons", "Portraits", "EnemyPortraits",
                                                 "Cards", "Casting", "AboveEverything", "UI"};
  return names;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  const auto& l = layers();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int>(i);
  return 0;
}

bool SortingLayer::Exists(std::string_view name) {
  for (const auto& n : layers())
    if (n == name) return true;
  return false;
}

std::string SortingLayer::NameOf(int value) {
  const auto& l = layers();
  return value >= 0 && value < static_cast<int>(l.size()) ? l[value] : "Default";
}

int SortingLayer::Rank(int layerValue, int order) {
  if (layerValue < 0) layerValue = 0;
  if (layerValue >= kMaxLayers) layerValue = kMaxLayers - 1;
  if (order < -32768) order = -32768;
  if (order > 32767) order = 32767;
  // Adding 32768 makes the order 0 to 65535, so no order spills into the next layer: layer 4,
  // order 10 gives 262144 + 32778 = 294922.
  return layerValue * kOrderSpan + (order + 32768);
}

int SortingLayer::ScreenRenderOrder(int layerValue, int order) {
  return kRenderOrderScreenUI + Rank(layerValue, order);
}

int SortingLayer::WorldRenderOrder(int layerValue, int order) {
  // All below kRenderOrderWorld, so the world's layers never reach the screen-space range.
  return kRenderOrderWorld - kRankSpan + Rank(layerValue, order);
}

}  // namespace engine
