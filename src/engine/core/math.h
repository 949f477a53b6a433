/*
 * Plain float values with public fields, passed and returned by copy or const reference, that hold
 * positions, turns, colours and areas for the rest of the engine. Operators return new values,
 * except the compound assignments, which change the left side. Equality compares the floats
 * exactly, Identical is stricter still, and Mathf::Approximately is the one comparison with a
 * tolerance. The longer quaternion and rounding functions are defined in math.cpp, and the rest is
 * inline here.
 */
#pragma once
// Small value types of the scene: vectors, rotations, colours and rectangles.

#include <bit>
#include <cmath>
#include <cstdint>

// clang-format off
namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  // t is not clamped, here or in the Vector3 and Color versions: a t of 1.5 goes half the distance
  // past b. Mathf::Lerp does clamp.
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
};
// clang-format on

// clang-format off
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed wherever a Vector3 is taken, with z set to 0. The way
  // back drops z and therefore has to be written out as a cast.
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}  // NOLINT: as the engine converts
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
  constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float k) { x *= k; y *= k; z *= k; return *this; }
  constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // A vector no longer than 1e-6 gives the zero vector rather than a division by almost nothing,
  // so callers cannot count on a result of length 1.
  Vector3 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters: swapping a and b flips the sign. Crossing (1, 0, 0) with (0, 1, 0) gives
  // (0, 0, 1).
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    // clang-format on
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
};

// Unit quaternion; angles in degrees where the engine takes them.
struct Quaternion {
  // The defaults are the identity turn, so a default-made Quaternion leaves vectors as they are.
  // Nothing here normalises what the four-float constructor is given.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {}; }
  // Rotation about z, then x, then y (the engine's Euler order), in degrees.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
  // Each angle comes back in 0 to 360, and as one of several triples for the same turn, not
  // necessarily the one given: Euler(100, 0, 0) reads back as about (80, 180, 180). Code that
  // steps an angle should keep its own copy.
  Vector3 eulerAngles() const;
  // The right-hand turn is applied first: (a * b) * v equals a * (b * v) up to rounding, so a
  // parent's rotation goes on the left of its child's.
  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(const Vector3& v) const;
  // Flipping the sign of x, y and z undoes the turn only at unit length; there is no division by
  // the squared length.
  constexpr Quaternion inverse() const { return {-x, -y, -z, w}; }
  // Compares components, not turns: q and -q rotate alike but are unequal here.
  constexpr bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  // t is clamped to 0 to 1, and the result is normalised.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
};

// The same value to the bit: 0 and -0 differ, and a NaN is the same as nothing, not even itself,
// so a setter that skips storing what it already holds never skips a change.
constexpr bool Identical(float a, float b) {
  // The first test rules out NaN, even with equal bits; the second tells 0 from -0, which compare
  // equal as floats.
  return a == b && std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
constexpr bool Identical(const Vector3& a, const Vector3& b) {
  return Identical(a.x, b.x) && Identical(a.y, b.y) && Identical(a.z, b.z);
}
constexpr bool Identical(const Vector2& a, const Vector2& b) { return Identical(a.x, b.x) && Identical(a.y, b.y); }
constexpr bool Identical(const Quaternion& a, const Quaternion& b) {
  return Identical(a.x, b.x) && Identical(a.y, b.y) && Identical(a.z, b.z) && Identical(a.w, b.w);
}

struct Color {
  // Starts as opaque white. Components are not clamped, so sums and blends may leave 0 to 1.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  static constexpr Color Lerp(const Color& p, const Color& q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // Not pure (1, 1, 0), so comparing it with such a colour gives false.
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};
constexpr bool Identical(const Color& a, const Color& b) {
  return Identical(a.r, b.r) && Identical(a.g, b.g) && Identical(a.b, b.b) && Identical(a.a, b.a);
}

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // The left and lower-value edges count as inside, the far edges do not, so rectangles that share
  // an edge never both claim a point on it. A zero or negative width or height contains nothing.
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect& o) const = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The inverse of Lerp, also for a falling range: a = 20, b = 10, v = 15 gives 0.5. An empty range
// answers 0 instead of dividing by zero.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Rounds half to even, as the engine's Round does (2.5 gives 2).
float Round(float v);
// As with the two below, the rounded value must fit an int, since the cast is undefined beyond
// that.
int RoundToInt(float v);
// Goes down for negatives too: -0.5 gives -1, where a bare cast would give 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline bool Approximately(float a, float b) {
  // The tolerance is 1e-5 for values up to 1 in size and grows with the larger one beyond that:
  // around 1000 it is about 0.01.
  return std::fabs(a - b) < 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}
// maxDelta is expected to be zero or more; a negative one moves away from target.
float MoveTowards(float current, float target, float maxDelta);
}  // namespace Mathf

}  // namespace engine
