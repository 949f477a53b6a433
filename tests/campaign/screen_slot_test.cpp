// The one screen of a kind in the scene (ScreenSlot): the last registration stands, a screen takes
// itself back only while it is the one registered, a screen whose object went reads as none, the
// screens' own class reads its interface's slot, and the application's reset forgets every slot,
// of every kind, while their objects still stand.

#include "campaign/run/run_screens.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "support/app_fixture.h"

namespace {

// What a rule would ask, and the screen's own class behind it.
class RunTally : public ScreenSlot<RunTally> {
 public:
  virtual int Count() const = 0;

 protected:
  ~RunTally() = default;
};
class UITally : public engine::Component, public RunTally {
 public:
  int Count() const override { return 3; }
};
// A screen that only other screens reach: a slot of its own class.
class UIBanner : public engine::Component, public ScreenSlot<UIBanner> {};
// Another class behind the same interface.
class OtherTally : public engine::Component, public RunTally {
 public:
  int Count() const override { return 0; }
};

class ScreenSlotTest : public test_support::AppTest {
 protected:
  void SetUp() override { OpenApp("shardlane_screen_slot"); }
  void TearDown() override {
    for (const engine::Ref<engine::GameObject>& o : {a, b})
      if (o) engine::DestroyImmediate(o.get());
    CloseApp();
  }
  template <class T>
  T* Make(engine::Ref<engine::GameObject>& holder, const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    holder = o;
    return o->AddComponent<T>();
  }
  engine::Ref<engine::GameObject> a, b;
};

TEST_F(ScreenSlotTest, TheLastRegisteredStandsUntilItGoesOrTakesItselfBack) {
  UITally* first = Make<UITally>(a, "First");
  OtherTally* second = Make<OtherTally>(b, "Second");
  RunTally::Register(first, first);
  EXPECT_EQ(RunTally::Instance(), first);
  EXPECT_EQ(RunTally::InstanceAs<UITally>(), first);

  RunTally::Register(second, second);
  EXPECT_EQ(RunTally::Instance(), second);
  EXPECT_EQ(RunTally::InstanceAs<UITally>(), nullptr) << "another class stands in the slot";
  RunTally::Unregister(first);
  EXPECT_EQ(RunTally::Instance(), second) << "a screen not registered takes nothing back";
  RunTally::Unregister(second);
  EXPECT_EQ(RunTally::Instance(), nullptr);

  RunTally::Register(first, first);
  engine::DestroyImmediate(a.get());
  EXPECT_EQ(RunTally::Instance(), nullptr) << "a screen whose object went reads as none";
}

TEST_F(ScreenSlotTest, TheApplicationsResetForgetsEverySlotWhileTheScreensStand) {
  UITally* tally = Make<UITally>(a, "Tally");
  UIBanner* banner = Make<UIBanner>(b, "Banner");
  RunTally::Register(tally, tally);
  UIBanner::Register(banner, banner);
  ASSERT_EQ(RunTally::Instance(), tally);
  ASSERT_EQ(UIBanner::Instance(), banner);

  const engine::Ref<UITally> stands = tally;
  engine::Application::ResetStatics();
  ASSERT_TRUE(stands) << "the screen itself is still there";
  EXPECT_EQ(RunTally::Instance(), nullptr);
  EXPECT_EQ(UIBanner::Instance(), nullptr);
}

}  // namespace
