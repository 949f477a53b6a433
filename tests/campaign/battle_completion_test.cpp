// The run manager's battle completion in a built battle scene with the stand-in battle HUD: the
// victory and defeat paths (banners, slow motion, panels, record, clean-up, revivals, saves), the
// revival health by blessing and bane, a flight back to the map, a quit, and the clock's speed
// when the sequence is cut short.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_scene_support.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/team_effects.h"
#include "campaign/map/world_events.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/command.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "persistence/battle_history.h"
#include "persistence/save_game.h"
#include "status/base_status_effect.h"
#include "support/one_node_map.h"
#include "ui/battle/battle_overlays.h"
#include "ui/battle/result_panels.h"
#include "ui/campaign/game_over_screen.h"
#include "ui/rewards/battle_won.h"

namespace {

class BattleCompletionTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    gm()->StartAI = true;
    gm()->TurnHold = true;
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (HeroDeck* d : side->deck) d->Build();
    panels = UIBattleResultPanels::Create(scene.root->transform(), gm());
    rewards = UIGauntletBattleWon::Create(scene.root->transform());
    run()->_battleWon = rewards->gameObject();
    banner = BattleOverlays::Create(scene.root->transform()).turnOverlay;
    RunTurnBanner::Register(banner, banner);
    EventGauntletBattleCompleted::Subcribe(
        EventGauntletBattleCompleted::Handler([this](void*, EventGauntletBattleCompleted& e) {
          completed.push_back(e.Reason);
          handsAtRecord = HandCards();
        }));
    EventExplorationReady::Subcribe(EventExplorationReady::Handler(
        [this](void*, EventExplorationReady& e) { explorationReady.push_back(e.FromClosedPopups); }));
    // Each save the run writes to its slot's file, with its game-over flag as written.
    saveHook =
        engine::Application::AddLogMessageReceived([this](const std::string& m, const std::string&, engine::LogType) {
          if (m.find("Save took") == std::string::npos) return;
          saves.push_back(SaveGame::Get(Settings::CurrentSaveSlot)->Entry().GameOver);
          handsAtSave = HandCards();
        });
    // The battle is an assault's: the battle's end completes or abandons its quest.
    EventQuestFinished::Subcribe(EventQuestFinished::Handler([this](void*, EventQuestFinished& e) {
      quests.push_back(e.Reason == EventQuestFinished::ReasonID::Abandoned);
    }));
    run()->_battleWorldEvent = WorldEventID::Assault;
    GiveQuest();
    // The squad stands on a monster node of a map that takes no input while the battle runs.
    map = test_support::AttachOneNodeMap(run(), scene.root->transform(), GauntletNodeType::Monster);
    map.world->MapInteractionON = false;
    Frame();
  }
  void TearDown() override {
    engine::Application::RemoveLogMessageReceived(saveHook);
    Command::Clear();
    BattleSceneTest::TearDown();
  }

  GameManager_Gauntlet* run() const { return scene.gauntlet; }
  // A fresh assault quest for the battle (a finished one is forgotten).
  void GiveQuest() {
    auto quest = std::make_shared<QuestAsset>();
    quest->SetType(QuestType::WorldEvent_Assault);
    ASSERT_TRUE(WorldEvents::Instance());
    WorldEvents::Instance()->Add(quest);
  }

  size_t HandCards() const {
    size_t n = 0;
    for (HeroVisual* h : scene.local.hero) n += h->heroCards.size();
    return n;
  }
  void KnockOut(HeroVisual* hero) {
    hero->SetHealth(0);
    hero->SetState(HeroState::Dead);
  }
  // Steps until the sequence has run its course (the slow motion takes 2.5 s of real time).
  void Finish() { Seconds(5); }

  UIBattleResultPanels* panels = nullptr;
  bool VictoryShown() const { return panels->_victoryPanel->activeSelf(); }
  bool DefeatShown() const { return panels->_defeatPanel->activeSelf(); }
  UIGauntletBattleWon* rewards = nullptr;
  UIGauntletTurnOverlay* banner = nullptr;
  std::string BannerTitle() const { return banner->_turnText->text(); }
  std::string BannerSub() const { return banner->_turnSubText->text(); }
  int saveHook = -1;
  std::vector<BattleCompleteReason> completed;
  std::vector<bool> explorationReady, saves, quests;
  size_t handsAtRecord = 0, handsAtSave = 0;
  test_support::OneNodeMap map;
  bool BackOnMap() const { return map.world->MapInteractionON; }
  size_t Queued() const { return map.popups->Waiting() + (map.popups->CurrentPopup() ? 1 : 0); }
};

