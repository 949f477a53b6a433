// The battle lessons on their own scenes from the shipped content, played as a player plays them:
// the instruction popup's continue where it is on, a drag of the one card the lesson allows where
// it waits for a cast, a hero dragged onto another where it waits for a swap; each ends on the end
// panel. The board of each lesson's first play can be read at 1280 x 720.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "campaign/first_battle_support.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "engine/world/video_player.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/battle/base_scenario.h"
#include "ui/tutorial/battle_scenarios.h"
#include "ui/tutorial/scenario_scenes.h"
#include "ui/tutorial/tutorial_codex.h"
#include "ui/tutorial/tutorial_screens.h"

namespace {

using engine::GameObject;

class TutorialLessonsTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  // Errors logged since the mark, with their texts, but for the forced draw's
  // card, which the shipped catalogue lacks (its own test reads that error).
  std::string ErrorsSince(size_t mark, bool all = false) const {
    std::string out;
    for (size_t i = mark; i < logs.size(); ++i)
      if ((logs[i].first == engine::LogType::Error || logs[i].first == engine::LogType::Exception) &&
          (all || logs[i].second.find(ScenarioA::FORCED_DRAW_ID) == std::string::npos))
        out += "\n  " + logs[i].second;
    return out;
  }
  static bool On(engine::BoxCollider* box) { return box && box->enabled(); }
  static engine::BoxCollider* CardCollider(HeroVisual* hero) {
    if (!hero || !hero->handVis || hero->handVis->CardsInHand.empty()) return nullptr;
    return hero->handVis->CardsInHand.front()->GetComponentInChildren<engine::BoxCollider>(true);
  }
  // The hero whose hand card may be dragged now (the lesson's restriction), or
  // null.
  HeroVisual* AllowedHero() const {
    for (HeroVisual* hero : scene.local.hero)
      if (hero && On(CardCollider(hero))) return hero;
    return nullptr;
  }
  HeroVisual* FirstEnemy() const {
    for (HeroVisual* hero : scene.enemy.hero)
      if (Alive(hero)) return hero;
    return nullptr;
  }
  // The enemy across the lane of a hero of the party (a ranged card reaches it from any lane), else
  // the first enemy standing.
  HeroVisual* EnemyFacing(HeroVisual* hero) const {
    for (size_t i = 0; i < 3; ++i)
      if (scene.local.hero[i] == hero && Alive(scene.enemy.hero[i])) return scene.enemy.hero[i];
    return FirstEnemy();
  }

  void TearDown() override {
    display.Close();
    FirstBattleFixture::TearDown();
  }

  ScenarioScene lesson;
  test_support::ShotDisplay display;
};

struct LessonRow {
  const char* letter;
  int casts;  // the plays the player makes on the way
  int swaps;
};

