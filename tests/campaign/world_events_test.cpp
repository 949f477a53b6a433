// The run's world events: the run adds them when it activates; a super-elite battle is won when
// its super elite (the enemy's middle hero) falls, its objective panel shows the super elite and
// its health while it runs, a second begin of the same event ends the first
// objective instead of leaving its handler behind, and the battle's end ends the objective. Shard
// nodes keep the one reward last drawn for them, never None. The shard stories of the shipped
// packs, by act, province and id: a shard event reached on the map takes a copy of one for its
// conclusion, a shard node saved with its story gets the same story back when the run is
// continued, and a won shard battle leads the node on to the node type its chosen outcome names.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/heroes.h"
#include "battle/player.h"
#include "board/battle_map_widgets.h"
#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/first_battle_support.h"
#include "campaign/map/map_node.h"
#include "campaign/map/world_events.h"
#include "campaign/world_map_support.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "persistence/save_game.h"
#include "support/ai_run.h"
#include "support/checkout_paths.h"
#include "support/one_node_map.h"
#include "ui/battle/battle_overlays.h"
#include "ui/map/dialogue_manager.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"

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
  for (HeroVisual* h : scene.enemy.player->heroes->List()) EXPECT_FALSE(h->CanRevive()) << "no enemy revives";

  // The super elite announces itself at the enemy's first turn only: its line, then its name.
  Settings::SetHideCharacterDialogues(false);
  UIGauntletDialogueManager* dialogue = UIGauntletDialogueManager::Instance();
  ASSERT_TRUE(dialogue);
  dialogue->CloseDialogueWindowNow();
  int opened = 0;
  const std::string name = middle->heroAsset->Localized_Name();
  CenterMessageBattleVisual* message = run()->CenterMessageView.get();
  ASSERT_TRUE(message);
  for (Player* side : {scene.local.player, scene.enemy.player, scene.local.player, scene.enemy.player}) {
    EventTurnStarted e(side);
    EventTurnStarted::Trigger(nullptr, &e);
    if (side == scene.enemy.player && dialogue->DialogueOpen()) {
      // The super elite speaks first, on the enemies' side.
      ++opened;
      EXPECT_TRUE(dialogue->_rightChatGroup->activeSelf());
      EXPECT_FALSE(dialogue->_leftChatGroup->activeSelf());
      EXPECT_EQ(dialogue->_heroRightNameTxt->text(), name);
      EXPECT_FALSE(dialogue->_dialogueTxt->text().empty());
      dialogue->CloseDialogueWindowNow();
    }
  }
  EXPECT_EQ(opened, 1) << "the super elite speaks at the enemy's first turn only";
  EXPECT_TRUE(message->_msgGroup->activeSelf());
  EXPECT_EQ(message->_mainText->text(), name);
  EXPECT_EQ(message->_subText->text(), "");
  // Shown for 3 s, then gone.
  Frames(static_cast<int>(2.8f / first_battle_support::DT));
  EXPECT_TRUE(message->_msgGroup->activeSelf());
  Frames(static_cast<int>(0.4f / first_battle_support::DT));
  EXPECT_FALSE(message->_msgGroup->activeSelf());

  // Events without an objective of their own are refused and start nothing.
  events->Begin(WorldEventID::BossBattle);
  EXPECT_EQ(Logged(engine::LogType::Error, "Could not start event BossBattle"), 1);
  EXPECT_EQ(EventHeroDied::SubcriberCount(), handlers + 1);

  // Its panel: the super elite's name and its health left, no respawn tip, no segments.
  UIGauntletWorldQuestBattleOverlay* panel = UIGauntletWorldQuestBattleOverlay::Instance();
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
  EXPECT_EQ(run()->DestroyedSuperElites, std::vector<std::shared_ptr<HeroAsset>>{middle->heroAsset});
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
  UIGauntletWorldQuestBattleOverlay* panel = UIGauntletWorldQuestBattleOverlay::Instance();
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
      {&P::UpdateRemainingEnemies, 2.5f, 4, 0.625f,
       engine::Format(Localizer::Get("Enemies Remaining: {0}/{1}"), "2.5", 4), "Shard Battle\n<size=70%>Assault", 4},
      {&P::UpdateRemainingBreachHealth, 30, 120, 0.25f,
       engine::Format(Localizer::Get("Breach Health Remaining: {0}"), 30), "Shard Battle\n<size=70%>Breach", 0},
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

