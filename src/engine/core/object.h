#pragma once
// Scene objects: GameObject, Transform, Component and the weak handles that outlive them.
//
// Every GameObject and Component is an engine::Object with a slot in the application's object
// table. Ref<T> remembers the slot and its generation, so a handle to a destroyed object reads
// false even after the slot has been reused. Destroy() only marks: the object leaves the frame's
// callbacks at once, and its memory goes at the end of the frame (or after the given delay),
// so a handler running inside a raise never touches freed memory.

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Scene;
class Routine;
class RoutineHandle;
class RectTransform;
class Canvas;

namespace detail {

// What the engine knows of a component class, given the first time one is made: a small number
// of its own (component lookups cast by it), which of Start, Update and LateUpdate it overrides
// (only those components are visited in that phase), and which of Awake, OnEnable, OnDisable and
// OnDestroy it overrides (the base's are empty, so waking or putting to sleep a component of a
// class without one makes no call for it; its flags change all the same).
enum LifecyclePhase : uint8_t { kPhaseStart = 1, kPhaseUpdate = 2, kPhaseLateUpdate = 4, kPhaseAll = 7 };
enum LifecycleCall : uint8_t {
  kCallAwake = 1,
  kCallOnEnable = 2,
  kCallOnDisable = 4,
  kCallOnDestroy = 8,
  kCallAll = 15
};
struct ComponentClass {
  uint32_t id = 0;  // 0: unknown, every lookup asks dynamic_cast, every phase visits it, every call is made
  uint8_t phases = kPhaseAll;
  uint8_t calls = kCallAll;
};
uint32_t NewComponentClassId();

template <class C>
C* DeclaringClass(void (C::*)());

// Names each lifecycle method through a class derived from T, where T's protected overrides are
// in reach; the member pointer's class is the class that declared the method T ends up with.
template <class T>
struct LifecycleProbe : T {
  static constexpr uint8_t phases =
      (std::is_same_v<decltype(DeclaringClass(&LifecycleProbe::Start)), Component*> ? 0 : kPhaseStart) |
      (std::is_same_v<decltype(DeclaringClass(&LifecycleProbe::Update)), Component*> ? 0 : kPhaseUpdate) |
      (std::is_same_v<decltype(DeclaringClass(&LifecycleProbe::LateUpdate)), Component*> ? 0 : kPhaseLateUpdate);
  static constexpr uint8_t calls =
      (std::is_same_v<decltype(DeclaringClass(&LifecycleProbe::Awake)), Component*> ? 0 : kCallAwake) |
      (std::is_same_v<decltype(DeclaringClass(&LifecycleProbe::OnEnable)), Component*> ? 0 : kCallOnEnable) |
      (std::is_same_v<decltype(DeclaringClass(&LifecycleProbe::OnDisable)), Component*> ? 0 : kCallOnDisable) |
      (std::is_same_v<decltype(DeclaringClass(&LifecycleProbe::OnDestroy)), Component*> ? 0 : kCallOnDestroy);
#if defined(__GNUC__) && !defined(__clang__)
  // The Update and LateUpdate a T has, as plain functions taking the class that declared them
  // (g++ turns a member function pointer constant into the function it names): called on an
  // object whose class is exactly T, each is what the virtual call would reach.
  using UpdateClass = std::remove_pointer_t<decltype(DeclaringClass(&LifecycleProbe::Update))>;
  using LateUpdateClass = std::remove_pointer_t<decltype(DeclaringClass(&LifecycleProbe::LateUpdate))>;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
  static constexpr void (*update)(UpdateClass*) = (void (*)(UpdateClass*))(&LifecycleProbe::Update);
  static constexpr void (*lateUpdate)(LateUpdateClass*) = (void (*)(LateUpdateClass*))(&LifecycleProbe::LateUpdate);
#pragma GCC diagnostic pop
#endif
};

// A walk of the Update (0) or LateUpdate (1) list over a stretch of places whose components are
// of one class: it calls them without a virtual call, from place at on while the class stays
// the same (ids[at] is the class id of the component at comps[at]; a hole has 0) and the list
// has not grown, and answers the place after the last one called. It calls at least the first.
// Past the first it asks each component its class itself: the call reads that line anyway, and
// the list's ids would be one more line to read every sixteen places.
// A component numbered with T's class id was made as a T by AddComponent<T>, so its class is
// exactly T and the plain call reaches the method the virtual call would; where the method's
// body is in sight (an inline one) it is inlined, and a walk over many of one class makes no
// call per component at all.
using PhaseRun = size_t (*)(Component* const* comps, const uint32_t* ids, size_t at, size_t end, const bool& grew);
// How many places ahead the LateUpdate walk asks for the line of a component's transform.
constexpr size_t kLateUpdateAhead = 16;
struct ClassRuns {
  PhaseRun run[2] = {nullptr, nullptr};
};
inline std::vector<ClassRuns> classRuns{};  // by class id
// Reports an exception from a component's Update (0) or LateUpdate (1), as the walks do.
void ReportPhaseThrow(Component* c, int which);
template <class T, int Which>
size_t RunClass(Component* const* comps, const uint32_t* ids, size_t at, size_t end, const bool& grew);

template <class T>
const ComponentClass& ComponentClassOf() {
  static const ComponentClass c = [] {
    ComponentClass k;
    k.id = NewComponentClassId();
    if constexpr (std::is_final_v<T>) {
      k.phases = kPhaseAll;  // cannot be probed: visited in every phase, every call made
      k.calls = kCallAll;
    } else {
      k.phases = LifecycleProbe<T>::phases;
      k.calls = LifecycleProbe<T>::calls;
#if defined(__GNUC__) && !defined(__clang__)
      if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
        if (k.phases & (kPhaseUpdate | kPhaseLateUpdate)) {
          if (classRuns.size() <= k.id) classRuns.resize(k.id + 1);
          if (k.phases & kPhaseUpdate) classRuns[k.id].run[0] = &RunClass<T, 0>;
          if (k.phases & kPhaseLateUpdate) classRuns[k.id].run[1] = &RunClass<T, 1>;
        }
      }
#endif
    }
    return k;
  }();
  return c;
}