TEST_F(TutorialLessonsTest, EachLessonIsPlayedToItsEndPanelWithOnlyTheCardsItAllows) {
  display.Open();
  const LessonRow rows[] = {{"A", 2, 0}, {"B", 1, 1}, {"C", 3, 0}, {"D", 3, 0}};
  // The cards each lesson chose for what it teaches: every card the player plays is one of them.
  auto names = [](std::initializer_list<const char*> paths) {
    std::set<std::string> out;
    for (const char* path : paths) {
      auto card = engine::Resources::Load<CardAsset>(path);
      EXPECT_TRUE(card) << path;
      if (card) out.insert(card->name);
    }
    return out;
  };
  const std::map<std::string, std::set<std::string>> chosen{
      {"A", names({lesson_cards::A[0], lesson_cards::A[1], lesson_cards::A[2]})},
      {"B", names({lesson_cards::B_REGEN})},
      {"C", names({lesson_cards::C[0], lesson_cards::C[1], lesson_cards::C[2]})},
      {"D", names({lesson_cards::D_MINION_BLOW})}};
  for (const LessonRow& row : rows) {
    SCOPED_TRACE(std::string("Scenario ") + row.letter);
    const size_t mark = logs.size();
    lesson = BuildScenarioScene(row.letter);
    scene = lesson.battle;
    ASSERT_TRUE(lesson.scenario && lesson.end && scene.manager);
    EXPECT_EQ(scene.manager->Scenario, lesson.scenario) << "the battle manager runs no mode beside the lesson";
    Frames(3);
    ASSERT_TRUE(lesson.scenario->CurrentStep()) << "the lesson never started";
    for (HeroVisual* hero : scene.local.hero) ASSERT_TRUE(hero && hero->heroAsset) << "a hero of the lesson is missing";
    EXPECT_TRUE(scene.local.hero[0]->handVis && !scene.local.hero[0]->handVis->CardsInHand.empty())
        << "the lesson dealt hero 1 no card";

    int casts = 0, swaps = 0, leftWith = 0;
    UIInstructionPopup* popup = lesson.scenario->InstructionPopUp.get();
    for (int guard = 0; guard < 40 && !lesson.end->gameObject()->activeSelf(); ++guard) {
      ScenarioStep* step = lesson.scenario->CurrentStep();
      ASSERT_TRUE(step) << "the chain ended before the end panel";
      if (!step->HideContinueBtn) {
        ASSERT_TRUE(popup->_continueBtn->interactable);
        ClickUI(popup->_continueBtn->gameObject());
        continue;
      }
      EXPECT_FALSE(popup->_continueBtn->interactable) << "a waiting step lets the player skip it";
      // A held pause moves on by itself; the other waits only by the player's
      // play.
      for (int i = 0; i < 300 && lesson.scenario->CurrentStep() == step; ++i) Frame();
      if (lesson.scenario->CurrentStep() != step) continue;
      // A hero that may be dragged: the lesson waits for a swap; else for the
      // allowed card.
      bool heroDrag = false;
      for (HeroVisual* hero : scene.local.hero) heroDrag = heroDrag || On(hero->GetComponent<engine::BoxCollider>());
      if (!heroDrag) {
        HeroVisual* allowed = AllowedHero();
        ASSERT_TRUE(allowed) << "the lesson waits for a card no hero may play";
        if (std::string(row.letter) == "A")
          for (HeroVisual* other : scene.local.hero)
            if (other != allowed) {
              EXPECT_FALSE(On(CardCollider(other))) << "another hero's card could be dragged too";
            }
        GameObject* card = allowed->handVis->CardsInHand.front();
        OneCardManager* view = HandVisual::ViewOf(card);
        CardLogic* logic = HandVisual::LogicOf(card);
        ASSERT_TRUE(view && logic && logic->CardAsset);
        EXPECT_TRUE(view->CanBePlayedNow()) << logic->CardAsset->name;
        if (casts == 0) {
          Frames(30);
          display.Keep(std::string("tutorial_lesson_") + row.letter);
          // The lesson's own screens; the board's hero and card widgets are the battle's.
          EXPECT_EQ(test_support::FaultsUnder({popup->gameObject(), lesson.menu->gameObject()}),
                    std::vector<std::string>{});
          EXPECT_EQ(test_support::CoveredTexts({"HealthText", "CardTypeText"}), std::vector<std::string>{})
              << "the popup covers the board";
        }
        EXPECT_TRUE(chosen.at(row.letter).count(logic->CardAsset->name))
            << logic->CardAsset->name << " is not one of the lesson's cards";
        DragCard(card, logic->CardAsset->TargetsEnemyBoard() ? EnemyFacing(allowed) : allowed);
        ++casts;
      } else {
        // The swap: the lesson's third hero dragged onto its second.
        ASSERT_TRUE(On(scene.local.hero[2]->GetComponent<engine::BoxCollider>()));
        EXPECT_FALSE(On(scene.local.hero[0]->GetComponent<engine::BoxCollider>())) << "the first hero could move too";
        DragCard(scene.local.hero[2]->gameObject(), scene.local.hero[1]);
        ++swaps;
      }
      Frames(5);
      if (lesson.scenario->CurrentStep() == step) ++leftWith;
    }
    EXPECT_EQ(leftWith, 0) << "a play the lesson waited for did not move it on";
    EXPECT_EQ(casts, row.casts);
    EXPECT_EQ(swaps, row.swaps);
    ASSERT_TRUE(lesson.end->gameObject()->activeSelf()) << "the lesson did not end";
    EXPECT_EQ(lesson.end->_titleLbl->text(), "Scenario Cleared!\nYou got 0 coins.")
        << "nothing is granted, none is said";
    Frames(300);  // the last casts land before the board goes
    EXPECT_EQ(ErrorsSince(mark), "");
    engine::DestroyImmediate(scene.root);
    scene = {};
    Frames(2);
  }
}

