#pragma once
// A hidden object of the current world that keeps one component of type T (a pool of parts kept
// for reuse, say), made on first use when asked. The handle is checked against the world it was
// made in, since a handle of another world could name some object of this one.

#include "engine/core/object.h"
#include "engine/core/world.h"

template <class T>
T* WorldKeeper(const char* name, bool make) {
  // The component itself is held: the pools are asked for it several times a hit or a status
  // change, and a lookup through the object's components would cost each of them a search.
  static engine::Ref<T> kept;
  static const engine::World* madeIn = nullptr;
  const engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  if (madeIn == world)
    if (T* held = kept.get(); held && !held->destroying()) return held;
  if (!make) return nullptr;
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  T* made = go->AddComponent<T>();
  kept = made;
  madeIn = world;
  return made;
}
