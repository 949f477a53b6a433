/*
 * Keeps the list of enabled cameras, picks the main one from it, and maps points between world,
 * viewport and screen. A world point is taken to view space by the inverse rotation, then to the
 * 0..1 viewport, then to pixels; the way back undoes these steps in reverse order. The lens fields
 * and the screen size are read afresh on each call, while a ScreenProjection holds them as they
 * were when it was made. The forward and backward formulas have to change together, or a point no
 * longer returns to where it started.
 */
#include "engine/world/camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/render_list.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
// Enabled cameras, in the order they were enabled: asked for on every projection, so kept here
// rather than searched for.
std::vector<Camera*>& Enabled() {
  // A function-local static is built on first use, so it is ready however early a camera is
  // enabled.
  static std::vector<Camera*> cameras;
  return cameras;
}
// Does nothing for a camera that is not listed, so OnDisable followed by the destructor is fine.
// The order of the others is kept, which main() and allCameras() rely on.
void Forget(Camera* c) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

// The screen behind everything is the main camera's background colour, whenever a camera is on.
void EnsureBackground() {
  static int id = 0;
  // One submitter serves all cameras. It is added again when the render system no longer knows the
  // id.
  if (id && RenderSystem::HasSubmitter(id)) return;
  id = RenderSystem::AddSubmitter(std::numeric_limits<int>::min(), [](RenderList& list) {
    if (const Camera* cam = Camera::main()) list.SetBackground(cam->backgroundColor);
  });
}
}  // namespace

Camera::~Camera() { Forget(this); }
void Camera::OnEnable() {
  // Removed first, so a camera enabled twice is listed once, at the end.
  Forget(this);
  Enabled().push_back(this);
  EnsureBackground();
}
void Camera::OnDisable() { Forget(this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    // Only a fallback: the search goes on, since a tagged camera may come later in the list.
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

// At least 1, so that aspect() and the divisions by the pixel size never divide by zero.
int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// Rotation and position only: the transform's scale does not enter, just as screenProjection()
// leaves it out.
Vector3 Camera::FromView(const Vector3& view) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * view;
}

Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 p;
  // Equal near and far planes would divide by zero below, so the depth then counts as 1.
  const float n = nearClipPlane, f = farClipPlane, depth = f - n != 0 ? f - n : 1;
  if (orthographic) {
    p(0, 0) = 1 / (orthographicSize * aspect());
    p(1, 1) = 1 / orthographicSize;
    // Depth runs from -1 at the near plane to 1 at the far plane: at z = n the two terms give (2n
    // - f - n) / (f - n) = -1.
    p(2, 2) = 2 / depth;
    p(2, 3) = -(f + n) / depth;
    p(3, 3) = 1;
  } else {
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    p(0, 0) = 1 / (tanHalf * aspect());
    p(1, 1) = 1 / tanHalf;
    p(2, 2) = (f + n) / depth;
    p(2, 3) = -2 * f * n / depth;
    p(3, 2) = 1;  // view space looks along +z
  }
  p(0, 2) = shiftX_;
  p(1, 2) = shiftY_;
  return p;
}

void Camera::SetProjectionMatrix(const Matrix4x4& projection) {
  customProjection_ = true;
  // Of the matrix only these two terms are kept. One that is not finite becomes 0, or it would
  // spoil every point mapped afterwards.
  shiftX_ = std::isfinite(projection(0, 2)) ? projection(0, 2) : 0;
  shiftY_ = std::isfinite(projection(1, 2)) ? projection(1, 2) : 0;
}

void Camera::ResetProjectionMatrix() {
  customProjection_ = false;
  shiftX_ = shiftY_ = 0;
}

namespace {
// The viewport point of a point in view space.
// The off-centre terms of the projection shift the picture by half their value of the viewport.
Vector3 ViewToViewport(const Camera::ScreenProjection& p, const Vector3& v) {
  // Clip space is 2 wide and the viewport 1, hence the half: a shift of 0.2 moves the picture by
  // 0.1 of the viewport, 100 pixels on a screen 1000 wide.
  const float sx = p.shiftX * 0.5f, sy = p.shiftY * 0.5f;
  if (p.orthographic) return {v.x / p.halfWidth * 0.5f + 0.5f + sx, v.y / p.halfHeight * 0.5f + 0.5f + sy, v.z};
  // Keeps a point in the camera's plane from dividing by zero. A point behind the camera still
  // gets an x and y, mirrored, so callers tell it by the returned z, which is the unaltered one.
  float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
  return {v.x / (z * p.tanHalf * p.aspect) * 0.5f + 0.5f + sx, v.y / (z * p.tanHalf) * 0.5f + 0.5f + sy, v.z};
}
}  // namespace

Camera::ScreenProjection Camera::screenProjection() const {
  ScreenProjection p;
  const Transform* t = transform();
  p.toView = t->rotation().inverse();
  p.position = t->position();
  p.orthographic = orthographic;
  p.halfHeight = orthographicSize;
  p.halfWidth = orthographicSize * aspect();
  p.tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  p.aspect = aspect();
  p.pixelWidth = static_cast<float>(pixelWidth());
  p.pixelHeight = static_cast<float>(pixelHeight());
  p.shiftX = shiftX_;
  p.shiftY = shiftY_;
  return p;
}

Vector3 Camera::ScreenProjection::operator()(const Vector3& world) const {
  Vector3 vp = ViewToViewport(*this, toView * (world - position));
  return {vp.x * pixelWidth, vp.y * pixelHeight, vp.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  // Through the projection, so that one point and many points give the same answers.
  const ScreenProjection p = screenProjection();
  return ViewToViewport(p, p.toView * (world - p.position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  // Undoes the shift first, then spreads 0..1 to -1..1: with no shift, 0.75 becomes 0.5, halfway
  // from the centre to the edge.
  float nx = (vp.x - shiftX_ * 0.5f) * 2 - 1, ny = (vp.y - shiftY_ * 0.5f) * 2 - 1;
  if (orthographic) return FromView({nx * orthographicSize * aspect(), ny * orthographicSize, vp.z});
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // The visible width and height grow with the distance, so at z = 0 every viewport point lands on
  // the camera's own position.
  return FromView({nx * tanHalf * aspect() * vp.z, ny * tanHalf * vp.z, vp.z});
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return screenProjection()(world); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
  Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  // Orthographic rays are parallel; only their starting points differ.
  if (orthographic) return Ray(nearPoint, transform()->rotation() * Vector3::forward());
  // In perspective, a second point one unit deeper at the same viewport place gives the direction.
  Vector3 farPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
