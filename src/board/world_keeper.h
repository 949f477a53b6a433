#pragma once
// A hidden object of the current world that keeps one component of type T (a pool of parts kept
// for reuse, say), made on first use when asked. The handle is checked against the world it was
// made in, since a handle of another world could name some object of this one.

#include "engine/core/object.h"
#include "engine/core/world.h"

template <class T>
T* WorldKeeper(const char* name, bool make) {
  static engine::Ref<engine::GameObject> object;
  static const engine::World* madeIn = nullptr;
  const engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  if (madeIn == world)
    if (engine::GameObject* go = object.get())
      if (auto* kept = go->GetComponent<T>()) return kept;
  if (!make) return nullptr;
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  object = go;
  madeIn = world;
  return go->AddComponent<T>();
}
