#pragma once
// An oriented box on its GameObject's layer, for picking by ray casts. The box is center ± size/2
// in the object's local space and follows the transform (position, rotation, scale).

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/ray.h"

namespace engine {

class BoxCollider;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Transform* transform() const;
  GameObject* gameObject() const;
};

class BoxCollider : public Component {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  bool isTrigger = false;

  // The world-space hit of ray within maxDistance, if any. A ray starting inside the box hits it
  // where it leaves.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
  // Centre of the box in world space.
  Vector3 worldCenter() const;

  ~BoxCollider() override;
  // Enabled colliders of active objects, in the order they were enabled.
  static const std::vector<BoxCollider*>& enabledColliders();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
