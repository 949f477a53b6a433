// The run manager's state: the threat fraction and what it decides (act, milestone, progress in
// the act), the clamps of its properties, the change events they raise after the menu bar has
// been refreshed, the hearts running out, gold with the wealth boon, fragment pickers, and the
// card-slot unlocks.

#include <gtest/gtest.h>

#include "foundation/localization/localizer.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_objectives.h"
#include "battle/class_passives.h"
#include "board/hero_visual.h"
#include "campaign/boons/boon_manager.h"
#include "campaign/run/run_battle_hooks.h"
#include "campaign/run/run_state_links.h"
#include "foundation/assets/artifact_asset.h"
#include "run_state_support.h"

namespace {

using runstate_test::RunStateTest;
using Run = GameManager_Gauntlet;

class GauntletStateTest : public RunStateTest {};

TEST_F(GauntletStateTest, ThreatFractionDecidesActAndMilestone) {
  struct Case {
    int maxTurns, turns;
    ActID act;
    Milestone milestone;
  };
  // clang-format off
  const Case cases[] = {
      {60, 0, ActID::One, Milestone::Easy},     {60, 19, ActID::One, Milestone::Easy},
      {60, 20, ActID::Two, Milestone::Normal},  {60, 39, ActID::Two, Milestone::Normal},
      {60, 40, ActID::Three, Milestone::Hard},  {60, 59, ActID::Three, Milestone::Hard},
      {60, 60, ActID::Four, Milestone::Cataclysm},
      // 33/100 is the float nearest 0.33, the threshold itself, so it is already the second act.
      {100, 33, ActID::Two, Milestone::Normal}, {100, 32, ActID::One, Milestone::Easy},
      // A clock without length stays in the first act until a step is taken.
      {0, 0, ActID::One, Milestone::Easy},
  };
  // clang-format on
  for (const Case& c : cases) {
    run->MaxTurns = c.maxTurns;
    run->_turns = c.turns;
    EXPECT_EQ(run->CurrentAct(), c.act) << c.turns << "/" << c.maxTurns;
    EXPECT_EQ(run->CurrentMilestone(), c.milestone) << c.turns << "/" << c.maxTurns;
  }
  run->MaxTurns = 60;
  run->_turns = 90;  // a restore may write past the end
  EXPECT_FLOAT_EQ(run->TurnPercent(), 1.0f);
}

TEST_F(GauntletStateTest, ProgressInTheActSubtractsTheSquaredActsBefore) {
  struct Case {
    int maxTurns, turns;
    int actTurns;
    float actPercent;
  };
  const Case cases[] = {
      {60, 45, 5, 0.5f},   // act Three: 45 - 2*2*10
      {50, 35, 0, 0.0f},   // act Three, before its squared start: never negative
      {60, 25, 15, 1.0f},  // act Two: 25 - 10, the fraction capped at 1
      {60, 7, 7, 0.7f},
  };
  run->TurnsPerAct = 10;
  for (const Case& c : cases) {
    run->MaxTurns = c.maxTurns;
    run->_turns = c.turns;
    EXPECT_EQ(run->CurrentActTurns(), c.actTurns) << c.turns << "/" << c.maxTurns;
    EXPECT_FLOAT_EQ(run->ActTurnPercent(), c.actPercent) << c.turns << "/" << c.maxTurns;
  }
}

TEST_F(GauntletStateTest, SettingTurnsClampsRefreshesTheMenuBarAndReportsTheRequestedDifference) {
  LinkMenuBar();
  // The bar is redrawn before the event goes out: a listener reads the new count and fill there.
  On<EventStepsChanged>(
      [this](auto&) { return "bar " + Shows(bar->_turnsText) + " " + Num(bar->_threatBarImage->fillAmount()); });
  run->MaxTurns = 60;
  run->_turns = 55;
  run->SetTurns(70);
  EXPECT_EQ(run->Turns(), 60);
  run->SetTurns(-3);
  EXPECT_EQ(run->Turns(), 0);
  const std::string threat = Localizer::Get("GameMenu_Threat"), cataclysm = Localizer::Get("Tutorial_Cataclysm_Title");
  EXPECT_EQ(events, (std::vector<std::string>{"steps 60 15", "bar " + cataclysm + " 1", "steps 0 -63",
                                              "bar " + threat + ": 0/60 0"}));
  for (void* sender : senders) EXPECT_EQ(sender, run);
}

// Requests from the console or from content may be any int: the count is clamped as ever, and
// the difference, taken from the request, is held at the ends of int rather than overflowing.
TEST_F(GauntletStateTest, TurnRequestsAtTheEndsOfIntAreHeldThere) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  run->MaxTurns = 60;
  run->_turns = 30;
  run->SetTurns(kMin);
  EXPECT_EQ(run->Turns(), 0);
  run->_turns = 30;
  run->UseTurn(kMax, false);
  EXPECT_EQ(run->Turns(), 60);
  run->_turns = 30;
  run->DecreaseTurns(kMin, false);
  EXPECT_EQ(run->Turns(), 60);
  run->_turns = 30;
  run->DecreaseTurns(kMax, false);
  EXPECT_EQ(run->Turns(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"steps 0 " + std::to_string(kMin), "steps 60 30",
                                              "steps 60 " + std::to_string(kMax - 30), "steps 0 -30"}));
}

