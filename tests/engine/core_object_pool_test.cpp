#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "core_fixture.h"
#include "engine/core/object_pool.h"

using coretest::CoreTest;
using engine::detail::ObjectPool;

namespace {

uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Objects of one size in lines come one after another in the order they are made, each on a
// line, whatever of other sizes is made between them.
TEST(ObjectPoolTest, SlotsOfOneSizeLieSideBySideOnLines) {
  struct Case {
    size_t size;
    size_t stride;
  };
  const Case cases[] = {{1, 64}, {56, 64}, {64, 64}, {65, 128}, {264, 320}, {512, 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    ObjectPool pool;
    void* a = pool.Allocate(c.size);
    void* other = pool.Allocate(c.size + 512);  // another size between them
    void* b = pool.Allocate(c.size);
    void* d = pool.Allocate(c.size);
    EXPECT_EQ(Addr(a) % ObjectPool::kLine, 0u);
    EXPECT_EQ(Addr(other) % ObjectPool::kLine, 0u);
    EXPECT_EQ(Addr(b), Addr(a) + c.stride);
    EXPECT_EQ(Addr(d), Addr(b) + c.stride);
    for (void* p : {a, b, d}) pool.Free(p, c.size);
    pool.Free(other, c.size + 512);
  }
}

TEST(ObjectPoolTest, AFreedSlotServesTheNextObjectOfItsSizeOnly) {
  ObjectPool pool;
  void* a = pool.Allocate(100);
  void* b = pool.Allocate(100);
  pool.Free(a, 100);
  void* small = pool.Allocate(40);  // one line: not a two-line slot
  EXPECT_NE(small, a);
  EXPECT_EQ(pool.Allocate(128), a);  // the same size in lines takes it back
  pool.Free(small, 40);
  pool.Free(a, 128);
  pool.Free(b, 100);
}

// Past one block and back: every slot is its own, and what was written to one stays there.
TEST(ObjectPoolTest, ManySlotsAcrossBlocksKeepTheirContents) {
  ObjectPool pool;
  const size_t n = 3 * ObjectPool::kBlockBytes / 192 + 7;
  std::vector<unsigned char*> slots;
  for (size_t i = 0; i < n; ++i) {
    auto* p = static_cast<unsigned char*>(pool.Allocate(150));
    ASSERT_EQ(Addr(p) % ObjectPool::kLine, 0u);
    std::memset(p, static_cast<int>(i & 0xFF), 150);
    slots.push_back(p);
  }
  for (size_t i = 0; i < n; ++i) {
    ASSERT_EQ(slots[i][0], i & 0xFF) << i;
    ASSERT_EQ(slots[i][149], i & 0xFF) << i;
  }
  for (size_t i = 0; i < n; i += 2) pool.Free(slots[i], 150);
  for (size_t i = 1; i < n; i += 2) ASSERT_EQ(slots[i][75], i & 0xFF) << i;
  for (size_t i = 1; i < n; i += 2) pool.Free(slots[i], 150);
}

// Two threads making and freeing at once (a handle's last copy may go on another thread): no
// slot is handed to both, and each keeps what its owner wrote.
TEST(ObjectPoolTest, TwoThreadsAtOnceNeverShareASlot) {
  ObjectPool pool;
  constexpr int kRounds = 20000;
  auto churn = [&pool](unsigned char mark, std::vector<unsigned char*>& kept) {
    for (int i = 0; i < kRounds; ++i) {
      auto* p = static_cast<unsigned char*>(pool.Allocate(100));
      std::memset(p, mark, 100);
      if (i % 4 == 0) kept.push_back(p);
      else if (p[0] != mark || p[99] != mark) kept.push_back(nullptr);  // another thread wrote here
      else pool.Free(p, 100);
    }
  };
  std::vector<unsigned char*> a, b;
  std::thread other([&] { churn(0xA5, b); });
  churn(0x5A, a);
  other.join();
  for (auto [list, mark] : {std::pair{&a, 0x5A}, std::pair{&b, 0xA5}}) {
    for (unsigned char* p : *list) {
      ASSERT_NE(p, nullptr);
      ASSERT_EQ(p[0], mark);
      ASSERT_EQ(p[99], mark);
    }
  }
  std::vector<unsigned char*> all(a);
  all.insert(all.end(), b.begin(), b.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a slot handed out twice";
  for (unsigned char* p : all) pool.Free(p, 100);
}

TEST(ObjectPoolTest, ObjectsLargerThanASlotComeFromTheHeapOnALine) {
  ObjectPool pool;
  const size_t big = ObjectPool::kMaxLines * ObjectPool::kLine + 1;
  void* a = pool.Allocate(big);
  void* b = pool.Allocate(big);
  EXPECT_EQ(Addr(a) % ObjectPool::kLine, 0u);
  EXPECT_EQ(Addr(b) % ObjectPool::kLine, 0u);
  std::memset(a, 1, big);
  std::memset(b, 2, big);
  pool.Free(a, big);
  pool.Free(b, big);
}

class Plain : public engine::Component {
 public:
  float value = 0;
};
class Wide : public engine::Component {
 public:
  alignas(128) float value[4] = {};
};
class Large : public engine::Component {
 public:
  char bytes[2000] = {};
};

// The engine's objects start on a line (and over-aligned ones on their own alignment), in every
// build; a component's first field shares the line of its vtable pointer.
TEST_F(CoreTest, ObjectsAndComponentsStartOnALine) {
  engine::GameObject* go = engine::GameObject::Create("Lined");
  auto* plain = go->AddComponent<Plain>();
  auto* wide = go->AddComponent<Wide>();
  auto* large = go->AddComponent<Large>();
  EXPECT_EQ(Addr(go) % ObjectPool::kLine, 0u);
  EXPECT_EQ(Addr(plain) % ObjectPool::kLine, 0u);
  EXPECT_EQ(Addr(large) % ObjectPool::kLine, 0u);
  EXPECT_EQ(Addr(wide) % 128, 0u);
  EXPECT_EQ(Addr(&plain->value) / ObjectPool::kLine, Addr(plain) / ObjectPool::kLine);
  const engine::Ref<engine::GameObject> held(go);
  const engine::Ref<Large> heldLarge(large);
  engine::Destroy(go);
  Step();
  EXPECT_FALSE(held);
  EXPECT_FALSE(heldLarge);
}

}  // namespace