TEST_F(BattleCompletionTest, AVictoryShowsTheResultSlowsTimeRaisesTheRecordAndStandsTheSquadUp) {
  HeroVisual* downed = scene.local.hero[1];
  KnockOut(downed);
  ASSERT_NE(local()->DrawACard(1, true, false, 0, false, nullptr, false), nullptr);
  run()->BattleTurnCount = 3;
  const float start = engine::Time::unscaledTime();
  run()->BattleComplete(BattleCompleteReason::Victory);
  // At once: the battle is over and the first banner shows.
  EXPECT_FALSE(gm()->InBattle);
  EXPECT_FALSE(gm()->StartAI);
  EXPECT_FALSE(local()->Board->ControlsON);
  EXPECT_EQ(run()->_lastBattleCompleteReason, BattleCompleteReason::Victory);
  EXPECT_EQ(BannerTitle(), "Battle_FinalBlow");
  EXPECT_FALSE(BannerSub().empty()) << "an assault's victory has a sub-text";
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameManager_Gauntlet::SLOW_MOTION_SCALE);
  ASSERT_TRUE([&] {
    for (int i = 0; i < 400 && engine::Time::timeScale() != 1; ++i) Frame();
    return engine::Time::timeScale() == 1;
  }());
  EXPECT_NEAR(engine::Time::unscaledTime() - start, 0.2f + 0.75f / 0.3f, 3 * DT);
  EXPECT_EQ(BannerTitle(), "Battle_FinalBlow");
  EXPECT_TRUE(BannerSub().empty()) << "the second banner has no sub-text";
  Finish();
  EXPECT_TRUE(rewards->Shown()) << "the victory opens the rewards";
  EXPECT_FALSE(VictoryShown()) << "the rewards take the victory panel's place";
  EXPECT_FALSE(DefeatShown());
  EXPECT_EQ(completed, std::vector<BattleCompleteReason>{BattleCompleteReason::Victory});
  EXPECT_TRUE(gm()->GameOver());
  EXPECT_TRUE(gm()->IsPreGame);
  EXPECT_EQ(downed->State(), HeroState::Alive);
  EXPECT_EQ(downed->Health(), GameManager_Gauntlet::REVIVE_FLAT_HP);
  EXPECT_EQ(HandCards(), 0u) << "every hand is emptied";
  EXPECT_EQ(run()->BattleTurnCount, 0);
  EXPECT_TRUE(saves.empty()) << "a victory saves only on the way back to the map";
  EXPECT_EQ(quests, std::vector<bool>{false}) << "the world event's quest is completed";
  EXPECT_FALSE(BackOnMap()) << "the rewards lead back to the map";
}

// The battle's end tells its listeners the stage fought, and the battle history keeps the battle
// under the stage's kind with its result (the run's history counts battles by kind).
TEST_F(BattleCompletionTest, TheBattlesRecordKeepsTheKindOfTheStageFought) {
  const struct {
    BattleTypeID kind;
    BattleCompleteReason reason;
  } cases[] = {{BattleTypeID::Elite, BattleCompleteReason::Victory},
               {BattleTypeID::Shard, BattleCompleteReason::Defeat},
               {BattleTypeID::ActBoss, BattleCompleteReason::Victory}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto stage = std::make_shared<GauntletStage>();
    stage->BattleType = c.kind;
    run()->SetNextStage(stage);
    GauntletStage* told = nullptr;
    EventGauntletBattleCompleted::Handler heard([&](void*, EventGauntletBattleCompleted& e) { told = e.Stage; });
    EventGauntletBattleCompleted::Subcribe(heard);
    BattleHistory::Instance().Start(Settings::RunID, RunPlace{});
    gm()->InBattle = true;
    run()->BattleComplete(c.reason);
    Finish();
    EventGauntletBattleCompleted::Unsubcribe(heard);
    EXPECT_EQ(told, stage.get()) << "the battle's end names no stage";
    const BattleEntry* row = BattleHistory::Instance().Last();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Type, c.kind);
    EXPECT_EQ(row->Outcome, c.reason);
    EXPECT_TRUE(row->Completed);
  }
}

