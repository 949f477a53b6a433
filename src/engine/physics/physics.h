#pragma once
// Ray casts against the enabled box colliders of active objects.

#include <limits>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/ray.h"

namespace engine {

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance on the layers of layerMask; false when nothing is hit.
  // Equal distances are broken by the order the colliders were enabled, so results repeat.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers);
  // Every collider whose box meets the world-axis box centre ± halfExtents, in the order the
  // colliders were enabled. A turned box counts by the world-axis box around it.
  static std::vector<BoxCollider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                              int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
