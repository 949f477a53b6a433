// The same seed, the same inputs and the same fixed step give the same battle, event for event:
// the shipped first battle, the AI on both sides, played twice from one seed in two fresh
// applications, raises the same rule events in the same order and in the same frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ai_battle.h"
#include "support/app_fixture.h"

namespace ai_battle_determinism_test {
namespace {

// Far more frames than the battle takes; a battle still running then has stalled.
constexpr int kFrameLimit = 60 * 900;

class AiBattleDeterminismTest : public test_support::AppTest {
 protected:
  // Plays one battle in a fresh application; answers its rule events.
  std::vector<std::string> Play(int seed) {
    engine::ApplicationOptions options;
    options.drawFrames = false;  // the rules only: no picture is read
    OpenApp("shardlane_ai_battle", options);
    std::vector<std::string> events;
    {
      test_support::AiBattle battle(seed);
      while (!battle.over() && battle.frames() < kFrameLimit) battle.Step(*app);
      EXPECT_TRUE(battle.over()) << "the battle did not end in " << kFrameLimit << " frames";
      events = battle.log().events();
    }
    CloseApp();
    return events;
  }
};

size_t Count(const std::vector<std::string>& events, const std::string& what) {
  return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
    return e.find(" " + what + " ") != std::string::npos;
  }));
}

TEST_F(AiBattleDeterminismTest, OneSeedPlaysTheSameBattleTwice) {
  const std::vector<std::string> first = Play(7);
  const std::vector<std::string> second = Play(7);

  // A battle worth comparing: both sides played cards that hit, over several rounds, to an end.
  EXPECT_GT(Count(first, "CardPlayed"), 10u);
  EXPECT_GT(Count(first, "Damage"), 10u);
  EXPECT_GT(Count(first, "RoundEnd"), 3u);
  EXPECT_EQ(Count(first, "BattleCompleted"), 1u);

  const size_t n = std::min(first.size(), second.size());
  size_t differ = 0;
  while (differ < n && first[differ] == second[differ]) ++differ;
  ASSERT_EQ(first.size(), second.size()) << "first difference at event " << differ << ": '"
                                         << (differ < first.size() ? first[differ] : "(end)") << "' against '"
                                         << (differ < second.size() ? second[differ] : "(end)") << "'";
  EXPECT_EQ(differ, n) << "first difference at event " << differ << ": '" << first[differ] << "' against '"
                       << second[differ] << "'";
}

}  // namespace
}  // namespace ai_battle_determinism_test
