// Run activation: the fresh values of a run, what the foundation reads of the live run, the
// starting cards of a new run, the canvas fit, the run's console commands and their removal with
// the run scene.

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/game_manager.h"
#include "board/board.h"
#include "campaign/core/xp_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/runflow_support.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/roll_table.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/console/console.h"
#include "foundation/histories/character_level.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"

namespace runflow_test {
namespace {

class RunActivationTest : public RunflowTest {};

TEST_F(RunActivationTest, ActivationGivesTheRunItsFreshValues) {
  Build();
  GameManager_Gauntlet* g = run();
  EXPECT_EQ(GameManager_Gauntlet::Instance, g);
  EXPECT_FLOAT_EQ(g->Hearts(), 5);
  EXPECT_EQ(g->MaxHearts, 5);
  EXPECT_EQ(g->BossStones(), 0);
  EXPECT_EQ(g->CurrentFury(), 0);
  for (int uses : {g->Hero1ShrinesUsesLeft, g->Hero2ShrinesUsesLeft, g->Hero3ShrinesUsesLeft}) EXPECT_EQ(uses, 10);
  EXPECT_EQ(g->MaxTurns, EconomyAsset::Get()->MAX_CORRUPTION);
  EXPECT_EQ(g->MaxTurns, 120);
  ASSERT_EQ(g->_fxClickPool.size(), 20u);
  for (engine::GameObject* fx : g->_fxClickPool) EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(enemy()->ID(), GameManager::SP_AI__ID);
  EXPECT_TRUE(enemy()->IsAI);
  EXPECT_EQ(local()->ID(), GameManager::SP_PLAYER_ID);
  EXPECT_NE(g->_battleQueue, nullptr);
  EXPECT_FALSE(BoardManager::instance->BoardInteractionON) << "the board waits for the first battle";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.local.hero[i]->HeroFury(), 0);
    EXPECT_EQ(scene.local.hero[i]->StartAbilityCards(), heroAssets[i]->StartingCardDraw);
    EXPECT_EQ(scene.local.hero[i]->RefreshAbilityCards(), heroAssets[i]->RefreshCardDraw);
  }
  EXPECT_FALSE(g->CanSave);
}

// The foundation reads the live run: the roll tables' band at the run's progress, the heroes' card
// bonus at the run's milestone, and a bane's shorter threat limit written to the run; a run that
// has gone answers as no run.
TEST_F(RunActivationTest, TheFoundationReadsTheLiveRunsProgressMilestoneAndThreatLimits) {
  Build();
  GameManager_Gauntlet* g = run();
  g->MaxTurns = 200;
  g->_turns = 80;  // progress 0.4: band value 40, the second milestone

  // Three bands over the whole run; the later five hold no progress.
  RollTableAsset table;
  RollTableAsset::RollData& general = table._general;
  const std::pair<int, int> ranges[] = {{0, 20},    {21, 45},   {46, 100},  {101, 101},
                                        {101, 101}, {101, 101}, {101, 101}, {101, 101}};
  RollTableAsset::MinMaxEntry* bands[] = {&general._a1aRange, &general._a1bRange, &general._a2aRange,
                                          &general._a2bRange, &general._a3aRange, &general._a3bRange,
                                          &general._a4aRange, &general._a4bRange};
  for (int i = 0; i < 8; ++i) {
    bands[i]->_min = ranges[i].first;
    bands[i]->_max = ranges[i].second;
  }
  table._general._a1a = RollTableAsset::Entry(10, 0, 0, 0);
  table._general._a1b = RollTableAsset::Entry(20, 0, 0, 0);
  table._general._a2a = RollTableAsset::Entry(30, 0, 0, 0);
  EXPECT_EQ(table.General().Current().Common(), 20) << "the band of progress 40";

  HeroVisual* hero = scene.local.hero[0];
  ASSERT_NE(hero->Level(), nullptr);
  hero->Level()->HeroSet();
  EXPECT_FLOAT_EQ(hero->Effects()->PowerHeroCardsBonusPercent(), 50.0f) << "25 per milestone, at the second";

  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::MaxTurnsPerAct;
  bane->_maxRanks = 1;
  bane->_valuePerRank = 20;
  bane->CurrentRank(1);
  const int limit = EconomyAsset::Get()->MAX_CORRUPTION - 20;
  bane->Activate();
  EXPECT_EQ(g->MaxTurns, limit) << "the bane's shorter limit is the run's";
  EXPECT_EQ(g->TurnsPerAct, g->MaxActTurns / 3);
  bane->Reset();

  engine::Destroy(scene.root);
  Frame();
  scene = {};
  EXPECT_EQ(table.General().Current().Common(), 10) << "without a run, progress 0";
}

