// The node preview panel on the real map: a touch held on a node's tile fills
// the ring and shows the node's panel beside it; the release hides it without
// moving the squad, while a quick tap still moves.

#include "ui/map/node_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/battle_hud_indicators.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "world_map_support.h"

namespace {

using engine::Vector2;

Vector2 Centre(engine::GameObject* go) {
  auto c = engine::RectTransform::Of(go)->GetWorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

class NodePreviewMapTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    // The new run's welcome banner, which covers the map, is closed by the start.
    StartInVaviru();
    ASSERT_FALSE(scene.gauntlet->_welcomeMessage->activeSelf());
  }
  UIGauntletNodePreview* Panel() const {
    engine::GameObject* go = scene.gauntlet->_nodeLabelPreview;
    return go ? go->GetComponent<UIGauntletNodePreview>() : nullptr;
  }
  engine::GameObject* TileOf(UIGauntletNode* node) const {
    for (const UIGauntletMapView::Tile& t : run.view->Tiles())
      if (t.node.get() == node) return t.root;
    return nullptr;
  }
};

TEST_F(NodePreviewMapTest, AHeldTouchShowsTheNodesPanelAndItsReleaseDoesNotMove) {
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->Used(); });
  ASSERT_TRUE(target);
  UIGauntletNodePreview* panel = Panel();
  ASSERT_TRUE(panel) << "the run scene has no node preview panel";
  ASSERT_TRUE(scene.gauntlet->TouchRingHold) << "the run scene has no press-and-hold ring";
  auto* ring = scene.gauntlet->TouchRingHold->GetComponent<TouchHoldRingVisual>();
  engine::GameObject* tile = TileOf(target);
  ASSERT_TRUE(tile);
  Frame();
  UIGauntletNode* before = Current();
  const Vector2 at = Centre(tile);

  engine::ScriptedInput::TouchDown(0, at);
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel waits for the ring to fill";
  EXPECT_TRUE(ring->_ringImg->gameObject()->activeSelf());
  ASSERT_TRUE(Until([&] { return panel->gameObject()->activeSelf(); }, 60));
  EXPECT_FALSE(ring->_ringImg->gameObject()->activeSelf()) << "the ring goes once the panel shows";
  EXPECT_EQ(panel->_title->text(), target->Title());
  EXPECT_EQ(panel->_stepCost->text(), target->StepCostLabel());
  for (int i = 0; i < 30; ++i) Frame();  // the pop-in ends
  KeepShot("node_preview_hold");
  EXPECT_EQ(test_support::FaultsUnder({panel->gameObject()}), std::vector<std::string>{});

  engine::ScriptedInput::TouchUp(0, at);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(run.world->Traveling) << "the release after a hold moved the squad";
  EXPECT_EQ(Current(), before);

  // A quick tap is a click: the squad sets off, and no panel shows.
  engine::ScriptedInput::TouchDown(0, at);
  Frame();
  engine::ScriptedInput::TouchUp(0, at);
  ASSERT_TRUE(Until([&] { return run.world->Traveling || Current() == target; }, 30)) << "the tap did not move";
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
