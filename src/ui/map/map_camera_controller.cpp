/*
 * Turns input and timed moves into the campaign map's view: a centre, a zoom step and a lens that
 * the map view reads to place and blur what it draws. Update steps the lens first, then reads the
 * two-finger drag, advances a centring move and last applies wheel, drag and keys, so a pan
 * overrides the move of the same frame. Scale joins zoom and field of view, and Clamped depends on
 * Scale, so a change of either also changes how far the centre may go.
 */
#include "ui/map/map_camera_controller.h"

#include "board/battle_hud_indicators.h"

#include <algorithm>
#include <cmath>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "ui/map/map_view.h"

void MapCameraController::Awake() { Register(this, this); }

// The last call decides the depth of field: EnableScrolling switches it on again, so the map opens
// with the focal length at _dofLimitMin.
void MapCameraController::Start() {
  ToggleDof(false);
  ToggleMapFocalChange(false);
  EnableScrolling(true, false);
}

void MapCameraController::OnDestroy() { Unregister(this); }

// Zooming out shows more map, so the old centre may now lie too near an edge: in a box of -1000 to
// 1000 with the normal lens, x may reach about 639 at scale 1.45 but only 476 at scale 1. A move
// under way has its target pulled in too.
void MapCameraController::SetZoomLevel(float v) {
  _zoomLevel = std::clamp(v, 0.0f, _maxZoomLevel);
  Position = Clamped(Position);
  _moveTo = Clamped(_moveTo);
}

engine::Vector2 MapCameraController::Clamped(engine::Vector2 p) const {
  auto axis = [](float v, float lo, float hi, float half) {
    // A box no larger than the view is centred: 800 units wide at scale 1 is less than 2 * 524.
    // Returning here also keeps the lower bound below the upper one, which std::clamp requires.
    if (hi - lo <= 2 * half) return (lo + hi) / 2;
    return std::clamp(v, lo + half, hi - half);
  };
  const float s = Scale();
  return {axis(p.x, lx, ux, HALF_VIEW_W / s), axis(p.y, lz, uz, HALF_VIEW_H / s)};
}

float MapCameraController::Scale() const {
  const float t = _maxZoomLevel > 0 ? _zoomLevel / _maxZoomLevel : 0;
  // A wider field of view shows more of the map: the scale shrinks by the ratio of the lens's
  // half-angles to the normal one's.
  const float normal = Settings::IsTablet() ? _tabletNormalMapFOV : _normalMapFOV;
  const float fov = FieldOfView();
  // The normal lens gives 1. Fully widened from 30 to 35 degrees it gives tan 15 / tan 17.5, about
  // 0.85, so zoom 0 draws at 0.85 instead of 1.
  const float widen = fov > 0 && normal > 0
                          ? std::tan(normal * engine::Mathf::Deg2Rad / 2) / std::tan(fov * engine::Mathf::Deg2Rad / 2)
                          : 1.0f;
  return (_scaleMin + (_scaleMax - _scaleMin) * t) * widen;
}

void MapCameraController::EnableScrolling(bool scrollingEnabled, bool) {
  _scrollingEnabled = scrollingEnabled;
  ToggleDof(scrollingEnabled);
}

// ---- views ----

void MapCameraController::ProvinceView(bool scrolling) {
  EnableScrolling(scrolling, false);
  _zoomLevel = 0;
}

void MapCameraController::WorldMapToVaviru(float) {
  ProvinceView(true);
  ArrivedAtVaviru();
}
void MapCameraController::WorldMapToUzir(float) {
  ProvinceView(true);
  ArrivedAtUzir();
}
void MapCameraController::WorldMapToScorchedLands(float) { ProvinceView(true); }
void MapCameraController::WorldMapToFinalBoss(float) {
  ProvinceView(false);
  _bossIsland = true;
  ArrivedAtFinalBoss();
}
void MapCameraController::WorldMapToTutorial(float) {
  ProvinceView(false);
  _tutorialIsland = true;
  ArrivedAtEveria();
}

