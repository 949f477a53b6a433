#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace engine {

namespace {

// Enabled event systems, in the order they were enabled; each leaves in its OnDisable.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// Whether the pointer may hit this batch at all.
bool Raycastable(const Canvas* batch) {
  const Canvas* root = batch->rootCanvas();
  auto check = [](const Canvas* c) -> int {  // -1 none, 0 disabled, 1 enabled
    auto* gr = c->GetComponent<GraphicRaycaster>();
    return gr ? (gr->enabled() ? 1 : 0) : -1;
  };
  int own = check(batch), top = check(root);
  if (own == 0 || top == 0) return false;
  if (root->renderMode() == RenderMode::WorldSpace) return own == 1 || top == 1;
  return true;
}

}  // namespace

namespace {
// Pointer events are delivered in the input phase, right after the input state advanced, so every
// component's Update sees the frame's events already handled (and IsPointerOverGameObject current).
Application* g_hookedApp = nullptr;
void EnsureEventHook() {
  Input::EnsureInstalled();  // first, so the input state advances before the events are read
  Application* app = Application::Instance();
  if (!app || app == g_hookedApp) return;
  g_hookedApp = app;
  app->AddPhaseHook(Application::Phase::Input,
                    [] {
                      if (EventSystem* es = EventSystem::current()) es->Process();
                    },
                    {[](const FrameSpan& coming) -> uint64_t {
                       const EventSystem* es = EventSystem::current();
                       return !es || es->Settled() ? coming.frames : 0;
                     },
                     {}});
  static const bool resetHooked = [] {
    Application::AddResetHook([] {
      if (!World::Current()) g_hookedApp = nullptr;
    });
    return true;
  }();
  (void)resetHooked;
}
}  // namespace

EventSystem::EventSystem() { EnsureEventHook(); }
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
  auto& s = Systems();
  for (auto it = s.rbegin(); it != s.rend(); ++it)
    if (EventSystem* e = it->get(); e && !e->destroying()) return e;
  return nullptr;
}

void EventSystem::OnEnable() {
  EnsureEventHook();
  auto& s = Systems();
  s.erase(std::remove_if(s.begin(), s.end(), [&](const Ref<EventSystem>& r) { return !r || r.get() == this; }),
          s.end());
  s.push_back(this);
}

void EventSystem::OnDisable() {
  auto& s = Systems();
  s.erase(std::remove_if(s.begin(), s.end(), [&](const Ref<EventSystem>& r) { return !r || r.get() == this; }),
          s.end());
  // A handler may switch the event system off (a click that loads another scene): the pointers
  // it is working on stay until it is done with them.
  if (processing_) {
    releasePending_ = true;
    return;
  }
  ReleasePointers();
}

void EventSystem::ReleasePointers() {
  // Pointers leave what they were over; a drag in progress ends where it is.
  auto pointers = std::move(pointers_);
  pointers_.clear();
  mouseSettledAt_ = 0;
  for (auto& [id, d] : pointers) {
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    HandleEnterExit(d, nullptr);
  }
}

PointerEventData& EventSystem::Data(int id) {
  auto it = pointers_.find(id);
  if (it != pointers_.end()) return it->second;
  PointerEventData& d = pointers_[id];
  d.pointerId = id;
  d.button = id == -2 ? InputButton::Right : id == -3 ? InputButton::Middle : InputButton::Left;
  return d;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = GetPointerData(pointerId);
  return d && static_cast<bool>(d->pointerEnter);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selected_.get() == go) return;
  GameObject* old = selected_.get();
  selected_ = go;
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::RaycastAll(const PointerEventData& pointerData, std::vector<RaycastResult>& results) const {
  results.clear();
  const Vector2 p = pointerData.position;
  // Canvas hits: later batches draw on top, and within a batch later graphics do.
  auto batches = CanvasSystem::Batches();
  struct Hit {
    int batch;
    RaycastResult r;
  };
  std::vector<Hit> canvasHits;
  for (int i = 0; i < static_cast<int>(batches.size()); ++i) {
    if (!Raycastable(batches[i])) continue;
    std::vector<RaycastResult> found;
    CanvasSystem::RaycastBatch(batches[i], p, found);
    for (auto& r : found) canvasHits.push_back({i, r});
  }
  std::stable_sort(canvasHits.begin(), canvasHits.end(), [](const Hit& a, const Hit& b) {
    if (a.batch != b.batch) return a.batch > b.batch;
    return a.r.depth > b.r.depth;
  });
  for (auto& h : canvasHits) results.push_back(h.r);

  // Then the world's colliders, through the cameras that look for them (nearest camera depth
  // last drawn first).
  std::vector<PhysicsRaycaster*> active;
  for (auto* r : PhysicsRaycaster::enabledRaycasters())
    if (r->isActiveAndEnabled() && r->eventCamera()) active.push_back(r);
  std::stable_sort(active.begin(), active.end(), [](PhysicsRaycaster* a, PhysicsRaycaster* b) {
    return a->eventCamera()->depth > b->eventCamera()->depth;
  });
  for (auto* r : active) r->Raycast(p, results);
  for (int i = 0; i < static_cast<int>(results.size()); ++i) results[i].index = i;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) const {
  PointerEventData d;
  d.position = screenPosition;
  std::vector<RaycastResult> out;
  RaycastAll(d, out);
  return out;
}

