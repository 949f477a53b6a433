#include "engine/core/object.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/component_flags.h"
#include "engine/core/object_pool.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

// ---- Object ----

namespace {
constexpr std::align_val_t kObjectAlign{detail::ObjectPool::kLine};
}  // namespace

void* Object::operator new(std::size_t size) { return detail::AllocateObjectMemory(size); }

void* Object::operator new(std::size_t size, std::align_val_t align) {
  if (align <= kObjectAlign) return Object::operator new(size);
  return ::operator new(size, align);
}

void Object::operator delete(void* p, std::size_t size) noexcept { detail::FreeObjectMemory(p, size); }

void Object::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
  if (align <= kObjectAlign) Object::operator delete(p, size);
  else ::operator delete(p, size, align);
}

Object::Object() {
  if (World* w = World::Current()) w->Register(this);
}

Object::~Object() {
  if (World* w = World::Current()) w->Unregister(this);
}

// ---- component classes ----

uint32_t detail::NewComponentClassId() {
  static uint32_t next = 0;
  return ++next;
}

// ---- Component ----

Component::~Component() {
  // Normally stopped when the component was destroyed; this covers objects freed by their owner.
  if (World* w = World::Current()) {
    w->StopRoutinesOf(this);
    if (listed_) w->OnComponentFreed(this);
  }
}

namespace detail {

namespace {
constinit std::vector<uint8_t> g_watchedClasses;  // by class id: 1 watched
}  // namespace

void WatchFlagChangesOf(uint32_t classId) {
  if (classId >= g_watchedClasses.size()) g_watchedClasses.resize(classId + 1, 0);
  g_watchedClasses[classId] = 1;
}
void NoteComponentFlagChange(uint32_t classId) {
  if (classId == 0 || (classId < g_watchedClasses.size() && g_watchedClasses[classId])) ++watchedFlagChanges;
}

}  // namespace detail

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  detail::NoteComponentFlagChange(class_.id);
  if (World* w = World::Current()) {
    w->SyncLists(this);
    w->SetComponentEnabled(this, on);
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  World* w = World::Current();
  if (!w) return {};
  return w->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  RoutineState* s = handle.state().get();
  if (!s || s->done || s->stopped) return;
  if (s->owner != this) {
    Debug::LogWarning("StopCoroutine: the routine was not started on this component of '" +
                      (gameObject_ ? gameObject_->name : std::string("?")) + "'");
    return;
  }
  if (World* w = World::Current()) w->StopRoutine(s);
}

void Component::StopAllCoroutines() {
  if (World* w = World::Current()) w->StopRoutinesOf(this);
}

// ---- Transform ----

namespace {

Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// Out of the way of the move: its message is built only when a move is refused.
[[gnu::cold, gnu::noinline]] void RefuseParent(const Transform* parent, const GameObject* child) {
  Debug::LogError("SetParent: '" + parent->gameObject()->name + "' is '" + child->name +
                  "' or one of its children; the hierarchy is unchanged");
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) [[unlikely]] {
    RefuseParent(parent, owner_);
    return;
  }
  // The world pose is read only when it is to be kept: a move that keeps the local pose as it
  // stands walks neither chain of parents.
  Vector3 pos, scale;
  Quaternion rot;
  if (worldPositionStays) {
    pos = position();
    rot = rotation();
    scale = lossyScale();
  }
  bool wasActive = owner_->activeInHierarchy();