TEST_F(RunActivationTest, NewRunBecomesSavableAboutFourSecondsAfterTheStart) {
  Build();
  GameManager_Gauntlet* g = run();
  Frame();
  // The common preparation has run at the end of the first frame.
  EXPECT_EQ(g->TotalGold(), EconomyAsset::Get()->STARTING_GOLD);
  EXPECT_EQ(g->Fragments(), 0);
  for (HeroVisual* hero : scene.local.hero) {
    EXPECT_EQ(g->UnlockedAbilitiySlot(hero), GameManager_Gauntlet::UnlockAbilitiySlots::None);
    EXPECT_EQ(g->_savedHeroPositions.at(hero), -1);
  }
  Seconds(3.8f);
  EXPECT_FALSE(g->CanSave);
  Seconds(0.3f);
  EXPECT_TRUE(g->CanSave);
}

// The chosen cards of a new run become backpack items and deck artifacts: once each on a custom
// path; otherwise three times, an ultimate once. A restored run gets none.
TEST_F(RunActivationTest, StartingCardsOfANewRun) {
  struct Case {
    bool customPath;
    bool restored;
    int plainCopies;
    int ultimateCopies;
  };
  for (const Case& c : {Case{false, false, 3, 1}, Case{true, false, 1, 1}, Case{false, true, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.customPath) + " " + std::to_string(c.restored));
    auto plain = MakeCard("Chosen");
    auto ultimate = MakeCard("Big One");
    ultimate->UltimateCost = 3;
    *team->Hero1.Cards = {plain, ultimate};
    auto path = std::make_shared<HeroPathAsset>();
    AssetServices::Get().GetCurrentPath = [&](const HeroAsset&) { return c.customPath ? path : nullptr; };
    Settings::LoadSavedGame = c.restored;
    Build();

    auto count = [](const std::vector<std::shared_ptr<ArtifactAsset>>& list, const std::string& id) {
      return static_cast<int>(std::count_if(list.begin(), list.end(), [&](auto& a) { return a && a->ID == id; }));
    };
    EXPECT_EQ(count(run()->BackpackArtifacts, "Chosen"), c.plainCopies);
    EXPECT_EQ(count(run()->BackpackArtifacts, "Big One"), c.ultimateCopies);
    EXPECT_EQ(count(scene.local.deck[0]->Artifacts(), "Chosen"), c.plainCopies);
    EXPECT_EQ(count(scene.local.deck[0]->Artifacts(), "Big One"), c.ultimateCopies);
    EXPECT_TRUE(scene.local.deck[1]->Artifacts().empty()) << "the other heroes chose nothing";
    if (c.plainCopies > 1) {
      EXPECT_NE(run()->BackpackArtifacts[0], run()->BackpackArtifacts[1]) << "each copy is its own item";
    }

    engine::Destroy(scene.root);
    Frame();
    scene = {};
    Settings::LoadSavedGame = false;
  }
}

TEST_F(RunActivationTest, CanvasFitsTheCameraAspect) {
  struct Case {
    float aspect, ratio;
  };
  for (const Case& c : {Case{1.78f, 1.77f}, Case{1.7f, 1.77f}, Case{1.65f, 1.6f}, Case{1.55f, 1.5f}, Case{1.4f, 1.33f}})
    EXPECT_FLOAT_EQ(GameManager_Gauntlet::CanvasRatioFor(c.aspect), c.ratio) << c.aspect;
}

class RunConsoleTest : public RunActivationTest {
 protected:
  void SetUp() override {
    RunActivationTest::SetUp();
    Console::SetEnabled(true);
    listener = Console::Instance()->AddOnExecOutput([this](const std::string& text, const Console::Color& color) {
      lines.push_back(text);
      colors.push_back(color);
    });
  }
  void TearDown() override {
    if (Console* c = Console::Existing()) c->RemoveOnExecOutput(listener);
    RunActivationTest::TearDown();
  }
  // The console's answer to the line: its last output line and colour.
  std::pair<std::string, Console::Color> Exec(const std::string& line) {
    lines.clear();
    colors.clear();
    Console::Instance()->Exec(line);
    if (lines.empty()) return {"<nothing>", Console::NORMAL};
    return {lines.back(), colors.back()};
  }

