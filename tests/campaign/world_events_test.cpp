// The run's world events: the run adds them when it activates; a super-elite battle is won when
// its super elite (the enemy's middle hero) falls, its objective panel shows the super elite and
// its health while it runs, a second begin of the same event ends the first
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
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "foundation/events/records_heroes.h"
#include "foundation/localization/localizer.h"
#include "ui/battle/battle_overlays.h"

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

  // Its panel: the super elite's name and its health left, no respawn tip, no segments.
  UIGauntletWorldQuestBattleOverlay* panel = run()->WorldQuestBattleInfoView.get();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->_superEliteNameText->text(), middle->heroAsset->Localized_Name());
  auto healthLine = [&] {
    return engine::Format(Localizer::Get("Super Elite Health Remaining: {0}"), middle->Health());
  };
  EXPECT_EQ(panel->_questText->text(), healthLine());
  EXPECT_FALSE(panel->_respawnTip->activeSelf());
  EXPECT_EQ(panel->SegmentsShown(), 0);
  middle->SetHealth(middle->MaxHealth() / 2);
  EXPECT_EQ(panel->_questText->text(), healthLine()) << "the panel follows the super elite's health";
  EXPECT_FLOAT_EQ(panel->_timeBarImg->fillAmount(), static_cast<float>(middle->Health()) / middle->MaxHealth());

  middle->Die(0);
  ASSERT_TRUE(Until([&] { return completed; }));
  EXPECT_EQ(reason, BattleCompleteReason::Victory);
  // The battle's end ended the objective: a second end has nothing to end.
  EXPECT_TRUE(Until([&] { return !events->Running(WorldEventID::SuperElite); }));
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the objective's end hides its panel";
  events->End(WorldEventID::SuperElite);
  EXPECT_EQ(Logged(engine::LogType::Error, "no SuperElite objective is running"), 1);
}

// The objectives that count turns, enemies or the breach's health: the bar's fill, the count
// left and the segments of the objective's maximum (as many as the panel has).
TEST_F(WorldEventsTest, TheObjectivePanelShowsEachObjectivesCountAndSegments) {
  scene = BuildFirstBattle();
  Frame();
  UIGauntletWorldQuestBattleOverlay* panel = run()->WorldQuestBattleInfoView.get();
  ASSERT_TRUE(panel);
  using P = UIGauntletWorldQuestBattleOverlay;
  struct Case {
    void (P::*update)(float, int);
    float remaining;
    int max;
    float fill;
    std::string line;
    const char* type;
    int segments;
  } cases[] = {
      {&P::UpdateRemainingTime, 3, 5, 0.6f, engine::Format(Localizer::Get("Turns Remaining: {0}"), 3),
       "Shard Battle\n<size=70%>Hold the Line", 5},
      {&P::UpdateRemainingEnemies, 2.5f, 4, 0.625f, engine::Format(Localizer::Get("Enemies Remaining: {0}/{1}"), "2.5", 4),
       "Shard Battle\n<size=70%>Assault", 4},
      {&P::UpdateRemainingBreachHealth, 30, 120, 0.25f, engine::Format(Localizer::Get("Breach Health Remaining: {0}"), 30),
       "Shard Battle\n<size=70%>Breach", 0},
      {&P::UpdateRemainingTime, 12, 14, 12.0f / 14, engine::Format(Localizer::Get("Turns Remaining: {0}"), 12),
       "Shard Battle\n<size=70%>Hold the Line", P::SEGMENTS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    (panel->*c.update)(c.remaining, c.max);
    EXPECT_FLOAT_EQ(panel->_timeBarImg->fillAmount(), c.fill);
    EXPECT_EQ(panel->_questText->text(), c.line);
    EXPECT_EQ(panel->_battleTypeText->text(), Localizer::Get(c.type));
    EXPECT_TRUE(panel->_respawnTip->activeSelf());
    EXPECT_EQ(panel->SegmentsShown(), c.segments);
  }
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