// The lessons' own moves on the board they change: lesson A's forced draw goes
// onto hero 2's draw-next stack and leaves its hand as it was, and lesson B
// gives both sides the same heroes.
TEST_F(TutorialLessonsTest, TheLessonsForceTheDrawTheyNameAndMirrorTheHeroesTheyShare) {
  lesson = BuildScenarioScene("B");
  scene = lesson.battle;
  Frames(3);
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(scene.local.hero[n]->heroAsset && scene.enemy.hero[n]->heroAsset);
    EXPECT_EQ(scene.local.hero[n]->heroAsset->ID, scene.enemy.hero[n]->heroAsset->ID);
  }
  engine::DestroyImmediate(scene.root);
  scene = {};
  Frames(2);

  lesson = BuildScenarioScene("A");
  scene = lesson.battle;
  Frames(3);
  auto* a = dynamic_cast<ScenarioA*>(lesson.scenario);
  ASSERT_TRUE(a);
  HeroVisual* second = scene.local.hero[1];
  const size_t hand = second->handVis->CardsInHand.size();
  const int next = second->heroDeck->DrawNextSize();
  const size_t mark = logs.size();
  a->Step12();
  EXPECT_EQ(second->handVis->CardsInHand.size(), hand);
  // Without the card in the catalogue the draw stays the hero's own, and the
  // log says why.
  const bool pushed = second->heroDeck->DrawNextSize() == next + 1;
  const bool told = ErrorsSince(mark, true).find(ScenarioA::FORCED_DRAW_ID) != std::string::npos;
  EXPECT_TRUE(pushed != told) << "pushed " << pushed << ", logged " << told;
  EXPECT_FALSE(lesson.scenario->InstructionPopUp->_continueBtn->interactable);
  a->Step17();  // holds no cast, and must not fail for it
  EXPECT_FALSE(lesson.scenario->InstructionPopUp->Shown());
  engine::DestroyImmediate(scene.root);
  scene = {};
  Frames(2);

  // "Scenario E" has no lesson: its scenario has no steps, so no mode runs and nothing starts.
  const size_t mark2 = logs.size();
  lesson = BuildScenarioScene("E");
  scene = lesson.battle;
  Frames(3);
  ASSERT_TRUE(lesson.scenario && lesson.menu);
  EXPECT_EQ(scene.manager->Scenario, lesson.scenario);
  EXPECT_EQ(lesson.scenario->CurrentStep(), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "FirstStep() - not overriden!"), 1);
  EXPECT_EQ(ErrorsSince(mark2), "");
}

// A lesson loaded as the player opens it (its scene, from the lesson picker): the board is in
// battle from the lesson's start, so the first step deals every hero its card, and the lesson goes
// on past the step that waits for the third hero's play.
TEST_F(TutorialLessonsTest, ALessonOpenedAsItsSceneDealsTheCardsItsStepsAskFor) {
  RegisterScenarioScenes();
  engine::SceneManager::LoadScene("Scenario A");
  Frames(3);
  auto* a = GameObject::FindObjectOfType<ScenarioA>();
  ASSERT_TRUE(a && a->CurrentStep()) << "the lesson never started";
  // The drags aim through the scene's camera.
  ASSERT_TRUE(engine::Camera::main());
  scene.camera = engine::Camera::main()->gameObject();
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->InBattle) << "the lesson's board is not in battle";
  for (int n = 1; n <= 3; ++n) {
    HeroVisual* hero = BattleScenario::HeroOf(a->Player.get(), n);
    ASSERT_TRUE(hero && hero->handVis);
    EXPECT_EQ(hero->handVis->CardsInHand.size(), 1u) << "hero " << n << " was dealt no card";
  }
  UIInstructionPopup* popup = a->InstructionPopUp.get();
  ASSERT_TRUE(popup);
  for (int guard = 0; guard < 8 && !a->CurrentStep()->HideContinueBtn; ++guard) {
    popup->_continueBtn->onClick.Invoke();
    Frames(2);
  }
  ASSERT_TRUE(a->CurrentStep()->HideContinueBtn) << "the lesson never asked for a play";
  HeroVisual* third = BattleScenario::HeroOf(a->Player.get(), 3);
  GameObject* card = third->handVis->CardsInHand.empty() ? nullptr : third->handVis->CardsInHand.front();
  ASSERT_TRUE(card) << "the third hero has no card to play";
  ScenarioStep* waiting = a->CurrentStep();
  CardLogic* logic = HandVisual::LogicOf(card);
  ASSERT_TRUE(logic && logic->CardAsset);
  // The enemy in front of the third hero: a ranged card reaches no further than the lanes beside.
  HeroVisual* target = logic->CardAsset->TargetsEnemyBoard() ? BattleScenario::HeroOf(a->EnemyPlayer.get(), 3)
                                                             : BattleScenario::HeroOf(a->Player.get(), 2);
  DragCard(card, target);
  Frames(5);
  EXPECT_NE(a->CurrentStep(), waiting) << "the play the lesson waited for did not move it on";
}

}  // namespace
