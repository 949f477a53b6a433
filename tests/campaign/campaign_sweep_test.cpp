// The campaign sweep: whole seeded runs of the shipped content played by the AI run driver, to
// victory or defeat, one after another on one profile as a player plays them, each starting in the
// next province. Together they must meet every node kind the maps place, every popup kind the
// content shows, every province boss and the final boss, every quest kind of the quest
// collection, every reward kind of the stories the provinces and shards tell, and every wheel of
// the map. The test fails naming each kind no run met, and prints the table of what was met how
// often.
//
// Battles are played by both AIs for a while and then struck down, so the runs reach their bosses
// within the test's time; the run's rules are untouched. A longer sweep over more seeds runs by
// hand: SHARDLANE_SWEEP_SEEDS=40 ./build/test/tests_campaign --gtest_filter='CampaignSweep*'.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "campaign/world_map_support.h"
#include "support/ai_run.h"

namespace campaign_sweep_test {
namespace {

constexpr int kFirstSeed = 20260101;
constexpr int kSeeds = 24;
// Far more game time than a whole run takes.
constexpr int kFrameLimit = 60 * 60 * 120;
constexpr float kStrikeAfterSecs = 8;

int Seeds() {
  if (const char* n = std::getenv("SHARDLANE_SWEEP_SEEDS"); n && std::atoi(n) > 0) return std::atoi(n);
  return kSeeds;
}

using CampaignSweep = world_map_support::RunSceneFixture;

struct Category {
  const char* name;
  std::set<std::string> defined;
  const std::map<std::string, int>* met;
};

// The table of one category: every kind defined with how often the runs met it, then what the
// runs met beyond it; and the kinds defined but never met.
std::vector<std::string> Table(std::ostream& out, const Category& c) {
  std::vector<std::string> missing;
  out << c.name << ":\n";
  for (const std::string& kind : c.defined) {
    const auto it = c.met->find(kind);
    const int n = it == c.met->end() ? 0 : it->second;
    out << "  " << kind << ": " << (n ? std::to_string(n) : std::string("never")) << "\n";
    if (!n) missing.push_back(kind);
  }
  for (const auto& [kind, n] : *c.met)
    if (!c.defined.count(kind)) out << "  (" << kind << ": " << n << ")\n";
  return missing;
}

TEST_F(CampaignSweep, TheRunsMeetEveryKindTheContentDefines) {
  test_support::Coverage coverage;
  std::ostringstream runs;
  for (int i = 0; i < Seeds(); ++i) {
    const int seed = kFirstSeed + i;
    test_support::AiRun ai(seed, 1000, &coverage);
    if (i % 2) ai.StartInUzir();
    ai.StrikeBossesDown();
    ai.StrikeEveryBattleAfter(kStrikeAfterSecs);
    while (!ai.Done() && ai.Frames() < kFrameLimit) ai.Step(*app);
    ASSERT_EQ(ai.Fault(), "") << "seed " << seed;
    ASSERT_TRUE(ai.Done()) << "seed " << seed << ": the run stalled waiting for " << ai.Waiting();
    const auto& r = ai.record();
    runs << "seed " << seed << (i % 2 ? " (Uzir)" : " (Vaviru)") << ": " << r.path.size() << " steps, "
         << r.battles.size() << " battles, "
         << (r.gameOverReason == static_cast<int>(GameOverReason::Victory) ? "victory" : "defeat") << "\n";
    EXPECT_GE(r.gameOverReason, 0) << "seed " << seed << ": the run did not end";
  }

  std::set<std::string> nodes = coverage.placedNodes;
  // An untyped node is no kind a player meets, and a used one (drawn empty) no kind the content
  // places.
  nodes.erase(test_support::AiRun::NodeKindName(GauntletNodeType::None));
  nodes.erase(test_support::AiRun::NodeKindName(GauntletNodeType::Empty));
  const Category categories[] = {
      {"Node kinds", nodes, &coverage.nodes},
      {"Popup kinds", test_support::AiRun::DefinedPopups(coverage), &coverage.popups},
      {"Bosses", coverage.definedBosses, &coverage.bosses},
      {"Quest kinds", coverage.definedQuests, &coverage.quests},
      {"Story reward kinds", coverage.definedRewards, &coverage.rewards},
      {"Wheel kinds", test_support::Coverage::DefinedWheels(), &coverage.wheels},
  };
  std::ostringstream table;
  table << runs.str();
  std::ostringstream missing;
  for (const Category& c : categories) {
    const std::vector<std::string> never = Table(table, c);
    if (never.empty()) continue;
    missing << c.name << " never met:";
    for (const std::string& kind : never) missing << " " << kind << ";";
    missing << "\n";
  }
  std::cout << table.str();
  EXPECT_EQ(missing.str(), "");
}

// Every popup the queue can make, for every node kind and by each of its own openers, has a row in
// the driver's table: a new popup without an answer fails here, named, before any run meets it.
TEST_F(CampaignSweep, EveryPopupTheQueueMakesHasAnAnswer) {
  BuildRun();
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  ASSERT_TRUE(pm);
  std::vector<std::pair<std::string, BasePopup*>> made;
  for (int k = 1; k <= static_cast<int>(GauntletNodeType::ArenaHeal); ++k) {
    const auto kind = static_cast<GauntletNodeType>(k);
    made.emplace_back(test_support::AiRun::NodeKindName(kind), pm->Queue(kind, nullptr, nullptr));
  }
  made.emplace_back("Queue_Cataclysm", pm->Queue_Cataclysm());
  made.emplace_back("Queue_VkeorsIsland", pm->Queue_VkeorsIsland());
  made.emplace_back("Queue_Corruption", pm->Queue_Corruption());
  made.emplace_back("Queue_VekorBoss", pm->Queue_VekorBoss());
  made.emplace_back("Queue_FragmentPicker", pm->Queue_FragmentPicker());
  made.emplace_back("Queue_QuestPicker", pm->Queue_QuestPicker());
  int popups = 0;
  for (const auto& [opener, popup] : made) {
    if (!popup) continue;
    ++popups;
    EXPECT_TRUE(test_support::AiRun::AnswerFor(*popup))
        << opener << " makes " << typeid(*popup).name() << ", which the driver has no answer for";
  }
  EXPECT_GT(popups, 30) << "the queue made almost none of its popups";
}

// A popup the table does not know ends the run at once with a fault that names it: the driver
// never waits on it.
class StrangePopup : public BasePopup {
 public:
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}
};

TEST_F(CampaignSweep, APopupWithoutAnAnswerGivesTheRunUpNamingIt) {
  test_support::AiRun ai(kFirstSeed, 1000);
  // The run has begun: the strange popup joins its queue.
  auto begun = [] { return GameManager_Gauntlet::Instance && GameManager_Gauntlet::Instance->CanSave; };
  while (!ai.Done() && !begun() && ai.Frames() < kFrameLimit) ai.Step(*app);
  ASSERT_TRUE(begun()) << "the run stalled waiting for " << ai.Waiting();
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  ASSERT_TRUE(pm);
  engine::GameObject* go = engine::GameObject::Create("Strange popup");
  go->transform()->SetParent(pm->transform(), false);
  pm->QueueExistingPopup(go->AddComponent<StrangePopup>());
  const int frames = ai.Frames();
  while (!ai.Done() && ai.Frames() < frames + 60 * 60 * 5) ai.Step(*app);
  EXPECT_TRUE(ai.Done()) << "the driver waits on " << ai.Waiting();
  EXPECT_NE(ai.Fault().find("no answer for the popup"), std::string::npos) << ai.Fault();
  EXPECT_NE(ai.Fault().find("Strange popup"), std::string::npos) << ai.Fault();
  EXPECT_EQ(ai.record().battles.size(), 0u) << "the run went on past the popup";
}

}  // namespace
}  // namespace campaign_sweep_test
