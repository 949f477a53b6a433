/*
 * Answers ray and box queries by walking a registry of enabled box colliders. Colliders enter it
 * in OnEnable and leave it in OnDisable or their destructor, so it runs in the order of enabling.
 * RaycastAll and OverlapBox each pass over inactive colliders and layers outside the mask before
 * doing any geometry. Both Raycast forms take their answer from RaycastAll's sorted hits.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

namespace {
std::vector<BoxCollider*>& Colliders() {
  static std::vector<BoxCollider*> colliders;
  return colliders;
}
void Forget(BoxCollider* c) {
  auto& v = Colliders();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

// The registry holds plain pointers and owns nothing, so a destroyed collider must take its own
// out.
BoxCollider::~BoxCollider() { Forget(this); }
void BoxCollider::OnEnable() {
  // Removing first keeps a collider from being listed twice and puts a re-enabled one at the end.
  Forget(this);
  Colliders().push_back(this);
}
void BoxCollider::OnDisable() { Forget(this); }
const std::vector<BoxCollider*>& BoxCollider::enabledColliders() { return Colliders(); }

Vector3 BoxCollider::worldCenter() const { return transform()->TransformPoint(center); }

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // Slab test in the box's local space; the local direction is left unnormalised so that the
  // ray parameter t stays the world distance along the (unit) world direction.
  const Transform* tr = transform();
  Vector3 o = tr->InverseTransformPoint(ray.origin);
  Vector3 d = tr->InverseTransformPoint(ray.origin + ray.direction) - o;
  const Vector3 half = size * 0.5f;
  // The absolute half size keeps lo at or below hi when a size is negative.
  const float lo[3] = {center.x - std::fabs(half.x), center.y - std::fabs(half.y), center.z - std::fabs(half.z)};
  const float hi[3] = {center.x + std::fabs(half.x), center.y + std::fabs(half.y), center.z + std::fabs(half.z)};
  const float oo[3] = {o.x, o.y, o.z};
  const float dd[3] = {d.x, d.y, d.z};
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  int axisIn = -1, axisOut = -1;
  float signIn = 0, signOut = 0;
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(dd[a]) < 1e-12f) {
      // Parallel to these faces, the ray misses unless it starts between them; no division by zero
      // is reached.
      if (oo[a] < lo[a] || oo[a] > hi[a]) return false;
      continue;
    }
    float t1 = (lo[a] - oo[a]) / dd[a];
    float t2 = (hi[a] - oo[a]) / dd[a];
    // The outward normal is -1 on the low face and +1 on the high one; the signs swap along with
    // the distances.
    float s1 = -1, s2 = 1;
    if (t1 > t2) {
      std::swap(t1, t2);
      std::swap(s1, s2);
    }
    if (t1 > tmin) {
      tmin = t1;
      axisIn = a;
      signIn = s1;
    }
    if (t2 < tmax) {
      tmax = t2;
      axisOut = a;
      signOut = s2;
    }
    if (tmin > tmax) return false;
  }
  if (tmax < 0) return false;
  // Entry behind the origin and exit not behind it: the ray starts inside, so the exit face is
  // reported.
  const bool inside = tmin < 0;
  const float t = inside ? tmax : tmin;
  if (t > maxDistance) return false;
  const int axis = inside ? axisOut : axisIn;
  const float sign = inside ? signOut : signIn;
  Vector3 localNormal;
  if (axis == 0) localNormal.x = sign;
  if (axis == 1) localNormal.y = sign;
  if (axis == 2) localNormal.z = sign;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (tr->rotation() * localNormal).normalized();
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  // The negated test refuses NaN as well as negative distances.
  if (!(maxDistance >= 0)) return hits;
  for (BoxCollider* c : Colliders()) {
    if (!c->isActiveAndEnabled()) continue;
    int layer = c->gameObject()->layer;
    // The range is tested first because the shift is only meaningful for 0 to 31.
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
    RaycastHit h;
    if (c->Raycast(ray, maxDistance, h)) hits.push_back(h);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<BoxCollider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, int layerMask) {
  std::vector<BoxCollider*> out;
  const Vector3 qlo = center - Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  const Vector3 qhi = center + Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  for (BoxCollider* c : Colliders()) {
    if (!c->isActiveAndEnabled()) continue;
    int layer = c->gameObject()->layer;
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
    // The world box around the collider's eight corners.
    const Transform* tr = c->transform();
    const Vector3 half = c->size * 0.5f;
    Vector3 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
               std::numeric_limits<float>::infinity()};
    // The box starts inside out, so the first corner sets both ends.
    Vector3 hi = lo * -1.0f;
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i choose the side on x, y and z: i = 5 is the corner (+, -, +).
      const Vector3 local{c->center.x + ((i & 1) ? half.x : -half.x), c->center.y + ((i & 2) ? half.y : -half.y),
                          c->center.z + ((i & 4) ? half.z : -half.z)};
      const Vector3 w = tr->TransformPoint(local);
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    // Boxes that only touch count as meeting.
    if (lo.x <= qhi.x && hi.x >= qlo.x && lo.y <= qhi.y && hi.y >= qlo.y && lo.z <= qhi.z && hi.z >= qlo.z)
      out.push_back(c);
  }
  return out;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  auto hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit h;
  return Raycast(ray, h, maxDistance, layerMask);
}

}  // namespace engine
