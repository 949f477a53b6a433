// The game-over screen's unlock panel at the end of a real run: the squad's heroes that can
// still open a path, the question and the confirmation it asks, and the way back to the title.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/hero_visual.h"
#include "campaign/core/xp_manager.h"
#include "campaign/first_battle_support.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "persistence/hero_collection.h"
#include "persistence/save_game.h"
#include "persistence/store_answers.h"
#include "support/screen_readability.h"
#include "ui/campaign/game_over_screen.h"
#include "ui/campaign/game_over_unlock.h"
#include "ui/collection/roster_entries.h"
#include "ui/shell/message_box.h"

namespace game_over_unlock_test {
namespace {

class GameOverUnlockTest : public first_battle_support::ShippedFirstBattleFixture {
 protected:
  // As the game at its boot: the hero roster answers the heroes' levels.
  void SetUp() override {
    ShippedFirstBattleFixture::SetUp();
    store_answers::Install();
  }
  void TearDown() override {
    store_answers::Uninstall();
    ShippedFirstBattleFixture::TearDown();
  }
  void Look(const std::string& name, engine::GameObject* root) {
    Frames(3);
    shots.Keep(name + "_1280x720");
    EXPECT_EQ(test_support::FaultsUnder({root}), std::vector<std::string>{}) << name;
  }
  test_support::ShotDisplay shots;
};

// Heroes at levels 3, 2 and 1: the last two are listed (their 3rd and 2nd path), the first is
// past unlocking. No answers nothing; Yes confirms without touching the hero, and closing the
// confirmation leaves for the title at normal speed.
TEST_F(GameOverUnlockTest, TheSquadsYoungHeroesAreOfferedTheirNextPath) {
  shots.Open();
  const HERO_LEVEL levels[] = {HERO_LEVEL::Level_3, HERO_LEVEL::Level_2, HERO_LEVEL::Level_1};
  std::vector<std::shared_ptr<HeroAsset>> squad;
  for (size_t i = 0; i < 3; ++i) {
    std::shared_ptr<HeroAsset> hero = scene.local.hero[i]->heroAsset;
    ASSERT_TRUE(hero);
    HeroCollection::Instance().SetXP(*hero, XPManager::LevelToXP(levels[i]));
    ASSERT_EQ(hero->Level(), levels[i]) << hero->name << " " << hero->ID;
    squad.push_back(hero);
  }

  run()->GameOver(GameOverReason::Battle);
  UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Instance();
  ASSERT_TRUE(screen && screen->Shown());
  screen->_reportPanel->SetActive(false);
  Look("game_over_screen", screen->gameObject());
  // The screen offers its unlock screen: two of the squad can still open a path.
  ASSERT_TRUE(screen->_unlockBtn->gameObject()->activeInHierarchy());
  UIGauntletGameOverUnlock* unlock = screen->_unlockPanel;
  ClickObject(screen->_unlockBtn->gameObject());
  Frames(1);  // it lists the heroes when it starts
  ASSERT_TRUE(unlock->gameObject()->activeInHierarchy());
  std::vector<std::string> listed;
  for (const auto& entry : unlock->Entries()) listed.push_back(entry->HeroAsset()->name);
  EXPECT_EQ(listed, (std::vector<std::string>{squad[1]->name, squad[2]->name})) << "the level-3 hero is not listed";
  Look("game_over_unlock", unlock->gameObject());

  UIMessageBox* box = unlock->MessageBox();
  ASSERT_TRUE(box);
  ClickObject(unlock->Entries()[0]->gameObject());
  ASSERT_TRUE(box->Shown());
  EXPECT_EQ(box->Text(), "Unlock " + squad[1]->Localized_Name() + "'s 3rd path?");
  EXPECT_TRUE(box->_yesNoBtns->activeSelf());
  box->OnNo_Clicked();
  EXPECT_FALSE(box->Shown());
  EXPECT_TRUE(unlock->gameObject()->activeInHierarchy()) << "No keeps the panel up";

  const int xpBefore = HeroCollection::Instance().GetXP(*squad[2]);
  ClickObject(unlock->Entries()[1]->gameObject());
  EXPECT_EQ(box->Text(), "Unlock " + squad[2]->Localized_Name() + "'s 2nd path?");
  box->OnYes_Clicked();
  ASSERT_TRUE(box->Shown());
  EXPECT_EQ(box->Text(), "Unlocked " + squad[2]->Localized_Name() + "'s 2nd path.");
  EXPECT_TRUE(box->_closeBtn->activeSelf());
  Look("game_over_unlocked", box->gameObject());
  EXPECT_EQ(HeroCollection::Instance().GetXP(*squad[2]), xpBefore) << "confirming changes no hero data";
  EXPECT_EQ(squad[2]->Level(), HERO_LEVEL::Level_1);

  engine::Time::SetTimeScale(0.25f);
  box->OnClose_Clicked();
  // The run ended: leaving by the unlock screen saves it finished, as the main-menu button does.
  SaveGame::Clear();
  auto save = SaveGame::Get(Settings::CurrentSaveSlot);
  ASSERT_TRUE(save && save->Exists());
  EXPECT_TRUE(save->Entry().GameOver) << "the ended run would be offered to continue";
  Frames(3);
  // The title scene has taken the run scene's place.
  scene = {};
  ASSERT_TRUE(engine::SceneManager::GetActiveScene());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Start");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace game_over_unlock_test
