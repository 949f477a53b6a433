// The run manager's floating labels: the word wrap of long descriptions, the node preview label
// (pop-in, contents, boss portrait) and the keyword tooltip.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "run_state_support.h"
#include "campaign/placeholders/node_preview_placeholder.h"

namespace {

using runstate_test::RunStateTest;
using Run = GameManager_Gauntlet;

TEST(SpliceTextTest, BreaksAfterTheWordThatPassesTheLineLength) {
  struct Case { std::string text; int length; std::string wrapped; };
  const Case cases[] = {
      {"aa bb cc", 3, "aa bb \ncc "},
      {"", 5, " "},
      {"Deals damage to every enemy", 10, "Deals damage \nto every enemy \n"},
      {"one", 3, "one "},      // the count must pass the length, not reach it
      {"four", 3, "four \n"},
      {"a  b", 0, "a \n b \n"},  // an empty piece between two spaces counts nothing
  };
  for (const Case& c : cases) EXPECT_EQ(Run::SpliceText(c.text, c.length), c.wrapped) << '"' << c.text << '"';
}

class NodeLabelTest : public RunStateTest {
 protected:
  void SetUp() override {
    RunStateTest::SetUp();
    label = engine::GameObject::Create("NodeLabel");
    label->SetActive(false);
    run->_nodeLabelPreview = label;
    using L = NodePreviewPlaceholder;
    L::UpdateLabel = [this](const std::string& t, const std::string& b, const std::string& c) {
      calls.push_back("label " + t + "|" + b + "|" + c);
    };
    L::UpdateProvince = [this](Province p) { calls.push_back("province " + std::to_string(static_cast<int>(p))); };
    L::UpdateRewards = [this](GauntletNodeType t, bool d, bool u, UIGauntletNode*) {
      calls.push_back("rewards " + std::to_string(static_cast<int>(t)) + " " + std::to_string(d) + std::to_string(u));
      throw std::runtime_error("rewards not laid out");  // a failing reward row hides nothing else
    };
    L::UpdateBlocked = [this](UIGauntletNode*) { calls.push_back("blocked"); };
    L::UpdateCorrupted = [this](UIGauntletNode*) { calls.push_back("corrupted"); };
    L::UpdateBoss = [this](Province p) {
      calls.push_back("boss " + std::to_string(static_cast<int>(p)));
      if (bossFails) throw std::runtime_error("no boss for the province");
    };
    L::UpdateSuperElite = [this](HeroAsset* h) { calls.push_back(h ? "superElite" : "superElite none"); };
  }

  void Show(GauntletNodeType type, bool on = true) {
    run->ShowNodeLabel({4, 2, 0}, on, "body", "title", "+2", 1, 0, 0, type, true, false, Province::Uzir, nullptr);
  }

  engine::GameObject* label = nullptr;
  std::vector<std::string> calls;
  bool bossFails = false;
};

TEST_F(NodeLabelTest, ShowingFillsTheLabelAboveTheNodeAndPopsItIn) {
  Show(GauntletNodeType::Shrine);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_FLOAT_EQ(label->transform()->localScale.x, 0.8f);
  EXPECT_EQ(label->transform()->position(), engine::Vector3(4, 10, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"label title|body|+2", "province 9", "rewards 29 10", "blocked",
                                             "corrupted", "superElite none"}));
  Step(0.5f, 0.05f);
  EXPECT_NEAR(label->transform()->localScale.x, 1.35f, 1e-4f);

  // Hiding leaves the contents alone; showing again starts the pop-in afresh.
  calls.clear();
  Show(GauntletNodeType::Shrine, false);
  EXPECT_FALSE(label->activeSelf());
  EXPECT_TRUE(calls.empty());
  Show(GauntletNodeType::Shrine);
  EXPECT_FLOAT_EQ(label->transform()->localScale.x, 0.8f);
}

TEST_F(NodeLabelTest, BossNodesShowTheProvincesBossAndOthersClearThePortrait) {
  struct Case { GauntletNodeType type; bool bossFails; std::string last; };
  const Case cases[] = {
      {GauntletNodeType::Vekor, false, "boss 9"},
      {GauntletNodeType::WorldEvent_MonsterBoss, false, "boss 9"},
      {GauntletNodeType::WorldEvent_MonsterBoss, true, "superElite none"},  // a failing boss clears it instead
      {GauntletNodeType::MonsterSuperElite, false, "superElite none"},
  };
  for (const Case& c : cases) {
    calls.clear();
    bossFails = c.bossFails;
    Show(c.type);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), c.last) << static_cast<int>(c.type);
  }
}

TEST_F(RunStateTest, KeywordTooltipMovesItsHolderAboveThePointAndShowsTheText) {
  engine::GameObject* holder = engine::GameObject::Create("KeywordHolder");
  run->_keywordLabelText = engine::GameObject::Create("Keyword", holder->transform())->AddComponent<engine::Text>();
  run->ShowKeywordTooltipLabel({1, 1, 0}, true, "Burn: damage at the end of the turn");
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(holder->transform()->position(), engine::Vector3(1, 9, 0));
  EXPECT_EQ(run->_keywordLabelText->text(), "Burn: damage at the end of the turn");
  run->ShowKeywordTooltipLabel({1, 1, 0}, false, "");
  EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
