#pragma once
// What the UI event system hands to pointer handlers, and the handler interfaces a component
// implements to receive them (class MyCard : public Component, public IPointerClickHandler).

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;

// One thing under a pointer, from a canvas or from a physics raycaster.
struct RaycastResult {
  Ref<GameObject> gameObject;
  enum class Source { None, ScreenCanvas, WorldCanvas, Physics } source = Source::None;
  float distance = 0;      // world units from the ray's origin (0 for overlay canvases)
  Vector2 screenPosition;  // bottom-left pixels
  Vector3 worldPosition;
  Vector3 worldNormal;
  int sortingLayer = 0;  // index of the canvas's sorting layer
  int sortingOrder = 0;
  int depth = 0;       // drawing index within its canvas: higher is on top
  int index = 0;       // position in the sorted list of the raycast
  Ref<Camera> camera;  // the camera that saw it; none for overlay canvases
  bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class InputButton { Left, Right, Middle };

class PointerEventData {
 public:
  int pointerId = -1;  // -1/-2/-3 mouse left/right/middle, 0.. touches
  InputButton button = InputButton::Left;
  Vector2 position;  // bottom-left pixels
  Vector2 delta;     // movement since the last frame
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int clickCount = 0;
  float clickTime = 0;  // unscaled time of the last press
  bool dragging = false;
  bool useDragThreshold = true;
  bool eligibleForClick = false;

  Ref<GameObject> pointerEnter;     // what the pointer is over (the raycast's object)
  Ref<GameObject> pointerPress;     // what took the press (down handler, else click handler)
  Ref<GameObject> rawPointerPress;  // the raycast's object at the press
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;  // what takes the drag
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors that received enter

  // The cameras of what the pointer is over and of what it pressed (none for overlays).
  Ref<Camera> enterEventCamera() const { return pointerCurrentRaycast.camera; }
  Ref<Camera> pressEventCamera() const { return pointerPressRaycast.camera; }

  bool used = false;
  void Use() { used = true; }
  void Reset() { used = false; }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Called on the drag target when the press lands, before any drag: a widget that follows the
// pointer at once (a slider) turns the threshold off here.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& eventData) = 0;
};
// Selection (keyboard focus): a text field is selected when pressed and deselected when the
// press lands elsewhere.
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect() = 0;
};

}  // namespace engine
