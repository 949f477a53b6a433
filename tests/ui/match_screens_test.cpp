// The training match, reached the way a player reaches it: Home's Training through the team
// builder into the training ground with its cheat panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/first_battle_support.h"
#include "campaign/squad.h"
#include "campaign/team_builder.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localization_components.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/save_game.h"
#include "support/floating_text.h"
#include "support/screen_readability.h"
#include "ui/front/training_ground.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/message_box.h"
#include "ui/shell/settings_screen.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/ui_controller.h"
#include "ui/start_up.h"

namespace match_screens_test {
namespace {

class MatchScreensTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  bool SignsIn() const override { return false; }
  void TearDown() override {
    display.Close();
    ProfilesManager::DropSlotStores();
    ProfilesManager::Reset();
    FirstBattleFixture::TearDown();
  }
  static UIHome* Home() {
    UIController* c = UIController::Instance();
    if (!c || c->activeWindows.empty() || !c->activeWindows.back().Window) return nullptr;
    UIHome* home = c->activeWindows.back().Window->GetComponent<UIHome>();
    return home && home->gameObject()->activeInHierarchy() ? home : nullptr;
  }
  template <class F>
  bool Until(F done, int frames = 60 * 20) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }
  bool BootToHome() {
    StartUp::RegisterScenes();
    StartUp::Boot();
    const bool home = Until([] { return Home() != nullptr; }, 60 * 15);
    for (UISelectLanguage* picker : engine::GameObject::FindObjectsOfType<UISelectLanguage>())
      if (picker->gameObject()->activeInHierarchy()) {
        picker->Fill();
        picker->OnOK_Clicked();
      }
    return home;
  }
  template <class T>
  static T* Live() {
    for (T* t : engine::GameObject::FindObjectsOfType<T>())
      if (t->gameObject()->activeInHierarchy() && !t->gameObject()->destroying()) return t;
    return nullptr;
  }
  test_support::ShotDisplay display;
};

