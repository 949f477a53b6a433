/*
 * Exercises the small helpers: list shuffles, text and number conversions, flag tests, the stack
 * of keyboard listeners, the Escape key rule and a few scene components. Tests that need engine
 * objects or frames derive from AppTest and drive time through app->Step, while the conversions
 * run without an application. Handlers such as those in KeyboardShortcuts::Escape are static, so a
 * test installs its own lambdas before it triggers the code that calls them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/world/animator.h"
#include "engine/world/particle_system.h"
#include "foundation/boundary/boundary_answer.h"
#include "foundation/helpers/helpers.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "foundation/helpers/test_components.h"
#include "foundation/settings_test_app.h"

namespace {

using settings_test::AppTest;

// The entries are distinct and start at 100, so Numbers(3) is 100, 101, 102. Any move is therefore
// visible, and a value cannot be mistaken for an index.
std::vector<int> Numbers(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 100);
  return v;
}

// Both lists are taken by value because sorting would otherwise destroy the order the caller goes
// on to check. Comparing the sorted copies catches entries that were lost as well as entries that
// were doubled.
bool SameEntries(std::vector<int> a, std::vector<int> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

class HelpersShuffleTest : public AppTest {};

TEST_F(HelpersShuffleTest, ShufflesKeepEntriesAndTheirFixedPositionsAtEveryLength) {
  // A fixed seed makes the sequence of shuffles repeatable, so a failure at some length can be
  // reproduced.
  engine::Random::InitState(7);
  for (int length = 0; length <= 9; ++length) {
    for (int round = 0; round < 40; ++round) {
      const std::vector<int> start = Numbers(length);

      std::vector<int> all = start;
      ShufflingExtention::Shuffle(all);
      EXPECT_TRUE(SameEntries(all, start)) << "Shuffle, length " << length;
      if (length <= 1) {
        EXPECT_EQ(all, start);
      }

      std::vector<int> refresh = start;
      ShufflingExtention::ShuffleRefresh(refresh);
      EXPECT_TRUE(SameEntries(refresh, start)) << "ShuffleRefresh, length " << length;
      // With the last three entries fixed, a list of four has just one free entry and so cannot
      // change. From length 5 on, the first two can trade places.
      if (length <= 4) {
        EXPECT_EQ(refresh, start) << length;
      }
      // The lower bound of 0 matters for short lists: at length 2 the start would be -1, which
      // turns into a huge index once cast to size_t.
      for (int i = std::max(0, length - 3); i < length; ++i)
        EXPECT_EQ(refresh[static_cast<std::size_t>(i)], start[static_cast<std::size_t>(i)]) << "last three stay";

      // Short lists only trade places among their own entries; the first two never move.
      std::vector<int> middle = start;
      ShufflingExtention::ShuffleMiddleRefresh(middle);
      EXPECT_TRUE(SameEntries(middle, start)) << "ShuffleMiddleRefresh, length " << length;
      // Two fixed entries at the front leave a single free one at length 3, so the first possible
      // change comes at length 4.
      if (length <= 3) {
        EXPECT_EQ(middle, start);
      }
      for (int i = 0; i < std::min(2, length); ++i)
        EXPECT_EQ(middle[static_cast<std::size_t>(i)], start[static_cast<std::size_t>(i)]);
    }
  }
}

// Three entries have 3! = 6 orders. With 300 rounds, a fair shuffle has practically no chance of
// missing one, whereas a shuffle that can never produce some order fails here even though it keeps
// all entries.
TEST_F(HelpersShuffleTest, ShuffleReachesEveryOrderOfThree) {
  std::vector<std::vector<int>> seen;
  for (int round = 0; round < 300; ++round) {
    std::vector<int> v = Numbers(3);
    ShufflingExtention::Shuffle(v);
    if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(HelpersConversions, ToIntToPercentAndFlags) {
  struct Case {
    const char* text;
    int value;
  };
  // Blanks around the number are accepted, but the rest of the text must be a whole number that
  // fits an int. Everything else gives 0, including the too large 99999999999, which is neither
  // clamped nor wrapped. A caller cannot tell such a failure from a real "0".
  for (const Case& c : {Case{"12", 12}, Case{"-7", -7}, Case{" 3 ", 3}, Case{"1.5", 0}, Case{"", 0}, Case{"12a", 0},
                        Case{"99999999999", 0}})
    EXPECT_EQ(StringExtentions::ToInt(c.text), c.value) << c.text;
  EXPECT_EQ(StringExtentions::Localize("Some_Key"), "Some_Key");  // no application: the key itself
  EXPECT_FLOAT_EQ(IntExtentions::ToPercent(25), 0.25f);
  // Percentages outside 0 to 100 are divided by 100 like the others, without clamping.
  EXPECT_FLOAT_EQ(IntExtentions::ToPercent(-150), -1.5f);

  enum class Cls : int { None = 0, Tank = 1, Mage = 2, Support = 4 };
  // Mage 2 and Support 4 combine to 6, which shares a bit with Support but none with Tank 1.
  auto both = static_cast<Cls>(static_cast<int>(Cls::Mage) | static_cast<int>(Cls::Support));
  EXPECT_TRUE(FlagsHelper::IsSet(Cls::Mage, Cls::Mage));
  EXPECT_TRUE(FlagsHelper::IsSet(both, Cls::Support));
  EXPECT_FALSE(FlagsHelper::IsSet(both, Cls::Tank));
  EXPECT_FALSE(FlagsHelper::IsSet(both, Cls::None));  // a flag of 0 is never set
  // The localizer is shared by the whole process, so it is reset to keep this run without an
  // application from affecting later tests.
  Localizer::ResetInstance();
}

class HelpersShortcutTest : public AppTest {};

// An owner is known only by its address, so two local ints are enough to stand for two popups.
TEST_F(HelpersShortcutTest, OnlyTheTopOwnerUnsubscribes) {
  int popupA = 0, popupB = 0;
  KeyboardShortcuts::Subscribe(&popupA, [](KeyboardShortcuts::Commands) {});
  KeyboardShortcuts::Subscribe(&popupB, [](KeyboardShortcuts::Commands) {});
  KeyboardShortcuts* keeper = KeyboardShortcuts::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->gameObject()->name, "KeyboardShortcuts");

  KeyboardShortcuts::Unsubscribe(&popupA);  // not on top: nothing changes
  EXPECT_EQ(keeper->Listeners().size(), 2u);
  // Removing popupB brings popupA to the top, so the same call that had no effect above now
  // succeeds. Popups must unsubscribe in the reverse order of subscribing.
  KeyboardShortcuts::Unsubscribe(&popupB);
  KeyboardShortcuts::Unsubscribe(&popupA);
  EXPECT_TRUE(keeper->Listeners().empty());
  KeyboardShortcuts::Unsubscribe(&popupA);  // an empty stack stays empty
  EXPECT_EQ(KeyboardShortcuts::Instance(), keeper);
}

TEST_F(HelpersShortcutTest, EscapeOpensTheMenuOnlyInARunWithNothingInTheWay) {
  struct Case {
    bool console, battle, run, bugReport, escape, opens;
  };
  // The first row is the only one that opens the menu, and each later row changes exactly one of
  // its inputs, which shows that every condition is needed by itself.
  const Case cases[] = {
      {false, true, true, false, true, true},   {true, true, true, false, true, false},  // the developer console shows
      {false, false, true, false, true, false},                                          // no battle manager
      {false, true, false, false, true, false},                                          // outside a run
      {false, true, true, true, true, false},    // the bug-report window is open
      {false, true, true, false, false, false},  // no Escape this frame
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyboardShortcuts::ShouldOpenMenu(c.console, c.battle, c.run, c.bugReport, c.escape), c.opens);

  int menus = 0;
  boundary::ClearGroup("Escape");
  KeyboardShortcuts::Escape.battleManagerExists = [] { return true; };
  KeyboardShortcuts::Escape.runManagerExists = [] { return true; };
  KeyboardShortcuts::Escape.showMainMenu = [&menus] { ++menus; };
  // Asking for the instance makes sure the component exists before the first step, as nothing
  // subscribes in this test.
  KeyboardShortcuts::Instance();
  app->Step(1.0f / 60);
  // A step without the key must leave the counter at 0, which proves that the later 1 comes from
  // the key press.
  EXPECT_EQ(menus, 0);
  engine::ScriptedInput::KeyDown(engine::KeyCode::Escape);
  app->Step(1.0f / 60);
  app->Step(1.0f / 60);  // held, not gone down again
  EXPECT_EQ(menus, 1);
  // The menu handler refers to the local counter, so the group is cleared before that counter goes
  // out of scope.
  boundary::ClearGroup("Escape");
}

class HelpersSceneTest : public AppTest {};

// The particle system sits one level below the root and the animator two levels below, so both
// helpers have to search the whole subtree. Passing null to StartAnimations must be harmless.
TEST_F(HelpersSceneTest, TestSceneComponentsLayerAnimateAndLoad) {
  auto* root = engine::GameObject::Create("FX");
  auto* child = engine::GameObject::Create("Sparks", root->transform());
  auto* sparks = child->AddComponent<engine::ParticleSystem>();
  auto* animator = engine::GameObject::Create("Body", child->transform())->AddComponent<engine::Animator>();
  FXTestingManager::SetParticleLayer(root);
  FXTestingManager::StartAnimations(root);
  EXPECT_EQ(sparks->sortingLayerName, "Casting");
  EXPECT_TRUE(animator->GetBool("Start!"));
  FXTestingManager::StartAnimations(nullptr);

  std::vector<int> loaded;
  ProfileSlotTestLoader::LoadProfileSlot = [&loaded](int slot) { loaded.push_back(slot); };
  // No step follows, so the load has to happen while the component is being added, and the handler
  // must be in place before this line. Slots count from 0, which makes slot Two arrive as 1.
  engine::GameObject::Create("Loader")->AddComponent<ProfileSlotTestLoader>();
  EXPECT_EQ(loaded, std::vector<int>{1});  // slot Two
}

}  // namespace