std::vector<std::string> Names(const std::vector<std::shared_ptr<GauntletStory>>& stories) {
  std::vector<std::string> out;
  for (const auto& s : stories) out.push_back(s ? s->name : "null");
  return out;
}

// The shipped content's first battle beside a one-node map, with the world events' stories loaded.
class ShippedWorldEventsTest : public WorldEventsTest {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  WorldEvents* Start(GauntletNodeType kind, ::Province province = ::Province::Vaviru) {
    scene = BuildFirstBattle();
    map = test_support::AttachOneNodeMap(run(), scene.root->transform(), kind, NodeBattleID::Assault, province);
    Frame();
    return WorldEvents::Instance();
  }
  test_support::OneNodeMap map;
};

TEST_F(ShippedWorldEventsTest, EachActsStoriesComeFromItsPackByProvinceAndById) {
  WorldEvents* events = Start(GauntletNodeType::ShardEvent);
  ASSERT_TRUE(events);
  GameManager_Gauntlet* g = run();
  g->MaxTurns = 100;
  const struct {
    int turns;
    const char* pack;
  } acts[] = {{0, "Gauntlet/Act 1 Shards"},
              {40, "Gauntlet/Act 2 Shards"},
              {70, "Gauntlet/Act 3 Shards"},
              {100, "Gauntlet/Act 4 Shards"}};
  for (const auto& act : acts) {
    SCOPED_TRACE(act.pack);
    g->SetTurns(act.turns);
    auto pack = engine::Resources::Load<ExtraDataAsset>(act.pack);
    ASSERT_TRUE(pack);
    std::vector<std::string> packed, vaviru, uzir;
    for (const auto& ref : pack->Objects) {
      auto story = std::dynamic_pointer_cast<GauntletStory>(ref.get());
      ASSERT_TRUE(story) << ref.path();
      packed.push_back(story->name);
      (story->Province() == ::Province::Vaviru ? vaviru : uzir).push_back(story->name);
      EXPECT_EQ(events->ActStoryFromID(story->ID), story) << "found by id in any act";
      // Every shipped story tells its texts and leads to its super elite's battle.
      EXPECT_EQ(story->TypeID(), GauntletStory::StoryType::Shard);
      for (const std::string& text :
           {story->Localized_Title(), story->Localized_EncounterStory(), story->Localized_EncounterConclusion()})
        EXPECT_FALSE(text.empty() || text.rfind("Shard_", 0) == 0) << story->name << ": " << text;
      auto battle = story->ExtraData();
      ASSERT_TRUE(battle && !battle->Objects.empty()) << story->name;
      auto wave = std::dynamic_pointer_cast<GauntletWave>(battle->Objects[0].get());
      EXPECT_TRUE(wave && wave->Middle && wave->ShardBattle) << story->name << ": no shard battle with a super elite";
      // A used node keeps only a lasting kind: a continuation to any other is gone at once.
      GauntletStory copy = *story;
      for (int c = 0; c < static_cast<int>(copy.Choices.size()); ++c) {
        copy.SetSelectedChoice(c);
        if (const GauntletStory::RewardEntry* next = copy.ConclusionContinuation()) {
          EXPECT_TRUE(UIGauntletNode::IsPersistent(next->AfterBattleNodeType)) << story->name << " choice " << c;
        }
      }
    }
    // Each province has at least two stories in every act, so the map's no-repeat draws can run.
    EXPECT_GE(vaviru.size(), 2u);
    EXPECT_GE(uzir.size(), 2u);
    EXPECT_EQ(Names(events->ActStories(::Province::Arena)), packed) << "the Arena takes the whole act";
    EXPECT_EQ(Names(events->ActStories(::Province::Vaviru)), vaviru);
    EXPECT_EQ(Names(events->ActStories(::Province::Uzir)), uzir);
    EXPECT_TRUE(events->ActStories(::Province::Aerie).empty());
  }
  EXPECT_EQ(events->ActStoryFromID(""), nullptr);
  EXPECT_EQ(events->ActStoryFromID("no-such-story"), nullptr);
}

