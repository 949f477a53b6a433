#pragma once
// Memory for the engine's objects, in whole cache lines.
//
// Every frame walks the components of a phase in the order they were made and reads the objects
// they sit on. Each taken from the general heap lay among strings, vectors and objects of other
// sizes, so a walk read scattered lines. Here objects of one size (in lines) come from their own
// blocks, one after another in the order they are made, each starting on a line: a walk reads
// neighbouring memory, and an object's first fields share the line of its vtable pointer.

#include <atomic>
#include <cstddef>
#include <thread>

namespace engine::detail {

class ObjectPool {
 public:
  static constexpr std::size_t kLine = 64;
  // Objects of up to this many lines come from the pool; bigger ones from the heap, also on a line.
  static constexpr std::size_t kMaxLines = 8;
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  // Gives its blocks back; whatever it handed out must have come back first.
  ~ObjectPool();

  // size bytes starting on a line; never null (throws std::bad_alloc as new does).
  void* Allocate(std::size_t size);
  // p from Allocate(size), with the same size.
  void Free(void* p, std::size_t size);

  // The pool the engine's objects come from: made on first use and never destroyed, so an object
  // freed late in the program's exit still has somewhere to go.
  static ObjectPool& Shared();
  // The pool routine frames come from, made and kept alike. A step of a routine reads its frame
  // and the frame loop its record (from Shared()), one walk each; apart, each walk reads
  // neighbouring memory, where frames and records of one size would lie in turn.
  static ObjectPool& Frames();

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  struct Block {
    Block* next;  // the blocks of every size, for the destructor
  };
  static std::size_t Lines(std::size_t size) { return size == 0 ? 1 : (size + kLine - 1) / kLine; }

  // The engine makes and frees its objects on the main thread, but a handle's last copy (a
  // routine's record, say) may go on another; the heap it stands in for is safe for that too.
  // The lock is held for a few instructions and almost never contended: a flag taken with one
  // atomic exchange costs a fraction of a mutex's lock and unlock, paid at every object made
  // and freed.
  class Lock {
   public:
    void lock() noexcept {
      while (held_.exchange(true, std::memory_order_acquire))
        while (held_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
    void unlock() noexcept { held_.store(false, std::memory_order_release); }

   private:
    std::atomic<bool> held_{false};
  };
  Lock mutex_;
  FreeSlot* free_[kMaxLines + 1] = {};  // by size in lines; index 0 unused
  char* next_[kMaxLines + 1] = {};      // the next slot never handed out, in the size's last block
  char* end_[kMaxLines + 1] = {};
  Block* blocks_ = nullptr;
};

// Memory for one of the engine's objects (a GameObject, a component, a routine's frame): from the
// shared pool, or from the heap in a build with AddressSanitizer, so that the sanitizer sees each
// one come and go (a pool's slots would hide a use after free). Either way it starts on a line.
void* AllocateObjectMemory(std::size_t size);
void FreeObjectMemory(void* p, std::size_t size) noexcept;
// The same for a routine's frame, from ObjectPool::Frames().
void* AllocateFrameMemory(std::size_t size);
void FreeFrameMemory(void* p, std::size_t size) noexcept;

// An allocator over the same memory, for the records the engine shares (a routine's state).
template <class T>
struct ObjectMemoryAllocator {
  using value_type = T;
  ObjectMemoryAllocator() = default;
  template <class U>
  ObjectMemoryAllocator(const ObjectMemoryAllocator<U>&) {}  // NOLINT: rebound by allocate_shared
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateObjectMemory(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeObjectMemory(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const ObjectMemoryAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine::detail
