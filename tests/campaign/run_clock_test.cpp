// The threat clock's moves and how a move is reported, the map's day cycle with its sounds,
// lights and events, and the match and run clocks on the engine's game time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/world/particle_system.h"
#include "foundation/localization/localizer.h"
#include "run_state_support.h"

namespace {

using runstate_test::RunStateTest;
using Run = GameManager_Gauntlet;

// Each test sets the run's state directly, makes one call on it, then compares the text log in
// `events`, where listeners and the helpers below append in order of arrival. Exact comparison of
// that log checks the order of reports as well as their content.
class RunClockTest : public RunStateTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines after it already use `run`. The cap of 60 set
    // here is what the clamping test and the "3/60" text rely on.
    RunStateTest::SetUp();
    LinkMenuBar();
    run->MaxTurns = 60;
  }
  // What the menu bar's change marker shows, recorded when it changes.
  void RecordChanges() {
    // Both listeners read the label when the event arrives, so an entry holds what the bar showed
    // at that moment, not its final text.
    On<EventStepsChanged>([this](auto&) { return "bar " + Shows(bar->_turnsText); });
    On<EventGauntletTeamMoved>([this](auto&) { return "change " + Change(); });
  }
  // The marker is sampled only for a shown move, so a hidden one leaves no "change" entry.
  void UseTurn(int n, bool shown) {
    run->UseTurn(n, shown);
    if (shown) events.push_back("change " + Change());
  }
  void DecreaseTurns(int n, bool shown) {
    run->DecreaseTurns(n, shown);
    if (shown) events.push_back("change " + Change());
  }
};

TEST_F(RunClockTest, ThreatMovesAreClampedAndShownAsRequested) {
  run->_turns = 58;
  UseTurn(5, true);
  EXPECT_EQ(run->Turns(), 60);
  run->_turns = 4;
  DecreaseTurns(10, true);
  EXPECT_EQ(run->Turns(), 0);
  UseTurn(3, false);
  EXPECT_EQ(run->Turns(), 3);
  // The steps entry gives the new threat and the difference really applied, while the marker gives
  // the amount asked for: 58 + 5 stops at 60, logged as 2 but marked +5; 4 - 10 stops at 0, logged
  // as -4 but marked -10. The hidden move still reports its steps.
  EXPECT_EQ(Events("steps"), (std::vector<std::string>{"steps 60 2", "steps 0 -4", "steps 3 3"}));
  EXPECT_EQ(Events("change"), (std::vector<std::string>{"change <color=#CC209E>+5", "change <color=#CC209E>-10"}));
}

// The bar shows the new threat when the steps go out, and the change marker when the move does.
TEST_F(RunClockTest, AMoveReportsTheStepsThenTheChangeThenTheMove) {
  RecordChanges();
  // A move of zero steps sends no steps event and leaves the marker empty, but the move itself is
  // still reported.
  run->SquadMoved(0, true, false);
  EXPECT_EQ(events, (std::vector<std::string>{"moved 1 0 0", "change "}));
  events.clear();
  run->SquadMoved(3, false, true);
  const std::string threat = Localizer::Get("GameMenu_Threat");
  EXPECT_EQ(events, (std::vector<std::string>{"steps 3 3", "bar " + threat + ": 3/60", "moved 0 3 1",
                                              "change <color=#CC209E>+3"}));
}

TEST_F(RunClockTest, DayCycleStepsThroughThreeDayAndThreeNightSteps) {
  // clang-format off
  struct Case {
    int counter; bool isDay; int consecutive;
    int counterAfter; bool dayAfter; float param; const char* alert; Daytime daytime; int day;
  };
  // clang-format on
  // The day number counts six steps a day from the run's first step.
  const Case cases[] = {
      {0, true, 0, 1, true, 0.33f, nullptr, Daytime::Afternoon, 1},
      {1, true, 4, 2, true, 0.66f, nullptr, Daytime::Sunset, 1},
      {2, true, 5, 0, false, 1.0f, Run::NIGHT_ALERT_EVENT, Daytime::Evening, 2},
      {1, false, 10, 2, false, 0.33f, nullptr, Daytime::Twilight, 2},
      {2, false, 11, 0, true, 0.0f, Run::MORNING_ALERT_EVENT, Daytime::Morning, 3},
  };
  for (const Case& c : cases) {
    run->SetDaytime(c.counter, c.isDay);
    // The day number comes from this count and not from the phase, so each row seeds both. With
    // integer division, 4 gives 5 / 6 + 1 = 1, and 5 gives 6 / 6 + 1 = 2.
    run->SetConsecutiveDayCounter(c.consecutive);
    events.clear();
    // Play counts add up over the rows, so each row compares the difference across its own step.
    const int nightAlerts = Played(Run::NIGHT_ALERT_EVENT), morningAlerts = Played(Run::MORNING_ALERT_EVENT);
    run->AdvanceDayNightCycle(1);
    const std::string where = std::to_string(c.counter) + (c.isDay ? " day" : " night");
    EXPECT_EQ(run->DayCounter(), c.counterAfter) << where;
    EXPECT_EQ(run->IsDay, c.dayAfter) << where;
    EXPECT_FLOAT_EQ(engine::Audio::GetGlobalParameter(Run::DAY_NIGHT_PARAM), c.param) << where;
    EXPECT_EQ(Played(Run::NIGHT_ALERT_EVENT) - nightAlerts, c.alert == Run::NIGHT_ALERT_EVENT ? 1 : 0) << where;
    EXPECT_EQ(Played(Run::MORNING_ALERT_EVENT) - morningAlerts, c.alert == Run::MORNING_ALERT_EVENT ? 1 : 0) << where;
    EXPECT_EQ(Shows(bar->_currentDayText), engine::Format(Localizer::Get("MenuBar_Day"), (c.consecutive + 1) / 6 + 1))
        << where;
    EXPECT_EQ(events, (std::vector<std::string>{"dayNight " + std::to_string(c.dayAfter),
                                                "timePassed " + std::to_string(static_cast<int>(c.daytime)) + " " +
                                                    std::to_string(c.dayAfter) + " " + std::to_string(c.day)}))
        << where;
    EXPECT_EQ(run->ConsecutiveDayCounter(), c.consecutive + 1);
  }
}

