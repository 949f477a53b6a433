#pragma once
// A handle that reads like the plain pointer it replaces, for what is kept from one frame to a
// later one: a shared instance (`static engine::KeptRef<X> Instance;`), set when its object wakes
// and cleared when it goes. Every read looks the object up again, so a handle whose object has
// gone reads null instead of what the memory now holds.
//
// Unlike Ref, it reads its object to the end of the frame it was destroyed in (until the memory
// goes), not only until Destroy(): code that runs in that frame (the scene's teardown, the
// OnDestroy of the object's neighbours) finds the object as it found the plain pointer, while an
// instance whose own clearing never ran (an object destroyed before it woke, one set by hand)
// cannot be read once it is gone.
//
// `X::Instance->Foo()`, `if (X::Instance)`, `X::Instance == this`, `X::Instance = this`,
// `X::Instance = nullptr` and `Ref<X> r = X::Instance` read as they did with the pointer; the
// conversion to X* gives the object for the frame at hand, never to keep. An object made outside
// a world has no place in the table and reads null. Main thread only.

#include <cstddef>
#include <cstdint>

#include "engine/core/object.h"

namespace engine {

namespace detail {
// The object in slot/generation while its memory is there, being destroyed or not.
inline Object* LookupKept(uint32_t slot, uint32_t generation) {
  const ObjectTableView& t = objectTable;
  if (slot == 0 || slot >= t.size) return nullptr;
  const ObjectEntry& e = t.entries[slot];
  return e.generation == generation ? e.obj : nullptr;
}
}  // namespace detail

template <class T>
class KeptRef {
 public:
  KeptRef() = default;
  KeptRef(std::nullptr_t) {}     // NOLINT: reads as the pointer it replaces
  KeptRef(T* obj) { Set(obj); }  // NOLINT: reads as the pointer it replaces

  T* get() const {
    Object* o = detail::LookupKept(slot_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // Comparisons and tests read through this, as with the pointer.
  operator T*() const { return get(); }  // NOLINT: reads as the pointer it replaces
  // A handle taken from it, as one was taken from the pointer.
  operator Ref<T>() const { return Ref<T>(get()); }  // NOLINT: reads as the pointer it replaces

 private:
  void Set(T* obj) {
    slot_ = obj ? static_cast<const Object*>(obj)->slot() : 0;
    generation_ = obj ? static_cast<const Object*>(obj)->generation() : 0;
  }
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
