/*
 * Keeps one table of 32 layer names for the process, filled on first use; an empty string marks a
 * free slot, and names turn into indices and mask bits by searching it.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/application.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr int kLayers = 32;
constexpr int kFirstUserLayer = 8;

std::array<std::string, kLayers> Builtins() {
  std::array<std::string, kLayers> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  names[8] = "Ground";
  return names;
}

std::array<std::string, kLayers>& Names() {
  static std::array<std::string, kLayers> names = [] {
    // Layers registered by a test or a scene are forgotten with the application.
    Application::AddResetHook([] {
      // A reset while a world is still current leaves the registered names in place.
      if (!World::Current()) Names() = Builtins();
    });
    return Builtins();
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Without this, an empty name would match the first unnamed slot, 3.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kLayers; ++i)
    if (n[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayers) return "";
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto name : names) {
    int l = NameToLayer(name);
    // "Water" and "UI" together give 16 | 32 = 48.
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

int LayerMask::Register(std::string_view name) {
  if (name.empty()) return -1;
  int existing = NameToLayer(name);
  if (existing >= 0) return existing;
  auto& n = Names();
  // Slots 3, 6 and 7 are unnamed too but are not given out; 8 is "Ground", so the first new name
  // gets 9.
  for (int i = kFirstUserLayer; i < kLayers; ++i)
    if (n[i].empty()) {
      n[i] = std::string(name);
      return i;
    }
  Debug::LogError("No free layer for \"" + std::string(name) + "\"");
  return -1;
}

}  // namespace engine
