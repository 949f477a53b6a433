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
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Scene;
class Routine;
class RoutineHandle;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // True from Destroy() until the memory goes at the end of the frame.
  bool destroying() const { return destroying_; }

 private:
  friend class ObjectTable;
  friend class World;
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

// The table every Object registers in; slot 0 is never used.
class ObjectTable {
 public:
  static Object* Lookup(uint32_t slot, uint32_t generation);
};

template <class T>
Ref<T>::Ref(T* obj) {
  if (obj) {
    slot_ = static_cast<const Object*>(obj)->slot();
    generation_ = static_cast<const Object*>(obj)->generation();
  }
}

template <class T>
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

 private:
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  uint64_t createdFrame_ = 0;
  bool wakePending_ = false;  // made inside a scene or template builder that has not finished
};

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
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  // Child by path of names separated by '/', "" answers this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale{1, 1, 1};

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 lossyScale() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Creates an object in the active scene (or as a child of parent). The world owns it; construct
  // GameObjects through Create, never on the stack or with new.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Scene* scene() const { return scene_; }

  template <class T, class... Args> T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Object by name anywhere in the loaded scenes (hierarchy order), or by path "Parent/Child"
  // (the last names of its path; a leading '/' anchors the first name at a root).
  // Active objects only, as the engine's Find does.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T> static T* FindObjectOfType(bool includeInactive = false);
  template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class World;
  friend class Component;
  friend class Scene;
  friend class Transform;
  Component* AddComponentInternal(std::unique_ptr<Component> c);
  static std::vector<GameObject*> AllObjects(bool includeInactive);

  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached: activeSelf_ of this object and every parent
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

// ---- templates ----
template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AddComponentInternal(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroying())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroying())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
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
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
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

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