TEST_F(BattleCompletionTest, ADefeatSavesTheLostRunBeforeTheSweepAndRevivesEveryoneWithOneHealth) {
  for (int lane = 1; lane <= 3; ++lane)
    ASSERT_NE(local()->DrawACard(lane, true, false, 0, false, nullptr, false), nullptr);
  for (HeroVisual* h : scene.local.hero) KnockOut(h);
  run()->BattleComplete(BattleCompleteReason::Defeat);
  EXPECT_EQ(BannerTitle(), "Battle_FinalBlow");
  EXPECT_FALSE(BannerSub().empty());
  Finish();
  EXPECT_EQ(completed, std::vector<BattleCompleteReason>{BattleCompleteReason::Defeat});
  EXPECT_EQ(saves, std::vector<bool>{true}) << "saved as game over";
  EXPECT_EQ(handsAtSave, 3u) << "the save comes before the hands are swept";
  EXPECT_TRUE(DefeatShown());
  EXPECT_FALSE(VictoryShown());
  for (HeroVisual* h : scene.local.hero) {
    EXPECT_EQ(h->State(), HeroState::Alive);
    EXPECT_EQ(h->Health(), 1) << "after a defeat nobody stands up with a victory's health";
  }
  EXPECT_EQ(quests, std::vector<bool>{false});
  // The defeat panel's Continue ends the run on the game-over screen.
  UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Create(scene.root->transform());
  panels->_defeatContinueBtn->onClick.Invoke();
  EXPECT_EQ(run()->_gameOverReason, static_cast<int>(GameOverReason::Battle));
  EXPECT_TRUE(screen->Shown());
  EXPECT_FALSE(DefeatShown());
}

// The result panels are a screen of their own: once it has gone, a battle that ends shows no panel
// and still completes; a screen built again is the one the next ending shows.
TEST_F(BattleCompletionTest, ResultPanelsGoneBeforeTheEndShowNothingAndTheBattleStillCompletes) {
  engine::Destroy(panels->gameObject());
  Frame();
  for (HeroVisual* h : scene.local.hero) KnockOut(h);
  run()->BattleComplete(BattleCompleteReason::Defeat);
  Finish();
  EXPECT_EQ(completed, std::vector<BattleCompleteReason>{BattleCompleteReason::Defeat});
  EXPECT_EQ(saves, std::vector<bool>{true});
  for (HeroVisual* h : scene.local.hero) EXPECT_EQ(h->State(), HeroState::Alive);

  panels = UIBattleResultPanels::Create(scene.root->transform(), gm());
  gm()->ShowDefeatPanel(true, false);
  EXPECT_TRUE(DefeatShown());
}