// Home's Training sets the training mode and opens the team builder; its Play loads the training
// ground in the run scene's place (and leaves the campaign's save slot alone): the chosen squad
// against three dummies, counted down into battle. The cheat panel's first frame is its Reset:
// the AI level stored Off, the enemy kept alive, every other cheat off. Its loops and switches
// act on the battle, and its Quit ends the battle as a win.
TEST_F(MatchScreensTest, TrainingFromHomeFightsDummiesWithTheCheatPanel) {
  display.Open(1280, 720);
  ASSERT_TRUE(BootToHome());
  Settings::AI::SetDifficulty(Settings::AI::AI_Difficulty::Hard);
  Home()->OnTraining_Clicked();
  EXPECT_EQ(Settings::GameMode, GameModeID::Training);
  UIGauntletTeamBuilder* tb = UIGauntletTeamBuilder::Instance();
  ASSERT_TRUE(tb && tb->gameObject()->activeInHierarchy()) << "Training opened no team builder";
  const auto heroes = HeroCollection::Instance().All(HeroCollection::Source::Unlocked);
  ASSERT_GE(heroes.size(), 3u);
  for (const auto& hero : heroes) tb->OnHeroEntry_Clicked(hero);
  const std::string firstHero = Settings::CurrentTeam()->Heroes()[0]->Asset->ID;
  tb->OnPlay_Clicked();
  ASSERT_TRUE(Until([&] { return tb && tb->_continueBtn->gameObject()->activeSelf(); }));
  ClickObject(tb->_continueBtn->gameObject());
  ASSERT_TRUE(Until([] { return Live<UITraining>() != nullptr && GameManager::Instance; }));
  EXPECT_FALSE(SaveGame::Get(SaveGameSlot::One)->Exists()) << "a training match wrote the campaign's save";

  GameManager* gm = GameManager::Instance;
  UITraining* panel = Live<UITraining>();
  EXPECT_TRUE(gm->Training);
  EXPECT_EQ(gm->Gauntlet(), nullptr) << "the training ground started a run";
  ASSERT_TRUE(Until([&] { return gm->InBattle; }, 60 * 8)) << "the countdown did not start the battle";
  Player* local = gm->LocalPlayer();
  Player* enemy = gm->RemotePlayer();
  ASSERT_TRUE(local && enemy);
  EXPECT_EQ(panel->LocalPlayer(), local);
  EXPECT_EQ(local->heroes->List()[0]->heroAsset->ID, firstHero);
  for (HeroVisual* dummy : enemy->heroes->List()) EXPECT_EQ(dummy->heroAsset->name, "Marsh Pilferer");

  // Reset, done on the first frame.
  EXPECT_EQ(Settings::AI::Difficulty(), Settings::AI::AI_Difficulty::Off);
  EXPECT_TRUE(panel->HealEnemiesRunning());
  EXPECT_TRUE(panel->_enemyHeroesTgl->isOn());
  EXPECT_FALSE(panel->HealMyHeroesRunning() || panel->InfiniteAPRunning());
  EXPECT_FALSE(local->MinionsAttack() || enemy->MinionsAttack());

  // The enemy's heal loop brings a wounded dummy back within its two seconds; the own side's
  // does nothing until switched on.
  HeroVisual* dummy = enemy->heroes->List()[0];
  HeroVisual* mine = local->heroes->List()[0];
  HeroVisual::Testing_SetHealth(dummy, 1);
  HeroVisual::Testing_SetHealth(mine, 1);
  Frames(60 * 2 + 5);
  EXPECT_EQ(dummy->Health(), dummy->MaxHealth());
  EXPECT_EQ(mine->Health(), 1);
  panel->_myHeroesTgl->SetIsOn(true);
  Frame();
  EXPECT_EQ(mine->Health(), mine->MaxHealth()) << "the first pass heals at once";
  panel->_myHeroesTgl->SetIsOn(false);
  EXPECT_FALSE(panel->HealMyHeroesRunning());

  // Infinite AP tops both sides up at once; switched off, the AP left is the player's to spend.
  panel->_infiniteAPTgl->SetIsOn(true);
  EXPECT_EQ(local->APLeft(), UITraining::INFINITE_AP);
  EXPECT_EQ(enemy->APLeft(), UITraining::INFINITE_AP);
  panel->_infiniteAPTgl->SetIsOn(false);
  local->SetAPLeft(3);
  Frames(60);
  EXPECT_LT(local->APLeft(), UITraining::INFINITE_AP);

  panel->_minionAITgl->SetIsOn(true);
  EXPECT_TRUE(local->MinionsAttack() && enemy->MinionsAttack());
  // The enemy's AI by level; Off leaves it without one.
  panel->OnAIDifficulty_Changed(static_cast<int>(Settings::AI::AI_Difficulty::Medium));
  AIController* ai = enemy->gameObject()->GetComponent<AIController>();
  ASSERT_TRUE(ai);
  EXPECT_NE(ai->Current(), nullptr);
  panel->OnAIDifficulty_Changed(0);
  EXPECT_EQ(ai->Current(), nullptr);

  // Reset again puts every cheat back, toggles included.
  panel->OnReset_Clicked();
  EXPECT_FALSE(local->MinionsAttack() || panel->_minionAITgl->isOn() || panel->InfiniteAPRunning());
  EXPECT_TRUE(panel->HealEnemiesRunning());

  panel->OnMenu_Clicked();
  ASSERT_TRUE(panel->_menu->activeSelf());
  // The heals' numbers (a thousand each, drawn as large as the board draws any heal) are taken off
  // for the shot of the panel over the board.
  test_support::ClearFloatingTexts();
  Frames(2);
  display.Keep("training_ground");
  const auto faults = test_support::FaultsUnder({panel->gameObject()});
  EXPECT_TRUE(faults.empty()) << faults.front();
  panel->OnPointerLeaveMenu();
  EXPECT_FALSE(panel->_menu->activeSelf());

  panel->OnQuit_Clicked();
  EXPECT_TRUE(gm->GameOver());
  EXPECT_FALSE(local->Board->ControlsON);
}

}  // namespace
}  // namespace match_screens_test
