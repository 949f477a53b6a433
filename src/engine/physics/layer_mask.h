#pragma once
// The 32 object layers (GameObject::layer) and bit masks over them.
// Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", 8 "Ground".
// More are added by name with LayerMask::Register.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}  // NOLINT: masks and ints convert freely
  constexpr operator int() const { return value; }

  // Index of a named layer, -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Name of a layer, "" when the index is out of range or unnamed.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Gives the name to the first free user layer (8 and up) unless it exists; answers its index,
  // or -1 when all 32 are taken.
  static int Register(std::string_view name);
};

// Every layer but "Ignore Raycast": what a ray cast tests when given no mask.
constexpr int kDefaultRaycastLayers = ~(1 << 2);
constexpr int kAllLayers = ~0;

}  // namespace engine
