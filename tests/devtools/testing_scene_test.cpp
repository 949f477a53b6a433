// The testing scene: the console's "scene" opens it and it starts a test run in the run scene;
// its controller's squad takes the heroes set for its slots and draws the rest without repeats;
// the hero settings panel opens on a touch or a right click and sets or restores health.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/world_map_support.h"
#include "devtools/console/ui_console.h"
#include "devtools/developer_scenes.h"
#include "devtools/testing_scene/testing_scene.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/console/console.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "support/screen_readability.h"
#include "ui/collection/hero_display.h"
#include "ui/map/run_scene.h"
#include "ui/shell/message_box.h"

namespace testing_scene_test {
namespace {

// Gives the current squad's hero ids in the order of its slots, which lets the tests compare
// ids[i] with the hero set for slot i. The as_const picks the const form of Heroes(), as nothing
// here changes the squad.
std::vector<std::string> SquadIDs() {
  std::vector<std::string> ids;
  for (const Squad::Hero* h : std::as_const(*Settings::CurrentTeam()).Heroes()) ids.push_back(h->ID());
  return ids;
}

class TestingSceneTest : public world_map_support::RunSceneFixture {
 protected:
  void TearDown() override {
    display.Close();
    RunSceneFixture::TearDown();
  }
  test_support::ShotDisplay display;
};

TEST_F(TestingSceneTest, TheConsoleOpensTheSceneAndItStartsATestRunInTheRunScene) {
  display.Open(1280, 720);
  // The run scene's builder must be registered before the command runs, since the testing scene
  // goes on to load it by name.
  engine::SceneManager::Register(Settings::Scenes::MATCH_READY_SCENE, [](engine::Scene&) { BuildRunScene(); });
  DeveloperScenes::Register();
  UIConsole::Create(nullptr);
  Frames(2);
  std::vector<std::string> said;
  // The console's answers are gathered through this listener, which writes into a local vector and
  // is therefore removed once the commands have run.
  const int listener = Console::Instance()->AddOnExecOutput(
      [&](const std::string& text, const Console::Color&) { said.push_back(text); });
  Console::Instance()->Exec("scene Nowhere");
  ASSERT_FALSE(said.empty());
  // An unknown scene name must be answered with a message that starts this way; only the beginning
  // is checked.
  EXPECT_EQ(said.back().rfind("No developer scene \"Nowhere\"", 0), 0u) << said.back();
  Console::Instance()->Exec(std::string("scene ") + Settings::Scenes::TESTING_SCENE);
  Console::Instance()->RemoveOnExecOutput(listener);
  // Scenes load over several frames, so the test waits for the run's manager to appear. The
  // testing scene is still loaded beside the run scene afterwards.
  ASSERT_TRUE(Until([] { return GameManager_Gauntlet::Instance != nullptr; })) << "no run started";
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(Settings::Scenes::TESTING_SCENE));
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(Settings::Scenes::MATCH_READY_SCENE));
  EXPECT_EQ(Settings::GameMode, GameModeID::Gauntlet);
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Normal);
  EXPECT_EQ(Settings::CurrentTeam()->Name, TestingController::SQUAD_NAME);
  const std::vector<std::string> ids = SquadIDs();
  // No slot was set, so all three heroes are drawn. A set drops repeats, so one hero drawn twice
  // would leave a size of 2.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u) << "three different drawn heroes";
  UITesting_Menu* menu = engine::GameObject::FindObjectOfType<UITesting_Menu>();
  ASSERT_TRUE(menu);
  Frames(30);
  display.Keep("developer_testing_scene");
  EXPECT_EQ(test_support::FaultsUnder({menu->MenuGO}), std::vector<std::string>{});
  // The menu's buttons switch to a picking screen.
  menu->OnPickHerosBtn_Clicked();
  EXPECT_FALSE(menu->MenuGO->activeSelf());
  EXPECT_TRUE(menu->HeroPickingGO->activeSelf());
  // The hero screen holds a hero card for each hero of the roster, each showing its hero.
  auto* picking = menu->HeroPickingGO->GetComponent<UITesting_HeroPicking>();
  ASSERT_TRUE(picking && picking->_listRoot && picking->_pickTemplate);
  // The template has to stay hidden, or it would stand in the list as a card without a hero.
  EXPECT_FALSE(picking->_pickTemplate->activeSelf());
  const auto roster = HeroCollection::Instance().All(HeroCollection::Source::All);
  ASSERT_EQ(picking->_heroPicks.size(), roster.size());
  Frames(2);
  // The cards follow the roster's order, so the same index is used for both, and each card must
  // point to the very asset of the roster.
  for (size_t i = 0; i < roster.size(); ++i) {
    DB_HeroVisual* pick = picking->_heroPicks[i].get();
    ASSERT_TRUE(pick && pick->heroAsset == roster[i]);
    EXPECT_EQ(pick->NameText->text(), roster[i]->name);
  }
  display.Keep("developer_hero_picking");
  // The rows below the list's view scroll in under its clip: their texts are not on the screen.
  // The view's corners stand on the canvas (origin bottom left), the texts' lines on the screen
  // (origin top left).
  const auto view = engine::RectTransform::Of(picking->_listRoot->parent()->gameObject())->GetWorldCorners();
  // The two systems count height from opposite ends, so each corner is taken from the screen's
  // height. With corners at 100 and 600, top is 720 - 600 = 120 and bottom is 720 - 100 = 620. The
  // 720 must match the height given to display.Open.
  const float top = 720 - view[1].y, bottom = 720 - view[0].y;
  // A line counts as clipped as soon as any part of it is outside the view: with the bottom at
  // 620, a line from 610 to 630 is left out.
  const auto clipped = [&](const std::string&, const std::string&, const engine::Rect& line) {
    return line.y < top || line.yMax() > bottom;
  };
  EXPECT_EQ(test_support::ReadabilityFaults(test_support::TextKeys({menu->HeroPickingGO}), clipped),
            std::vector<std::string>{});
  // The readability check would also pass if every line were clipped. Finding the first hero's
  // name inside the view shows that the list is really drawn.
  bool firstShown = false;
  for (const test_support::DrawnText& d : test_support::DrawnTexts())
    if (d.text == roster[0]->name && !d.lines.empty() && !clipped(d.owner, d.text, d.lines[0])) firstShown = true;
  EXPECT_TRUE(firstShown) << "the first hero's card is not in the list's view";
}

