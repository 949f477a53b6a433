// The run's quests: a quest's life (begun, each tracker counting, completed, abandoned) as the
// game's events reach it; the save text and its restore; the collection's picks and its end with
// the run; the shard battles' objectives (assault, hold the line, breach) counting from their
// quests; and a shard story's assault fought on the campaign map, whose kills count to victory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_objectives.h"
#include "battle/battle_objectives_events.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/map/world_events.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/run_save.h"
#include "campaign/world_map_support.h"
#include "engine/core/json_reader.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "persistence/save_game.h"
#include "support/checkout_paths.h"
#include "support/one_node_map.h"
#include "ui/battle/battle_overlays.h"
#include "ui/popups/event_popup.h"

namespace quest_test {
namespace {

using R = EventQuestFinished::ReasonID;

// What the quest events said, in order.
struct Heard {
  int started = 0, updated = 0;
  std::vector<R> finished;
  EventQuestStarted::Handler onStarted{[this](void*, EventQuestStarted&) { ++started; }};
  EventQuestUpdated::Handler onUpdated{[this](void*, EventQuestUpdated&) { ++updated; }};
  EventQuestFinished::Handler onFinished{[this](void*, EventQuestFinished& e) { finished.push_back(e.Reason); }};
  Heard() {
    EventQuestStarted::Subcribe(onStarted);
    EventQuestUpdated::Subcribe(onUpdated);
    EventQuestFinished::Subcribe(onFinished);
  }
  ~Heard() {
    EventQuestStarted::Unsubcribe(onStarted);
    EventQuestUpdated::Unsubcribe(onUpdated);
    EventQuestFinished::Unsubcribe(onFinished);
  }
};

bool Active(const QuestAsset* q) {
  for (const auto& a : QuestCollection::Instance().ActiveQuests())
    if (a.get() == q) return true;
  return false;
}

// The shipped first battle beside a one-node map in Vaviru, with the shipped quests.
class QuestTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void Start(::Province province = ::Province::Vaviru) {
    scene = BuildFirstBattle();
    map = test_support::AttachOneNodeMap(run(), scene.root->transform(), GauntletNodeType::Monster,
                                         NodeBattleID::Assault, province);
    DropOwnAssault();
  }
  // The first battle's own assault would end the battle at the third enemy death heard here.
  void DropOwnAssault() {
    if (auto* own = run()->gameObject()->GetComponent<Battle_Assault>()) engine::Destroy(own);
    Frame();
  }
  bool Until(const std::function<bool()>& done, int frames = 60 * 30) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }
  HeroVisual* Enemy(int lane) const { return scene.enemy.player->heroes->GetInLane(lane); }
  HeroVisual* Ally(int lane) const { return scene.local.player->heroes->GetInLane(lane); }
  static void Died(HeroVisual* hero) {
    EventHeroDied e(hero, 0, EventHeroDied::Death::KnockedDown);
    EventHeroDied::Trigger(nullptr, &e);
  }
  static void Moved(bool storeUsed = false) {
    EventGauntletTeamMoved e(true, storeUsed, 0);
    EventGauntletTeamMoved::Trigger(nullptr, &e);
  }
  test_support::OneNodeMap map;
};

