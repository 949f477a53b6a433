// Battle preparation on a stepped clock: the black screen, the battleground, the party's decks,
// the pre-game banner and the start handed to the turn cycle with the enemy side first.

#include <gtest/gtest.h>

#include "battle/game_manager.h"
#include "battle/map_database.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/map_visual.h"
#include "board/player_area.h"
#include "campaign/runflow_support.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "ui/battle/reorder_heroes_window.h"

namespace runflow_test {
namespace {

class BattlePreparationTest : public RunflowTest {
 protected:
  void SetUp() override {
    RunflowTest::SetUp();
    RegisterAudioLayer();  // the battle's music, as the game plays it
    Settings::SetSetHeroPositions(false);
  }

  // Builds the scene and gives its board a battleground holder over the fixture's battleground
  // catalogue, whose battlegrounds are tagged with their province: the loaded one tells which
  // province the battle was fought in.
  void Build() {
    // A party takes a card into battle, as every real party does: a side without one is not
    // started.
    if (team->Hero1.Cards && team->Hero1.Cards->empty()) *team->Hero1.Cards = {MakeCard("Strike")};
    RunflowTest::Build();
    const std::pair<const char*, std::vector<const char*>> grounds[] = {{"Uzir", {"Dune Gate", "Salt Flat"}},
                                                                        {"Arena", {"Pit", "Ring", "Sands"}}};
    for (const auto& [province, names] : grounds)
      for (const char* name : names)
        engine::Templates::Register(name, [p = std::string(province)] {
          engine::GameObject* ground = engine::GameObject::Create("Battleground");
          ground->tag = p;
          return ground;
        });
    auto* holder = engine::GameObject::Create("Battleground", scene.board->transform())->AddComponent<MapVisual>();
    holder->mapData = engine::Resources::Load<MapDatabase>("Battlegrounds");
    scene.board->BattlegroundMap = holder;
  }
  std::string LoadedMap() const {
    engine::GameObject* map = scene.board->BattlegroundMap->LoadedMap();
    return map ? map->tag : "";
  }

  // Frames of DT; the frame in which the turn cycle is first handed the battle (its sequence
  // starts) is counted, with the battle as it stood when that frame began.
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += DT) {
      const StartState before{run()->PlayerTurn, gm()->TurnHold, gm()->StartAI, gm()->IsPreGame,
                              scene.local.area->ControlsON};
      Frame();
      if (advances == 0 && run()->_turnCoroutine.running()) {
        ++advances;
        advancedAt = clock;
        atStart = before;
      }
      clock += DT;
    }
  }

  void Start(GauntletNodeType node = GauntletNodeType::Monster) {
    run()->StartBattleWithoutMap({monsterAssets[0], monsterAssets[1], monsterAssets[2]}, Province::Uzir,
                                 NodeBattleID::Assault, node);
  }

  // The battle as the turn cycle is handed it.
  struct StartState {
    bool playerTurn = false, turnHold = false, startAI = false, preGame = true, controls = false;
  };
  float clock = 0;
  StartState atStart;
  int advances = 0;
  float advancedAt = -1;
};

TEST_F(BattlePreparationTest, NormalBattleStartsWithTheEnemySideAboutThreeSecondsLater) {
  Build();
  float pregameAt = -1, startedAt = -1;
  EventMatchPregame::Handler onPregame([&](void*, EventMatchPregame&) { pregameAt = clock; });
  EventMatchStarted::Handler onStarted([&](void*, EventMatchStarted&) { startedAt = clock; });
  EventMatchPregame::Subcribe(onPregame);
  EventMatchStarted::Subcribe(onStarted);
  Start();
  Step(0.95f);
  EXPECT_FALSE(gm()->InBattle) << "the screen is still going black";
  Step(0.1f);
  EXPECT_TRUE(gm()->InBattle);
  EXPECT_EQ(LoadedMap(), "Uzir");
  EXPECT_FALSE(gm()->OnMap);
  Step(0.2f);
  EXPECT_TRUE(gm()->IsPreGame);
  EXPECT_EQ(AudioManager::Instance()->_trackName, "event:/Music/UzirBattle") << "the battle music of the province";
  EXPECT_EQ(advances, 0);
  Step(2.2f);
  EventMatchPregame::Unsubcribe(onPregame);
  EventMatchStarted::Unsubcribe(onStarted);

  // 1 s black, 0.1 s to the decks, the 2 s banner, then 0.1 s to the first turn.
  EXPECT_NEAR(pregameAt, 1.1f, 0.03f);
  EXPECT_NEAR(startedAt, 3.1f, 0.05f);
  ASSERT_EQ(advances, 1);
  EXPECT_NEAR(advancedAt, 3.2f, 0.05f);
  EXPECT_FALSE(atStart.preGame);
  EXPECT_TRUE(atStart.turnHold);
  EXPECT_TRUE(atStart.startAI);
  EXPECT_TRUE(atStart.playerTurn) << "the enemy side sets up first";
  EXPECT_TRUE(atStart.controls);
  // The enemy decks came from the wave and the piles were built from them.
  EXPECT_GT(scene.enemy.deck[0]->DrawPileSize(), 0);
}

