// The flee button and the shard battleground in the shipped first battle, played through the menu
// bar's buttons. The flee button charges a quarter at each end of an enemy turn (the party's own
// turn ends count nothing), refuses with "Charging" before the fourth and with the enemy's turn
// while the enemy acts, then arms and withdraws the flight on the party's turn; an armed flight
// ends the battle as fled at the party's next resolution and leaves nothing armed. In a shard
// battle the battleground shows its shard, the count neither runs nor resets, and the won battle
// bursts the shard; a struck shard sparks twice and shakes the camera. At 1280 x 720 the
// countdown stands readable on the battle bar (screenshots in the build folder's screenshots/).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "board/map_battleground.h"
#include "board/map_visual.h"
#include "board/perlin_shaker.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/first_battle_support.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/battle/first_battle.h"
#include "ui/battle/flee_button.h"
#include "ui/map/menu_bar.h"

namespace flee_button_test {
namespace {

using first_battle_support::DT;

class FleeButtonTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    display.Open(1280, 720);
    EventTurnEnded::Subcribe(_onTurnEnded);
  }
  void TearDown() override {
    EventTurnEnded::Unsubcribe(_onTurnEnded);
    FirstBattleFixture::TearDown();
    display.Close();
  }

  bool Until(const std::function<bool()>& done, float seconds = 60) {
    for (float t = 0; t < seconds && !done(); t += DT) Frame();
    return done();
  }
  UIGauntletRunBtn* Button() const {
    UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
    return bar ? bar->_fleeBtn.get() : nullptr;
  }
  std::string Label() const { return Button()->_lbl->text(); }
  bool FillShown() const { return Button()->_fillImage->gameObject()->activeInHierarchy(); }
  float RefusalAlpha() const { return Button()->_notReadyText->color().a; }
  // Ends the party's turn with the End Turn button and plays until its next turn. The party,
  // which plays no card, is healed first: these battles are about the count, not the fight.
  void EndTurnAndWait() {
    HealParty();
    ClickEndTurn();
    ASSERT_TRUE(Until([&] { return !PlayersTurn(); }, 5));
    ASSERT_TRUE(Until([&] { return PlayersTurn() || completed; })) << "the party's turn never came back";
  }

  void HealParty() {
    for (HeroVisual* hero : scene.local.hero)
      if (Alive(hero)) hero->SetHealth(hero->MaxHealth());
  }

  test_support::ShotDisplay display;
  int enemyTurnEnds = 0, localTurnEnds = 0;

 private:
  EventTurnEnded::Handler _onTurnEnded{[this](void*, EventTurnEnded& e) {
    if (e.Player == scene.enemy.player) ++enemyTurnEnds;
    if (e.Player == scene.local.player) ++localTurnEnds;
  }};
};