  int listener = 0;
  std::vector<std::string> lines;
  std::vector<Console::Color> colors;
};

TEST_F(RunConsoleTest, CommandsAnswerTheirArguments) {
  Build();
  Frame();
  GameManager_Gauntlet* g = run();
  g->MaxTurns = 10;
  const int gold = g->TotalGold();

  struct Case {
    const char* line;
    std::string answer;
    Console::Color color;
  };
  const Case cases[] = {
      {"gold", "Gold: " + std::to_string(gold), Console::NORMAL},
      {"gold lots", "lots is not an int", Console::NORMAL},
      {"gold 12x", "12x is not an int", Console::NORMAL},
      {"gold 500", "Set gold to 500", Console::NORMAL},
      {"addxp 7", "Added 7xp", Console::NORMAL},
      // A console award goes to the whole squad: three times the amount in the run's total.
      {"addxp", "Current XP: 21", Console::NORMAL},
      {"addxp seven", "seven is not an int", Console::NORMAL},
      {"shards 2", "Shards: 2", Console::NORMAL},
      {"shards", "Shards: 2", Console::NORMAL},
      {"turns 15", "Set turns to 10", Console::NORMAL},
      {"turns", "Current turns 10", Console::NORMAL},
      {"turns 1 2", "Current turns 10", Console::NORMAL},
      {"turns soon", "invalid number", Console::ERROR},
      {"turns 99999999999", "invalid number", Console::ERROR},
      {"flee", "Not in a battle!", Console::WARNING},
      {"win", "Not in a battle!", Console::WARNING},
      {"lose", "Not in a battle!", Console::WARNING},
      {"save", "Game saved", Console::NORMAL},
      {"unlockAllSlots", "All ablility slots unlocked", Console::NORMAL},
  };
  for (const Case& c : cases) {
    auto [answer, color] = Exec(c.line);
    EXPECT_EQ(answer, c.answer) << c.line;
    EXPECT_EQ(color, c.color) << c.line;
  }
  EXPECT_EQ(g->TotalGold(), 500);
  EXPECT_EQ(XPManager::Instance().RunTotal, 21);
  EXPECT_EQ(g->CompletedShardBattles(), 2);
  EXPECT_EQ(g->Turns(), 10);
  for (HeroVisual* hero : scene.local.hero)
    EXPECT_EQ(g->UnlockedAbilitiySlot(hero), GameManager_Gauntlet::UnlockAbilitiySlots::Three);

  // In a running battle past its pre-game the battle commands act.
  gm()->InBattle = true;
  gm()->IsPreGame = true;
  EXPECT_EQ(Exec("flee").first, "Not in a battle!") << "the pre-game is no running battle";
  gm()->IsPreGame = false;
  EXPECT_EQ(Exec("flee").first, "Fleeing");
  EXPECT_TRUE(g->_queueFlee);

  // "save" writes the slot's save, and says so only when the row was written.
  SaveGame::Clear();
  ASSERT_TRUE(SaveGame::Get(Settings::CurrentSaveSlot)->Exists());
  const std::string file = DatabaseManager::USER_DB();
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // a folder where the file should be: nothing opens
  EXPECT_EQ(Exec("save"), std::make_pair(std::string("The game could not be saved"), Console::ERROR));
  // "potion.random" adds a copy of a shipped potion to the squad's consumables, on a quick slot.
  const std::string added = Exec("potion.random").first;
  const UIGauntletInventory* consumables = UIGauntletInventory::Of(g);
  ASSERT_TRUE(consumables);
  ASSERT_EQ(consumables->BackpackConsumables().size(), 1u);
  EXPECT_EQ(added, "Added " + consumables->BackpackConsumables()[0]->name);
  EXPECT_EQ(consumables->TotalConsumables(), 1);
}