TEST_F(BattlePreparationTest, TheTurnCycleOpensWithTheEnemySide) {
  Build();
  std::vector<int> resolutions;
  EventTurnResolutionStart::Handler onResolution(
      [&](void*, EventTurnResolutionStart& e) { resolutions.push_back(e.Player ? e.Player->ID() : -1); });
  EventTurnResolutionStart::Subcribe(onResolution);
  Start();
  Step(3.15f);
  EXPECT_TRUE(resolutions.empty());
  // The enemy's resolution opens a moment after the start.
  Step(0.6f);
  EventTurnResolutionStart::Unsubcribe(onResolution);
  ASSERT_FALSE(resolutions.empty());
  EXPECT_EQ(resolutions.front(), GameManager::SP_AI__ID);
}

// A new run's party fights with the cards it chose: wave loading empties the party's decks, and
// the preparation fills them again from the heroes' equipped items.
TEST_F(BattlePreparationTest, PartyFightsWithTheCardsItChose) {
  *team->Hero1.Cards = {MakeCard("Chosen")};
  Build();
  run()->LoadWave(GauntletWave::Of({monsterAssets[0]}));
  EXPECT_EQ(scene.local.deck[0]->CardCount(), 0);
  Start();
  Step(1.2f);
  EXPECT_EQ(DeckNames(scene.local.deck[0]), (std::vector<std::string>{"Chosen", "Chosen", "Chosen"}));
  EXPECT_EQ(scene.local.deck[0]->DrawPileSize(), 3);
}

// A boss battle waits for the boss panel to start it; without a panel it starts at once.
TEST_F(BattlePreparationTest, BossBattleWaitsForItsPanelsStart) {
  Build();
  engine::GameObject* panel = engine::GameObject::Create("BossPanel");
  run()->_bossBattleInfo = panel;
  Start(GauntletNodeType::WorldEvent_MonsterBoss);
  Step(6.0f);
  EXPECT_EQ(advances, 0);
  EXPECT_TRUE(gm()->TurnHold);
  EXPECT_TRUE(gm()->IsPreGame);
  EXPECT_TRUE(run()->isBossBattle);

  run()->StartBossBattle();
  EXPECT_FALSE(gm()->IsPreGame);
  EXPECT_TRUE(gm()->StartAI);
}

TEST_F(BattlePreparationTest, BossBattleWithoutAPanelStartsAtOnce) {
  Build();
  Start(GauntletNodeType::WorldEvent_MonsterBoss);
  Step(6.0f);
  EXPECT_FALSE(gm()->IsPreGame);
  EXPECT_TRUE(gm()->StartAI);
}

TEST_F(BattlePreparationTest, DownedHeroesEnterWithOneHealth) {
  Build();
  HeroVisual* dead = scene.local.hero[0];
  HeroVisual* empty = scene.local.hero[1];
  HeroVisual* healthy = scene.local.hero[2];
  dead->Die(0);
  dead->SetState(HeroState::Dead);
  HeroVisual::Testing_SetHealth(empty, 0);
  const int healthyBefore = healthy->Health();
  Start();
  Step(1.2f);
  EXPECT_EQ(dead->State(), HeroState::Alive);
  EXPECT_EQ(dead->Health(), 1);
  EXPECT_EQ(empty->Health(), 1);
  EXPECT_EQ(healthy->Health(), healthyBefore);
}

