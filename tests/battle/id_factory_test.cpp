#include "battle/id_factory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/characters/id_holder.h"
#include "support/app_fixture.h"

namespace {

class IDFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override { IDFactory::Clear(); }
  void TearDown() override { IDFactory::Clear(); }
};

// One fresh factory, requests in order: each owner counts up in its own block, whatever the
// other owners do in between; large owners (character ids, for status effects) get the 32-bit
// wrapped product.
TEST_F(IDFactoryTest, EachOwnerCountsUpFromItsOwnBlock) {
  struct Call {
    int owner;
    int expected;
  };
  const Call calls[] = {
      {3, 600000},  // the local side
      {3, 600001},
      {2, 400000},  // the enemy side, untouched by the local side's requests
      {0, 0},       // the battle-wide character's block starts at 0
      {0, 1},
      {3, 600002},
      {2, 400001},
      {1, 200000},
      {10737, 2147400000},   // the largest owner whose block start fits
      {10738, -2147367296},  // the first that wraps
      {600000, -259084288},  // a character id: low 32 bits of 600000 x 200000
      {600000, -259084287},
      {400000, -1604378624},
      {-1, -200000},
  };
  for (const Call& c : calls) EXPECT_EQ(IDFactory::Next(c.owner), c.expected) << "owner " << c.owner;
}

TEST_F(IDFactoryTest, ClearStartsEveryBlockAgain) {
  for (int i = 0; i < 5; ++i) IDFactory::Next(3);
  IDFactory::Next(2);
  IDFactory::Next(600000);
  IDFactory::Clear();
  EXPECT_EQ(IDFactory::Next(3), 600000);
  EXPECT_EQ(IDFactory::Next(2), 400000);
  EXPECT_EQ(IDFactory::Next(600000), -259084288);
}

// A block that runs past the largest id wraps to the smallest instead of overflowing.
TEST_F(IDFactoryTest, CounterWrapsAtTheLargestId) {
  const int owner = 10737;
  int last = 0;
  for (int i = 0; i <= INT_MAX - 2147400000; ++i) last = IDFactory::Next(owner);
  EXPECT_EQ(last, INT_MAX);
  EXPECT_EQ(IDFactory::Next(owner), INT_MIN);
}

class IDFactoryAppTest : public IDFactoryTest {
 protected:
  void SetUp() override {
    IDFactoryTest::SetUp();
    dir = test_support::FreshTestDir("shardlane_ids");
    engine::ApplicationOptions o;
    o.dataPath = dir.string();
    app = std::make_unique<engine::Application>(o);
  }
  void TearDown() override {
    app.reset();
    std::filesystem::remove_all(dir);
    IDFactoryTest::TearDown();
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Application> app;
};

// Ids drawn for a side's objects register in the id registry and resolve back to their objects;
// tearing the battle down (registry and counters cleared) numbers the next battle from the start.
TEST_F(IDFactoryAppTest, IssuedIdsRegisterAndResolve) {
  engine::GameObject* a = engine::GameObject::Create("SlotA");
  engine::GameObject* b = engine::GameObject::Create("SlotB");
  a->AddComponent<IDHolder>()->SetUniqueID(IDFactory::Next(3));
  b->AddComponent<IDHolder>()->SetUniqueID(IDFactory::Next(3));
  EXPECT_EQ(IDHolder::GetSceneObjectWithID(600000), a);
  EXPECT_EQ(IDHolder::GetSceneObjectWithID(600001), b);

  IDHolder::Clear();
  IDFactory::Clear();
  app->Step(0.1f);
  engine::GameObject* c = engine::GameObject::Create("SlotC");
  c->AddComponent<IDHolder>()->SetUniqueID(IDFactory::Next(3));
  EXPECT_EQ(IDHolder::GetSceneObjectWithID(600000), c);
  EXPECT_FALSE(IDHolder::Contains(600001));
}

// The counters belong to the application run: a new run starts numbering afresh.
TEST_F(IDFactoryAppTest, ApplicationResetForgetsCounters) {
  EXPECT_EQ(IDFactory::Next(3), 600000);
  EXPECT_EQ(IDFactory::Next(3), 600001);
  app.reset();
  engine::ApplicationOptions o;
  o.dataPath = dir.string();
  app = std::make_unique<engine::Application>(o);
  EXPECT_EQ(IDFactory::Next(3), 600000);
}

}  // namespace