TEST_F(RunClockTest, TimeOfDayAheadWrapsAfterTwilight) {
  struct Case {
    int counter;
    bool isDay;
    int ahead;
    Daytime expected;
  };
  // Counting the six phases from Morning as 0, night adds 3 to the counter and the sum wraps at 6:
  // night 2 plus 1 is 6, so Morning; night 1 plus 3 is 7, so Afternoon.
  const Case cases[] = {
      {0, true, 0, Daytime::Morning},
      {2, true, 1, Daytime::Evening},
      {0, true, 4, Daytime::Midnight},
      {2, false, 1, Daytime::Morning},
      {1, false, 0, Daytime::Midnight},
      {1, false, 1, Daytime::Twilight},  // the night's last step is ahead of Midnight, as the cycle goes
      {1, false, 3, Daytime::Afternoon},
  };
  for (const Case& c : cases) {
    run->SetDaytime(c.counter, c.isDay);
    EXPECT_EQ(run->GetDaytime(c.ahead), c.expected) << c.counter << (c.isDay ? " day +" : " night +") << c.ahead;
  }
}

TEST_F(RunClockTest, DayAndNightSwitchTheLightsAndTheMapsNightParticles) {
  run->Battle_Light_Daytime = engine::GameObject::Create("DayLight");
  run->Battle_Light_Nighttime = engine::GameObject::Create("NightLight");
  run->Battle_FX_Day = engine::GameObject::Create("DayFX");
  run->Battle_FX_Night = engine::GameObject::Create("NightFX");
  run->Map_FX_Night = engine::GameObject::Create("MapNightFX");
  // The particle system sits on a child of the map's night object, so the switch has to reach down
  // the hierarchy.
  auto* fireflies =
      engine::GameObject::Create("Fireflies", run->Map_FX_Night->transform())->AddComponent<engine::ParticleSystem>();
  // Night comes first, so the particles must be started and then stopped again.
  for (bool day : {false, true}) {
    run->IsDay = day;
    run->ToggleDaytime();
    EXPECT_EQ(run->Battle_Light_Daytime->activeSelf(), day);
    EXPECT_EQ(run->Battle_FX_Day->activeSelf(), day);
    EXPECT_EQ(run->Battle_Light_Nighttime->activeSelf(), !day);
    EXPECT_EQ(run->Battle_FX_Night->activeSelf(), !day);
    EXPECT_EQ(fireflies->isPlaying(), !day);
  }
}

TEST_F(RunClockTest, MatchClockTicksEveryGameSecondWhileTheBattleLasts) {
  GameManager* gm = AddBattleManager();
  gm->InBattle = true;
  run->SetMatchTime(0);
  run->StartCoroutine(run->MatchTimeCO());
  Step(89.5f);
  // At 89.5 seconds 89 ticks are out and the ninetieth wait is under way. It still ends in a tick,
  // then the clock stops, so the further 5 seconds add no more.
  gm->InBattle = false;  // the battle ends within its ninetieth second
  Step(5.0f);
  const auto ticks = Events("match");
  ASSERT_EQ(ticks.size(), 90u);
  EXPECT_EQ(ticks.front(), "match 1");
  EXPECT_EQ(ticks.back(), "match 90");
  EXPECT_EQ(run->MatchTime(), 90);
}

TEST_F(RunClockTest, RunClockStartsOnceAndStopsWithTheGameTime) {
  run->GameTime = 100;  // restored before the clock starts
  run->StartGameTime();
  // A second running clock would count each second twice and reach 106 instead of 103.
  run->StartGameTime();
  Step(3.0f);
  EXPECT_EQ(run->GameTime, 103);
  engine::Time::SetTimeScale(0);  // paused
  Step(2.0f);
  // The time scale is global, so it is put back to 1 before the test ends.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(run->GameTime, 103);
  EXPECT_EQ(Shows(bar->_runTimeText), "01:43");
}

}  // namespace