TEST_F(ShippedWorldEventsTest, APickedStoryIsACopyOfTheProvincesOrElseAnyOfTheAct) {
  WorldEvents* events = Start(GauntletNodeType::ShardEvent);
  ASSERT_TRUE(events);
  for (::Province province : {::Province::Vaviru, ::Province::Uzir, ::Province::Aerie}) {
    SCOPED_TRACE(static_cast<int>(province));
    // The squad stands on a node of that province.
    map = test_support::AttachOneNodeMap(run(), scene.root->transform(), GauntletNodeType::ShardEvent,
                                         NodeBattleID::Assault, province);
    ASSERT_EQ(run()->CurrentMapNode(), map.node);
    const auto act = Names(events->ActStories(::Province::Arena));
    const auto here = Names(events->ActStories(province));
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
      std::shared_ptr<GauntletStory> story = events->PickStory();
      ASSERT_TRUE(story);
      EXPECT_EQ(events->Conclusion, story) << "the pick is kept for the conclusion";
      std::shared_ptr<GauntletStory> asset = events->ActStoryFromID(story->ID);
      ASSERT_TRUE(asset);
      EXPECT_NE(asset, story) << "a copy, not the shared story";
      drawn.insert(asset->name);
    }
    // A province without stories of its own draws from the whole act.
    const auto& from = here.empty() ? act : here;
    EXPECT_EQ(drawn, std::set<std::string>(from.begin(), from.end()));
    // The choice made in the copy never reaches the shared story.
    events->Conclusion->SetSelectedChoice(0);
    EXPECT_TRUE(events->Conclusion->SelectedChoice());
    EXPECT_EQ(events->ActStoryFromID(events->Conclusion->ID)->SelectedChoice(), nullptr);
  }
}

// The conclusion's rules over the chosen outcome: the offered reward is the first one held for
// after the battle that names no node; the continuation is the first entry that names a node,
// whether or not it is held for after the battle.
TEST(GauntletStoryConclusion, TheOfferedRewardAndTheContinuationAreTheFirstOfTheirKind) {
  using E = GauntletStory::RewardEntry;
  using R = GauntletStory::RewardType;
  auto entry = [](R reward, bool after, GauntletNodeType next) {
    E e;
    e._reward = reward;
    e.AfterBattleReward = after;
    e.AfterBattleNodeType = next;
    return e;
  };
  GauntletStory story;
  story.Choices.resize(1);
  story.Choices[0]._success.Rewards = {
      entry(R::ShardEvent, false, GauntletNodeType::None), entry(R::None, true, GauntletNodeType::Village),
      entry(R::Gold, true, GauntletNodeType::None), entry(R::XP, true, GauntletNodeType::None),
      entry(R::None, false, GauntletNodeType::Camp)};
  EXPECT_EQ(story.ConclusionReward(), nullptr) << "nothing is chosen yet";
  story.SetSelectedChoice(0);
  ASSERT_TRUE(story.ConclusionReward());
  EXPECT_EQ(story.ConclusionReward()->Reward(), R::Gold);
  ASSERT_TRUE(story.ConclusionContinuation());
  EXPECT_EQ(story.ConclusionContinuation()->AfterBattleNodeType, GauntletNodeType::Village);
  story.SetSelectedChoice(3);
  EXPECT_EQ(story.SelectedChoice(), nullptr) << "a choice the story does not have selects none";
}