// The controller's squad and scene, run with the run scenes stood in for by empty ones.
TEST_F(TestingSceneTest, TheSquadKeepsTheHeroesSetForItsSlotsAndDrawsTheRestWithoutRepeats) {
  std::vector<std::string> loaded;
  // These empty scenes only note their names. The name is captured by value, because the loop
  // variable changes, and the list by reference, because it is read and cleared in every round.
  for (const char* name : {Settings::Scenes::MATCH_READY_SCENE, Settings::Scenes::TUTORIAL_SCENE})
    engine::SceneManager::Register(name, [&loaded, name](engine::Scene&) { loaded.push_back(name); });
  const auto all = HeroCollection::Instance().All(HeroCollection::Source::All);
  // The cases use collection indexes up to 3, so at least four heroes are needed.
  ASSERT_GE(all.size(), 4u);
  struct Case {
    std::vector<int> set;  // the collection's index for each slot, -1 for none
    GameDifficulty difficulty;
    const char* scene;
  };
  const Case cases[] = {
      {{-1, -1, -1}, GameDifficulty::Normal, Settings::Scenes::MATCH_READY_SCENE},
      {{0, -1, -1}, GameDifficulty::Hard, Settings::Scenes::MATCH_READY_SCENE},
      {{2, 0, 3}, GameDifficulty::Tutorial, Settings::Scenes::TUTORIAL_SCENE},
  };
  for (const Case& c : cases) {
    // The free slots are drawn at random, so one round could miss a repeat. Five rounds make it
    // more likely to show.
    for (int round = 0; round < 5; ++round) {
      loaded.clear();
      engine::GameObject* go = engine::GameObject::Create("TestingController");
      // The object is switched off before the controller is added, so the controller does not
      // start until its heroes and difficulty are set. Switching it on below starts it with
      // everything in place.
      go->SetActive(false);
      TestingController* controller = go->AddComponent<TestingController>();
      for (size_t i = 0; i < 3; ++i)
        if (c.set[i] >= 0) controller->_startingHeroes[i] = all[static_cast<size_t>(c.set[i])];
      controller->Difficulty = c.difficulty;
      go->SetActive(true);
      Frames(1);
      EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
      EXPECT_EQ(Settings::Difficulty, c.difficulty);
      const std::vector<std::string> ids = SquadIDs();
      std::vector<std::string> drawn;
      for (size_t i = 0; i < 3; ++i)
        if (c.set[i] >= 0) EXPECT_EQ(ids[i], all[static_cast<size_t>(c.set[i])]->ID);
        else drawn.push_back(ids[i]);
      // Only slots marked -1 are gathered. In the last case there are none, and 0 equals 0.
      EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size()) << "drawn heroes repeat";
      for (const Squad::Hero* h : std::as_const(*Settings::CurrentTeam()).Heroes()) EXPECT_TRUE(h->Cards);
      // The controller goes at once, not at the end of the frame, so the next round starts without
      // it.
      engine::DestroyImmediate(go);
    }
  }
}

