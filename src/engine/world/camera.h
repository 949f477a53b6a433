#pragma once
// The camera: where the world is seen from, and the mapping between world points and the screen.
//
// Screen points are pixels of engine::Screen with the origin at the BOTTOM-left corner, x right,
// y up, and z the distance in front of the camera in world units (the convention game code uses
// for WorldToScreenPoint / ScreenToWorldPoint). The render list is top-left; renderers flip y.
// View space is left-handed: the camera looks along its transform's forward (+z), up is +y.
// The camera covers the whole screen.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/ray.h"

namespace engine {

// A 4 x 4 matrix, m[row][column].
struct Matrix4x4 {
  float m[4][4] = {};
  float& operator()(int row, int column) { return m[row][column]; }
  float operator()(int row, int column) const { return m[row][column]; }
};

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;  // half the visible height in world units
  float fieldOfView = 60;      // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras draw in ascending depth
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  int cullingMask = ~0;  // layers this camera sees

  // The enabled camera of an active object tagged "MainCamera", else the first camera enabled;
  // null when there is none.
  static Camera* main();
  // Enabled cameras of active objects, in ascending depth (ties in the order they were enabled).
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // WorldToScreenPoint with the camera's placement and lens worked out once, for many points of
  // one frame (the same answers, point for point).
  struct ScreenProjection {
    Quaternion toView;  // the inverse of the camera's rotation
    Vector3 position;
    bool orthographic = true;
    float halfWidth = 1, halfHeight = 1;  // orthographic
    float tanHalf = 1, aspect = 1;        // perspective
    float pixelWidth = 1, pixelHeight = 1;
    float shiftX = 0, shiftY = 0;  // the projection's off-centre terms
    Vector3 operator()(const Vector3& world) const;
  };
  ScreenProjection screenProjection() const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;  // 0..1 across the screen
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // The ray from the near plane through a screen point (x, y; z is ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // The projection from view space to clip space, built from the lens (orthographic size or field
  // of view, aspect, near and far planes) unless one was set. Of a set matrix the camera honours
  // the off-centre terms (0, 2) and (1, 2): they shift the picture across the screen by that much
  // of its half-width and half-height, every point mapped to the screen and back with it.
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& projection);
  // Back to the lens's own projection.
  void ResetProjectionMatrix();
  bool HasCustomProjection() const { return customProjection_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:
  ~Camera() override;

 private:
  Vector3 FromView(const Vector3& view) const;
  bool customProjection_ = false;
  float shiftX_ = 0, shiftY_ = 0;  // the off-centre terms of a set projection
};

}  // namespace engine