// Each kind of tracker from Begin to its end: what each step counts, raises and leaves.
TEST_F(QuestTest, AQuestCountsByItsTrackerAndEndsCompletedOrAbandoned) {
  Start();
  std::shared_ptr<HeroAsset> allyAsset = Ally(1)->heroAsset;
  ASSERT_TRUE(allyAsset);
  struct Step {
    std::function<void()> act;
    int count, updated;
    bool claimable;
    std::vector<R> finished;
  };
  struct Case {
    const char* name;
    std::function<void(QuestAsset&)> make;
    ::Province province;
    std::vector<Step> steps;
    QuestType typeAfterBegin;
  };
  auto killOf = [&](QuestType t, int amount) {
    return [=, this](QuestAsset& q) {
      q.SetType(t);
      q._killAmount = amount;
      if (t == QuestType::Kill || t == QuestType::WorldEvent_BossBattle) q.SetKillTarget(Ally(1)->heroAsset);
    };
  };
  // clang-format off
  const Case cases[] = {
      {"a kill quest of 2 completes at the target's second death and hears no third",
       killOf(QuestType::Kill, 2), ::Province::Vaviru,
       {{[&] { Died(Ally(1)); }, 1, 1, false, {}},
        {[&] { Died(Enemy(1)); }, 1, 1, false, {}},
        {[&] { Died(Ally(1)); }, 2, 2, false, {R::Completed}},
        {[&] { Died(Ally(1)); }, 2, 2, false, {R::Completed}}},
       QuestType::Kill},
      {"a boss quest counts as a kill quest and completes at its boss's death",
       killOf(QuestType::WorldEvent_BossBattle, 1), ::Province::Vaviru,
       {{[&] { Died(Ally(1)); }, 1, 1, false, {R::Completed}}}, QuestType::Kill},
      {"a Vaviru kill quest counts enemy deaths in Vaviru only and waits for its claim",
       killOf(QuestType::Kill_Vaviru, 2), ::Province::Vaviru,
       {{[&] { Died(Ally(1)); }, 0, 0, false, {}},
        {[&] { Died(Enemy(1)); }, 1, 1, false, {}},
        {[&] { Died(Enemy(2)); }, 2, 2, true, {}}},
       QuestType::Kill_Vaviru},
      {"an Uzir kill quest hears nothing in Vaviru", killOf(QuestType::Kill_Uzir, 1), ::Province::Vaviru,
       {{[&] { Died(Enemy(1)); }, 0, 0, false, {}}}, QuestType::Kill_Uzir},
      {"an explore quest skips a move onto a used shop and counts the others",
       [](QuestAsset& q) { q.SetType(QuestType::Explore_Vaviru); q._killAmount = 1; }, ::Province::Vaviru,
       {{[] { Moved(true); }, 0, 0, false, {}}, {[] { Moved(); }, 1, 1, true, {}}}, QuestType::Explore_Vaviru},
      {"a quest of 3 moves is abandoned at the third",
       [](QuestAsset& q) { q.SetType(QuestType::WorldEvent_Assault); q._isLimitedTurns = true; q._turnLimit = 3; },
       ::Province::Vaviru,
       {{[] { Moved(); }, 0, 0, false, {}}, {[] { Moved(); }, 0, 0, false, {}},
        {[] { Moved(); }, 0, 0, false, {R::Abandoned}}, {[] { Moved(); }, 0, 0, false, {R::Abandoned}}},
       QuestType::WorldEvent_Assault},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto q = std::make_shared<QuestAsset>();
    q->name = "Test Quest";
    c.make(*q);
    Heard heard;
    const QuestType before = q->Type();
    q->Begin();
    EXPECT_EQ(heard.started, 1);
    EXPECT_EQ(q->OriginalType(), before);
    EXPECT_EQ(q->Type(), c.typeAfterBegin);
    EXPECT_EQ(q->Province(), c.province) << "the turn-in province is the squad's";
    EXPECT_TRUE(Active(q.get()));
    ASSERT_FALSE(run()->NewQuests.empty());
    EXPECT_EQ(run()->NewQuests.back(), q);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const Step& s = c.steps[i];
      s.act();
      EXPECT_EQ(q->CurrentKillAmount(), s.count);
      EXPECT_EQ(heard.updated, s.updated);
      EXPECT_EQ(q->CanClaim(), s.claimable);
      EXPECT_EQ(heard.finished, s.finished);
      EXPECT_EQ(Active(q.get()), s.finished.empty()) << "a finished quest leaves the active list";
    }
    EXPECT_EQ(map.popups->Waiting(), 0u) << "no reward popup for boss, world-event or counted quests";
    // A quest not finished yet ends with the run: abandoned once, and out of the lists.
    QuestCollection::ClearAll();
    if (c.steps.back().finished.empty()) {
      EXPECT_EQ(heard.finished.back(), R::Abandoned);
    }
    EXPECT_FALSE(Active(q.get()));
    run()->NewQuests.clear();
  }
}

