#include "campaign/map/map_camera_controller.h"

#include <algorithm>

#include "campaign/map/map_node.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

void MapCameraController::Awake() { _instance = this; }

void MapCameraController::OnDestroy() {
  if (_instance.get() == this || !_instance) _instance = nullptr;
}

void MapCameraController::SetZoomLevel(float v) { _zoomLevel = std::clamp(v, 0.0f, _maxZoomLevel); }

float MapCameraController::Scale() const {
  const float t = _maxZoomLevel > 0 ? _zoomLevel / _maxZoomLevel : 0;
  return _scaleMin + (_scaleMax - _scaleMin) * t;
}

void MapCameraController::EnableScrolling(bool scrollingEnabled, bool) { _scrollingEnabled = scrollingEnabled; }

void MapCameraController::SetLimits(float minX, float maxX, float minY, float maxY) {
  lx = minX;
  ux = maxX;
  lz = minY;
  uz = maxY;
}

void MapCameraController::CenterOn(const UIGauntletNode* node, float seconds) {
  if (!node) return;
  const engine::Vector3 p = node->transform()->position();
  _moveFrom = Position;
  _moveTo = {p.x, p.y};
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
    float t = 1 - _moveLeft / _moveTime;
    t = 1 - (1 - t) * (1 - t);  // quadratic ease-out
    Position = _moveFrom + (_moveTo - _moveFrom) * t;
  }
  if (!_scrollingEnabled) return;
  const float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel < 0 && _zoomLevel > 0) SetZoomLevel(_zoomLevel - 1);
  else if (wheel > 0 && _zoomLevel < _maxZoomLevel) SetZoomLevel(_zoomLevel + 1);
  // Panning per frame, not scaled by frame time; the view stays inside the province's box.
  const float h = engine::Input::GetAxis("Horizontal"), v = engine::Input::GetAxis("Vertical");
  if (h != 0 || v != 0) {
    _moveLeft = 0;
    Position.x = std::clamp(Position.x + h * _dragPanSpeed, lx, ux);
    Position.y = std::clamp(Position.y + v * _dragPanSpeed, lz, uz);
  }
}