TEST_F(FleeButtonTest, TheButtonChargesAQuarterPerEnemyTurnEndAndFleesOnlyAfterFour) {
  scene = BuildFirstBattle();
  UIGauntletRunBtn* button = Button();
  ASSERT_TRUE(button);
  // The battle's start fills the countdown.
  ASSERT_TRUE(Until([&] { return button->Counting(); }));
  ASSERT_EQ(enemyTurnEnds, 0);
  EXPECT_EQ(Label(), Localizer::Get("Flee in 4 Turns"));
  EXPECT_TRUE(FillShown());
  EXPECT_FLOAT_EQ(button->_fillImage->fillAmount(), 1);

  // Each enemy turn end empties a quarter (the enemy opens the battle); the party's own turn
  // ends count nothing.
  auto expectCount = [&](int k) {
    EXPECT_EQ(button->TurnCount(), k);
    EXPECT_EQ(Label(), Localizer::Get("Flee in " + std::to_string(4 - k) + " Turns")) << k;
    EXPECT_FLOAT_EQ(button->_fillImage->fillAmount(), 1 - 0.25f * static_cast<float>(k)) << k;
    EXPECT_TRUE(FillShown());
  };
  ASSERT_TRUE(Until([&] { return PlayersTurn(); }));
  ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << "the battle bar shows the flee button";
  ASSERT_EQ(enemyTurnEnds, 1);
  expectCount(1);

  // A press while charging arms nothing: the refusal shows, then fades out over 2 s.
  ClickUI(button->gameObject());
  EXPECT_FALSE(run()->_queueFlee);
  EXPECT_EQ(button->_notReadyText->text(), Localizer::Get("Charging"));
  EXPECT_GT(RefusalAlpha(), 0.9f);
  Until([] { return false; }, 2.2f);
  EXPECT_LT(RefusalAlpha(), 0.01f);

  while (enemyTurnEnds < 3) {
    EndTurnAndWait();
    ASSERT_FALSE(completed);
    expectCount(enemyTurnEnds);
  }
  EXPECT_EQ(localTurnEnds, 2) << "the party's two turn ends moved nothing";
  display.Keep("flee_countdown_1280x720");
  ClickUI(button->gameObject());
  EXPECT_FALSE(run()->_queueFlee) << "three enemy turns are not enough";
  EXPECT_EQ(button->_notReadyText->text(), Localizer::Get("Charging"));
  const std::vector<std::string> faults = test_support::FaultsUnder({button->gameObject()});
  EXPECT_EQ(faults, std::vector<std::string>{});

  // The fourth readies it; the count holds at four after that.
  EndTurnAndWait();
  ASSERT_FALSE(completed);
  EXPECT_TRUE(button->Ready());
  EXPECT_EQ(Label(), Localizer::Get("Flee!"));
  EXPECT_FALSE(FillShown());
  display.Keep("flee_ready_1280x720");

  // While the enemy acts a press is refused with the enemy's turn.
  HealParty();
  ClickEndTurn();
  ASSERT_TRUE(Until([&] { return !run()->PlayerTurn; }, 10));
  button->OnClicked();
  EXPECT_FALSE(run()->_queueFlee);
  EXPECT_EQ(button->_notReadyText->text(), Localizer::Get("Button_EnemyTurn"));
  ASSERT_TRUE(Until([&] { return PlayersTurn() || completed; }));
  ASSERT_FALSE(completed);
  EXPECT_EQ(button->TurnCount(), 4);
  EXPECT_EQ(Label(), Localizer::Get("Flee!"));

  // On the party's turn presses arm, withdraw and arm again; the run follows each press.
  ClickUI(button->gameObject());
  EXPECT_TRUE(run()->_queueFlee);
  EXPECT_EQ(Label(), Localizer::Get("Fleeing Next Turn!"));
  ClickUI(button->gameObject());
  EXPECT_FALSE(run()->_queueFlee);
  EXPECT_EQ(Label(), Localizer::Get("Flee!"));
  ClickUI(button->gameObject());
  ASSERT_TRUE(run()->_queueFlee);

  // The flight comes at the party's next resolution: the battle ends as fled, nothing armed.
  ClickEndTurn();
  ASSERT_TRUE(Until([&] { return completed; }));
  EXPECT_EQ(reason, BattleCompleteReason::RunAway);
  EXPECT_FALSE(run()->_queueFlee);
  EXPECT_FALSE(button->Fleeing());
  EXPECT_FALSE(button->Counting());
  EXPECT_EQ(button->TurnCount(), 0);
}

// The first battle fought as a shard battle (a shard's super-elite node) from its start.
class ShardBattlegroundTest : public FleeButtonTest {
 protected:
  void StartShardBattle() {
    auto wave = engine::Resources::Load<GauntletWave>(FirstBattleSetup::WAVE_PATH);
    ASSERT_TRUE(wave);
    wave->NodeType = GauntletNodeType::WorldEvent_SuperElite;
    scene = BuildFirstBattle();
    // The run's copy of the wave becomes the shard battle before its battleground is placed.
    ASSERT_TRUE(Until([&] { return run() && run()->GetCurrentBattle(); }, 1));
    ASSERT_FALSE(scene.board->BattlegroundMap->LoadedMap()) << "the battleground came before the battle";
    run()->GetCurrentBattle()->ShardBattle = true;
    ASSERT_TRUE(Until([&] { return PlayersTurn(); }));
  }
  Map_Battleground* Scenery() const {
    std::shared_ptr<GauntletWave> battle = run()->GetCurrentBattle();
    return battle ? battle->MapBattleground.get() : nullptr;
  }
};

