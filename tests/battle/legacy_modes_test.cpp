// The real-time battle modes' pre-game sequences and clocks in the small battle: the messages
// they count down with, when the match starts, the training ground's start and its reset once all
// three dummies are beaten.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_scene_support.h"
#include "battle/game_manager.h"
#include "battle/game_mode.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "engine/ui/graphic.h"
#include "foundation/events/records_match.h"

namespace legacy_modes_test {
namespace {

class LegacyModesTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    pregame = engine::GameObject::Create("pregame text")->AddComponent<engine::Text>();
    center = engine::GameObject::Create("center text")->AddComponent<engine::Text>();
    gm()->_preGameMsgTxt = pregame;
    gm()->_statusTxt = center;
    EventMatchStarted::Subcribe(_onStarted);
    EventMatchPregame::Subcribe(_onPregame);
    EventMatchTime::Subcribe(_onTime);
  }
  void TearDown() override {
    EventMatchTime::Unsubcribe(_onTime);
    EventMatchPregame::Unsubcribe(_onPregame);
    EventMatchStarted::Unsubcribe(_onStarted);
    if (gm()) {
      gm()->_preGameMsgTxt = nullptr;
      gm()->_statusTxt = nullptr;
    }
    BattleSceneTest::TearDown();
  }

  // Runs for that many seconds, recording each new text of the two message labels.
  void Watch(float seconds) {
    for (float t = 0; t < seconds; t += DT) {
      Frame();
      for (auto [label, seen] : {std::pair{pregame, &pregameTexts}, std::pair{center, &centerTexts}})
        if (!label->text().empty() && (seen->empty() || seen->back() != label->text())) seen->push_back(label->text());
    }
  }

  engine::Text* pregame = nullptr;
  engine::Text* center = nullptr;
  std::vector<std::string> pregameTexts, centerTexts;
  int started = 0, pregames = 0, lastTime = 0;

 private:
  EventMatchStarted::Handler _onStarted{[this](void*, EventMatchStarted&) { ++started; }};
  EventMatchPregame::Handler _onPregame{[this](void*, EventMatchPregame&) { ++pregames; }};
  EventMatchTime::Handler _onTime{[this](void*, EventMatchTime& e) { lastTime = e.Seconds(); }};
};

// Singleplayer: after each second of the countdown the seconds left (4 to 0), the same for the
// arrangement, then the match one second later and the clock on; with a countdown of 1 second it
// shows 0 once.
TEST_F(LegacyModesTest, TheSingleplayerCountdownShowsTheSecondsLeftAfterEachSecond) {
  for (int pregameTime : {5, 1}) {
    SCOPED_TRACE(pregameTime);
    pregameTexts.clear();
    started = pregames = 0;
    auto* sp = engine::GameObject::Create("sp")->AddComponent<GameManager_SP>();
    sp->_gm = gm();
    sp->_pregameTime = pregameTime;
    sp->StartCoroutine(sp->PreGame());
    Watch(0.5f);
    EXPECT_EQ(pregames, 1);
    EXPECT_TRUE(pregameTexts.empty()) << "nothing before the first second has passed";
    Watch(static_cast<float>(pregameTime) + 5.5f);
    std::vector<std::string> expected;
    for (int left = pregameTime - 1; left >= 0; --left)
      expected.push_back("Prepare for Battle... " + std::to_string(left));
    // The arrangement's last second (0) ends the pre-game, which hides the message in the same frame.
    for (int left = 4; left >= 1; --left) expected.push_back("Arrange your heroes... " + std::to_string(left));
    EXPECT_EQ(pregameTexts, expected);
    EXPECT_EQ(started, 0) << "the match starts a second after the arrangement";
    EXPECT_FALSE(gm()->IsPreGame);
    Watch(0.7f);
    EXPECT_EQ(started, 1);
    EXPECT_GE(sp->_matchTime, 1);
    engine::Destroy(sp->gameObject());
    Frame();
  }
}

// A battle torn down during the countdown: the mode's countdown finds its manager gone and ends,
// with no message after that and no match.
TEST_F(LegacyModesTest, ACountdownWhoseBattleGoesEndsQuietly) {
  auto* sp = engine::GameObject::Create("sp")->AddComponent<GameManager_SP>();
  sp->_gm = gm();
  sp->StartCoroutine(sp->PreGame());
  Watch(2.5f);
  ASSERT_EQ(pregameTexts.size(), 2u);
  engine::GameObject* battle = gm()->gameObject();
  engine::Destroy(battle);
  if (scene.root == battle) scene.root = nullptr;
  scene.manager = nullptr;
  Watch(12.0f);
  EXPECT_EQ(pregameTexts.size(), 2u);
  EXPECT_EQ(started, 0);
  engine::Destroy(sp->gameObject());
  Frame();
}

// Training: "Position your heroes... 4" to "... 0" in the centre, then "FIGHT!", the battle on and
// every local hero at 4 energy; two beaten dummies do not reset the ground, the third does on the
// next clock tick.
TEST_F(LegacyModesTest, TheTrainingGroundStartsAndResetsOnceAllThreeDummiesAreBeaten) {
  auto* training = engine::GameObject::Create("training")->AddComponent<GameManager_Training>();
  training->_gm = gm();
  for (HeroVisual* h : scene.enemy.hero) training->_dummies.push_back(h);
  gm()->InBattle = false;
  training->StartCoroutine(training->PreGame());
  Watch(5.2f);
  EXPECT_EQ(centerTexts, (std::vector<std::string>{"Position your heroes... 4", "Position your heroes... 3",
                                                   "Position your heroes... 2", "Position your heroes... 1",
                                                   "Position your heroes... 0", "FIGHT!"}));
  EXPECT_TRUE(gm()->InBattle);
  EXPECT_FALSE(gm()->IsPreGame);
  for (HeroVisual* h : scene.local.hero) EXPECT_FLOAT_EQ(h->Energy(), 4.0f);

  for (int i = 0; i < 2; ++i) {
    scene.enemy.hero[i]->Effects()->SetHealthHandicapPercent(1);
    scene.enemy.hero[i]->DamageHealthDirectly(5, 0, ComboType::None);
  }
  Watch(1.1f);
  EXPECT_FLOAT_EQ(scene.enemy.hero[0]->Effects()->HealthHandicapPercent(), 1) << "two beaten dummies stay";
  scene.enemy.hero[2]->Effects()->SetHealthHandicapPercent(1);
  Watch(1.1f);
  for (HeroVisual* dummy : scene.enemy.hero) {
    EXPECT_FLOAT_EQ(dummy->Effects()->HealthHandicapPercent(), 0);
    EXPECT_EQ(dummy->Health(), dummy->MaxHealth());
  }
  EXPECT_GE(lastTime, 2);
}

}  // namespace
}  // namespace legacy_modes_test
