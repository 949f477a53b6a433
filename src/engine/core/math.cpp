/*
 * Turns Euler angles into unit quaternions and back, rotates vectors, blends rotations and does
 * the rounding and stepping of scalars. Euler and eulerAngles rely on the same turning order, so a
 * change to one needs the matching change in the other.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
  Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
  Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
  return qy * qx * qz;  // z first, then x, then y
}

namespace {
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle such as -0.0001 would read as about 359.9999; it snaps to 0 instead.
  if (d >= 359.9995f) d = 0.0f;
  return d;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // Rows of the rotation matrix R = Ry * Rx * Rz that the angles can be read from.
  float r12 = 2 * (y * z - w * x);
  // Rounding can push the sine slightly past 1, where asin gives NaN.
  float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
  float ax, ay, az;
  // With x near 90 or -90 degrees, y and z turn about the same axis and only their combination can
  // be read, so z is set to 0 and y takes it all: Euler(90, 30, 10) reads back as about (90, 20,
  // 0).
  if (std::fabs(sx) > 0.99999f) {
    ax = std::asin(sx);
    az = 0;
    float r20 = 2 * (x * z - w * y), r00 = 1 - 2 * (y * y + z * z);
    ay = std::atan2(-r20, r00);
  } else {
    ax = std::asin(sx);
    float r02 = 2 * (x * z + w * y), r22 = 1 - 2 * (x * x + y * y);
    float r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (x * x + z * z);
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  }
  return {Wrap360(ax * Mathf::Rad2Deg), Wrap360(ay * Mathf::Rad2Deg), Wrap360(az * Mathf::Rad2Deg)};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  // The product q * v * inverse(q) worked out as two cross products, which holds only for a unit
  // quaternion.
  Vector3 u(x, y, z);
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (cosom < 0) {  // the short way round
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0, k1;
  // Nearly equal rotations make sinom approach 0, so plain linear weights replace the division;
  // the normalising below restores unit length.
  if (cosom > 0.9995f) {
    k0 = 1 - t;
    k1 = t;
  } else {
    float om = std::acos(cosom), sinom = std::sin(om);
    k0 = std::sin((1 - t) * om) / sinom;
    k1 = std::sin(t * om) / sinom;
  }
  Quaternion q(a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1);
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0 ? Quaternion(q.x / n, q.y / n, q.z / n, q.w / n) : Quaternion();
}

namespace Mathf {
float Round(float v) { return std::nearbyint(v); }  // the default rounding mode rounds half to even
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself prevents overshoot: steps of 3 from 0 to 10 give 3, 6, 9, 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Mathf

}  // namespace engine