// The answers of dynamic_cast from a component class to T, by class id: the offset of the T
// inside, kNoCast, or kUnknownCast until first asked. An object of a given class always has its
// T at the same offset, so the first answer holds for every later one.
constexpr int32_t kUnknownCast = INT32_MIN;
constexpr int32_t kNoCast = INT32_MAX;
template <class T>
inline std::vector<int32_t> castOffsets{};

// True when a component of class id is known not to be a T (its class was asked before), so a
// lookup can pass it by without reading the component.
template <class T>
bool SurelyNot(uint32_t id) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return false;
  } else {
    const std::vector<int32_t>& offsets = castOffsets<T>;
    return id != 0 && id < offsets.size() && offsets[id] == kNoCast;
  }
}

}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components are made in whole cache lines, those of one size side by side in the
  // order they are made (detail::ObjectPool), so the frame's walks read neighbouring memory.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t align);
  static void operator delete(void* p, std::size_t size) noexcept;
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // True from Destroy() until the memory goes at the end of the frame.
  bool destroying() const { return destroying_; }

 private:
  friend class ObjectTable;
  friend class World;
  // The object as the GameObject or Component it is, else null: the world asks it of every
  // object it destroys, which a dynamic_cast would answer at many times the cost.
  virtual GameObject* AsGameObjectOrNull() { return nullptr; }
  virtual Component* AsComponentOrNull() { return nullptr; }
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool destroying_ = false;
};

// Weak handle. Reads false from the moment Destroy() is called on its object (or on a parent),
// and stays false after the memory has gone and the slot serves another object.
// To ask whether a handle names a given object while that object is going (in its own OnDestroy,
// say, where every handle to it already reads false), compare handles: `instance == Ref<T>(this)`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj);  // NOLINT: handles are made from raw pointers everywhere
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

