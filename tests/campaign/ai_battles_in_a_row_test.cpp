// Seeded first battles played one after another in one application, the AI on both sides, as a
// long session plays them: each battle's scene goes with it and leaves nothing behind. Between
// battles the world holds the application's own objects and the pools the battles share (the
// status icons and the floating numbers' parts kept for reuse), each within its limit; every event
// channel holds as many listeners after each battle as after the first. Whole seeded runs played
// one after another likewise leave the title scene as the first run left it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "board/hand_visual.h"
#include "board/status_icon_placement.h"
#include "campaign/world_map_support.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "foundation/events/all_event_records.h"
#include "support/ai_battle.h"
#include "support/ai_run.h"
#include "support/app_fixture.h"

namespace ai_battles_in_a_row_test {
namespace {

// Far more frames than a battle takes.
constexpr int kFrameLimit = 60 * 900;
// Frames stepped after a battle goes, so that what it left to go later (an effect's burst fading
// out) has gone.
constexpr int kSettleFrames = 60 * 5;

// What the world holds between two battles.
struct Between {
  size_t objects = 0;       // live objects (game objects and components) outside the kept pools
  size_t keptIcons = 0;     // status icons kept hidden for reuse
  size_t keptFloating = 0;  // floating numbers' parts kept for reuse
  int listeners = 0;        // handlers on every event channel
};

engine::GameObject* RootOf(engine::GameObject* go) {
  engine::Transform* t = go->transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}

Between Count(engine::Application& app) {
  Between b;
  size_t pooled = 0;
  for (engine::GameObject* go : app.world().AllObjects(true)) {
    engine::GameObject* root = RootOf(go);
    const bool icons = root->name == "StatusIconPool", floating = root->name == "FloatingItemKeeper";
    if (!icons && !floating) continue;
    pooled += 1 + go->components().size();
    if (go == root) (icons ? b.keptIcons : b.keptFloating) = static_cast<size_t>(go->transform()->childCount());
  }
  b.objects = app.world().liveObjectCount() - pooled;
#define SHARDLANE_COUNT_LISTENERS(T) b.listeners += T::SubcriberCount();
  SHARDLANE_EVENT_RECORDS(SHARDLANE_COUNT_LISTENERS, SHARDLANE_COUNT_LISTENERS)
#undef SHARDLANE_COUNT_LISTENERS
  return b;
}

class AiBattlesInARow : public test_support::AppTest {};

TEST_F(AiBattlesInARow, EachBattleLeavesTheWorldAsTheFirstLeftIt) {
  engine::ApplicationOptions options;
  options.drawFrames = false;  // the rules only: no picture is read
  OpenApp("shardlane_battles_in_a_row", options);
  std::vector<Between> after;
  for (int seed : {0, 7, 31, 1000, 1001, 1002}) {
    {
      test_support::AiBattle battle(seed);
      // Headless, a hand makes a card token only at a draw that finds none free: its pool is as
      // big as the hand has been at its fullest, whatever the number of cards it drew.
      std::map<const HandVisual*, size_t> fullest;
      for (const HandVisual* hand : battle.scene().root->GetComponentsInChildren<HandVisual>(true)) fullest[hand] = 0;
      while (!battle.over() && battle.frames() < kFrameLimit) {
        battle.Step(*app, kFrameLimit - battle.frames());
        for (auto& [hand, most] : fullest) most = std::max(most, hand->CardsInHand.size());
      }
      ASSERT_TRUE(battle.over()) << "seed " << seed << " did not end in " << kFrameLimit << " frames";
      ASSERT_FALSE(fullest.empty());
      for (const auto& [hand, most] : fullest)
        EXPECT_LE(hand->_cardTokenPool.size(), most) << "seed " << seed << ", the hand of " << hand->gameObject()->name;
    }
    for (int i = 0; i < kSettleFrames; ++i) app->Step(test_support::AiBattle::DT);
    after.push_back(Count(*app));
  }
  const Between& first = after.front();
  // The pools were filled by the first battle.
  EXPECT_GT(first.keptIcons, 0u);
  EXPECT_GT(first.keptFloating, 0u);
  for (size_t i = 1; i < after.size(); ++i) {
    SCOPED_TRACE("after battle " + std::to_string(i + 1));
    EXPECT_EQ(after[i].objects, first.objects);
    EXPECT_EQ(after[i].listeners, first.listeners);
    EXPECT_EQ(after[i].keptFloating, first.keptFloating);
    EXPECT_LE(after[i].keptIcons, status_icons::POOL_LIMIT);
  }
  CloseApp();
}

using WholeRunsInARow = world_map_support::RunSceneFixture;

// Each run on a threat clock of two steps, every battle's enemies struck down after a while: the
// squad beats a province boss and the final boss, and the game-over panel leads to the title.
TEST_F(WholeRunsInARow, EachRunLeavesTheTitleAsTheFirstLeftIt) {
  std::vector<Between> after;
  for (int seed : {20261227, 20261228, 20261229}) {
    {
      test_support::AiRun ai(seed, 12);
      ai.ShortenClock(2);
      ai.StrikeBossesDown();
      ai.StrikeEveryBattleAfter(20);
      while (!ai.Done() && ai.Frames() < 60 * 60 * 90) ai.Step(*app);
      ASSERT_EQ(ai.Fault(), "");
      ASSERT_TRUE(ai.record().leftToTitle) << "seed " << seed << " stopped waiting for " << ai.Waiting();
    }
    for (int i = 0; i < kSettleFrames; ++i) app->Step(test_support::AiRun::DT);
    after.push_back(Count(*app));
  }
  for (size_t i = 1; i < after.size(); ++i) {
    SCOPED_TRACE("after run " + std::to_string(i + 1));
    EXPECT_EQ(after[i].objects, after.front().objects);
    EXPECT_EQ(after[i].listeners, after.front().listeners);
  }
}

}  // namespace
}  // namespace ai_battles_in_a_row_test