void EventSystem::Raycast(PointerEventData& d) {
  // What the pointer meets is laid out first.
  CanvasSystem::LayoutAll();
  std::vector<RaycastResult> results;
  RaycastAll(d, results);
  d.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
}

EventSystem::HitPlace EventSystem::PlaceOf(const RaycastResult& hit) {
  HitPlace p;
  GameObject* go = hit.gameObject.get();
  if (!go || !go->activeInHierarchy()) return p;
  p.any = true;
  const Transform* t = go->transform();
  p.position = t->position();
  p.rotation = t->rotation();
  p.scale = t->lossyScale();
  if (RectTransform* rt = go->rectTransform()) p.rect = rt->rect();
  return p;
}

void EventSystem::Process() {
  if (current() != this) return;
  uint64_t frame = Time::frameCount();
  if (frame == lastProcessedFrame_) return;
  lastProcessedFrame_ = frame;
  // A pointer that stands over nothing, with the input as it was, meets nothing new: what comes
  // under a standing pointer is found once it moves (as with a pointer over something that stays).
  if (mouseSettledAt_ != 0 && mouseSettledAt_ == Input::stateChanges()) return;
  mouseSettledAt_ = 0;
  processing_ = true;
  if (Input::touchCount() > 0) ProcessTouches();
  else ProcessMouse();
  processing_ = false;
  if (releasePending_) {
    releasePending_ = false;
    ReleasePointers();
  }
}

bool EventSystem::Settled() const { return mouseSettledAt_ != 0 && mouseSettledAt_ == Input::stateChanges(); }

void EventSystem::ProcessMouse() {
  Vector3 mp = Input::mousePosition();
  Vector2 pos{mp.x, mp.y};
  const int ids[3] = {-1, -2, -3};
  const auto known = pointers_.find(-1);
  const bool fresh = known == pointers_.end();
  PointerEventData& left = fresh ? Data(-1) : known->second;
  Vector2 delta = fresh ? Vector2{} : pos - left.position;
  left.position = pos;
  left.delta = delta;
  left.scrollDelta = Input::mouseScrollDelta();
  left.Reset();
  bool buttons = false;
  for (int b = 0; b < 3; ++b) buttons = buttons || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b);
  // (A hit whose object has gone has no place: the pointer then leaves it, as a raycast finds.)
  if (fresh || left.IsPointerMoving() || left.IsScrolling() || buttons ||
      !(PlaceOf(left.pointerCurrentRaycast) == mouseHit_)) {
    Raycast(left);
    mouseHit_ = PlaceOf(left.pointerCurrentRaycast);
  }
  RaycastResult hit = left.pointerCurrentRaycast;

  // Enter and exit first, so what is pressed has always been entered.
  ProcessMove(left);
  // The other buttons' pointers are where the left one is and over what it is over.
  auto follow = [&](PointerEventData& d) {
    d.position = pos;
    d.delta = delta;
    d.scrollDelta = {};
    d.pointerCurrentRaycast = hit;
    d.Reset();
  };
  if (!fresh && !left.IsPointerMoving() && !left.IsScrolling() && !buttons) {
    // The pointer stands and no button changed (a handler may clear the buttons, never set
    // them): nothing is pressed, released, dragged or scrolled.
    for (int b = 1; b < 3; ++b) follow(Data(ids[b]));
    // Over nothing, with nothing entered, the next frames with the same input would do just this.
    if (!hit.gameObject && !mouseHit_.any && !left.pointerEnter && left.hovered.empty() && !left.used)
      mouseSettledAt_ = Input::stateChanges();
    return;
  }
  ProcessPress(left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
  ProcessDrag(left);
  if (left.IsScrolling())
    if (GameObject* over = hit.gameObject.get()) {
      ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(left); });
    }
  for (int b = 1; b < 3; ++b) {
    PointerEventData& d = Data(ids[b]);
    follow(d);
    ProcessPress(d, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b));
    ProcessDrag(d);
  }
}