namespace detail {
// One slot of the object table. World owns the table; Ref reads it through objectTable, which
// the world keeps pointing at it.
struct ObjectEntry {
  Object* obj = nullptr;
  uint32_t generation = 0;
  std::unique_ptr<GameObject> owned;  // world-made objects are owned here
};
struct ObjectTableView {
  const ObjectEntry* entries = nullptr;
  std::size_t size = 0;
};
inline ObjectTableView objectTable{};
}  // namespace detail

// The table every Object registers in; slot 0 is never used.
class ObjectTable {
 public:
  // The live object in slot/generation; nullptr once it is being destroyed.
  static Object* Lookup(uint32_t slot, uint32_t generation) {
    const detail::ObjectTableView& t = detail::objectTable;
    if (slot >= t.size) return nullptr;
    const detail::ObjectEntry& e = t.entries[slot];
    if (e.generation != generation || !e.obj || e.obj->destroying_) return nullptr;
    return e.obj;
  }
};

template <class T>
Ref<T>::Ref(T* obj) {
  if (obj) {
    slot_ = static_cast<const Object*>(obj)->slot();
    generation_ = static_cast<const Object*>(obj)->generation();
  }
}

template <class T>
// clang-format off
T* Ref<T>::get() const {
  if (slot_ == 0) return nullptr;
  Object* o = ObjectTable::Lookup(slot_, generation_);
  return o ? static_cast<T*>(o) : nullptr;
}

// Lifecycle: Awake and OnEnable run as soon as the component is on an object active in the
// hierarchy (inside AddComponent, or when the object becomes active). Inside a scene or template
// builder they wait until the builder has returned, as for authored content, so the fields the
// builder sets are in place when Awake runs. Start runs in the first
// frame that begins after the component was created, before its first Update; OnDisable when it
// or its object stops being active; OnDisable then OnDestroy at the end of the frame it was
// destroyed in. An exception from any of them is logged with the object's name.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // The component's class as the engine numbers it (0 when it was not made by AddComponent).
  uint32_t classId() const { return class_.id; }
  // The component as a T, or null: dynamic_cast's answer, asked once per class.
  template <class T> T* As();

  // Routines started on this component stop when it is disabled or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

 protected:
  friend class GameObject;
  friend class World;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Asked by the headless clock (Application::Advance) of every component in the Update or
  // LateUpdate walk before it passes over frames: in how many of the coming frames (at most
  // coming.frames) this component's Update and LateUpdate would do nothing that PassFrames cannot
  // do for it at once. 0, unless the class says otherwise: it needs the next frame. An Update that
  // acts only on a change made in a frame that ran (a flag set, a queue filled, a value another
  // part wrote) answers coming.frames while there is none; one that counts time (a timer, an
  // animation's clock) answers the frames before its count next does something, and PassFrames
  // adds the time those frames would have added.
  virtual uint64_t QuietFrames(const FrameSpan& coming) const {
    (void)coming;
    return 0;
  }
  // Those frames went by without a run of the frame (the clock stands at the last of them).
  virtual void PassFrames(const FrameSpan& passed) { (void)passed; }

 private:
  template <class T> T* CastSlow();
  Component* AsComponentOrNull() final { return this; }

  // The flags come first: they fill the room left at the end of Object, so a Component takes
  // 56 bytes and the first fields of a class derived from it share the cache line of its vtable
  // pointer, which every call of Update or LateUpdate reads.
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  uint8_t listed_ = 0;          // the world's phase lists it is in (detail::LifecyclePhase bits)
  bool hasRoutines_ = false;    // routines were started on it since it last stopped them all
  bool wakePending_ = false;    // made inside a scene or template builder that has not finished
  GameObject* gameObject_ = nullptr;
  detail::ComponentClass class_;
  uint64_t createdFrame_ = 0;
  uint64_t order_ = 0;  // the order it was added in: the order of every phase
};
// clang-format on

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position (the engine's default); false keeps the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Its place among its parent's children (a root: among its scene's roots; 0 with neither).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  // Child by path of names separated by '/', "" answers this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  // What a canvas draws of an object is changed only through these setters, so that a canvas can
  // be told of a change.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& v) {
    if (Identical(v, localPosition_)) return;
    localPosition_ = v;
    NoteDrawnChange();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    if (Identical(q, localRotation_)) return;
    localRotation_ = q;
    NoteDrawnChange();
  }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& v) {
    if (Identical(v, localScale_)) return;
    localScale_ = v;
    NoteDrawnChange();
  }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 lossyScale() const;
  Vector3 TransformPoint(const Vector3& local) const;
  // TransformPoint of n points at once (the same answers), going up the parents once.
  void TransformPoints(const Vector3* local, Vector3* world, int n) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

 private:
  friend class GameObject;
  friend class World;
  // The answer of GetSiblingIndex when its list was last numbered: a list holds each item once,
  // so the item at that place is this one only while the place is still right. Nothing keeps it
  // up as the lists change; a read that finds it wrong numbers the whole list again.
  int SiblingIndexSlow() const;
  // A canvas drawing this object is told here (GameObject::NoteDrawnChange).
  void NoteDrawnChange();
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable int siblingIndex_ = 0;
};

