// Targeting in a built battle scene, with no stand-ins for the battle manager: the sides, their
// flags, the heroes' ids and sheets and the board slots are the scene's own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/game_character.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

class BoardSceneTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_board_scene");
    scene = test_support::BuildKnightsAgainstGhouls();
    app->Step(0.05f);
  }

  void TearDown() override {
    if (scene.root) engine::DestroyImmediate(scene.root);
    CloseApp();
  }

  std::string Names(const std::vector<BoardSlot*>& slots) const {
    std::string out;
    for (BoardSlot* s : slots)
      out += (out.empty() ? "" : " ") + std::string(s->Owner == scene.local.area ? "L" : "R") + std::to_string(s->ID);
    return out;
  }

  BattleScene scene;
};

TEST_F(BoardSceneTest, OffersAndAreasOnTheScenesBoard) {
  BoardManager* board = scene.board;
  ASSERT_EQ(BoardManager::instance, board);
  HeroVisual* knight = scene.local.hero[1];
  HeroVisual* ghoul = scene.enemy.hero[1];
  ASSERT_NE(knight, nullptr);
  ASSERT_NE(ghoul, nullptr);

  // The player's hero in the middle lane: the ghoul in front, its own empty summon slot; the
  // enemy's empty summon slot in front is never a target.
  auto card = std::make_shared<CardAsset>();
  card->TargetBoardSlots = static_cast<int>(BoardTargeting::EnemyHeroFront) |
                           static_cast<int>(BoardTargeting::EnemySummonFront) |
                           static_cast<int>(BoardTargeting::AllySummonFront);
  card->rangeType = RangeType::Ranged;
  EXPECT_EQ(Names(board->CreateTargetingLocations(knight, card.get(), false, true)), "L4 R1");
  board->ResetTargetingLocations();

  // The enemy side casts past the knight's stealth; the player cannot see past the ghoul's.
  knight->Effects()->Set(HeroEffects::Stealthed);
  ghoul->Effects()->Set(HeroEffects::Stealthed);
  EXPECT_EQ(Names(board->CreateTargetingLocations(ghoul, card.get(), false, true)), "L4 L1");
  board->ResetTargetingLocations();
  EXPECT_EQ(Names(board->CreateTargetingLocations(knight, card.get(), false, true)), "L4");
  board->ResetTargetingLocations();

  // Areas by the heroes' own ids.
  EXPECT_EQ(Names(board->GetInALineTargets(ghoul->ID())), "R1 R4");
  EXPECT_EQ(Names(board->GetAdjacentTargets(knight->ID(), true)), "L0 L2 L1");
}

TEST_F(BoardSceneTest, PlaceholdersAndTheBattleWideCharacterKeepTheirIds) {
  // Id 0 stays the battle-wide character's; every placeholder is found by its own id.
  engine::GameObject* zero = IDHolder::GetObjectWithID(0);
  ASSERT_NE(zero, nullptr);
  EXPECT_NE(zero->GetComponent<GameCharacter>(), nullptr);
  for (BoardSlot* s : scene.board->TargetingLocations()) {
    SCOPED_TRACE(s->gameObject()->name);
    EXPECT_NE(s->EmptyID(), 0);
    EXPECT_EQ(IDHolder::GetObjectWithID(s->EmptyID()), s->EmptyItem());
  }
  for (auto& [type, text] : logs) EXPECT_EQ(text.find("Tried to change ID"), std::string::npos) << text;
}

TEST_F(BoardSceneTest, BattleManagerLoadsTheBattlegroundThroughTheBoard) {
  logs.clear();
  scene.manager->LoadMap(Province::Vaviru);
  int warned = 0;
  for (auto& [type, text] : logs)
    if (type == engine::LogType::Warning && text.find("no battleground") != std::string::npos) ++warned;
  EXPECT_EQ(warned, 1) << "a board without its scenery holder says so";
}

}  // namespace
