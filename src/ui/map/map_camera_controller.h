#pragma once
// The view onto the campaign map: stepped zoom with the mouse wheel, panning with the arrow keys
// (and a two-finger drag) inside limits around the current province, a smooth move that centres a
// node, and the switch that locks it while a popup or a battle covers the map. The map view draws
// the nodes through it: a map point seen at Position sits in the screen's middle, scaled by
// Scale(), which the field of view widens for dramatic moments (the shards' fall).
// Each province has a view of its own, entered from the world map: a province's view scrolls; the
// final island's and the tutorial island's start locked, and once scrolling returns there (after a
// battle) the final island only zooms and the tutorial island never pans. The view's post effects
// (depth of field, chromatic aberration) are drawn over the map's ground (PostEffect): a band
// across the middle in focus with the rest softened more the closer the zoom, and the colours
// split apart while the aberration is strong (the shards' fall).

#include <vector>

#include "campaign/run/run_screens.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_effects.h"

class UIGauntletNode;

// The view implements what the run's rules ask of it (RunMapCamera).
class MapCameraController : public engine::Component, public RunMapCamera {
 public:
  static MapCameraController* Instance() { return InstanceAs<MapCameraController>(); }

  float _maxZoomLevel = 3;
  float _dragPanSpeed = 0.25f;
  // The view's scale at zoom 0 and at the top zoom (screen units per map unit).
  float _scaleMin = 1.0f, _scaleMax = 1.45f;
  bool DraggingMap = false;
  bool Dragging() const override { return DraggingMap; }
  engine::Vector2 Position{};
  // The box of the province on show (map units, tiles included); the view is kept inside it, or
  // centred on it where it is smaller than the view.
  float lx = -1000, ux = 1000, lz = -1000, uz = 1000;
  // Half the map's visible area in view units: the screen right of the hero panels (232 units),
  // below the menu bar (104) and above the bottom row of buttons (36).
  static constexpr float HALF_VIEW_W = 524, HALF_VIEW_H = 290;

  float ZoomLevel() const { return _zoomLevel; }
  void SetZoomLevel(float v);
  float Scale() const;
  bool ScrollingEnabled() const { return _scrollingEnabled; }
  void EnableScrolling(bool scrollingEnabled, bool toggleAnimator);
  // Moves the view to the node over seconds (at once for 0).
  void CenterOn(const UIGauntletNode* node, float seconds);
  void CenterCamOnCurrentNode(float timeToMove);
  // The pan limits: the box of the current province's nodes, widened by half a tile and a margin
  // so the outer tiles show whole.
  void SetLimits(float minX, float maxX, float minY, float maxY) override;
  // A view centre moved inside the limits for the current zoom.
  engine::Vector2 Clamped(engine::Vector2 p) const;

  // ---- the province and island views (framePos is unused) ----
  void WorldMapToVaviru(float framePos = 0);
  void WorldMapToUzir(float framePos = 0);
  void WorldMapToScorchedLands(float framePos = 0);
  void WorldMapToFinalBoss(float framePos = 0);
  void WorldMapToTutorial(float framePos = 0);
  // Moves without a view of their own: leaving Vaviru locks the view, the others change nothing.
  void VaviruToWorldMap(float framePos = 0) { EnableScrolling(false, false); }
  void WorldMapToEveria(float = 0) {}
  void EveriaToWorldMap(float = 0) {}
  void UzirToWorldMap(float = 0) {}
  void FinalBossToWorldMap(float = 0) {}
  void ResetScroll() { SetZoomLevel(0); }
  // The end of a view move: each writes where the view has arrived.
  void ArrivedAtWorldMap();
  void ArrivedAtVaviru();
  void ArrivedAtEveria();
  void ArrivedAtUzir();
  void ArrivedAtFinalBoss();
  bool OnBossIsland() const { return _bossIsland; }
  bool OnTutorialIsland() const { return _tutorialIsland; }

  // ---- the lens ----
  float _normalMapFOV = 30, _zoomedOutMapFOV = 35;
  float _tabletNormalMapFOV = 40, _tabletZoomedOutMapFOV = 45;
  float _dofLimitMax = 94, _dofLimitMin = 50;
  static constexpr float FOV_CHANGE_SECS = 2.0f;
  static constexpr float ABERRATION_FADE_SECS = 2.0f;
  // Widens (on) or narrows the field of view over 2 s, tablet values on a tablet.
  void ToggleMapFocalChange(bool on);
  float FieldOfView() const;
  // The depth of field's focal length: the zoom's near value when on, 1 (none) when off.
  void ToggleDof(bool on);
  float FocalLength() const { return _focalLength; }
  // The chromatic aberration: a 2 s fade to strong (on) or slight (off) for the shards' fall, or
  // the battle's lighter value at once.
  void ToggleChromaticAberration(bool on);
  void ToggleChromaticAberrationBattleMode(bool on);
  float ChromaticAberration() const { return _aberration; }
  // The lens as the screen draws it, in the pixels of a screen screenHeight high: no blur while
  // the depth of field is off, else 1 pixel (at 720) at zoom 0 growing to 4 at the top zoom, the
  // middle SHARP_BAND of the height in focus; the colours split 12 pixels (at 720) apart per unit
  // of aberration, so the slight one of the map and of battles shows none.
  static constexpr float SHARP_BAND = 0.55f;
  engine::ScreenEffect PostEffect(float screenHeight) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // Quiet while nothing moves it: no lens or colour change, no move under way, no drag, and no
  // scroll or key, which come with input.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDestroy() override;

 private:
  bool _scrollingEnabled = false;
  float _zoomLevel = 0;
  engine::Vector2 _moveFrom{}, _moveTo{};
  float _moveTime = 0, _moveLeft = 0;
  bool _bossIsland = false, _tutorialIsland = false;
  // How far the lens is widened (0 normal, 1 widened), so the device's own values apply.
  float _widen = 0, _widenFrom = 0, _widenTo = 0, _widenTime = FOV_CHANGE_SECS;
  float _focalLength = 1;
  float _aberration = 0.04f;
  // A running fade (several may run at once, each writing the value until it ends).
  struct Fade {
    float from, to, t;
  };
  std::vector<Fade> _aberrationFades;
  void ProvinceView(bool scrolling);
  void DetectTwoFingerDrag();
  void StepLens(float dt);
};