// The save text holds the counters and heroes; a restore is a copy of the template with them, and
// text that cannot be restored is named and skipped.
TEST_F(QuestTest, TheSaveTextRestoresTheQuestOrNamesWhyNot) {
  Start();
  std::shared_ptr<QuestAsset> templ = QuestCollection::Instance().FromName("Shard Super Elite");
  ASSERT_TRUE(templ);
  auto q = QuestCollection::Instance().Instantiate(templ);
  ASSERT_TRUE(q);
  EXPECT_NE(q, templ);
  EXPECT_EQ(q->ID, templ->ID);
  q->SetKillTarget(Enemy(2)->heroAsset);
  q->SetSuperElite(Enemy(2)->heroAsset);
  q->Begin();
  const std::string json = q->ToJSON();
  EXPECT_EQ(json.find("{\"id\":\"" + templ->ID +
                      "\",\"name\":\"Shard Super Elite\",\"type\":11,\"orignalType\":11,"
                      "\"province\":2,\"killAmount\":0,\"currentKillCount\":0,\"currentTurnCount\":0,\"killTarget\":"),
            0u)
      << json;
  std::shared_ptr<QuestAsset> back = QuestAsset::FromJSON(json);
  ASSERT_TRUE(back);
  EXPECT_NE(back, templ);
  EXPECT_EQ(back->ID, templ->ID);
  EXPECT_EQ(back->Province(), ::Province::Vaviru);
  EXPECT_EQ(back->KillTarget()->ID, Enemy(2)->heroAsset->ID);
  EXPECT_EQ(back->SuperElite()->ID, Enemy(2)->heroAsset->ID);
  EXPECT_TRUE(back->CanClaim()) << "0 of 0 counts as reached";
  EXPECT_FALSE(back->Active()) << "a restored quest waits for Continue";

  const std::string id = templ->ID;
  // clang-format off
  const struct {
    std::string text;
    bool restored;
    const char* error;
  } cases[] = {
      {"{\"id\":\"" + id + "\",\"type\":12,\"orignalType\":12,\"province\":2,\"killAmount\":3,"
       "\"currentKillCount\":3,\"currentTurnCount\":1}", true, nullptr},
      {"not json", false, "the saved quest is not restored"},
      {"{\"id\":\"" + id + "\",\"type\":12}", false, "orignalType"},
      {"{\"id\":\"no-such-quest\",\"type\":0,\"orignalType\":0,\"province\":0,\"killAmount\":0,"
       "\"currentKillCount\":0,\"currentTurnCount\":0}", false, "no quest has the saved id"},
      {"{\"id\":\"" + id + "\",\"type\":99,\"orignalType\":0,\"province\":0,\"killAmount\":0,"
       "\"currentKillCount\":0,\"currentTurnCount\":0}", false, "unknown type"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::shared_ptr<QuestAsset> r = QuestAsset::FromJSON(c.text);
    EXPECT_EQ(r != nullptr, c.restored);
    if (c.error) {
      EXPECT_EQ(Logged(engine::LogType::Error, c.error), 1);
    }
    if (r) {
      EXPECT_EQ(r->Type(), QuestType::Kill_Vaviru);
      EXPECT_EQ(r->KillAmount(), 3);
      EXPECT_EQ(r->CurrentTurns(), 1);
      EXPECT_TRUE(r->CanClaim()) << "3 of 3 is claimable after a load";
    }
  }
}

// A quest that could never be finished or paid is named with its file and field when the content
// is read: a quest offered to the player without a reward, a follow-up reward naming no quest, a
// counted quest without an amount, a fight without its hero. A sound quest reads without a word.
TEST(QuestContent, AQuestThatCannotBeFinishedOrPaidIsNamedWithItsField) {
  const struct {
    const char* json;
    const char* field;  // null: reads cleanly
  } cases[] = {
      {R"({"_pickup": "Starting", "_type": "Kill_Vaviru", "_killAmount": 3})", "_rewards"},
      {R"({"_pickup": "Random", "_type": "Location_Random", "_rewards": [{"_reward": "Quest", "_amount": 1}]})",
       "_rewards[0]._quest"},
      {R"({"_pickup": "Uzir_Capital", "_type": "Explore_Uzir", "_rewards": [{"_reward": "Gold", "_amount": 5}]})",
       "_killAmount"},
      {R"({"_pickup": "Hero_Start", "_type": "HeroBattle"})", "_killTarget"},
      {R"({"_pickup": "WorldEvent_Normal", "_type": "WorldEvent_Assault"})", nullptr},
      {R"({"_pickup": "Starting", "_type": "Kill_Vaviru", "_killAmount": 3, "_rewards": [{"_reward": "Gold", "_amount": 5}]})",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    engine::JsonProblems problems;
    engine::JsonReader r = engine::JsonReader::Parse(c.json, "Quests/Broken.json", problems);
    QuestAsset quest;
    quest.Read(r);
    if (!c.field) {
      EXPECT_TRUE(problems.empty()) << problems.ToString();
      continue;
    }
    ASSERT_EQ(problems.all().size(), 1u) << problems.ToString();
    EXPECT_EQ(problems.all()[0].file, "Quests/Broken.json");
    EXPECT_EQ(problems.all()[0].field, c.field);
  }
}

// The shard battles' objectives count from their quests: the panel's count at each step and the
// battle won at the goal, once.
TEST_F(QuestTest, EachShardObjectiveCountsFromItsQuestToVictory) {
  Start();
  ASSERT_TRUE(Until([&] { return PlayersTurn(); }));
  DropOwnAssault();
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  UIGauntletWorldQuestBattleOverlay* panel = UIGauntletWorldQuestBattleOverlay::Instance();
  ASSERT_TRUE(panel);
  Player* local = scene.local.player;
  auto turn = [&](Player* side) {
    EventTurnStarted e(side);
    EventTurnStarted::Trigger(nullptr, &e);
  };
  auto breach = [&](Player* side, int damage) {
    EventBreachDamage::Trigger(nullptr, side, nullptr, Enemy(1), DamageSource::Direct, ComboType::None, false, damage);
  };
  // clang-format off
  const struct Case {
    const char* name;
    WorldEventID id;
    std::function<void(QuestAsset&)> set;
    std::vector<std::function<void()>> steps;
    std::vector<std::string> lines;  // the panel's line after each step
    size_t winsAt;                   // the step that starts the victory
  } cases[] = {
      {"an assault of 3 wins at the third enemy death; the party's do not count", WorldEventID::Assault,
       [](QuestAsset& q) { q.AssaultEnemies = 3; q.AssaultMaxEnemies = 5; },
       {[&] { Died(Enemy(1)); }, [&] { Died(Ally(1)); }, [&] { Died(Enemy(2)); }, [&] { Died(Enemy(3)); }},
       {engine::Format(Localizer::Get("Enemies Remaining: {0}/{1}"), 2, 5),
        engine::Format(Localizer::Get("Enemies Remaining: {0}/{1}"), 2, 5),
        engine::Format(Localizer::Get("Enemies Remaining: {0}/{1}"), 1, 5),
        engine::Format(Localizer::Get("Enemies Remaining: {0}/{1}"), 1, 5)},
       4},
      {"hold the line for 2 shows 2 and 1 at the party's turns and wins at the third", WorldEventID::HoldTheLine,
       [](QuestAsset& q) { q.HoldTheLineTurns = 2; q.HoldTheLineMaxTurns = 4; },
       {[&] { turn(local); }, [&] { turn(scene.enemy.player); }, [&] { turn(local); }, [&] { turn(local); }},
       {engine::Format(Localizer::Get("Turns Remaining: {0}"), 2), engine::Format(Localizer::Get("Turns Remaining: {0}"), 2),
        engine::Format(Localizer::Get("Turns Remaining: {0}"), 1), engine::Format(Localizer::Get("Turns Remaining: {0}"), 1)},
       4},
      {"a breach of 50 hit for 60 wins at that hit, showing -10", WorldEventID::Breach,
       [](QuestAsset& q) { q.ShardHealth = 50; q.ShardMaxHealth = 100; },
       {[&] { breach(local, 20); }, [&] { breach(scene.enemy.player, 20); }, [&] { breach(scene.enemy.player, 40); }},
       {engine::Format(Localizer::Get("Breach Health Remaining: {0}"), 50),
        engine::Format(Localizer::Get("Breach Health Remaining: {0}"), 30),
        engine::Format(Localizer::Get("Breach Health Remaining: {0}"), -10)},
       3},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int wins = 0;
    // The victory itself is the run's; here only its start is counted.
    std::shared_ptr<QuestAsset> quest = events->EnsureQuest(c.id);
    ASSERT_TRUE(quest) << "the collection ships the kind's quest";
    c.set(*quest);
    // The battle is the kind's, as the shard battle's set-up makes it.
    run()->_battleWorldEvent = c.id;
    events->Begin(c.id);
    ASSERT_TRUE(events->Running(c.id));
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EventGauntletBattleCompleted::Handler onWin{[&](void*, EventGauntletBattleCompleted&) { ++wins; }};
    EventGauntletBattleCompleted::Subcribe(onWin);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      c.steps[i]();
      EXPECT_EQ(panel->_questText->text(), c.lines[i]);
      if (i + 1 < c.winsAt) {
        EXPECT_EQ(run()->_battleCompleteReason, -1) << "no victory before the goal";
      }
    }
    ASSERT_TRUE(Until([&] { return completed; }));
    EXPECT_EQ(reason, BattleCompleteReason::Victory);
    // The battle's end completed the quest, which ended its objective and was forgotten.
    ASSERT_TRUE(Until([&] { return !events->Running(c.id); }));
    EXPECT_EQ(events->QuestOf(c.id), nullptr);
    EXPECT_TRUE(quest->Completed());
    EXPECT_EQ(wins, 1) << "the battle is won once";
    EventGauntletBattleCompleted::Unsubcribe(onWin);
    // The next battle.
    engine::DestroyImmediate(scene.root);
    scene = {};
    completed = false;
    Start();
    ASSERT_TRUE(Until([&] { return PlayersTurn(); }));
    DropOwnAssault();
    events = WorldEvents::Instance();
    panel = UIGauntletWorldQuestBattleOverlay::Instance();
    local = scene.local.player;
  }
}

// The collection: the world events' quests by kind, the boss quest, the console's commands, and
// the end of a run, after which the next run starts with fresh lists.
TEST_F(QuestTest, TheCollectionHandsOutCopiesAndEndsWithTheRun) {
  Start();
  QuestCollection& quests = QuestCollection::Instance();
  for (QuestType t : {QuestType::WorldEvent_Assault, QuestType::WorldEvent_HoldTheLine, QuestType::WorldEvent_Breach,
                      QuestType::WorldEvent_SuperElite}) {
    std::shared_ptr<QuestAsset> q = quests.WorldEventOfType(t);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Type(), t);
    EXPECT_EQ(q->Pickup(), QuestPickUp::WorldEvent_Normal);
    EXPECT_NE(q->Localized_Name(), q->_nameKey) << "its name has an English text";
  }
  std::shared_ptr<QuestAsset> boss = quests.Get_WorldEvent_Boss();
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->Type(), QuestType::WorldEvent_BossBattle);
  std::shared_ptr<QuestAsset> normal = quests.Random_Normal();
  ASSERT_TRUE(normal) << "the shipped quests have no normal ones for the landmarks";
  EXPECT_EQ(normal->Pickup(), QuestPickUp::Random);
  EXPECT_FALSE(normal->Rewards().empty());

  Console* console = Console::Instance();
  Console::SetEnabled(true);
  std::vector<std::string> lines;
  const int listener =
      console->AddOnExecOutput([&](const std::string& t, const Console::Color&) { lines.push_back(t); });
  console->Exec("quest.start \"No Such Quest\"");
  EXPECT_EQ(lines.back(), "Quest No Such Quest not fount!");
  console->Exec("quest.start \"Shard Assault\"");
  EXPECT_EQ(lines.back(), "Started quest Shard Assault");
  ASSERT_EQ(quests.ActiveQuests().size(), 1u);
  std::shared_ptr<QuestAsset> begun = quests.ActiveQuests().front();

  Heard heard;
  QuestCollection::ClearAll();
  EXPECT_EQ(heard.finished, (std::vector<R>{R::Abandoned, R::Abandoned})) << "active, then used, both abandoned";
  EXPECT_EQ(QuestCollection::Existing(), nullptr);
  EXPECT_TRUE(QuestCollection::Instance().ActiveQuests().empty());
  EXPECT_TRUE(QuestCollection::Instance().UsedQuests().empty());
  // The dropped collection's commands went with it; the new one's answer.
  lines.clear();
  console->Exec("quest.details \"Shard Assault\"");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("Type: WorldEvent_Assault"), std::string::npos);
  console->RemoveOnExecOutput(listener);
}

