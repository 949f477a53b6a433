// The starting-lane display in a built battle scene: lanes the run has not chosen take the heroes'
// present lanes, a lane already chosen is kept, and every portrait stands at its hero's starting
// lane.

#include <gtest/gtest.h>

#include <string>

#include "battle/battle_scene_support.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/assets/hero_asset.h"
#include "ui/battle/hero_positions_visual.h"

namespace {

// Builds the battle scene before each test body, because run() and the heroes are read out of the
// scene.
class HeroPositionsTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
  }
  GameManager_Gauntlet* run() const { return scene.gauntlet; }
};

TEST_F(HeroPositionsTest, TheStartingLaneDisplayKeepsChosenLanesAndOrdersThePortraitsByThem) {
  HeroVisual* h1 = scene.local.hero[0];
  HeroVisual* h3 = scene.local.hero[2];
  ASSERT_TRUE(h1 && h3 && h1->heroAsset && h3->heroAsset);
  // Heroes 1 and 3 trade lanes here, so lanes merely refilled from the heroes' present places
  // would fail the checks below.
  run()->HeroStartingLane1ID = h3->heroAsset->ID;
  // An empty ID marks a lane the run has not chosen.
  run()->HeroStartingLane2ID.clear();
  run()->HeroStartingLane3ID = h1->heroAsset->ID;
  engine::GameObject* row = engine::GameObject::Create("Positions", scene.root->transform());
  auto* positions = row->AddComponent<HeroPositionsVisual>();
  HeroPositioner* made[3];
  for (int i = 0; i < 3; ++i) {
    // All three share one parent, as sibling indices compare only children of the same row.
    made[i] =
        engine::GameObject::Create("Positioner" + std::to_string(i), row->transform())->AddComponent<HeroPositioner>();
    positions->_positioners.push_back(made[i]);
  }
  // These fields follow the hero, not the lane: made[0] stays hero 1's portrait even when it
  // stands last.
  positions->_hero1Pos = made[0];
  positions->_hero2Pos = made[1];
  positions->_hero3Pos = made[2];
  // Runs after the IDs and portraits are set, since it fills the empty lane and orders the row
  // from them.
  positions->Init();
  EXPECT_EQ(run()->HeroStartingLane1ID, h3->heroAsset->ID);
  EXPECT_EQ(run()->HeroStartingLane2ID, scene.local.hero[1]->heroAsset->ID) << "the empty lane takes lane 2's hero";
  EXPECT_EQ(run()->HeroStartingLane3ID, h1->heroAsset->ID);
  // The index is the starting lane minus one: hero 1 in lane 3 gives made[0] index 2.
  EXPECT_EQ(made[2]->transform()->GetSiblingIndex(), 0) << "the third hero starts in lane 1";
  EXPECT_EQ(made[1]->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(made[0]->transform()->GetSiblingIndex(), 2);
}

}  // namespace