void MapCameraController::ArrivedAtWorldMap() { GameLog::Normal("Arrived at World Map"); }
void MapCameraController::ArrivedAtVaviru() { GameLog::Normal("Arrived in Vaviru"); }
void MapCameraController::ArrivedAtEveria() { GameLog::Normal("Arrived in Everia"); }
void MapCameraController::ArrivedAtUzir() { GameLog::Normal("Arrived in Uzir"); }
void MapCameraController::ArrivedAtFinalBoss() { GameLog::Normal("Arrived in Torvelin Island"); }

// ---- the lens ----

float MapCameraController::FieldOfView() const {
  const bool tablet = Settings::IsTablet();
  const float normal = tablet ? _tabletNormalMapFOV : _normalMapFOV;
  const float wide = tablet ? _tabletZoomedOutMapFOV : _zoomedOutMapFOV;
  return normal + (wide - normal) * _widen;
}

// Starts from the present width, so turning back halfway does not jump. When the lens is already
// at its goal the time is set to its end, and StepLens and QuietFrames see no change running.
void MapCameraController::ToggleMapFocalChange(bool on) {
  _widenFrom = _widen;
  _widenTo = on ? 1.0f : 0.0f;
  _widenTime = _widenFrom == _widenTo ? FOV_CHANGE_SECS : 0;
}

void MapCameraController::ToggleDof(bool on) { _focalLength = on ? _dofLimitMin : 1.0f; }

engine::ScreenEffect MapCameraController::PostEffect(float screenHeight) const {
  const float k = screenHeight / 720.0f;
  engine::ScreenEffect e;
  if (_focalLength > 1.0f) {
    // At least 1, so equal limits do not divide by zero. With 50 and 94, a focal length of 72 is
    // depth 0.5 and blurs 2.5 pixels on a screen 720 high.
    const float span = std::max(1.0f, _dofLimitMax - _dofLimitMin);
    const float depth = std::clamp((_focalLength - _dofLimitMin) / span, 0.0f, 1.0f);
    e.blur = (1 + 3 * depth) * k;
    e.sharpBand = SHARP_BAND;
  }
  e.channelOffset = _aberration * 12 * k;
  return e;
}

// Each fade starts from the value of the moment and is added at the end. StepLens runs them in
// that order, so the newest writes last, and as all last equally long the older ones end first.
void MapCameraController::ToggleChromaticAberration(bool on) {
  _aberrationFades.push_back({_aberration, on ? 1.0f : 0.04f, 0});
}

void MapCameraController::ToggleChromaticAberrationBattleMode(bool on) { _aberration = on ? 0.01f : 0.04f; }

void MapCameraController::StepLens(float dt) {
  if (_widenTime < FOV_CHANGE_SECS) {
    _widenTime = std::min(FOV_CHANGE_SECS, _widenTime + dt);
    float t = _widenTime / FOV_CHANGE_SECS;
    t = t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);  // quadratic ease in-out
    _widen = _widenFrom + (_widenTo - _widenFrom) * t;
  }
  for (auto it = _aberrationFades.begin(); it != _aberrationFades.end();) {
    it->t += dt / ABERRATION_FADE_SECS;
    // An ended fade writes its exact goal, and erase already returns the next fade, so the loop
    // must not advance again.
    if (it->t >= 1) {
      _aberration = it->to;
      it = _aberrationFades.erase(it);
      continue;
    }
    const float s = it->t * it->t * (3 - 2 * it->t);  // smoothstep
    _aberration = it->from + (it->to - it->from) * s;
    ++it;
  }
}

// Two fingers drag the map: the second finger's touch starts the drag (and stops the hold ring
// the first finger began), lifting it ends the drag.
void MapCameraController::DetectTwoFingerDrag() {
  const int touches = engine::Input::touchCount();
  if (touches >= 2 && engine::Input::GetTouch(1).phase == engine::TouchPhase::Began) {
    DraggingMap = true;
    // Stopped, not switched off: a ring switched off would never run again for the next hold.
    if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance; run && run->TouchRingHold)
      if (auto* ring = run->TouchRingHold->GetComponent<TouchHoldRingVisual>()) ring->StopRing();
  }
  // The count is tested first, so the second touch is read only while there is one. A finger that
  // vanishes without an Ended phase also ends the drag.
  if (touches < 2 || engine::Input::GetTouch(1).phase == engine::TouchPhase::Ended) DraggingMap = false;
}