// A shard story whose battle is an assault, played on the campaign map: its quest begins with the
// choice, the battle's panel counts the enemies from it, each kill counts, and the last one wins
// the battle and completes the quest. The run's save keeps an active quest and a continued run has
// it again, once.
class QuestRunTest : public world_map_support::RunSceneFixture {};

TEST_F(QuestRunTest, AShardAssaultCountsItsKillsToVictoryAndAQuestSurvivesTheSave) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  std::shared_ptr<GauntletStory> story;
  for (const auto& s : events->ActStories(::Province::Vaviru))
    if (s->ExtraData() && s->ExtraData()->Objects.size() > 1) story = s;
  ASSERT_TRUE(story) << "Vaviru has a shard story with a quest of its own";
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target);
  target->SetNodeTypeField(GauntletNodeType::ShardEvent);
  target->ShardBattle = story;
  target->MoveToNode();
  UIGauntletEventPopup* encounter = nullptr;
  ASSERT_TRUE(Until([&] { return (encounter = dynamic_cast<UIGauntletEventPopup*>(Popup())) != nullptr; }));
  Frames(3);
  Heard heard;
  ClickUI(encounter->ChoiceButtons()[0].button->gameObject());
  std::shared_ptr<QuestAsset> quest = events->Assault;
  ASSERT_TRUE(quest) << "the story's choice began its assault quest";
  EXPECT_EQ(heard.started, 1);
  EXPECT_EQ(target->Quest(), quest) << "the shard node carries the quest";
  EXPECT_EQ(quest->Province(), ::Province::Vaviru);
  EXPECT_EQ(quest->AssaultEnemies, 5);
  // Two enemies bypassed, as a story's reward may do before the battle.
  quest->AssaultEnemies = 2;
  ClickUI(encounter->LeaveButton->gameObject());

  ASSERT_TRUE(Until([&] { return PlayersTurn(); }, 60 * 60)) << "the shard battle never started";
  ASSERT_TRUE(events->Running(WorldEventID::Assault));
  EXPECT_FALSE(events->Running(WorldEventID::SuperElite)) << "an assault, not the super elite's battle";
  UIGauntletWorldQuestBattleOverlay* panel = UIGauntletWorldQuestBattleOverlay::Instance();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_EQ(panel->_questText->text(), engine::Format(Localizer::Get("Enemies Remaining: {0}/{1}"), 2, 5));
  EXPECT_EQ(panel->SegmentsShown(), 5);

  // The middle enemy, the story's super elite, falls first: an assault goes on.
  scene.enemy.player->heroes->GetInLane(2)->Die(0);
  Frames(30);
  EXPECT_FALSE(completed) << "one kill of two";
  EXPECT_EQ(panel->_questText->text(), engine::Format(Localizer::Get("Enemies Remaining: {0}/{1}"), 1, 5));
  scene.enemy.player->heroes->GetInLane(1)->Die(0);
  ASSERT_TRUE(Until([&] { return completed; }, 60 * 20));
  EXPECT_EQ(reason, BattleCompleteReason::Victory);
  ASSERT_TRUE(Until([&] { return !events->Running(WorldEventID::Assault); }));
  EXPECT_TRUE(quest->Completed());
  EXPECT_EQ(heard.finished, std::vector<R>{R::Completed});
  EXPECT_FALSE(Active(quest.get()));
  EXPECT_EQ(events->Assault, nullptr) << "the next assault takes a fresh quest";

  // A quest still running is in the run's save and comes back once with the continued run.
  std::shared_ptr<QuestAsset> kept = QuestCollection::Instance().WorldEventOfType(QuestType::WorldEvent_HoldTheLine);
  ASSERT_TRUE(kept);
  kept->Begin();
  RunSave::SaveCampaign(false);
  const std::string id = kept->ID;
  SaveGame::Clear();
  Settings::LoadSavedGame = true;
  BuildRun(false);
  ASSERT_TRUE(Until([&] { return scene.gauntlet->CanSave; }));
  int copies = 0;
  for (const auto& q : QuestCollection::Instance().ActiveQuests()) copies += q->ID == id ? 1 : 0;
  EXPECT_EQ(copies, 1) << "the saved quest is active again, once";
}

}  // namespace
}  // namespace quest_test
