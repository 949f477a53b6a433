// A move to another parent drops every kept nearest-canvas answer that came by way of the moved
// objects, whichever object asked and however the objects came to hang where they are, and
// leaves the answers of objects never asked to be worked out when they are.

#include <gtest/gtest.h>

#include "ui_support.h"

namespace uitest {
namespace {

class ReparentCanvas : public Fixture {};

TEST_F(ReparentCanvas, AMoveDropsEveryAnswerThatCameByWayOfTheMovedObjects) {
  GameObject* left = MakeCanvas("Left");
  GameObject* right = MakeCanvas("Right");
  Canvas* leftCanvas = left->GetComponent<Canvas>();
  Canvas* rightCanvas = right->GetComponent<Canvas>();
  GameObject* moved = MakeRect("Moved", left, 0, 0, 100, 100);
  GameObject* middle = MakeRect("Middle", moved, 0, 0, 50, 50);
  GameObject* leaf = MakeRect("Leaf", middle, 0, 0, 10, 10);
  GameObject* quiet = MakeRect("Quiet", moved, 0, 0, 10, 10);  // never asked before the moves
  EXPECT_EQ(leaf->nearestCanvas(), leftCanvas);

  // An object put in between, never asked itself: the leaf's answer comes by way of it now.
  GameObject* between = MakeRect("Between", moved, 0, 0, 50, 50);
  middle->transform()->SetParent(between->transform(), false);
  EXPECT_EQ(leaf->nearestCanvas(), leftCanvas);
  moved->transform()->SetParent(right->transform(), false);
  EXPECT_EQ(leaf->nearestCanvas(), rightCanvas) << "asked through an object put in between";
  EXPECT_EQ(quiet->nearestCanvas(), rightCanvas);

  // Only the middle of the chain asked since the last move: the leaf below it was dropped with
  // it then and works its answer out again.
  moved->transform()->SetParent(left->transform(), false);
  EXPECT_EQ(middle->nearestCanvas(), leftCanvas);
  moved->transform()->SetParent(right->transform(), false);
  EXPECT_EQ(leaf->nearestCanvas(), rightCanvas);
  EXPECT_EQ(middle->nearestCanvas(), rightCanvas);

  // A canvas inside the moved objects answers for those under it wherever they go.
  auto* own = between->AddComponent<Canvas>();
  EXPECT_EQ(leaf->nearestCanvas(), own);
  moved->transform()->SetParent(left->transform(), false);
  EXPECT_EQ(leaf->nearestCanvas(), own);
  EXPECT_EQ(own->rootCanvas(), leftCanvas);
  EXPECT_EQ(quiet->nearestCanvas(), leftCanvas);
}

// The answers follow the canvases' own flags, whatever other components do: a nested canvas
// switched off or destroyed while its object is inactive, beside other components switched on
// and off, still changes what the objects below it answer.
TEST_F(ReparentCanvas, ACanvasFlagChangedWhileInactiveReachesTheAnswersBelowIt) {
  struct Case {
    const char* what;
    void (*change)(Canvas* nested);
  };
  const Case cases[] = {
      {"switched off", [](Canvas* nested) { nested->SetEnabled(false); }},
      {"destroyed", [](Canvas* nested) { Destroy(nested); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* top = MakeCanvas("Top");
    GameObject* holder = MakeRect("Holder", top, 0, 0, 100, 100);
    Canvas* nested = holder->AddComponent<Canvas>();
    GameObject* leaf = MakeRect("Leaf", holder, 0, 0, 10, 10);
    Image* other = MakeImage("Other", top, 0, 0, 10, 10)->GetComponent<Image>();
    Step();
    ASSERT_EQ(leaf->nearestCanvas(), nested);
    holder->SetActive(false);
    other->SetEnabled(false);
    Step();
    c.change(nested);
    other->SetEnabled(true);
    Step();
    holder->SetActive(true);
    EXPECT_EQ(leaf->nearestCanvas(), top->GetComponent<Canvas>());
    Step();
    EXPECT_EQ(leaf->nearestCanvas(), top->GetComponent<Canvas>());
    Destroy(top);
    Step();
  }
}

}  // namespace
}  // namespace uitest
