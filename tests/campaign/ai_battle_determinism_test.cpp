// The same seed, the same inputs and the same fixed step give the same battle, event for event:
// the shipped first battle, the AI on both sides, played from one seed in two fresh applications,
// raises the same rule events in the same order and in the same frames. So does the headless
// clock that jumps the quiet frames: with it and without it, seeded battles and a seeded run
// give the same record, frame for frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/challenges/battle_challenge_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/audio/audio_manager.h"
#include "support/ai_battle.h"
#include "support/ai_run.h"
#include "support/app_fixture.h"
#include "support/checkout_paths.h"
#include "support/local_account.h"
#include "ui/map/run_scene.h"

namespace ai_battle_determinism_test {
namespace {

using test_support::Clock;

// Far more frames than the battle takes; a battle still running then has stalled.
constexpr int kFrameLimit = 60 * 900;

struct Played {
  std::vector<std::string> events;
  int frames = 0;
  uint64_t jumped = 0;
};

class AiBattleDeterminismTest : public test_support::AppTest {
 protected:
  // Plays one battle in a fresh application; answers its rule events.
  Played Play(int seed, Clock clock = Clock::Stepping) {
    engine::ApplicationOptions options;
    options.drawFrames = false;  // the rules only: no picture is read
    OpenApp("shardlane_ai_battle", options);
    Played p;
    {
      test_support::AiBattle battle(seed, test_support::AiBattle::Recording::On, clock);
      while (!battle.over() && battle.frames() < kFrameLimit) battle.Step(*app);
      EXPECT_TRUE(battle.over()) << "the battle did not end in " << kFrameLimit << " frames";
      p.events = battle.log().events();
      p.frames = battle.frames();
      p.jumped = app->framesJumped();
    }
    CloseApp();
    return p;
  }

  // Plays a seeded run of one battle from the shipped content in a fresh application; answers
  // its rule events, then what the run did.
  Played PlayRun(int seed, Clock clock) {
    engine::ApplicationOptions options;
    options.contentPath = SHARDLANE_CONTENT_DIR;
    options.drawFrames = false;
    OpenApp("shardlane_ai_run", options);
    RegisterFoundationAssetTypes();
    RegisterBattleChallengeAssetTypes();
    RegisterAudioLayer();
    RegisterRunSceneContent();
    test_support::SignInLocalAccount();
    Played p;
    {
      test_support::RuleEventLog log;
      log.Record();
      test_support::AiRun run(seed, 1, nullptr, clock);
      while (!run.Done() && run.Frames() < kFrameLimit) run.Step(*app);
      EXPECT_TRUE(run.Done()) << "the run stalled waiting for " << run.Waiting();
      p.events = log.events();
      for (const std::string& node : run.record().path) p.events.push_back("path " + node);
      for (const auto& b : run.record().battles)
        p.events.push_back("battle ended " + std::to_string(static_cast<int>(b.reason)));
      for (int xp : run.record().xpAfterBattle) p.events.push_back("xp " + std::to_string(xp));
      p.frames = run.Frames();
      p.jumped = app->framesJumped();
    }
    CloseApp();
    return p;
  }
};

size_t Count(const std::vector<std::string>& events, const std::string& what) {
  return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
    return e.find(" " + what + " ") != std::string::npos;
  }));
}

// The first event where two records part, or nothing when they are the same.
void ExpectSameRecord(const std::vector<std::string>& first, const std::vector<std::string>& second) {
  const size_t n = std::min(first.size(), second.size());
  size_t differ = 0;
  while (differ < n && first[differ] == second[differ]) ++differ;
  ASSERT_EQ(first.size(), second.size()) << "first difference at event " << differ << ": '"
                                         << (differ < first.size() ? first[differ] : "(end)") << "' against '"
                                         << (differ < second.size() ? second[differ] : "(end)") << "'";
  EXPECT_EQ(differ, n) << "first difference at event " << differ << ": '" << first[differ] << "' against '"
                       << second[differ] << "'";
}

TEST_F(AiBattleDeterminismTest, OneSeedPlaysTheSameBattleTwice) {
  const Played first = Play(7);
  const Played second = Play(7);

  // A battle worth comparing: both sides played cards that hit, over several rounds, to an end.
  EXPECT_GT(Count(first.events, "CardPlayed"), 10u);
  EXPECT_GT(Count(first.events, "Damage"), 10u);
  EXPECT_GT(Count(first.events, "RoundEnd"), 3u);
  EXPECT_EQ(Count(first.events, "BattleCompleted"), 1u);
  ExpectSameRecord(first.events, second.events);
}

TEST_F(AiBattleDeterminismTest, JumpingTheQuietFramesPlaysTheSameBattles) {
  for (int seed : {0, 7, 31}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Played stepped = Play(seed, Clock::Stepping);
    const Played jumped = Play(seed, Clock::Jumping);
    EXPECT_EQ(Count(stepped.events, "BattleCompleted"), 1u);
    ExpectSameRecord(stepped.events, jumped.events);
    EXPECT_EQ(jumped.frames, stepped.frames);
    // Many of a battle's frames only wait: the jump passes over them.
    EXPECT_GT(jumped.jumped, static_cast<uint64_t>(stepped.frames) / 3);
  }
}

TEST_F(AiBattleDeterminismTest, JumpingTheQuietFramesPlaysTheSameRun) {
  const Played stepped = PlayRun(20261227, Clock::Stepping);
  const Played jumped = PlayRun(20261227, Clock::Jumping);
  EXPECT_GT(Count(stepped.events, "CardPlayed"), 10u);
  ExpectSameRecord(stepped.events, jumped.events);
  EXPECT_EQ(jumped.frames, stepped.frames);
  EXPECT_GT(jumped.jumped, 0u) << "over " << jumped.frames << " frames";
}

}  // namespace
}  // namespace ai_battle_determinism_test
