// The battle's entrance and its game-state message as a player sees them in the first battle at
// 1280 x 720: the heroes come from beyond their side's edge of the screen through the board's
// middle and arc out to their slots lane by lane, and the two-line message reads over the board;
// the run's screens carry the keyword label. Screenshots are kept in the build folder's
// screenshots/.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/shipped_battle_shots.h"
#include "engine/core/object.h"
#include "engine/world/camera.h"
#include "foundation/localization/localizer.h"
#include "support/screen_readability.h"
#include "ui/battle/battle_overlays.h"

namespace battle_entrance_test {
namespace {

class BattleEntranceTest : public first_battle_support::ShippedBattleShotsFixture {
 protected:
  // Where a world point stands on the 1280 x 720 screen.
  engine::Vector3 OnScreen(const engine::Vector3& world) const {
    return scene.camera->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
  }
};

TEST_F(BattleEntranceTest, TheHeroesFlyInFromBeyondTheirEdgesLaneByLane) {
  scene = BuildFirstBattle();
  // Each pre-game flies the heroes in; the test starts one more once both sides stand.
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  GameManager* gm = scene.manager;
  ASSERT_TRUE(gm->LocalHeroStartingPos && gm->LocalHeroMidPos && gm->RemoteHeroStartingPos && gm->RemoteHeroMidPos)
      << "the battle scene has no entrance points";
  // Each side's start point is off the screen, beyond its own edge.
  EXPECT_LT(OnScreen(gm->LocalHeroStartingPos->position()).y, 0);
  EXPECT_GT(OnScreen(gm->RemoteHeroStartingPos->position()).y, 720);

  HeroVisual* local = nullptr;
  HeroVisual* enemy = nullptr;
  for (int lane = 1; lane <= 3 && !(local && enemy); ++lane) {
    local = scene.local.player->heroes->GetInLane(lane);
    enemy = scene.enemy.player->heroes->GetInLane(lane);
    if (!(local && local->gameObject()->activeSelf() && enemy && enemy->gameObject()->activeSelf()))
      local = enemy = nullptr;
  }
  ASSERT_TRUE(local && enemy) << "no lane with a hero on both sides";
  gm->StartHeroFlyInSequence();
  EXPECT_LT(OnScreen(local->transform()->position()).y, 0) << "the party starts below the screen";
  EXPECT_GT(OnScreen(enemy->transform()->position()).y, 720) << "the enemies above it";

  Frames(48);  // the first lane nearly in, the second half way, the third setting out
  shots.Keep("battle_entrance_midflight_1280x720");
  for (HeroVisual* hero : {local, enemy}) {
    const engine::Vector3 at = hero->transform()->position();
    const engine::Vector3 slot = hero->startingBoardSlot->transform()->position();
    EXPECT_GT((at - slot).magnitude(), 1.0f) << hero->Name() << " is still on its way";
  }
  Frames(102);  // every lane is in by 1.6 s
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroVisual* hero : side->hero) {
      if (!hero->gameObject()->activeSelf()) continue;
      const engine::Vector3 at = hero->transform()->position();
      const engine::Vector3 slot = hero->startingBoardSlot->transform()->position();
      EXPECT_NEAR(at.x, slot.x, 1e-3f) << hero->Name();
      EXPECT_NEAR(at.y, slot.y, 1e-3f) << hero->Name();
    }
}

TEST_F(BattleEntranceTest, TheGameStateMessageReadsOverTheBoardForItsSeconds) {
  scene = BuildFirstBattle();
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  GameManager* gm = scene.manager;
  ASSERT_TRUE(gm->_gameStateMessage && gm->_gameStateMessageInfo) << "the battle's HUD has no game-state message";
  gm->TimedGameStateMessage("Battle_FinalBlow", "BattleOverlay_RespawnTip", 2.0f);
  Frames(2);
  shots.Keep("battle_game_state_message_1280x720");
  EXPECT_EQ(gm->_gameStateMessage->text(), Localizer::Get("Battle_FinalBlow"));
  EXPECT_EQ(gm->_gameStateMessageInfo->text(), Localizer::Get("BattleOverlay_RespawnTip"));
  const std::vector<engine::GameObject*> lines = {gm->_gameStateMessage->gameObject(),
                                                  gm->_gameStateMessageInfo->gameObject()};
  // Readable, and clear of the turn banner that opens the player's turn.
  EXPECT_EQ(test_support::FaultsUnder({lines[0], lines[1], UIGauntletTurnOverlay::Instance()->gameObject()}),
            std::vector<std::string>{});
  // Each line's dark strip lies under it, and nothing of the HUD over it.
  EXPECT_EQ(test_support::CoveredTexts({"GameStateMessage", "GameStateMessageInfo"}), std::vector<std::string>{});
  Frames(125);
  for (engine::GameObject* line : lines) EXPECT_FALSE(line->activeInHierarchy()) << line->name;
}

// The run's screens carry the keyword label that a story's links open.
TEST_F(BattleEntranceTest, TheRunsScreensCarryTheKeywordLabel) {
  scene = BuildFirstBattle();
  ASSERT_TRUE(run()->_keywordLabelText);
  engine::Transform* holder = run()->_keywordLabelText->transform()->parent();
  ASSERT_TRUE(holder);
  EXPECT_FALSE(holder->gameObject()->activeSelf()) << "hidden until a link is hovered";
}

}  // namespace
}  // namespace battle_entrance_test