TEST_F(GauntletStateTest, PropertiesClampAndRaiseTheirEvents) {
  LinkMenuBar();
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<int()> get;
    int stored;
    std::vector<std::string> events;
    engine::Text* shown = nullptr;  // the bar's text that shows the value
    std::string shows = {};
  };
  run->MaxTurns = 60;
  // clang-format off
  const std::vector<Case> cases = {
      {"Essence high", [&] { run->SetEssence(5); }, [&] { return run->Essence(); }, 3, {"essence 3"}},
      {"Essence low", [&] { run->SetEssence(-2); }, [&] { return run->Essence(); }, 0, {"essence 0"}},
      {"EssenceRare", [&] { run->SetEssenceRare(true); }, [&] { return int(run->EssenceRare()); }, 1, {"essence 0"}},
      {"BossEssence", [&] { run->SetBossEssence(2); }, [&] { return run->BossEssence(); }, 1, {"bossEssence 1"}},
      {"BossStones", [&] { run->SetBossStones(4); }, [&] { return run->BossStones(); }, 4, {"stones 4 3 1.33333"}},
      {"TeleportCharges", [&] { run->SetTeleportCharges(4); }, [&] { return run->TeleportCharges(); }, 3,
       {}, bar->_fastTravelNotificationText, "3"},
      {"CampCharges", [&] { run->SetCampCharges(-1); }, [&] { return run->CampCharges(); }, 0,
       {}, bar->_campCharges, "0"},
      {"CompletedShardBattles", [&] { run->SetCompletedShardBattles(2); },
       [&] { return run->CompletedShardBattles(); }, 2, {}, bar->_completedShardsText, "2/3"},
      {"CataclysmDamage", [&] { run->SetCataclysmDamage(7); }, [&] { return run->CataclysmDamage(); }, 7,
       {}, bar->_turnsText, Localizer::Get("GameMenu_Threat") + ": 0/60"},
      {"TurnSwaps", [&] { run->SetTurnSwaps(-1); }, [&] { return run->TurnSwaps(); }, 0, {}},
      {"Fury high", [&] { run->SetCurrentFury(45); }, [&] { return run->CurrentFury(); }, 30,
       {"fury 30 0"}},
      {"Fury low", [&] { run->SetCurrentFury(-5); }, [&] { return run->CurrentFury(); }, 0,
       {"fury 0 30"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    events.clear();
    c.set();
    EXPECT_EQ(c.get(), c.stored) << c.name;
    EXPECT_EQ(events, c.events) << c.name;
    if (c.shown) {
      EXPECT_EQ(Shows(c.shown), c.shows) << c.name;
    }
  }
  EXPECT_EQ(run->PreviousFury(), 30);
  EXPECT_EQ(run->BossLevel(), 4 * Run::BOSS_LEVEL_INCREASE + 10);
}

TEST_F(GauntletStateTest, HeartsAreClampedToTheirMaximumAndNeverBelowZero) {
  run->SetHearts(7);
  EXPECT_FLOAT_EQ(run->Hearts(), 5);
  run->MaxHearts = 6;  // the indomitability boon raises the bound
  run->SetHearts(5.5f);
  EXPECT_FLOAT_EQ(run->Hearts(), 5.5f);
  run->SetHearts(-2);
  EXPECT_FLOAT_EQ(run->Hearts(), 0);
  EXPECT_EQ(Events("hearts"), (std::vector<std::string>{"hearts 5 5", "hearts 5.5 5", "hearts 0 5.5"}));
}

class HeartsOutTest : public GauntletStateTest {
 protected:
  void SetUp() override {
    GauntletStateTest::SetUp();
    gm = AddBattleManager();
    panel = engine::GameObject::Create("DefeatPanel");
    panel->SetActive(false);
    gm->_defeatPanel = panel;
  }
  GameManager* gm = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(HeartsOutTest, LosingTheLastHeartInABattleLosesTheBattle) {
  gm->InBattle = true;
  run->SetHearts(0.5f);
  ASSERT_TRUE(app->RunUntil([&] { return !Events("completed").empty(); }, 10.0f));
  EXPECT_EQ(Events("completed"), (std::vector<std::string>{"completed 1"}));  // Defeat
  // The battle's completion shows its own result: the defeat panel and the defeat stinger.
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Played("event:/Music/stingers/BattleDefeat"), 1);
}

TEST_F(HeartsOutTest, LosingTheLastHeartOnTheMapOpensTheDefeatPanel) {
  gm->InBattle = false;
  run->SetHearts(1);  // one heart left is still a run
  EXPECT_FALSE(panel->activeSelf());
  run->SetHearts(0.5f);
  EXPECT_TRUE(panel->activeSelf());
  Step(1.0f);
  EXPECT_EQ(Played("event:/Music/stingers/BattleDefeat"), 1);
  EXPECT_TRUE(Events("completed").empty());
}

TEST_F(GauntletStateTest, WealthBoonPaysItsShareOfTheGainOnly) {
  run->_totalGold = 1000;
  run->SetTotalGold(1100);  // no boon held
  EXPECT_EQ(run->TotalGold(), 1100);
  auto wealth = std::make_shared<ArtifactAsset>();
  wealth->ID = wealth->name = "Boon of Wealth";
  wealth->PassiveBonuses = {{Artifact::Stat::Custom, Artifact::BoostType::Script, "BoonOfWealth"},
                            {Artifact::Stat::Ignore, Artifact::BoostType::Flat, "10"}};
  BoonManager* boons = run->GetComponent<BoonManager>();
  if (!boons) boons = run->gameObject()->AddComponent<BoonManager>();
  boons->Pick(wealth);
  run->SetTotalGold(1200);
  EXPECT_EQ(run->TotalGold(), 1210);
  run->SetTotalGold(900);  // a loss earns no bonus
  EXPECT_EQ(run->TotalGold(), 900);
  run->SetTotalGold(-50);
  EXPECT_EQ(run->TotalGold(), 0);
  EXPECT_EQ(Events("gold"),
            (std::vector<std::string>{"gold 1100 1000", "gold 1210 1100", "gold 900 1210", "gold 0 900"}));
}

TEST_F(GauntletStateTest, FragmentsPastTheThresholdQueueOnePickerAndPayItOnce) {
  LinkMenuBar();
  struct Case {
    GameModeID mode;
    int from, to;
    int stored;
    bool picker;
    std::string event;
  };
  const Case cases[] = {
      {GameModeID::Gauntlet, 8, 9, 9, false, "fragments 9 1"},
      {GameModeID::Gauntlet, 8, 13, 3, true, "fragments 3 5"},
      {GameModeID::Gauntlet, 8, 35, 25, true, "fragments 25 27"},
      {GameModeID::Gauntlet, 4, -6, 0, false, "fragments 0 -10"},
      {GameModeID::Arena, 2, 4, 1, true, "fragments 1 2"},
  };
  for (const Case& c : cases) {
    Settings::GameMode = c.mode;
    run->_fragments = c.from;
    events.clear();
    run->SetFragments(c.to);
    EXPECT_EQ(run->Fragments(), c.stored) << c.from << " -> " << c.to;
    std::vector<std::string> expected;
    if (c.picker) expected.push_back("menu:QueueFragmentPicker");
    expected.push_back(c.event);
    EXPECT_EQ(events, expected) << c.from << " -> " << c.to;
    const int change = c.to - c.from;
    EXPECT_EQ(Change(), std::string("<color=#ADFF2F>") + (change > 0 ? "+" : "") + std::to_string(change))
        << c.from << " -> " << c.to;
  }
  // Content without a threshold hands out no picker, rather than one on every change.
  Settings::GameMode = GameModeID::Gauntlet;
  EconomyAsset::Get()->Fragment_Reward = 0;
  events.clear();
  run->SetFragments(15);
  EXPECT_EQ(run->Fragments(), 15);
  EXPECT_TRUE(Events("menu:QueueFragmentPicker").empty());
}

// The run's values and events do not wait for a screen: without a menu bar the counters change
// and their events go out all the same.
TEST_F(GauntletStateTest, WithoutAMenuBarTheValueAndTheEventStand) {
  run->MaxTurns = 60;
  run->SetTurns(12);
  EXPECT_EQ(run->Turns(), 12);
  EXPECT_EQ(Events("steps"), (std::vector<std::string>{"steps 12 12"}));
  run->SetAct2SuperEliteID("elite-2");
  EXPECT_EQ(run->Act2SuperEliteID(), "elite-2");
}

TEST_F(GauntletStateTest, CardSlotsUnlockInThreeRisingSteps) {
  alignas(8) static char heroes[3];
  auto* hero = reinterpret_cast<HeroVisual*>(&heroes[0]);
  auto* stranger = reinterpret_cast<HeroVisual*>(&heroes[2]);
  run->_unlockedSlots[hero] = Run::UnlockAbilitiySlots::None;
  std::vector<int> costs;
  for (int i = 0; i < 5; ++i) {
    costs.push_back(run->GetUnlockCost(hero));
    run->UnlockNextSlot(hero);
  }
  EXPECT_EQ(costs, (std::vector<int>{400, 800, 1600, 0, 0}));
  EXPECT_EQ(run->UnlockedAbilitiySlot(hero), Run::UnlockAbilitiySlots::Three);

  // A hero outside the squad has nothing to unlock and nothing to pay.
  run->UnlockNextSlot(stranger);
  EXPECT_EQ(run->UnlockedAbilitiySlot(stranger), Run::UnlockAbilitiySlots::None);
  EXPECT_EQ(run->GetUnlockCost(stranger), 0);
  EXPECT_EQ(run->_unlockedSlots.count(stranger), 0u);
  EXPECT_EQ(Logged(engine::LogType::Error, "not in the run's squad"), 3);
}

TEST_F(GauntletStateTest, BattleRulesReadTheLiveRunsActThreatAndBossHealth) {
  InstallRunStateLinks();
  RunBattleHooks hooks;
  EXPECT_EQ(hooks.CurrentAct(), ActID::One);  // no live run: a battle outside a run
  EXPECT_EQ(hooks.ExtraBossHealth(), 0);

  GameManager_Gauntlet::Instance = run;
  run->MaxTurns = 60;
  run->_turns = 45;
  run->TurnsPerAct = 10;
  run->ExtraBossHealth = 40;
  EXPECT_EQ(hooks.CurrentAct(), ActID::Three);
  EXPECT_FLOAT_EQ(hooks.ActTurnPercent(), 0.5f);
  EXPECT_EQ(hooks.ExtraBossHealth(), 40);
  GameManager_Gauntlet::Instance = nullptr;

  UninstallRunStateLinks();
}

}  // namespace