// A won shard battle: the story picked for it (its first choice taken, as the encounter does) leads
// the node on to the node type of its outcome once the rewards close.
TEST_F(ShippedWorldEventsTest, AWonShardBattleLeadsTheNodeOnToItsStorysNode) {
  WorldEvents* events = Start(GauntletNodeType::WorldEvent_SuperElite);
  ASSERT_TRUE(events);
  ASSERT_TRUE(Until([&] { return PlayersTurn(); }));
  std::shared_ptr<GauntletStory> story = events->PickStory();
  ASSERT_TRUE(story);
  story->SetSelectedChoice(0);
  ASSERT_TRUE(story->ConclusionContinuation());
  const GauntletNodeType next = story->ConclusionContinuation()->AfterBattleNodeType;
  run()->_battleWorldEvent = WorldEventID::SuperElite;
  events->Begin(WorldEventID::SuperElite);
  scene.enemy.player->heroes->GetInLane(2)->Die(0);
  ASSERT_TRUE(Until([&] { return completed; }));
  ASSERT_EQ(reason, BattleCompleteReason::Victory);
  UIGauntletBattleWon* rewards = nullptr;
  ASSERT_TRUE(Until([&] { return (rewards = UIGauntletBattleWon::Instance()) && rewards->Shown(); }));
  // Every card turned, each pick's first offer (or its gold) taken, then Continue.
  for (int step = 0; step < 20 && !test_support::AiRun::TakeRewards(*rewards); ++step) Frames(2);
  ASSERT_TRUE(rewards->ContinueClickable());
  rewards->OnContinue_Clicked();
  ASSERT_TRUE(Until([&] { return !rewards->Shown(); }));
  Frames(20);
  EXPECT_EQ(map.node->NodeType(), next) << "the node became what the story continues to";
}

// The run scene from the shipped content: a shard event reached on the map takes a story of the
// act for its province, and a shard node saved with its story has the same story again when the
// run is continued.
class WorldEventsRunTest : public world_map_support::RunSceneFixture {};

TEST_F(WorldEventsRunTest, AShardEventOnTheMapTakesAStoryAndASavedShardNodeKeepsItsStory) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  EXPECT_EQ(events->Conclusion, nullptr);

  // A second shard node holds a story of its own, as the map gives it one; the first holds none.
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target);
  UIGauntletNode* other = nullptr;
  for (UIGauntletNode* n : run.world->AllNodes())
    if (!other && n != target && n != Current() && n->NodeType() == GauntletNodeType::Monster) other = n;
  ASSERT_TRUE(other);
  std::shared_ptr<GauntletStory> kept = events->ActStories(::Province::Uzir).back();
  other->SetNodeTypeField(GauntletNodeType::ShardEvent);
  other->ShardBattle = kept;
  const int otherID = other->ID;

  target->SetNodeTypeField(GauntletNodeType::ShardEvent);
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == GauntletNodeType::ShardEvent; }))
      << "the shard event opened no popup";
  ASSERT_TRUE(events->Conclusion) << "the shard event took no story";
  EXPECT_EQ(events->Conclusion->Province(), ::Province::Vaviru);
  const auto vaviru = Names(events->ActStories(::Province::Vaviru));
  EXPECT_NE(std::find(vaviru.begin(), vaviru.end(), events->ActStoryFromID(events->Conclusion->ID)->name),
            vaviru.end());
  // The encounter is left without a choice (its choices have their own test), so the chain ends.
  Popup()->Close();
  ASSERT_TRUE(Until([&] { return !Popup() && run.world->MapInteractionON; }));

  // The move's chain ended in its autosave; the continued run finds the story by its id.
  SaveGame::Clear();
  Settings::LoadSavedGame = true;
  BuildRun(false);
  UIGauntletNode* restored = nullptr;
  for (UIGauntletNode* n : run.world->AllNodes())
    if (n->ID == otherID) restored = n;
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->NodeType(), GauntletNodeType::ShardEvent);
  ASSERT_TRUE(WorldEvents::Instance());
  EXPECT_EQ(restored->ShardBattle, WorldEvents::Instance()->ActStoryFromID(kept->ID));
  ASSERT_TRUE(restored->ShardBattle);
  EXPECT_EQ(restored->ShardBattle->ID, kept->ID);
}

}  // namespace
}  // namespace world_events_test