namespace detail {
// The draw-change stamp: counts the records a canvas takes of what it drew. An object whose drawn
// inputs change carries the count as it stands then, so a record taken at a count sees every
// change made after it as newer (see GameObject::NoteDrawnChange).
inline uint64_t drawStamp = 1;
}  // namespace detail

// A GameObject's name: read as the string it is; assigning a different one tells the object
// that what it draws changed (a canvas's commands carry the names of the objects they draw).
// Its mutating string calls are out of reach, so every change goes through an assignment.
class ObjectName : public std::string {
 public:
  ObjectName(GameObject* owner, std::string s) : std::string(std::move(s)), owner_(owner) {}
  ObjectName(const ObjectName&) = delete;
  ObjectName& operator=(const ObjectName& o) { return *this = static_cast<const std::string&>(o); }
  ObjectName& operator=(std::string s);
  ObjectName& operator=(const char* s) { return *this = std::string(s); }
  ObjectName& operator=(std::string_view s) { return *this = std::string(s); }
  ObjectName& operator+=(std::string_view s) { return *this = static_cast<const std::string&>(*this) + std::string(s); }
  ObjectName& operator+=(char c) { return *this = static_cast<const std::string&>(*this) + c; }

 private:
  using std::string::append;
  using std::string::assign;
  using std::string::clear;
  using std::string::erase;
  using std::string::insert;
  using std::string::pop_back;
  using std::string::push_back;
  using std::string::replace;
  using std::string::resize;
  using std::string::swap;
  GameObject* owner_;
};