TEST_F(BattleCompletionTest, AfterAVictoryTheDownedComeBackWithTheHealthOfBlessingBaneOrRule) {
  struct Case {
    const char* name;
    bool blessing, bane;
    int health;
  } cases[] = {{"plain", false, false, 5},
               {"blessing of recovery", true, false, 10},
               {"revive-health bane", false, true, 1},
               {"both", true, true, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaneAsset::ClearBanes();
    if (c.bane) {
      auto bane = std::make_shared<BaneAsset>();
      bane->_effect = BaneAsset::ID::HeroesReviveHealth;
      bane->_maxRanks = 1;
      bane->CurrentRank(1);
      BaneAsset::ActiveBanes.push_back(bane);
    }
    ASSERT_TRUE(run()->TeamEffects);
    if (c.blessing) run()->TeamEffects->Add(BlessingID::Blessing_of_Recovery, 1);
    else run()->TeamEffects->Remove(BlessingID::Blessing_of_Recovery);
    HeroVisual* downed = scene.local.hero[0];
    KnockOut(downed);
    gm()->InBattle = true;
    run()->BattleComplete(BattleCompleteReason::Victory);
    Finish();
    EXPECT_EQ(downed->State(), HeroState::Alive);
    EXPECT_EQ(downed->Health(), std::min(c.health, downed->MaxHealth()));
  }
}

TEST_F(BattleCompletionTest, AFlightGoesBackToTheMapAutosavesAndAbandonsTheQuest) {
  struct Case {
    const char* name;
    bool monsterNode, tutorial;
    std::vector<bool> saves;
    size_t ready;
  } cases[] = {{"monster battle", true, false, {false}, 1},
               {"in the tutorial", true, true, {}, 1},
               {"boss battle", false, false, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saves.clear();
    explorationReady.clear();
    quests.clear();
    GiveQuest();
    map.world->MapInteractionON = false;
    // A popup held for after the battle comes once the view is back on the map.
    map.popups->PostBattleQueue_Add(GauntletNodeType::Camp);
    const size_t queued = Queued();
    // The world map's current node: a monster node, or the province's boss.
    map.node->SetNodeTypeField(c.monsterNode ? GauntletNodeType::Monster : GauntletNodeType::WorldEvent_MonsterBoss);
    gm()->Tutorial = c.tutorial;
    gm()->InBattle = true;
    gm()->OnMap = false;
    run()->BattleComplete(BattleCompleteReason::RunAway);
    Finish();
    EXPECT_TRUE(BackOnMap());
    EXPECT_TRUE(gm()->OnMap);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(explorationReady, std::vector<bool>(c.ready, false));
    EXPECT_EQ(Queued(), queued + 1);
    EXPECT_EQ(quests, std::vector<bool>{true}) << "a flight abandons the world event's quest";
    EXPECT_FALSE(VictoryShown() || DefeatShown()) << "a flight shows no result panel";
  }
}

TEST_F(BattleCompletionTest, AQuitOpensTheGameOverScreenAndAbandonsTheQuest) {
  UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Create(scene.root->transform());
  run()->BattleComplete(BattleCompleteReason::Quitting);
  Finish();
  EXPECT_TRUE(screen->Shown());
  EXPECT_EQ(screen->Reason(), GameOverReason::QuitBattle);
  EXPECT_EQ(run()->_gameOverReason, static_cast<int>(GameOverReason::QuitBattle)) << "the run's record is closed";
  EXPECT_EQ(quests, std::vector<bool>{true});
  EXPECT_FALSE(BackOnMap());
}

// A battle must never leave the game slowed: the clock is back to normal speed even when the
// sequence is cut short in its slow motion (its run manager gone with the scene).
TEST_F(BattleCompletionTest, TheClockIsBackToNormalSpeedWhenTheSequenceIsCutShort) {
  run()->BattleComplete(BattleCompleteReason::Victory);
  Seconds(0.3f);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), GameManager_Gauntlet::SLOW_MOTION_SCALE);
  engine::Destroy(scene.root);
  Frame();
  scene = {};
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

// A status that lasts; the completion must end it with its battle.
class LastingStatus : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::DOT; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
};

TEST_F(BattleCompletionTest, TheBattlesStatusEffectsAreClearedAndTheTurnSequenceStopped) {
  HeroVisual* target = scene.enemy.hero[0];
  ASSERT_NE(BaseStatusEffect::Add<LastingStatus>(target->ID(), scene.local.hero[0]->ID(), 0, 3, 0, false), nullptr);
  Frame();
  run()->AdvanceGame();
  ASSERT_TRUE(run()->_turnCoroutine.running());
  run()->BattleComplete(BattleCompleteReason::Victory);
  EXPECT_FALSE(run()->_turnCoroutine.running());
  Finish();
  auto left = BaseStatusEffect::GetEffects(EffectID::DOT, target->ID());
  EXPECT_TRUE(!left || left->empty());
}

}  // namespace
