// The run manager's floating labels: the word wrap of long descriptions, the node preview label
// panel (pop-in, contents in their order, rewards, hazards, boss) and the keyword tooltip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/map_node.h"
#include "engine/ui/graphic.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "run_state_support.h"
#include "ui/map/node_preview.h"

// clang-format off
namespace {

using runstate_test::RunStateTest;
using Run = GameManager_Gauntlet;

// Checks the labels the run manager floats over the map: first the word wrap alone, then the node
// preview panel and the keyword tooltip through the manager's own calls. The panel fixture builds
// a preview on a canvas, hands it to the run and shows it with fixed texts, while the tests vary
// the node's type, state and flags and read the panel's parts. One panel serves all showings
// within a test, so what an earlier showing left behind matters.
TEST(SpliceTextTest, BreaksAfterTheWordThatPassesTheLineLength) {
  // Only letters count towards the length, and each piece gets a space after it, even an empty
  // one, so an empty text becomes one space. With "aa bb cc" and 3, "aa" makes 2 and "bb" makes 4,
  // which passes 3, so the line breaks after "bb" and the count restarts; "cc" makes 2 and no
  // break follows. A last word that passes the length is followed by a break too, as with "four".
  struct Case { std::string text; int length; std::string wrapped; };
  // clang-format on
  const Case cases[] = {
      {"aa bb cc", 3, "aa bb \ncc "},
      {"", 5, " "},
      {"Deals damage to every enemy", 10, "Deals damage \nto every enemy \n"},
      {"one", 3, "one "},  // the count must pass the length, not reach it
      {"four", 3, "four \n"},
      {"a  b", 0, "a \n b \n"},  // an empty piece between two spaces counts nothing
  };
  for (const Case& c : cases) EXPECT_EQ(Run::SpliceText(c.text, c.length), c.wrapped) << '"' << c.text << '"';
}

class NodeLabelTest : public RunStateTest {
 protected:
  void SetUp() override {
    RunStateTest::SetUp();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    screen::MakeScreenCanvas(canvas, 150, false);
    panel = UIGauntletNodePreview::Build(canvas->transform());
    // The run must know the panel before any label is shown, and it holds the panel's object, not
    // the component.
    run->_nodeLabelPreview = panel->gameObject();
    node = engine::GameObject::Create("Node")->AddComponent<UIGauntletNode>();
  }

  void Show(GauntletNodeType type, bool discovered = true, bool used = false, const std::string& cost = "+2",
            Province province = Province::Uzir) {
    run->ShowNodeLabel({4, 2, 0}, true, "body", "title", cost, 1, 0, 0, type, discovered, used, province, node);
  }
  // The reward part shown, or -1 with the rewards window hidden.
  int RewardShown() const {
    int shown = -1;
    for (int i = 0; i < UIGauntletNodePreview::RewardCount; ++i)
      if (panel->_rewards[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "two reward parts shown";
        shown = i;
      }
    // The window and its parts have to agree: it is open exactly when one of them is shown. An
    // open but empty window fails here even if the caller expected -1.
    EXPECT_EQ(panel->_rewardsWindow->activeSelf(), shown != -1);
    return shown;
  }

  UIGauntletNodePreview* panel = nullptr;
  UIGauntletNode* node = nullptr;
};

TEST_F(NodeLabelTest, ShowingFillsThePanelAndPopsItInAfreshEachTime) {
  // The flag sits on the node and is read when the label is shown, so it is set before the call.
  node->Blocked = true;
  Show(GauntletNodeType::Shrine);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.8f);
  EXPECT_EQ(panel->_title->text(), "title");
  EXPECT_EQ(panel->_body->text(), "body");
  EXPECT_EQ(panel->_stepCost->text(), "+2");
  EXPECT_TRUE(panel->_stepCostGroup->activeSelf());
  EXPECT_EQ(panel->_provinceName->text(), EnumExtensions::Localize(Province::Uzir));
  EXPECT_TRUE(panel->_blockedWindow->activeSelf());
  EXPECT_FALSE(panel->_bossWindow->activeSelf());
  EXPECT_FALSE(panel->_superEliteWindow->activeSelf());
  // The pop-in starts at 0.8 and has settled at 1.35 after half a second, stepped in slices of
  // 0.05 so that the animation runs over several frames.
  Step(0.5f, 0.05f);
  EXPECT_NEAR(panel->transform()->localScale().x, 1.35f, 1e-4f);

  // Hiding leaves the contents; the next node's showing starts the pop-in again and replaces them.
  run->ShowNodeLabel({4, 2, 0}, false, "", "", "", 0, 0, 0, GauntletNodeType::None, false, false, Province::None,
                     nullptr);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  node->Blocked = false;
  Show(GauntletNodeType::Camp, true, false, "");
  // The panel had grown to 1.35 in the first showing, so 0.8 here proves that the animation
  // started over.
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.8f);
  EXPECT_FALSE(panel->_stepCostGroup->activeSelf()) << "an empty step cost hides its group";
  EXPECT_FALSE(panel->_blockedWindow->activeSelf());
}