class GameObject : public Object {
  // What a walk over the hierarchy reads of every object comes first, so that with the
  // Transform it takes the object's first two cache lines.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached: activeSelf_ of this object and every parent
  mutable bool rectKnown_ = false;
  mutable uint8_t uiPartBits_ = 0;
  // The phases and the calls (detail::LifecyclePhase and detail::LifecycleCall bits) any of its
  // components' classes have. A component of a class with no phase is never in a phase list, so
  // switching an object whose components have none on or off leaves the lists as they are
  // without reading its components; an object whose components have no Awake and no OnEnable
  // wakes without a call, so nothing can change under its wake.
  uint8_t phasedParts_ = 0;
  uint8_t calledParts_ = 0;
  mutable uint64_t uiPartsAt_ = 0;
  mutable RectTransform* rect_ = nullptr;
  Transform transform_{this};

 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Creates an object in the active scene (or as a child of parent). The world owns it; construct
  // GameObjects through Create, never on the stack or with new.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  ObjectName name{this, ""};
  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // Calls fn(T*) for each component that is a T and not being destroyed, in order, without
  // making a list.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The object's RectTransform, or null. Every walk over a UI tree asks it, so the answer is kept
  // on the object until a component comes or goes.
  RectTransform* rectTransform() const { return rectKnown_ ? rect_ : FindRectTransform(); }
  // The enabled canvas on this object, else the nearest one above it, or null. The UI asks it on
  // every walk, so the answer is kept until an object moves or a canvas starts or stops counting
  // (the canvases' answer count), and the objects under one parent share the way up.
  Canvas* nearestCanvas() const;
  // A few bits the UI keeps about which kinds of component the object has, with the world's
  // structure version they hold for (the UI's walks read them for every object).
  uint8_t uiPartBits(uint64_t& version) const {
    version = uiPartsAt_;
    return uiPartBits_;
  }
  void SetUiPartBits(uint8_t bits, uint64_t version) const {
    uiPartBits_ = bits;
    uiPartsAt_ = version;
  }
  // Draw-change stamps, so a canvas can reuse what it drew without reading it all again: the
  // count (detail::drawStamp) at which something the canvas draws of this object last changed
  // (its transform, rectangle, name, canvas group, mask or graphics), and at which that last
  // happened to it or anything below it. Every setter of those marks the object, and only when
  // the value changed.
  uint64_t drawnStamp() const { return drawnStamp_; }
  uint64_t subtreeStamp() const { return subtreeStamp_; }
  void NoteDrawnChange() {
    const uint64_t now = detail::drawStamp;
    drawnStamp_ = now;
    // The objects above already marked at this count have their own parents marked as well.
    for (GameObject* o = this; o && o->subtreeStamp_ != now;) {
      o->subtreeStamp_ = now;
      Transform* up = o->transform_.parent_;
      o = up ? up->owner_ : nullptr;
    }
  }
  // The count as it stands, and the same after moving it on: a record taken there is older than
  // every change made from then on.
  static uint64_t TakeDrawStamp() { return detail::drawStamp++; }

  // Object by name anywhere in the loaded scenes (hierarchy order), or by path "Parent/Child"
  // (the last names of its path; a leading '/' anchors the first name at a root).
  // Active objects only, as the engine's Find does.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class World;
  friend class Component;
  friend class Scene;
  friend class Transform;
  GameObject* AsGameObjectOrNull() final { return this; }
  Component* AddComponentInternal(std::unique_ptr<Component> c);
  // GetComponentsInChildren into one list, in the same order (the object's own, then each
  // child's subtree in turn), without a list per level.
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;
  static std::vector<GameObject*> AllObjects(bool includeInactive);
  RectTransform* FindRectTransform() const;  // defined with RectTransform (and nearestCanvas with Canvas)
  void ComponentsChanged();

  std::vector<std::unique_ptr<Component>> components_;
  // The class ids of the first components, in order (0 past the end and for classes the engine
  // does not number): a lookup passes by the ones known not to be what it asks for without
  // reading them, since a walk over a tree would otherwise read every component it holds.
  static constexpr size_t kClassIdsKept = 6;
  uint32_t classIds_[kClassIdsKept] = {};
  // Whether component i may be a T: false only when its class is known not to be one.
  template <class T>
  bool MayBe(size_t i) const {
    return i >= kClassIdsKept || !detail::SurelyNot<T>(classIds_[i]);
  }
  uint64_t drawnStamp_ = 0;
  uint64_t subtreeStamp_ = 0;
  mutable Canvas* nearestCanvas_ = nullptr;
  mutable uint64_t nearestCanvasAt_ = 0;  // the canvases' answer count it was found at (0: never)
  Scene* scene_ = nullptr;
  // Recomputes the cached activeInHierarchy_ of this object and its subtree.
  void RefreshActiveInHierarchy();
};

// Marks obj (a GameObject or a Component) for destruction at the end of this frame, or
// delaySeconds of scaled time from now. Children go with their parent.
void Destroy(Object* obj, float delaySeconds = 0.0f);
// Destroys at once; for builders and tests only, never from inside a raise.
void DestroyImmediate(Object* obj);
// Keeps a root object (and its children) across single-scene loads.
void DontDestroyOnLoad(GameObject* obj);

// ---- inline and templates ----

