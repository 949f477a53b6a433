#pragma once
// The view onto the campaign map: stepped zoom with the mouse wheel, panning with the arrow keys
// (and a two-finger drag) inside limits around the current province, a smooth move that centres a
// node, and the switch that locks it while a popup or a battle covers the map. The map view draws
// the nodes through it: a map point seen at Position sits in the screen's middle, scaled by
// Scale().

#include "engine/core/math.h"
#include "engine/core/object.h"

class UIGauntletNode;

class MapCameraController : public engine::Component {
 public:
  static MapCameraController* Instance() { return _instance.get(); }

  float _maxZoomLevel = 3;
  float _dragPanSpeed = 0.25f;
  // The view's scale at zoom 0 and at the top zoom (screen units per map unit).
  float _scaleMin = 1.0f, _scaleMax = 1.45f;
  bool DraggingMap = false;
  engine::Vector2 Position{};
  // The box of the province on show (map units, tiles included); the view is kept inside it, or
  // centred on it where it is smaller than the view.
  float lx = -1000, ux = 1000, lz = -1000, uz = 1000;
  // Half the map's visible area in view units (the screen below the top bar).
  static constexpr float HALF_VIEW_W = 640, HALF_VIEW_H = 336;

  float ZoomLevel() const { return _zoomLevel; }
  void SetZoomLevel(float v);
  float Scale() const;
  bool ScrollingEnabled() const { return _scrollingEnabled; }
  void EnableScrolling(bool scrollingEnabled, bool toggleAnimator);
  // Moves the view to the node over seconds (at once for 0).
  void CenterOn(const UIGauntletNode* node, float seconds);
  void CenterCamOnCurrentNode(float timeToMove);
  // The pan limits: the box of the current province's nodes.
  void SetLimits(float minX, float maxX, float minY, float maxY);
  // A view centre moved inside the limits for the current zoom.
  engine::Vector2 Clamped(engine::Vector2 p) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<MapCameraController> _instance;
  bool _scrollingEnabled = false;
  float _zoomLevel = 0;
  engine::Vector2 _moveFrom{}, _moveTo{};
  float _moveTime = 0, _moveLeft = 0;
};