  World* w = World::Current();
  if (w) {
    w->Reparent(owner_, parent);
  } else {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    owner_->RefreshActiveInHierarchy();
  }
  // The nearest canvas of the moved objects may now be another; every other object's answer
  // stands, so only theirs are dropped (before any OnEnable below asks again). An answer is
  // worked out through the objects above, up to the first with a canvas or a kept answer, and
  // each of them keeps its own on the way: so no answer kept below an object without one came by
  // way of it, and the walk stops at such an object (a drop takes every answer that came by way
  // of what it drops, so that holds after it too).
  auto forgetBelow = [](auto& self, const Transform* t) -> void {
    if (t->owner_->nearestCanvasAt_ == 0) return;
    t->owner_->nearestCanvasAt_ = 0;
    for (const Transform* child : t->children_) self(self, child);
  };
  forgetBelow(forgetBelow, this);

  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    SetLocalScale(parent ? SafeDivide(scale, parent->lossyScale()) : scale);
  }

  bool nowActive = owner_->activeInHierarchy();
  if (w && !owner_->destroying() && wasActive != nowActive) {
    if (nowActive) w->Activate(owner_);
    else w->Deactivate(owner_);
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError("GetChild: index " + std::to_string(index) + " is out of range for '" + owner_->name + "' (" +
                    std::to_string(childCount()) + " children)");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

namespace {
// Numbers every item of the list from the back, so that an item listed twice keeps its first
// place (where a search from the front finds it), and answers item's place, or -1.
template <class V, class T, class PlaceOf>
int Renumber(const V& list, T item, PlaceOf placeOf) {
  int found = -1;
  for (size_t i = list.size(); i-- > 0;) {
    placeOf(list[i]) = static_cast<int>(i);
    if (list[i] == item) found = static_cast<int>(i);
  }
  return found;
}
}  // namespace

int Transform::SiblingIndexSlow() const {
  if (parent_) {
    const std::vector<Transform*>& list = parent_->children_;
    const int at = Renumber(list, this, [](Transform* t) -> int& { return t->siblingIndex_; });
    return at < 0 ? static_cast<int>(list.size()) : at;
  }
  if (Scene* s = owner_->scene()) {
    const int at = Renumber(s->roots_, owner_, [](GameObject* go) -> int& { return go->transform_.siblingIndex_; });
    return at < 0 ? 0 : at;
  }
  return 0;
}

namespace {
// Moves item to the index (clamped to the list); answers whether its place changed.
template <class V, class T>
bool MoveTo(V& list, T item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  const int n = static_cast<int>(list.size()) - 1;
  index = index < 0 ? 0 : (index > n ? n : index);
  const auto from = it - list.begin();
  if (from == index) return false;
  list.erase(it);
  list.insert(list.begin() + index, item);
  return true;
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  bool moved = false;
  if (parent_) moved = MoveTo(parent_->children_, this, index);
  else if (Scene* s = owner_->scene()) moved = MoveTo(s->roots_, owner_, index);
  // A move to where it stands already changes no order.
  if (World* w = World::Current(); w && moved) w->NoteHierarchyChange();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (!c->owner_->destroying() && c->owner_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  if (!other) return false;
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

namespace {
// Turning by the identity and scaling by one leave a vector as it is, and most objects do
// neither. The walks up a chain ask this of every level, so it is first asked of the bytes (one
// comparison each, the usual answer); values that equal these without the same bytes (a -0 in
// the turn) are then asked field by field, so the answer is the one the fields give.
constexpr Quaternion kNoTurn = Quaternion::identity();
constexpr Vector3 kNoScale{1, 1, 1};
static_assert(sizeof(Quaternion) == 4 * sizeof(float) && sizeof(Vector3) == 3 * sizeof(float));

bool Unturned(const Quaternion& q) { return std::memcmp(&q, &kNoTurn, sizeof q) == 0 || q == kNoTurn; }
bool Unscaled(const Vector3& s) { return std::memcmp(&s, &kNoScale, sizeof s) == 0 || s == kNoScale; }
}  // namespace

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 v = local;
  for (const Transform* t = this; t; t = t->parent_) {
    if (!Unscaled(t->localScale())) v = Vector3::Scale(t->localScale(), v);
    if (!Unturned(t->localRotation())) v = t->localRotation() * v;
    v = v + t->localPosition();
  }
  return v;
}

void Transform::TransformPoints(const Vector3* local, Vector3* world, int n) const {
  for (int i = 0; i < n; ++i) world[i] = local[i];
  for (const Transform* t = this; t; t = t->parent_) {
    // What TransformPoint does at each level, with its scale by one and its turn by the
    // identity (which change nothing) left out once for all the points.
    const bool turned = !Unturned(t->localRotation());
    const bool scaled = !Unscaled(t->localScale());
    for (int i = 0; i < n; ++i) {
      Vector3 v = scaled ? Vector3::Scale(t->localScale(), world[i]) : world[i];
      if (turned) v = t->localRotation() * v;
      world[i] = v + t->localPosition();
    }
  }
}

namespace {
// Brings a point into t's space from the world's: through its parents' spaces first, root first.
// A level that does not turn or scale only moves (turning back by the identity and dividing by
// one change nothing), so most levels skip both.
Vector3 IntoSpaceOf(const Transform* t, Vector3 v) {
  if (const Transform* up = t->parent()) v = IntoSpaceOf(up, v);
  v = v - t->localPosition();
  if (!Unturned(t->localRotation())) v = t->localRotation().inverse() * v;
  if (!Unscaled(t->localScale())) v = SafeDivide(v, t->localScale());
  return v;
}
}  // namespace

Vector3 Transform::InverseTransformPoint(const Vector3& world) const { return IntoSpaceOf(this, world); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  // Parents that do not turn add nothing: up to the first that does, which brings its own parents.
  for (const Transform* t = parent_; t; t = t->parent_)
    if (!Unturned(t->localRotation())) return t->rotation() * localRotation_;
  return localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  SetLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale());
  return s;
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(this, std::move(n)) {}

GameObject::~GameObject() {
  // World-made objects are detached before they are freed; this covers objects owned elsewhere.
  if (transform_.parent_) std::erase(transform_.parent_->children_, &transform_);
  else if (scene_) std::erase(scene_->roots_, this);
  for (Transform* c : transform_.children_) {
    c->parent_ = nullptr;
    c->owner_->RefreshActiveInHierarchy();
  }
  transform_.children_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  World* w = World::Current();
  if (!w) throw std::logic_error("GameObject::Create: no Application exists");
  return w->CreateObject(std::move(name), parent);
}

void GameObject::RefreshActiveInHierarchy() {
  bool now = activeSelf_ && (!transform_.parent_ || transform_.parent_->owner_->activeInHierarchy_);
  // Each child's answer follows from its own switch and this object's answer alone, and every
  // cached answer is kept true as it changes: when this one stands, so does every one below it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (World* w = World::Current()) w->OnActiveChanged(this);
  for (Transform* c : transform_.children_) c->owner_->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  bool now = activeInHierarchy();
  World* w = World::Current();
  if (w) w->NoteStructureChange();
  if (!w || destroying() || was == now) return;
  if (now) w->Activate(this);
  else w->Deactivate(this);
}

void GameObject::ComponentsChanged() {
  rectKnown_ = false;
  for (size_t i = 0; i < kClassIdsKept; ++i) classIds_[i] = i < components_.size() ? components_[i]->classId() : 0;
  uint8_t phased = 0, called = 0;
  for (const auto& c : components_) {
    phased |= c->class_.phases;
    called |= c->class_.calls;
  }
  phasedParts_ = phased;
  calledParts_ = called;
}

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // Most objects hold two to four components: their first add makes room for four at once
  // rather than growing the list at each of them.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(c));
  // The others keep their places: only the new one's class id is to be kept, and the object's
  // rectangle is asked for again (the new one may be it).
  if (const size_t at = components_.size() - 1; at < kClassIdsKept) classIds_[at] = raw->classId();
  rectKnown_ = false;
  phasedParts_ |= raw->class_.phases;
  calledParts_ |= raw->class_.calls;
  if (World* w = World::Current()) w->OnComponentAdded(raw);
  return raw;
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
  World* w = World::Current();
  return w ? w->AllObjects(includeInactive) : std::vector<GameObject*>{};
}

namespace {

// Matches "A/B/C" against go and its parents; a leading '/' anchors the first name at a root.
bool MatchesPath(GameObject* go, std::string_view path) {
  bool anchored = !path.empty() && path.front() == '/';
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  if (parts.empty()) return false;
  Transform* t = go->transform();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!t || t->gameObject()->name != *it) return false;
    t = t->parent();
  }
  return !anchored || t == nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (GameObject* go : AllObjects(false)) {
    if (isPath ? MatchesPath(go, nameOrPath) : go->name == nameOrPath) return go;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : AllObjects(false))
    if (go->tag == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : AllObjects(false))
    if (go->tag == tag) out.push_back(go);
  return out;
}

// ---- destruction ----

void Destroy(Object* obj, float delaySeconds) {
  if (World* w = World::Current()) w->Destroy(obj, delaySeconds);
}

void DestroyImmediate(Object* obj) {
  if (World* w = World::Current()) w->DestroyImmediate(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
  if (World* w = World::Current()) w->DontDestroyOnLoad(obj);
}

}  // namespace engine
