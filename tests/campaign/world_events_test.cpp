// The run's world events: the run adds them when it activates; a super-elite battle is won when
// its super elite (the enemy's middle hero) falls, a second begin of the same event ends the first
// objective instead of leaving its handler behind, and the battle's end ends the objective. Shard
// nodes keep the one reward last drawn for them, never None.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/map/map_node.h"
#include "campaign/map/world_events.h"
#include "engine/core/random.h"
#include "foundation/events/records_heroes.h"

namespace world_events_test {
namespace {

class WorldEventsTest : public first_battle_support::FirstBattleFixture {
 protected:
  bool Until(const std::function<bool()>& done, int frames = 60 * 30) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }
};

TEST_F(WorldEventsTest, ASuperEliteBattleIsWonWhenTheSuperEliteFalls) {
  scene = BuildFirstBattle();
  ASSERT_TRUE(Until([&] { return PlayersTurn(); }));
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events) << "the run did not add its world events";
  EXPECT_EQ(events->gameObject(), run()->gameObject());

  HeroVisual* middle = scene.enemy.player->heroes->GetInLane(2);
  ASSERT_TRUE(middle);
  // The battle is the super elite's: its preparation begins the event, here begun once more.
  run()->_battleWorldEvent = WorldEventID::SuperElite;
  const int handlers = EventHeroDied::SubcriberCount();
  events->Begin(WorldEventID::SuperElite);
  events->Begin(WorldEventID::SuperElite);
  EXPECT_EQ(EventHeroDied::SubcriberCount(), handlers + 1) << "the first objective stayed subscribed";
  ASSERT_TRUE(events->SuperEliteObjective());
  EXPECT_EQ(events->SuperEliteObjective()->SuperEliteID(), middle->ID());

  // Events without an objective of their own are refused and start nothing.
  events->Begin(WorldEventID::BossBattle);
  EXPECT_EQ(Logged(engine::LogType::Error, "Could not start event BossBattle"), 1);
  EXPECT_EQ(EventHeroDied::SubcriberCount(), handlers + 1);

  middle->Die(0);
  ASSERT_TRUE(Until([&] { return completed; }));
  EXPECT_EQ(reason, BattleCompleteReason::Victory);
  // The battle's end ended the objective: a second end has nothing to end.
  EXPECT_TRUE(Until([&] { return !events->Running(WorldEventID::SuperElite); }));
  events->End(WorldEventID::SuperElite);
  EXPECT_EQ(Logged(engine::LogType::Error, "no SuperElite objective is running"), 1);
}

TEST_F(WorldEventsTest, AShardNodeKeepsTheLastRewardDrawnForIt) {
  engine::GameObject* root = engine::GameObject::Create("Run");
  auto* events = root->AddComponent<WorldEvents>();
  auto* node = engine::GameObject::Create("Node", root->transform())->AddComponent<UIGauntletNode>();
  node->ID = 7;
  EXPECT_EQ(events->GetAward(node), ShardEventReward::None);

  engine::Random::InitState(99);
  std::map<ShardEventReward, int> drawn;
  ShardEventReward last = ShardEventReward::None;
  for (int i = 0; i < 400; ++i) ++drawn[last = events->SetRandomAward(node)];
  EXPECT_EQ(events->GetAward(node), last);
  EXPECT_EQ(drawn.count(ShardEventReward::None), 0u);
  ASSERT_EQ(drawn.size(), 4u);
  for (auto [reward, n] : drawn) EXPECT_GT(n, 60) << static_cast<int>(reward);

  events->ClearAward(node);
  EXPECT_EQ(events->GetAward(node), ShardEventReward::None);
  engine::DestroyImmediate(root);
  EXPECT_EQ(WorldEvents::Instance(), nullptr);
}

}  // namespace
}  // namespace world_events_test