TEST_F(BattlePreparationTest, ReorderedHeroesKeepTheirSlotsForTheNextWave) {
  Settings::SetSetHeroPositions(true);
  Build();
  UIReorderHeroesWindow* window = UIReorderHeroesWindow::Create(scene.root->transform());
  run()->ReorderHeroesWindow = window->gameObject();
  Start();
  Step(3.5f);
  EXPECT_EQ(advances, 0) << "the reordering window waits for its start button";
  EXPECT_TRUE(run()->ReorderingHeroes);
  EXPECT_TRUE(window->Shown());

  // Lanes 1 and 3 change places.
  BoardSlot* slot1 = scene.local.slots[0];
  BoardSlot* slot3 = scene.local.slots[2];
  HeroVisual* a = scene.local.hero[0];
  HeroVisual* c = scene.local.hero[2];
  slot1->SetItem(c->gameObject());
  c->transform()->SetParent(slot1->transform(), false);
  slot3->SetItem(a->gameObject());
  a->transform()->SetParent(slot3->transform(), false);
  window->_startButton->onClick.Invoke();
  Step(0.2f);
  EXPECT_EQ(advances, 1);
  EXPECT_FALSE(run()->ReorderingHeroes);
  EXPECT_FALSE(window->Shown());
  // A second press, with no battle waiting for it, starts nothing more.
  int starts = 0;
  EventMatchStarted::Handler onStart{[&starts](void*, EventMatchStarted&) { ++starts; }};
  EventMatchStarted::Subcribe(onStart);
  window->OnStart_Clicked();
  Step(0.2f);
  EventMatchStarted::Unsubcribe(onStart);
  EXPECT_EQ(starts, 0);

  run()->LoadWave(GauntletWave::Of({monsterAssets[0]}));
  EXPECT_EQ(a->boardSlot(), slot3);
  EXPECT_EQ(c->boardSlot(), slot1);
  EXPECT_EQ(scene.local.hero[1]->boardSlot(), scene.local.slots[1]);
}

// Asked to set hero positions with no window to do it in, the battle does not wait for a button
// nobody can press.
TEST_F(BattlePreparationTest, WithoutAReorderingWindowTheBattleStarts) {
  Settings::SetSetHeroPositions(true);
  Build();
  Start();
  Step(3.3f);
  EXPECT_EQ(advances, 1);
  EXPECT_FALSE(run()->ReorderingHeroes);
}

TEST_F(BattlePreparationTest, MusicByProvince) {
  struct Case {
    Province province;
    const char* music;
  };
  for (const Case& c :
       {Case{Province::Vaviru, "Vaviru"}, Case{Province::Everia, "Everia"}, Case{Province::Arena, "Everia"},
        Case{Province::Meridia, "Boss"}, Case{Province::Norsca, "Boss"}, Case{Province::Nova, "Boss"},
        Case{Province::Boss, "Boss"}, Case{Province::Scorched_Lands, "ScorchedLands"}, Case{Province::Uzir, "Uzir"},
        Case{Province::Aerie, ""}, Case{Province::None, ""}})
    EXPECT_EQ(GameManager_Gauntlet::MusicNameFor(c.province), c.music) << static_cast<int>(c.province);
}

TEST_F(BattlePreparationTest, ArenaFightsOnTheArenaWithTheMiddleEnemysMusic) {
  Settings::GameMode = GameModeID::Arena;
  Build();
  auto middle = monsterAssets[1]->Clone();
  middle->Province = Province::Scorched_Lands;
  run()->StartBattleWithoutMap({monsterAssets[0], middle, monsterAssets[2]}, Province::Uzir, NodeBattleID::Assault,
                               GauntletNodeType::Monster);
  Step(1.3f);
  EXPECT_EQ(LoadedMap(), "Arena");
  EXPECT_EQ(AudioManager::Instance()->_trackName, "event:/Music/ScorchedLandsBattle");
}

}  // namespace
}  // namespace runflow_test
