// The menu bar in battle. Its End Turn button, driven by the run manager in a built battle scene,
// shows only in the party's action phase and ends its turn, refused while a cast resolves or the
// board's controls are off. In the first battle at 1280 x 720 the battle bar shows the battle's
// kind and objective, its hover box tells the battle and what wins it, the bar's texts stand
// readable beside the overlays (a screenshot is written to the build folder), and the battle log's
// button opens and closes the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "battle/battle_queue.h"
#include "battle/battle_scene_support.h"
#include "battle/hero_deck.h"
#include "board/battle_hud_indicators.h"
#include "board/board.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/command.h"
#include "engine/core/strings.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "support/screen_readability.h"
#include "ui/battle/battle_log.h"
#include "ui/battle/battle_overlays.h"
#include "ui/map/menu_bar.h"

namespace {

class MenuBarBattleTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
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
  UIGauntletMenuBar* bar = nullptr;
};

// In the enemy's turn the button reads the enemy's turn and does nothing; in the party's turn it
// reads "End Turn" and ends the turn.
TEST_F(MenuBarBattleTest, TheEndTurnButtonShowsWhoseTurnItIsAndEndsThePartysTurn) {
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
  ASSERT_TRUE(local()->Board);
  local()->Board->ControlsON = false;
  bar->OnEndTurn_Clicked();
  EXPECT_EQ(localTurnsEnded, 0) << "refused while the board's controls are off";
  local()->Board->ControlsON = true;
  bar->OnEndTurn_Clicked();
  EXPECT_FALSE(bar->EndTurnShown());
  EXPECT_EQ(localTurnsEnded, 1);
}

// ---- as a player sees it ----

class MenuBarBattleScreenTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    display = test_support::OpenShotDisplay(1280, 720);
    Art::Load();
  }
  void TearDown() override {
    FirstBattleFixture::TearDown();
    if (display) engine::Display::Close();
  }
  bool display = false;
};

TEST_F(MenuBarBattleScreenTest, TheBattleBarAndItsHoverBoxCanBeRead) {
  scene = BuildFirstBattle();
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar);
  EXPECT_EQ(run()->EndTurnButtonView.get(), bar->_endTurnLook.get()) << "the run's end-turn rings are the bar's";
  EXPECT_TRUE(bar->BattleBarShown());
  ASSERT_TRUE(bar->_battleNormalRO && bar->_battleNormalRO->activeInHierarchy()) << "the first battle is a plain one";
  UIGauntletBattleInfoOverlay* info = bar->_battleNormalInfo.get();
  ASSERT_TRUE(info);
  info->RollToggle_InfoBox(true);
  Frames(30);  // the box's pop-in

  if (display) {
    std::filesystem::create_directories("screenshots");
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/battle_menu_bar_1280x720.png", &error)) << error;
  }
  std::set<std::string> drawn;
  for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
    if (c.kind == engine::DrawCommand::Kind::Text) drawn.insert(c.text.text);
  std::shared_ptr<GauntletWave> battle = run()->GetCurrentBattle();
  ASSERT_TRUE(battle);
  const std::vector<std::string> expected = {
      bar->_battleNormalRO_TitleText->text(),
      bar->_objectiveRemainingText->text(),
      Localizer::Get("BattleInfo_Assault_Title"),
      engine::Format(Localizer::Get("BattleInfo_Assault_Info"), battle->TotalEnemies),
      Localizer::Get(EndTurnButtonVisual::PLAYER_TURN_KEY),
      Localizer::Get("BattleLog_Title"),
  };
  for (const std::string& text : expected) {
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(drawn.count(text)) << "not drawn: " << text;
  }
  // Nothing of the bar or the overlays beside it cut, too small, off the screen or overlapping.
  const auto faults = test_support::ReadabilityFaults(
      test_support::TextKeys({bar->gameObject(), run()->APBarView->gameObject(), run()->FuryBarView->gameObject()}),
      [](const std::string&, const std::string&, const engine::Rect&) { return false; });
  EXPECT_EQ(faults, std::vector<std::string>{});

  // The battle log's button opens the log and closes it again.
  UIBattleLog* log = UIBattleLog::Instance();
  ASSERT_TRUE(log);
  ASSERT_FALSE(log->Shown());
  bar->OnBattleLog_Clicked();
  EXPECT_TRUE(log->Shown());
  bar->OnBattleLog_Clicked();
  EXPECT_FALSE(log->Shown());
}

}  // namespace