// The run's number commands at 0, 1, -1 and both ends of int: an amount outside what a command
// takes is refused with a message before the run adds or multiplies it, and changes nothing.
TEST_F(RunConsoleTest, EveryNumberIsBoundedBeforeTheRunSeesIt) {
  Build();
  Frame();
  GameManager_Gauntlet* g = run();
  g->MaxTurns = 10;
  const std::string kMax = "2147483647", kMin = "-2147483648";
  struct Case {
    std::string line;
    std::string answer;
    Console::Color color;
    int gold, xp, shards, turns;  // the run's state after the line
  };
  const Case cases[] = {
      {"gold 0", "Set gold to 0", Console::NORMAL, 0, 0, 0, 0},
      {"gold 1", "Set gold to 1", Console::NORMAL, 1, 0, 0, 0},
      {"gold -1", "-1 is not a whole number from 0 to 10000000", Console::ERROR, 1, 0, 0, 0},
      {"gold " + kMax, kMax + " is not a whole number from 0 to 10000000", Console::ERROR, 1, 0, 0, 0},
      {"gold " + kMin, kMin + " is not a whole number from 0 to 10000000", Console::ERROR, 1, 0, 0, 0},
      {"addxp 0", "Added 0xp", Console::NORMAL, 1, 0, 0, 0},
      {"addxp 1", "Added 1xp", Console::NORMAL, 1, 3, 0, 0},
      {"addxp -1", "-1 is not a whole number from 0 to 1000000", Console::ERROR, 1, 3, 0, 0},
      {"addxp " + kMax, kMax + " is not a whole number from 0 to 1000000", Console::ERROR, 1, 3, 0, 0},
      {"addxp " + kMin, kMin + " is not a whole number from 0 to 1000000", Console::ERROR, 1, 3, 0, 0},
      {"addxp 1000000", "Added 1000000xp", Console::NORMAL, 1, 3000003, 0, 0},
      {"shards 0", "Shards: 0", Console::NORMAL, 1, 3000003, 0, 0},
      {"shards 1", "Shards: 1", Console::NORMAL, 1, 3000003, 1, 0},
      {"shards -1", "-1 is not a whole number from 0 to 10000", Console::ERROR, 1, 3000003, 1, 0},
      {"shards " + kMax, kMax + " is not a whole number from 0 to 10000", Console::ERROR, 1, 3000003, 1, 0},
      {"shards " + kMin, kMin + " is not a whole number from 0 to 10000", Console::ERROR, 1, 3000003, 1, 0},
      // The clock holds any count within its length.
      {"turns 1", "Set turns to 1", Console::NORMAL, 1, 3000003, 1, 1},
      {"turns 0", "Set turns to 0", Console::NORMAL, 1, 3000003, 1, 0},
      {"turns " + kMax, "Set turns to 10", Console::NORMAL, 1, 3000003, 1, 10},
      {"turns -1", "Set turns to 0", Console::NORMAL, 1, 3000003, 1, 0},
      {"turns " + kMin, "Set turns to 0", Console::NORMAL, 1, 3000003, 1, 0},
  };
  for (const Case& c : cases) {
    auto [answer, color] = Exec(c.line);
    EXPECT_EQ(answer, c.answer) << c.line;
    EXPECT_EQ(color, c.color) << c.line;
    EXPECT_EQ(g->TotalGold(), c.gold) << c.line;
    EXPECT_EQ(XPManager::Instance().RunTotal, c.xp) << c.line;
    EXPECT_EQ(g->CompletedShardBattles(), c.shards) << c.line;
    EXPECT_EQ(g->Turns(), c.turns) << c.line;
  }
  // Awards past what the totals hold stop at their end rather than wrap.
  XPManager::Instance().RunTotal = 2147483000;
  XPManager::Instance().Add(XPSource::Console, nullptr, 1000000);
  EXPECT_EQ(XPManager::Instance().RunTotal, 2147483647);
}

TEST_F(RunConsoleTest, LeavingTheRunSceneRemovesItsCommandsAndClosesTheRun) {
  Build();
  // The start sequence opens the run's record.
  for (int i = 0; i < 800 && !run()->CanSave; ++i) Frame();
  ASSERT_TRUE(RunHistory::Instance().CurrentRun());
  EXPECT_EQ(Exec("gold 5").first, "Set gold to 5");
  engine::Destroy(scene.root);
  Frame();
  scene = {};
  EXPECT_EQ(Exec("gold").first, "Invalid Command - gold");
  // The record is closed once, as left on the map: still in play, so its save can continue it.
  EXPECT_FALSE(RunHistory::Instance().CurrentRun());
  std::vector<RunEntry> runs = RunHistory::Instance().All();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].GameOverReason, GameOverReason::QuitMap);
  EXPECT_TRUE(runs[0].InProgress);
  EXPECT_EQ(runs[0].SaveID, Settings::RunID);
  EXPECT_EQ(GameManager_Gauntlet::Instance, nullptr);
}

}  // namespace
}  // namespace runflow_test
