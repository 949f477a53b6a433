#pragma once
// The UI event system: each frame it finds what every pointer (the mouse's three buttons, each
// touch) is over and delivers pointer enter, exit, down, up, click, drag and drop, and scroll to
// the components implementing the handler interfaces (event_data.h).
//
// What a pointer is over is the first of RaycastAll: hits on screen-space canvases first (higher
// sorting layer, then higher sorting order, then later in drawing order), then world-space
// canvases the same way, then objects with BoxColliders seen by a PhysicsRaycaster, nearest first.
// A graphic is hit when its raycastTarget is on, its rectangle holds the point, every mask above
// holds the point, and no CanvasGroup above has blocksRaycasts off.
//
// The mouse is hit-tested again when it moved, a button went down or up, the wheel turned, or what
// it was over moved, changed size, went inactive or went away; otherwise what it was over last
// frame stands (something sliding under a still pointer is found when the pointer next moves).
// Touches are hit-tested every frame.
//
// An event goes to the hit object or, when it has no handler for it, to the nearest ancestor that
// has one. Enter and exit go to the object and each ancestor the pointer entered or left.
// A drag starts once the pointer moved pixelDragThreshold pixels from the press; a press that
// turns into a drag produces no click. On release during a drag, drop goes to the object under the
// pointer (or its nearest ancestor with a drop handler), then end drag to the dragged object.

#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"

namespace engine {

class Camera;

class EventSystem : public Component {
 public:
  EventSystem();
  ~EventSystem() override;

  // The last enabled event system.
  static EventSystem* current();

  int pixelDragThreshold = 10;
  float doubleClickTime = 0.3f;  // seconds between presses that count as one multi-click

  // Whether the pointer (default the mouse) is over anything the event system hits.
  bool IsPointerOverGameObject(int pointerId = kMouseLeftId) const;
  // Everything under pointerData.position, in delivery order.
  void RaycastAll(const PointerEventData& pointerData, std::vector<RaycastResult>& results) const;
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

  // The event data of a pointer this frame, or null when the pointer was not seen.
  const PointerEventData* GetPointerData(int pointerId) const;

  // Runs one frame of event processing, once a frame: the application's input phase does it,
  // right after the input state advanced, before any Update.
  void Process();
  // Whether the coming frames' processing would find nothing new: the pointer stands over
  // nothing with nothing entered, and the input has not changed since it was found so.
  bool Settled() const;

  static constexpr int kMouseLeftId = -1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Process(); }
  uint64_t QuietFrames(const FrameSpan& coming) const override {
    return current() != this || Settled() ? coming.frames : 0;
  }

 private:
  PointerEventData& Data(int id);
  void ProcessPress(PointerEventData& d, bool pressed, bool released);
  void ProcessMove(PointerEventData& d);
  void ProcessDrag(PointerEventData& d);
  void HandleEnterExit(PointerEventData& d, GameObject* newEnter);
  void ProcessMouse();
  void ProcessTouches();
  void Raycast(PointerEventData& d);
  void ReleasePointers();
  // Where the mouse's last hit stood, to tell whether it moved since.
  struct HitPlace {
    bool any = false;
    Vector3 position, scale;
    Quaternion rotation;
    Rect rect;
    bool operator==(const HitPlace& o) const {
      return any == o.any && position == o.position && scale == o.scale && rotation == o.rotation &&
             rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width && rect.height == o.rect.height;
    }
  };
  static HitPlace PlaceOf(const RaycastResult& hit);

  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  uint64_t lastProcessedFrame_ = ~0ull;
  HitPlace mouseHit_;
  // The input state (Input::stateChanges) at which the mouse's pointers were left standing over
  // nothing, with nothing entered and no button changed; 0 while they are not. While the input
  // stands there, another pass would leave every pointer as it is.
  uint64_t mouseSettledAt_ = 0;
  bool processing_ = false;
  bool releasePending_ = false;
};

// On a camera: lets the pointer reach objects with BoxColliders that camera sees.
class PhysicsRaycaster : public Component {
 public:
  int eventMask = ~0;     // layers it hits (also limited by the camera's culling mask)
  float maxDistance = 0;  // 0: the camera's far plane
  Camera* eventCamera() const;
  void Raycast(const Vector2& screenPosition, std::vector<RaycastResult>& out) const;

  ~PhysicsRaycaster() override;
  // Enabled raycasters of active objects, in the order they were enabled.
  static const std::vector<PhysicsRaycaster*>& enabledRaycasters();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Delivering an event to an object's handlers.
namespace ExecuteEvents {
// The object's enabled components implementing T.
template <class T>
std::vector<T*> Handlers(GameObject* go) {
  std::vector<T*> out;
  if (!go || go->destroying() || !go->activeInHierarchy()) return out;
  for (const auto& c : go->components()) {
    if (c->destroying() || !c->isActiveAndEnabled()) continue;
    if (auto* h = c->template As<T>()) out.push_back(h);
  }
  return out;
}
template <class T>
bool CanHandle(GameObject* go) {
  if (!go || go->destroying() || !go->activeInHierarchy()) return false;
  for (const auto& c : go->components())
    if (!c->destroying() && c->isActiveAndEnabled() && c->template As<T>()) return true;
  return false;
}
// Calls fn on each handler of go; answers whether there was one.
template <class T, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
  auto hs = Handlers<T>(go);
  for (T* h : hs) fn(*h);
  return !hs.empty();
}
// go or its nearest ancestor with a handler for T, or null.
template <class T>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (CanHandle<T>(t->gameObject())) return t->gameObject();
  return nullptr;
}
// Executes on GetEventHandler<T>(go); answers the object that handled it, or null.
template <class T, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
  GameObject* target = GetEventHandler<T>(go);
  if (target) Execute<T>(target, fn);
  return target;
}
}  // namespace ExecuteEvents

}  // namespace engine
