/*
 * Keeps the map view's centre and zoom step, and each frame advances a running move before reading
 * the wheel and the pan axes. CenterOn sets up a move that Update plays, and panning cancels it.
 * The limits depend on the scale, so a zoom change has to apply them again.
 */
#include "campaign/map/map_camera_controller.h"

#include <algorithm>

#include "campaign/map/map_node.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

void MapCameraController::Awake() { _instance = this; }

void MapCameraController::OnDestroy() {
  // A controller that is not the registered one leaves the reference alone, so a newer one stays
  // registered.
  if (_instance.get() == this || !_instance) _instance = nullptr;
}

void MapCameraController::SetZoomLevel(float v) {
  _zoomLevel = std::clamp(v, 0.0f, _maxZoomLevel);
  Position = Clamped(Position);
  // A running move's target is adjusted too, so it ends inside the limits of the new zoom.
  _moveTo = Clamped(_moveTo);
}

engine::Vector2 MapCameraController::Clamped(engine::Vector2 p) const {
  auto axis = [](float v, float lo, float hi, float half) {
    // At scale 1 the half width is 640: a box from 0 to 2000 allows centres from 640 to 1360,
    // while one 1000 wide is centred at its middle. Without this test std::clamp could get a lower
    // bound above the upper one, which is undefined.
    if (hi - lo <= 2 * half) return (lo + hi) / 2;
    return std::clamp(v, lo + half, hi - half);
  };
  const float s = Scale();
  return {axis(p.x, lx, ux, HALF_VIEW_W / s), axis(p.y, lz, uz, HALF_VIEW_H / s)};
}

float MapCameraController::Scale() const {
  // With the default values zoom 1 of 3 gives 1 + 0.45 / 3 = 1.15.
  const float t = _maxZoomLevel > 0 ? _zoomLevel / _maxZoomLevel : 0;
  return _scaleMin + (_scaleMax - _scaleMin) * t;
}

void MapCameraController::EnableScrolling(bool scrollingEnabled, bool) { _scrollingEnabled = scrollingEnabled; }

void MapCameraController::SetLimits(float minX, float maxX, float minY, float maxY) {
  lx = minX;
  ux = maxX;
  lz = minY;
  uz = maxY;
  Position = Clamped(Position);
}

void MapCameraController::CenterOn(const UIGauntletNode* node, float seconds) {
  if (!node) return;
  const engine::Vector3 p = node->transform()->position();
  _moveFrom = Position;
  _moveTo = Clamped({p.x, p.y});
  _moveTime = _moveLeft = std::max(0.0f, seconds);
  if (_moveTime <= 0) Position = _moveTo;
}

void MapCameraController::CenterCamOnCurrentNode(float timeToMove) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletWorldMap* w = run ? run->WorldMapController() : nullptr;
  if (w) CenterOn(w->CurrentNode(), timeToMove);
}

void MapCameraController::Update() {
  if (_moveLeft > 0) {
    _moveLeft = std::max(0.0f, _moveLeft - engine::Time::deltaTime());
    // _moveTime cannot be 0 here, as CenterOn sets it together with _moveLeft.
    float t = 1 - _moveLeft / _moveTime;
    t = 1 - (1 - t) * (1 - t);  // quadratic ease-out
    Position = _moveFrom + (_moveTo - _moveFrom) * t;
  }
  // Comes after the move, so centring still finishes while scrolling is locked.
  if (!_scrollingEnabled) return;
  const float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel < 0 && _zoomLevel > 0) SetZoomLevel(_zoomLevel - 1);
  else if (wheel > 0 && _zoomLevel < _maxZoomLevel) SetZoomLevel(_zoomLevel + 1);
  // Panning per frame, not scaled by frame time; the view stays inside the province's box.
  const float h = engine::Input::GetAxis("Horizontal"), v = engine::Input::GetAxis("Vertical");
  if (h != 0 || v != 0) {
    // Otherwise the running move would overwrite the panned position on the next frame.
    _moveLeft = 0;
    // The pan speed is in map units per frame at the top zoom's scale of screen units.
    Position = Clamped({Position.x + h * _dragPanSpeed * 40, Position.y + v * _dragPanSpeed * 40});
  }
}