TEST_F(NodeLabelTest, OnlyADiscoveredUnusedNodeOfARewardingKindShowsItsReward) {
  using T = GauntletNodeType;
  using P = UIGauntletNodePreview;
  struct Case {
    T type;
    bool discovered, used, shrine;
    int part;
  };
  // A part of -1 means that no reward is shown. For elites the shrine flag replaces the usual
  // elite part, and the last two rows show that some kinds have no reward part even when
  // discovered and unused.
  const Case cases[] = {
      {T::Monster, true, false, false, P::TrashBattle},
      {T::Monster, false, false, false, -1},
      {T::Monster, true, true, false, -1},
      {T::MonsterElite, true, false, false, P::EliteBattle},
      {T::MonsterElite, true, false, true, P::ShrineBattle},
      {T::WorldEvent_MonsterBoss, true, false, false, P::Boss},
      {T::LootCache, true, false, false, P::LootCache},
      {T::LootCache, false, false, false, -1},
      {T::ShardEvent, true, false, false, P::SuperEliteBattle},
      {T::WorldEvent_SuperElite, true, false, false, -1},
      {T::Town, true, false, false, -1},
  };
  for (const Case& c : cases) {
    node->ShrineBattle = c.shrine;
    Show(c.type, c.discovered, c.used);
    EXPECT_EQ(RewardShown(), c.part) << static_cast<int>(c.type) << " discovered " << c.discovered << " used " << c.used
                                     << " shrine " << c.shrine;
  }
}

TEST_F(NodeLabelTest, TheFirstHazardInTheFixedOrderDescribesTheCorruptedBattle) {
  using M = NodeMutations;
  using B = BattleModifier;
  auto flags = [](std::initializer_list<M> ms) {
    int f = 0;
    // Mutations are bits of one number, so several are joined with a bitwise or, and an empty list
    // gives 0.
    for (M m : ms) f |= static_cast<int>(m);
    return f;
  };
  struct Case {
    int mutations;
    B shown;
  };
  // In the rows with two hazards the expected one is listed second, so the answer cannot come from
  // the order of listing. From the lava pit on, each row sets a hazard against the one just ahead
  // of it, which ties them into a chain: electric tempest, lava pit, poison, sand storm, solar
  // zenith, spiked traps, volatile rift.
  const Case cases[] = {
      {0, B::Pass},
      {flags({M::Root, M::Battle, M::PurifyingFloods}), B::Pass},  // no battle hazard among them
      {flags({M::SpikedTraps, M::ArcaneWinds}), B::HazardArcaneWinds},
      {flags({M::LavaPit, M::ElectricTempest}), B::HazardElectricTempest},
      {flags({M::PoisonousCloud, M::LavaPit}), B::HazardLavaPit},
      {flags({M::SandStorm, M::PoisonousCloud}), B::HazardPoison},
      {flags({M::SolarZenith, M::SandStorm}), B::HazardSandStorm},
      {flags({M::SpikedTraps, M::SolarZenith}), B::HazardSolarZenith},
      {flags({M::VolatileRift, M::SpikedTraps}), B::HazardSpikedTraps},
      {flags({M::VolatileRift}), B::HazardVolatileRift},
  };
  for (const Case& c : cases) {
    node->SetMutations(c.mutations);
    Show(GauntletNodeType::Monster);
    // The choice is checked twice, directly from the bits and through the panel, where Pass means
    // that the window stays hidden.
    EXPECT_EQ(UIGauntletNodePreview::CorruptedModifierOf(c.mutations), static_cast<int>(c.shown)) << c.mutations;
    EXPECT_EQ(panel->_corruptedWindow->activeSelf(), c.shown != B::Pass) << c.mutations;
    if (c.shown != B::Pass && GlobalSettings::Instance()) {
      EXPECT_EQ(panel->_corruptedText->text(), GlobalSettings::Instance()->GetCorruptedBattleDesc(c.shown));
    }
  }
}

TEST_F(NodeLabelTest, ABossWindowWithNoBossFoundStaysAsItWasAndOtherKindsClearBoth) {
  // Boss nodes ask for the province's boss; this test's collection has none, so the window is
  // left as the last showing left it, while the super-elite window is hidden.
  panel->_bossWindow->SetActive(true);
  panel->_superEliteWindow->SetActive(true);
  Show(GauntletNodeType::WorldEvent_MonsterBoss, true, false, "+2", Province::Vaviru);
  EXPECT_TRUE(panel->_bossWindow->activeSelf());
  EXPECT_FALSE(panel->_superEliteWindow->activeSelf());
  Show(GauntletNodeType::Vekor, true, false, "+2", Province::None);
  EXPECT_FALSE(panel->_bossWindow->activeSelf()) << "no province hides the boss";
  // Both windows are hidden by now, so they are opened by hand again; otherwise the checks below
  // would pass without the showing having done anything.
  panel->_bossWindow->SetActive(true);
  panel->_superEliteWindow->SetActive(true);
  Show(GauntletNodeType::MonsterSuperElite);
  EXPECT_FALSE(panel->_bossWindow->activeSelf());
  EXPECT_FALSE(panel->_superEliteWindow->activeSelf());
}

TEST_F(RunStateTest, KeywordTooltipMovesItsHolderAboveThePointAndShowsTheText) {
  engine::GameObject* holder = engine::GameObject::Create("KeywordHolder");
  // The run is given only the text, so it has to reach the holder as the text's parent. Without
  // that parent there would be nothing to move or hide.
  run->_keywordLabelText = engine::GameObject::Create("Keyword", holder->transform())->AddComponent<engine::Text>();
  run->ShowKeywordTooltipLabel({1, 1, 0}, true, "Burn: damage at the end of the turn");
  EXPECT_TRUE(holder->activeSelf());
  // The holder sits 8 units above the requested point, so y goes from 1 to 9 while x and z stay as
  // they were.
  EXPECT_EQ(holder->transform()->position(), engine::Vector3(1, 9, 0));
  EXPECT_EQ(run->_keywordLabelText->text(), "Burn: damage at the end of the turn");
  run->ShowKeywordTooltipLabel({1, 1, 0}, false, "");
  EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
