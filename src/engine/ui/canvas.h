#pragma once
// Canvases: the roots of UI trees, how they map to the screen, and how they sort.
//
//  - ScreenSpaceOverlay: the canvas covers the screen; its world space is screen pixels (origin
//    bottom-left), divided by the CanvasScaler's factor.
//  - ScreenSpaceCamera: the canvas covers the screen planeDistance in front of worldCamera, so
//    its elements have world positions in the camera's world (they can sit on a world object's
//    position); without a camera it behaves as an overlay.
//  - WorldSpace: the canvas is an object in the world, sized by its RectTransform, seen through
//    worldCamera (else the main camera).
//
// Every root canvas, and every nested canvas with overrideSorting, draws as its own batch, sorted
// by (sorting layer, sorting order, hierarchy order). Screen-space batches draw above the world,
// overlays above those seen through a camera; world-space batches draw with the world renderers
// of their sorting layer (after them). The pointer meets them in the reverse order.
//
// The sorting layers, bottom to top, as a card battle needs them (put in place at start-up):
//   "Default"         the board, backgrounds and everything not placed elsewhere
//   "Summons"         creatures on the board
//   "Portraits"       the heroes' portraits
//   "EnemyPortraits"  the opponent's portraits, above ours where the two meet
//   "Cards"           cards in hand, which rise over the board and the portraits
//   "Casting"         targeting arrows and spell visuals, over the cards they start from
//   "AboveEverything" whatever is brought to the front (a dragged card, status icons)
//   "UI"              menus and the tutorial's highlighted objects, on top of all the rest
// A layer name not in the list is added on top of it (with a warning). Inside a batch, elements draw in hierarchy
// order (parents before children, earlier siblings first), so later siblings are on top.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class RenderList;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  Ref<Camera> worldCamera;
  float planeDistance = 100;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int sortingLayerID() const;
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on);

  // No canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose batch this canvas draws in: itself when root or overriding, else its parent's.
  Canvas* sortingCanvas() const;
  // Sorting layer and order in effect (those of the sorting canvas).
  int effectiveLayer() const;
  int effectiveOrder() const;
  // The root's CanvasScaler factor (1 without a scaler).
  float scaleFactor() const;
  // The camera that sees this canvas: null for overlays.
  Camera* renderCamera() const;

  // Lays out every canvas now (layout groups, fitters), as the frame does before drawing.
  static void ForceUpdateCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class CanvasSystem;
  void Refresh();  // keeps the batch's submitter in line with the sorting
  // Whether the enabled flag changed since it was last noted (and notes it).
  bool NoteEnabled();
  bool enabledSeen_ = false;  // as last noted; a canvas starts out noted as disabled
  // The nearest enabled canvas above.
  Canvas* canvasAbove() const;
  bool sawCamera_ = false;  // a ScreenSpaceCamera canvas had its camera at the last refresh
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  int registeredOrder_ = 0;
  bool registered_ = false;
  uint64_t addedAs_ = 0;  // its place in the order canvases were added in; 0 while not added
};

// Scales a screen-space canvas to the screen.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // for ConstantPixelSize
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height
  // The factor for the current screen.
  float ComputeScaleFactor() const;
};

// Fades and disables a subtree: alpha multiplies every graphic below, interactable false makes
// the selectables below non-interactable, blocksRaycasts false lets the pointer pass through.
// ignoreParentGroups stops the groups above from having a say.
class CanvasGroup : public Component {
 public:
  // What a canvas draws of the group (its alpha and whether the groups above count) is changed
  // only through the setters, which tell the object of a change.
  float alpha() const { return alpha_; }
  void SetAlpha(float a);  // clamped to [0, 1]
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

 private:
  float alpha_ = 1;
  bool ignoreParentGroups_ = false;
};

// Present and disabled on a canvas: the pointer does not see that canvas. World-space canvases
// are only hit-tested when they carry an enabled one (board objects are picked by colliders).
class GraphicRaycaster : public Component {
 public:
  bool ignoreReversedGraphics = false;
};

// Combined effect of the canvas groups on and above an object.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);

// The first enabled canvas on the object, or null.
Canvas* EnabledCanvasOn(const GameObject* go);

}  // namespace engine
