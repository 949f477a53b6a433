// The menu bar's End Turn button driven by the run manager in a built battle scene: it shows only
// in the party's action phase and ends its turn; and the starting-lane display orders the heroes'
// portraits by the run's starting lanes.

#include <gtest/gtest.h>

#include "board/battle_hud_indicators.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

#include <functional>
#include <string>

#include "battle/battle_queue.h"
#include "battle/battle_scene_support.h"
#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "campaign/battle/battle_hud.h"
#include "campaign/battle/hero_positions_visual.h"
#include "foundation/localization/localizer.h"
#include "engine/core/strings.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/command.h"
#include "ui/map/menu_bar.h"
#include "foundation/events/records_match.h"

namespace {

class BattleHudTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    hud = BattleHud::Create(scene.root->transform());
    bar = UIGauntletMenuBar::Build(scene.root->transform());
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    gm()->TurnHold = true;
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (HeroDeck* d : side->deck) d->Build();
    Frame();
  }
  void TearDown() override {
    Command::Clear();
    BattleSceneTest::TearDown();
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += DT) Frame();
    return done();
  }
  GameManager_Gauntlet* run() const { return scene.gauntlet; }
  BattleHud* hud = nullptr;
  UIGauntletMenuBar* bar = nullptr;
};

// The end-turn button says whose turn it is: in the enemy's turn it reads the enemy's turn and
// does nothing; in the party's turn it reads "End Turn" and ends the turn.
TEST_F(BattleHudTest, TheEndTurnButtonShowsWhoseTurnItIsAndEndsThePartysTurn) {
  int localTurnsEnded = 0;
  EventTurnEnded::Subcribe(EventTurnEnded::Handler([&](void*, EventTurnEnded& e) {
    if (e.Player == local()) ++localTurnsEnded;
  }));
  ASSERT_FALSE(bar->EndTurnShown());
  run()->AdvanceGame();
  Frame();
  EXPECT_FALSE(bar->EndTurnShown()) << "not in the enemy's turn";
  EXPECT_TRUE(bar->EnemyTurnShown());
  auto label = [&] { return bar->_endTurnVisual->_endTurnText->text(); };
  EXPECT_EQ(label(), Localizer::Get(EndTurnButtonVisual::ENEMY_TURN_KEY));
  EXPECT_FALSE(bar->_endTurnButton->IsInteractable());
  ASSERT_TRUE(RunUntil([&] { return run()->PlayerReady; }, 10));
  EXPECT_TRUE(bar->EndTurnShown());
  EXPECT_EQ(label(), Localizer::Get(EndTurnButtonVisual::PLAYER_TURN_KEY));
  BattleQueue::SetCasting(true);
  bar->OnEndTurn_Clicked();
  EXPECT_EQ(localTurnsEnded, 0) << "refused while a cast is in flight";
  BattleQueue::SetCasting(false);
  bar->OnEndTurn_Clicked();
  EXPECT_FALSE(bar->EndTurnShown());
  EXPECT_EQ(localTurnsEnded, 1);
}

}  // namespace

namespace positions {

// The starting-lane display: lanes the run has not chosen take the heroes' present lanes, a lane
// already chosen is kept, and every portrait stands at its hero's starting lane.
TEST_F(BattleHudTest, TheStartingLaneDisplayKeepsChosenLanesAndOrdersThePortraitsByThem) {
  HeroVisual* h1 = scene.local.hero[0];
  HeroVisual* h3 = scene.local.hero[2];
  ASSERT_TRUE(h1 && h3 && h1->heroAsset && h3->heroAsset);
  run()->HeroStartingLane1ID = h3->heroAsset->ID;
  run()->HeroStartingLane2ID.clear();
  run()->HeroStartingLane3ID = h1->heroAsset->ID;
  engine::GameObject* row = engine::GameObject::Create("Positions", scene.root->transform());
  auto* positions = row->AddComponent<HeroPositionsVisual>();
  HeroPositioner* made[3];
  for (int i = 0; i < 3; ++i) {
    made[i] = engine::GameObject::Create("Positioner" + std::to_string(i), row->transform())
                  ->AddComponent<HeroPositioner>();
    positions->_positioners.push_back(made[i]);
  }
  positions->_hero1Pos = made[0];
  positions->_hero2Pos = made[1];
  positions->_hero3Pos = made[2];
  positions->Init();
  EXPECT_EQ(run()->HeroStartingLane1ID, h3->heroAsset->ID);
  EXPECT_EQ(run()->HeroStartingLane2ID, scene.local.hero[1]->heroAsset->ID) << "the empty lane takes lane 2's hero";
  EXPECT_EQ(run()->HeroStartingLane3ID, h1->heroAsset->ID);
  EXPECT_EQ(made[2]->transform()->GetSiblingIndex(), 0) << "the third hero starts in lane 1";
  EXPECT_EQ(made[1]->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(made[0]->transform()->GetSiblingIndex(), 2);
}

}  // namespace positions