TEST_F(ShardBattlegroundTest, TheShardShowsHoldsTheCountAndBurstsWhenTheBattleIsWon) {
  StartShardBattle();
  Map_Battleground* scenery = Scenery();
  ASSERT_TRUE(scenery) << "the placed battleground is the battle's";
  EXPECT_EQ(scenery->gameObject(), scene.board->BattlegroundMap->LoadedMap());
  engine::GameObject* shard = scenery->_shardGeo.get();
  ASSERT_TRUE(shard);
  EXPECT_TRUE(shard->activeInHierarchy()) << "a shard battle shows its shard";
  auto* animator = shard->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_FALSE(animator->GetBool(Map_Battleground::DESTROY_PARAM));

  // The flee count neither runs nor resets: its fill stays hidden.
  UIGauntletRunBtn* button = Button();
  EXPECT_FALSE(FillShown());
  EndTurnAndWait();
  ASSERT_FALSE(completed);
  EXPECT_GE(enemyTurnEnds, 2);
  EXPECT_EQ(button->TurnCount(), 0);
  EXPECT_FALSE(button->Ready());
  EXPECT_FALSE(FillShown());
  display.Keep("shard_battleground_1280x720");

  // A struck shard: one spark at the shard, one before the enemy's middle hero, a camera shake.
  std::vector<engine::Ref<engine::GameObject>> sparks;
  engine::Templates::Register("Test Shard Hit", [&sparks] {
    engine::GameObject* spark = engine::GameObject::Create("Test Shard Hit");
    sparks.push_back(spark);
    return spark;
  });
  scenery->_hitFX = "Test Shard Hit";
  EventShardBattleDamaged::Trigger(nullptr, EventShardBattleDamaged(nullptr));
  ASSERT_EQ(sparks.size(), 2u);
  HeroVisual* middle = scene.enemy.player->heroes->GetInLane(2);
  ASSERT_TRUE(middle && sparks[0] && sparks[1]);
  auto near = [](const engine::Vector3& a, const engine::Vector3& b) { return (a - b).magnitude() < 1e-3f; };
  EXPECT_TRUE(near(sparks[0]->transform()->position(), shard->transform()->position()));
  EXPECT_TRUE(near(sparks[1]->transform()->position(), middle->transform()->position() + engine::Vector3(0, 0, 2)));
  Frame();
  PerlinShaker* shaker = PerlinShaker::OfMainCamera();
  ASSERT_TRUE(shaker);
  EXPECT_TRUE(shaker->Shaking());

  // Winning bursts the shard: its log line, the animator's flag, then the shard is gone.
  run()->BattleComplete(BattleCompleteReason::Victory);
  ASSERT_TRUE(Until([&] { return animator->GetBool(Map_Battleground::DESTROY_PARAM); }, 10));
  EXPECT_EQ(Logged(engine::LogType::Log, "Starting Shard destroy animation"), 1);
  EXPECT_TRUE(Until([&] { return !shard->activeInHierarchy(); }, 3));
}

// An ordinary battle leaves the shard hidden, and a battleground switched off hears no burst.
TEST_F(ShardBattlegroundTest, AnOrdinaryBattleHidesTheShardAndADisabledBattlegroundStaysDeaf) {
  scene = BuildFirstBattle();
  ASSERT_TRUE(Until([&] { return PlayersTurn(); }));
  Map_Battleground* scenery = Scenery();
  ASSERT_TRUE(scenery);
  engine::GameObject* shard = scenery->_shardGeo.get();
  ASSERT_TRUE(shard);
  EXPECT_FALSE(shard->activeSelf());
  scenery->gameObject()->SetActive(false);
  scenery->gameObject()->SetActive(true);
  EventShardBattleDestroyed::Trigger(nullptr, EventShardBattleDestroyed(nullptr));
  EXPECT_FALSE(shard->GetComponent<engine::Animator>()->GetBool(Map_Battleground::DESTROY_PARAM));
  EXPECT_EQ(Logged(engine::LogType::Log, "Starting Shard destroy animation"), 0);
}

}  // namespace
}  // namespace flee_button_test
