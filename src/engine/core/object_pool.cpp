/*
 * Hands out cache-line-aligned memory in slots of whole lines, with a free list and a current
 * block for each slot size. A request takes a returned slot first, then the next unused slot of
 * the block, and only then a new block from the heap. Free picks its list from the size it is
 * given, so that size must match the allocation. The functions at the end choose between the two
 * shared pools and the plain heap.
 */
#include "engine/core/object_pool.h"

#include <mutex>
#include <new>

namespace engine::detail {

namespace {
constexpr std::align_val_t kLineAlign{ObjectPool::kLine};
}  // namespace

ObjectPool::~ObjectPool() {
  while (blocks_) {
    Block* b = blocks_;
    // Read before the delete, because the link lies inside the block being released.
    blocks_ = b->next;
    ::operator delete(b, kBlockBytes, kLineAlign);
  }
}

void* ObjectPool::Allocate(std::size_t size) {
  // 100 bytes become (100 + 63) / 64 = 2 lines, a slot of 128 bytes.
  const std::size_t lines = Lines(size);
  if (lines > kMaxLines) return ::operator new(size, kLineAlign);
  const std::lock_guard<Lock> lock(mutex_);
  if (FreeSlot* s = free_[lines]) {
    free_[lines] = s->next;
    return s;
  }
  const std::size_t bytes = lines * kLine;
  // Both pointers start null, so the first request of a size finds 0 bytes left and makes a block.
  if (static_cast<std::size_t>(end_[lines] - next_[lines]) < bytes) {
    // A new block for this size; its first line holds the link to the other blocks.
    auto* b = static_cast<Block*>(::operator new(kBlockBytes, kLineAlign));
    b->next = blocks_;
    blocks_ = b;
    next_[lines] = reinterpret_cast<char*>(b) + kLine;
    end_[lines] = reinterpret_cast<char*>(b) + kBlockBytes;
  }
  void* p = next_[lines];
  next_[lines] += bytes;
  return p;
}

void ObjectPool::Free(void* p, std::size_t size) {
  if (!p) return;
  const std::size_t lines = Lines(size);
  if (lines > kMaxLines) {
    ::operator delete(p, size, kLineAlign);
    return;
  }
  const std::lock_guard<Lock> lock(mutex_);
  auto* s = static_cast<FreeSlot*>(p);
  // The link overwrites the object's first bytes; the slot freed last is reused first.
  s->next = free_[lines];
  free_[lines] = s;
}

#if defined(__SANITIZE_ADDRESS__)
#define SHARDLANE_OBJECTS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHARDLANE_OBJECTS_FROM_HEAP 1
#endif
#endif

void* AllocateObjectMemory(std::size_t size) {
#ifdef SHARDLANE_OBJECTS_FROM_HEAP
  return ::operator new(size, kLineAlign);
#else
  return ObjectPool::Shared().Allocate(size);
#endif
}

void FreeObjectMemory(void* p, std::size_t size) noexcept {
#ifdef SHARDLANE_OBJECTS_FROM_HEAP
  ::operator delete(p, size, kLineAlign);
#else
  ObjectPool::Shared().Free(p, size);
#endif
}

void* AllocateFrameMemory(std::size_t size) {
#ifdef SHARDLANE_OBJECTS_FROM_HEAP
  return ::operator new(size, kLineAlign);
#else
  return ObjectPool::Frames().Allocate(size);
#endif
}

void FreeFrameMemory(void* p, std::size_t size) noexcept {
#ifdef SHARDLANE_OBJECTS_FROM_HEAP
  ::operator delete(p, size, kLineAlign);
#else
  ObjectPool::Frames().Free(p, size);
#endif
}

ObjectPool& ObjectPool::Frames() {
  static ObjectPool* pool = new ObjectPool();  // never destroyed, as Shared()
  return *pool;
}

ObjectPool& ObjectPool::Shared() {
  static ObjectPool* pool = new ObjectPool();  // never destroyed: see the header
  return *pool;
}

}  // namespace engine::detail