void EventSystem::ProcessTouches() {
  for (const Touch& t : Input::touches()) {
    bool fresh = pointers_.find(t.fingerId) == pointers_.end();
    PointerEventData& d = Data(t.fingerId);
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    d.delta = (fresh || pressed) ? Vector2{} : t.position - d.position;
    d.position = t.position;
    d.scrollDelta = {};
    d.Reset();
    Raycast(d);
    if (pressed) HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
    ProcessPress(d, pressed, released);
    if (released) {
      HandleEnterExit(d, nullptr);
      continue;
    }
    ProcessMove(d);
    ProcessDrag(d);
  }
}

void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released) {
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    if (d.button == InputButton::Left) {
      // A press elsewhere takes the keyboard away from what had it.
      SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(over));
      over = d.pointerCurrentRaycast.gameObject.get();
    }
    GameObject* pressedGo =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressedGo) pressedGo = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    if (pressedGo && d.lastPress.get() == pressedGo && now - d.clickTime < doubleClickTime) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressedGo;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get())
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  }
  if (released) {
    over = d.pointerCurrentRaycast.gameObject.get();
    GameObject* press = d.pointerPress.get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    press = d.pointerPress.get();
    if (press && press == clickHandler && d.eligibleForClick)
      ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.pointerDrag && d.dragging && over)
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
  }
}

void EventSystem::ProcessMove(PointerEventData& d) { HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::ProcessDrag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.get();
  if (!drag || !d.IsPointerMoving()) return;
  if (!d.dragging) {
    float moved = Vector2::Distance(d.pressPosition, d.position);
    if (!d.useDragThreshold || moved >= static_cast<float>(pixelDragThreshold)) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  drag = d.pointerDrag.get();
  if (!drag) return;
  if (GameObject* press = d.pointerPress.get(); press && press != drag) {
    // The press became a drag of something else (a list under a button): the button lets go.
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
  GameObject* oldEnter = d.pointerEnter.get();
  if (!newEnter || !oldEnter) {
    auto hovered = d.hovered;
    d.hovered.clear();
    for (auto& h : hovered)
      if (GameObject* go = h.get())
        ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    if (!newEnter) {
      d.pointerEnter = nullptr;
      return;
    }
    oldEnter = nullptr;
  }
  if (oldEnter == newEnter) return;
  // The nearest object above (or at) both: it and its ancestors stay entered.
  GameObject* common = nullptr;
  if (oldEnter)
    for (Transform* t = oldEnter->transform(); t && !common; t = t->parent())
      if (newEnter->transform() == t || newEnter->transform()->IsChildOf(t)) common = t->gameObject();
  if (oldEnter) {
    for (Transform* t = oldEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
      GameObject* go = t->gameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
      d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(),
                                     [&](const Ref<GameObject>& r) { return !r || r.get() == go; }),
                      d.hovered.end());
    }
  }
  d.pointerEnter = newEnter;
  for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
    GameObject* go = t->gameObject();
    ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    d.hovered.push_back(go);
  }
}

namespace {
std::vector<PhysicsRaycaster*>& Raycasters() {
  static std::vector<PhysicsRaycaster*> raycasters;
  return raycasters;
}
void Forget(PhysicsRaycaster* r) {
  auto& v = Raycasters();
  v.erase(std::remove(v.begin(), v.end(), r), v.end());
}
}  // namespace

PhysicsRaycaster::~PhysicsRaycaster() { Forget(this); }
void PhysicsRaycaster::OnEnable() {
  Forget(this);
  Raycasters().push_back(this);
}
void PhysicsRaycaster::OnDisable() { Forget(this); }
const std::vector<PhysicsRaycaster*>& PhysicsRaycaster::enabledRaycasters() { return Raycasters(); }

Camera* PhysicsRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void PhysicsRaycaster::Raycast(const Vector2& p, std::vector<RaycastResult>& out) const {
  Camera* cam = eventCamera();
  if (!cam || !cam->isActiveAndEnabled()) return;
  Ray ray = cam->ScreenPointToRay({p.x, p.y, 0});
  float dist = maxDistance > 0 ? maxDistance : cam->farClipPlane - cam->nearClipPlane;
  for (const RaycastHit& h : Physics::RaycastAll(ray, dist, eventMask & cam->cullingMask)) {
    RaycastResult r;
    r.gameObject = h.gameObject();
    r.source = RaycastResult::Source::Physics;
    r.distance = h.distance;
    r.screenPosition = p;
    r.worldPosition = h.point;
    r.worldNormal = h.normal;
    r.camera = cam;
    out.push_back(r);
  }
}

}  // namespace engine