void MapCameraController::SetLimits(float minX, float maxX, float minY, float maxY) {
  const float w = UIGauntletMapView::TILE_W / 2 + 8, h = UIGauntletMapView::TILE_H / 2 + 8;
  lx = minX - w;
  ux = maxX + w;
  lz = minY - h;
  uz = maxY + h;
  Position = Clamped(Position);
}

// Replaces a move under way, starting from wherever the view is now. Zero or negative seconds
// leave _moveLeft at 0, so Update never divides by a zero _moveTime.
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
  UIGauntletNode* node = w ? w->CurrentNode() : nullptr;
  if (!node) return;
  // The islands keep the view they were entered with.
  const Province p = node->Province ? node->Province->Map() : Province::None;
  if (p == Province::Tutorial || p == Province::Boss) return;
  GameLog::Normal("Centering Camera");
  CenterOn(node, timeToMove);
}

// Each test matches something that Update acts on. A new animation or input there needs its own
// test here, or frames in which it moves would be reported as quiet.
uint64_t MapCameraController::QuietFrames(const engine::FrameSpan& coming) const {
  const bool still = _widenTime >= FOV_CHANGE_SECS && _aberrationFades.empty() && !(_moveLeft > 0) && !DraggingMap &&
                     engine::Input::touchCount() == 0 && engine::Input::mouseScrollDelta().y == 0 &&
                     engine::Input::GetAxis("Horizontal") == 0 && engine::Input::GetAxis("Vertical") == 0;
  return still ? coming.frames : 0;
}

void MapCameraController::Update() {
  const float dt = engine::Time::deltaTime();
  StepLens(dt);
  DetectTwoFingerDrag();
  // Stands before the scrolling check, so a centring move also runs while the view is locked.
  if (_moveLeft > 0) {
    _moveLeft = std::max(0.0f, _moveLeft - dt);
    float t = 1 - _moveLeft / _moveTime;
    t = t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);  // quadratic ease in-out
    Position = _moveFrom + (_moveTo - _moveFrom) * t;
  }
  if (!_scrollingEnabled) return;
  const float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel < 0 && _zoomLevel > 0) SetZoomLevel(_zoomLevel - 1);
  else if (wheel > 0 && _zoomLevel < _maxZoomLevel) SetZoomLevel(_zoomLevel + 1);
  // Comes after the zoom step so it uses the new level: at zoom 1 of 3 the focal length is 50 + 44
  // / 3, about 64.7.
  if (wheel != 0 && _maxZoomLevel > 0)
    _focalLength = _dofLimitMin + (_dofLimitMax - _dofLimitMin) * (_zoomLevel / _maxZoomLevel);
  // The islands: the final island only zooms, the tutorial island never pans.
  if (_bossIsland || _tutorialIsland) {
    DraggingMap = false;
    return;
  }
  if (DraggingMap) {
    if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
      run->ShowNodeLabel({}, false, "", "", "", 0, 0, 0, GauntletNodeType::None, false, false, Province::None, nullptr);
    // The map follows the first finger (the view moves against it).
    const engine::Vector2 d = engine::Input::GetTouch(0).deltaPosition;
    // Without this the centring move would overwrite the dragged position on the next frame.
    // Dividing by the scale keeps the map under the finger: a delta of 29 at scale 1.45 shifts the
    // centre by 20 map units.
    _moveLeft = 0;
    Position = Clamped({Position.x - d.x / Scale(), Position.y - d.y / Scale()});
  }
  // Panning per frame, not scaled by frame time; the view stays inside the province's box.
  const float h = engine::Input::GetAxis("Horizontal"), v = engine::Input::GetAxis("Vertical");
  // Keys cancel a centring move as a drag does. A full axis moves the centre 0.25 * 40 = 10 map
  // units a frame.
  if (h != 0 || v != 0) {
    _moveLeft = 0;
    // The pan speed is in map units per frame at the top zoom's scale of screen units.
    Position = Clamped({Position.x + h * _dragPanSpeed * 40, Position.y + v * _dragPanSpeed * 40});
  }
}