TEST_F(TestingSceneTest, ABaneToTestStandsAtItsHighestRank) {
  engine::SceneManager::Register(Settings::Scenes::MATCH_READY_SCENE, [](engine::Scene&) {});
  std::shared_ptr<BaneAsset> bane = engine::Resources::Load<BaneAsset>("Banes/Hardened Foes");
  ASSERT_TRUE(bane);
  // The test works on a copy, so the rank changes do not reach the loaded asset that other code
  // may share.
  bane = bane->Clone();
  // With a highest rank of 0 the starting rank would already be the expected one and the check
  // would prove nothing.
  ASSERT_GT(bane->MaxRanks(), 0);
  bane->CurrentRank(0);
  engine::GameObject* go = engine::GameObject::Create("TestingController");
  go->SetActive(false);
  go->AddComponent<TestingController>()->_bane = bane;
  go->SetActive(true);
  // No frame runs in between, so the rank must be set as soon as the controller is switched on.
  EXPECT_EQ(bane->CurrentRank(), bane->MaxRanks());
}

class HeroSettingsTest : public first_battle_support::ShippedFirstBattleFixture {};

TEST_F(HeroSettingsTest, ATouchOrARightClickOpensTheHerosSettingsWhichSetAndRestoreItsHealth) {
  HeroVisual* hero = scene.local.hero[0];
  engine::GameObject* panelGO = engine::GameObject::Create("HeroSettings");
  UITesting_Hero* panel = panelGO->AddComponent<UITesting_Hero>();
  panel->_healthInput = engine::GameObject::Create("Health", panelGO->transform())->AddComponent<engine::InputField>();
  panelGO->SetActive(false);
  UITesting_HeroBtn* button = hero->gameObject()->AddComponent<UITesting_HeroBtn>();
  button->HeroSettings = panel;

  struct Click {
    int pointer;
    bool opens;
  };
  // Mouse buttons have negative ids: -1 is left, -2 right and -3 middle. Touches count up from 0.
  // So the first finger and the right button open the panel, while a second finger, the left and
  // the middle button do not.
  for (const Click& c : {Click{-1, false}, Click{-3, false}, Click{1, false}, Click{0, true}, Click{-2, true}}) {
    // Hiding the panel before each click keeps an earlier opening from passing for this one.
    panel->Hide();
    engine::PointerEventData e;
    e.pointerId = c.pointer;
    button->OnPointerClick(e);
    EXPECT_EQ(panelGO->activeSelf(), c.opens) << "pointer " << c.pointer;
  }
  // The last click in the list opens the panel, so the hero is still selected here and its health
  // stands in the input.
  ASSERT_EQ(panel->_selectedHero.get(), hero);
  EXPECT_EQ(panel->_healthInput->text(), std::to_string(hero->Health()));

  const int before = hero->Health();
  // A text must be a whole number from end to end: "12x" may not be read as 12, nor "3.5" as 3.
  // Anything else leaves the health as it was.
  for (const char* text : {"", "abc", "12x", "3.5"}) {
    panel->_healthInput->SetText(text);
    panel->SetHealth(panel->_healthInput);
    EXPECT_EQ(hero->Health(), before) << '"' << text << '"';
  }
  panel->_healthInput->SetText("7");
  panel->SetHealth(panel->_healthInput);
  EXPECT_EQ(hero->Health(), 7);
  panel->OnHealBtn_Clicked();
  Frames(2);
  EXPECT_EQ(hero->Health(), hero->MaxHealth());
  panel->Hide();
  // Hiding also lets go of the selected hero, so the panel keeps no hold on it while closed.
  EXPECT_FALSE(panel->_selectedHero);
  EXPECT_FALSE(panelGO->activeSelf());
}

TEST_F(TestingSceneTest, TheSharedSequenceHostIsMadeOnceAndForgottenWithItsObject) {
  CoroutineGO* first = CoroutineGO::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject()->name, "CoroutineGO");
  EXPECT_EQ(CoroutineGO::Instance(), first);
  // The object is destroyed at once, so the very next call to Instance() must notice that the one
  // it remembers is gone and make another.
  engine::DestroyImmediate(first->gameObject());
  CoroutineGO* second = CoroutineGO::Instance();
  ASSERT_TRUE(second);
  // The new host is checked for being alive and not for differing from the first by address, since
  // memory that was freed may be handed out again.
  EXPECT_FALSE(second->destroying());
  EXPECT_EQ(CoroutineGO::Instance(), second);
}

}  // namespace
}  // namespace testing_scene_test