#if defined(__GNUC__) && !defined(__clang__)
template <class T, int Which>
size_t detail::RunClass(Component* const* comps, const uint32_t* ids, size_t at, size_t end, const bool& grew) {
  const uint32_t id = ids[at];
  Component* c = comps[at];
  for (;;) {
    // LateUpdate is where components follow what moved, writing their object's transform, whose
    // line the walk would otherwise wait for at each call: it is asked for a few places ahead,
    // from the component's own line, which the walk reads in order anyway.
    if constexpr (Which == 1)
      if (at + kLateUpdateAhead < end)
        if (const GameObject* ahead = comps[at + kLateUpdateAhead]->gameObject())
          __builtin_prefetch(ahead->transform(), 1);
    try {
      if constexpr (Which == 0) LifecycleProbe<T>::update(static_cast<T*>(c));
      else LifecycleProbe<T>::lateUpdate(static_cast<T*>(c));
    } catch (...) {
      ReportPhaseThrow(c, Which);
    }
    ++at;
    if (grew || at >= end) return at;  // grown, the list may have moved
    c = comps[at];
    if (c->classId() != id) return at;
  }
}
#endif

inline int Transform::GetSiblingIndex() const {
  const size_t at = static_cast<size_t>(siblingIndex_);
  if (parent_) {
    const std::vector<Transform*>& list = parent_->children_;
    if (at < list.size() && list[at] == this) return siblingIndex_;
  } else if (const Scene* s = owner_->scene_) {
    if (at < s->roots_.size() && s->roots_[at] == owner_) return siblingIndex_;
  }
  return SiblingIndexSlow();
}

inline void Transform::NoteDrawnChange() { owner_->NoteDrawnChange(); }

inline ObjectName& ObjectName::operator=(std::string s) {
  if (s == static_cast<const std::string&>(*this)) return *this;
  std::string::operator=(std::move(s));
  owner_->NoteDrawnChange();
  return *this;
}

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying() && gameObject_ && gameObject_->activeInHierarchy_;
}

template <class T>
T* Component::As() {
  if constexpr (std::is_base_of_v<T, Component>) {
    return this;
  } else {
    const std::vector<int32_t>& offsets = detail::castOffsets<T>;
    if (class_.id < offsets.size()) {
      const int32_t at = offsets[class_.id];
      if (at == detail::kNoCast) return nullptr;
      if (at != detail::kUnknownCast) return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + at);
    }
    return CastSlow<T>();
  }
}

template <class T>
T* Component::CastSlow() {
  T* t = dynamic_cast<T*>(this);
  if (class_.id == 0) return t;
  std::vector<int32_t>& offsets = detail::castOffsets<T>;
  if (class_.id >= offsets.size()) offsets.resize(class_.id + 1, detail::kUnknownCast);
  offsets[class_.id] =
      t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(this)) : detail::kNoCast;
  return t;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  static_cast<Component*>(c.get())->class_ = detail::ComponentClassOf<T>();
  return static_cast<T*>(AddComponentInternal(std::move(c)));
}

template <class T>
T* GameObject::GetComponent() const {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!MayBe<T>(i)) continue;
    Component* c = components_[i].get();
    if (!c->destroying())
      if (T* t = c->template As<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  ForEachComponent<T>([&](T* t) { out.push_back(t); });
  return out;
}

template <class T, class Fn>
void GameObject::ForEachComponent(Fn&& fn) const {
  // By index: fn may add a component.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!MayBe<T>(i)) continue;
    Component* c = components_[i].get();
    if (!c->destroying())
      if (T* t = c->template As<T>()) fn(t);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  AppendComponentsInChildren<T>(out, includeInactive);
  return out;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  ForEachComponent<T>([&](T* t) { out.push_back(t); });
  for (Transform* child : transform_.children())
    child->gameObject()->AppendComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* tr = &transform_; tr; tr = tr->parent())
    if (auto* t = tr->gameObject()->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (GameObject* go : AllObjects(includeInactive))
    if (auto* t = go->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* go : AllObjects(includeInactive))
    for (T* t : go->GetComponents<T>()) out.push_back(t);
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
