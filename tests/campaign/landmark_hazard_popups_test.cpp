// The landmark and the province hazards on the run scene as a player meets them: a move onto a
// landmark begins one of the run's normal quests and tells it (or says none is left); a move onto
// a hazard tells its cost and the OK button makes the run pay it once, while closing the popup any
// other way costs nothing. At 1280 x 720 both can be read (screenshots/landmark_popup.png and
// screenshots/hazard_popup.png in the build folder under SDL's dummy video driver).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/hero_artifacts.h"
#include "board/hero_visual.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/world_map_support.h"
#include "engine/core/json_reader.h"
#include "engine/core/strings.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "support/screen_readability.h"
#include "ui/popups/hazard_popup.h"
#include "ui/popups/landmark_popup.h"

namespace landmark_hazard_popups_test {
namespace {

using T = GauntletNodeType;

class LandmarkHazardTest : public world_map_support::RunSceneFixture {
 protected:
  // The squad walks onto a reachable node made of that kind; the popup the queue shows for it.
  BasePopup* Enter(T kind) {
    UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->Used(); });
    if (!target) return nullptr;
    target->SetNodeTypeField(kind);
    target->MoveToNode();
    Until([&] { return Popup() && Popup()->Kind == kind; }, 180);
    Frames(30);
    return Popup() && Popup()->Kind == kind ? Popup() : nullptr;
  }
  UIHazardPopup* QueueHazard(T kind) {
    auto* popup = dynamic_cast<UIHazardPopup*>(run.popups->Queue(kind, nullptr, nullptr));
    Frame();
    return popup && Popup() == popup ? popup : nullptr;
  }
  std::vector<HeroVisual*> Heroes() const { return scene.gauntlet->AllyHeroes(); }
  std::vector<int> Health() const {
    std::vector<int> out;
    for (HeroVisual* h : Heroes()) out.push_back(h->Health());
    return out;
  }
  // One template of the shipped quests made a normal (random pick-up) kill quest, the kind a
  // landmark hands out; the run's end drops the collection, so the next run has the shipped one.
  static const EconomyAsset& Economy() { return *EconomyAsset::Get(); }
};

using LandmarkHazardScreenTest = world_map_support::WithShotDisplay<LandmarkHazardTest>;

// A landmark begins a normal quest of the shipped ones that the run has not had and tells it;
// leaving keeps it running. Each landmark after it gives another, and with none left the landmark
// says so and only closes.
TEST_F(LandmarkHazardTest, ALandmarkBeginsAQuestTheRunHasNotHad) {
  StartInVaviru();
  const size_t normal =
      QuestCollection::Instance().FindAll([](const QuestAsset& q) { return q.Pickup() == QuestPickUp::Random; }).size();
  ASSERT_GE(normal, 2u) << "the content ships too few normal quests for its landmarks";
  const size_t active = QuestCollection::Instance().ActiveQuests().size();

  auto* landmark = dynamic_cast<UILandmarkPopup*>(Enter(T::Landmark));
  ASSERT_TRUE(landmark) << "the landmark node opened no landmark popup";
  std::shared_ptr<QuestAsset> quest = landmark->_quest;
  ASSERT_TRUE(quest);
  EXPECT_TRUE(quest->Active());
  ASSERT_EQ(QuestCollection::Instance().ActiveQuests().size(), active + 1);
  EXPECT_EQ(QuestCollection::Instance().ActiveQuests().back(), quest);
  EXPECT_EQ(landmark->TitleText->text(), quest->Localized_Name());
  EXPECT_EQ(landmark->BodyText->text(), quest->Description());
  EXPECT_EQ(landmark->_currentNode.get(), Current());
  landmark->KeyboardCommand(KeyboardShortcuts::Commands::Close_Window);
  EXPECT_EQ(Popup(), landmark) << "the landmark takes no shortcut";
  ClickUI(landmark->LeaveButton->gameObject());
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(quest->Active()) << "leaving keeps the quest";

  // The other normal quests, one per landmark and each once; then the landmarks have none to give.
  std::set<std::string> given{quest->ID};
  for (size_t i = 1; i < normal; ++i) {
    auto* next = dynamic_cast<UILandmarkPopup*>(run.popups->Queue(T::Landmark, nullptr, nullptr));
    ASSERT_TRUE(next && next->_quest);
    EXPECT_TRUE(given.insert(next->_quest->ID).second) << next->_quest->name << " was given twice";
    ClickUI(next->LeaveButton->gameObject());
  }
  auto* empty = dynamic_cast<UILandmarkPopup*>(run.popups->Queue(T::Landmark, nullptr, nullptr));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->_quest, nullptr);
  EXPECT_EQ(empty->TitleText->text(), EnumExtensions::Localize(T::Landmark));
  EXPECT_EQ(empty->BodyText->text(), Localizer::Get("Landmark_Popup_NoQuest"));
  EXPECT_EQ(QuestCollection::Instance().ActiveQuests().size(), active + normal);
  ClickUI(empty->LeaveButton->gameObject());
  EXPECT_EQ(Popup(), nullptr);
}

// The thieves met on the road: the popup tells the theft, OK takes it once (never below 0 gold)
// and ends the chain with its autosave.
TEST_F(LandmarkHazardTest, TheThievesOnTheRoadTakeTheirGoldOnce) {
  StartInVaviru();
  const int steal = Economy().Hazard_BandofThieves_Steal_Gold;
  scene.gauntlet->SetTotalGold(steal + 60);
  auto* hazard = dynamic_cast<UIHazardPopup*>(Enter(T::Hazard_Uzir_BandofTheives));
  ASSERT_TRUE(hazard) << "the hazard node opened no hazard popup";
  EXPECT_EQ(hazard->TitleText->text(), "Band of Thieves");
  EXPECT_EQ(hazard->BodyText->text(), engine::Format("Lose {0} Gold", steal));
  EXPECT_EQ(scene.gauntlet->TotalGold(), steal + 60) << "nothing is taken before OK";
  const int saves = run.popups->AutosavesWritten;
  // A second press before the popup is gone takes nothing more.
  hazard->OnOK_Clicked();
  hazard->OnOK_Clicked();
  EXPECT_EQ(scene.gauntlet->TotalGold(), 60) << "taken once";
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(run.popups->AutosavesWritten, saves + 1);

  hazard = QueueHazard(T::Hazard_Uzir_BandofTheives);
  ASSERT_TRUE(hazard);
  ClickUI(hazard->LeaveButton->gameObject());
  EXPECT_EQ(scene.gauntlet->TotalGold(), 0) << "60 gold left to a theft of " << steal;
}

// Each hazard's text and cost: the threat clock (stopping at its end), the heroes' health, the
// fragments (none taken from none). A popup closed without OK costs nothing.
TEST_F(LandmarkHazardTest, EachHazardTellsAndTakesItsCost) {
  StartInVaviru();
  GameManager_Gauntlet* g = scene.gauntlet;
  const EconomyAsset& e = Economy();
  auto L = [](const char* key) { return Localizer::Get(key); };
  struct Case {
    T kind;
    std::string title, body;
    int turnsBefore, fragmentsBefore;
    int turnsAfter, fragmentsAfter, damage;
  };
  const int max = g->MaxTurns;
  const Case cases[] = {
      {T::Hazard_Vaviru_SnakePit, L("GauntletNodeType_Hazard_Vaviru_SnakePit"),
       engine::Format(L("NodeText_HazardSnakePitText"), e.Hazard_SnakePit_Damage), 10, 0, 10 + e.StepCost_SnakePit, 0,
       e.Hazard_SnakePit_Damage},
      {T::Hazard_Uzir_QuickSand, L("GauntletNodeType_Hazard_Uzir_QuickSand"),
       engine::Format(L("NodeText_HazardQuicksandText"), e.StepCost_Quicksand), 10, 0, 10 + e.StepCost_Quicksand, 0, 0},
      {T::Hazard_Uzir_QuickSand, L("GauntletNodeType_Hazard_Uzir_QuickSand"),
       engine::Format(L("NodeText_HazardQuicksandText"), e.StepCost_Quicksand), max - 1, 0, max, 0, 0},
      {T::Hazard_Uzir_SandStorm, L("GauntletNodeType_Hazard_Uzir_SandStorm"),
       engine::Format(L("NodeText_HazardSandStormText"), e.Hazard_SandStorm_Damage, e.Hazard_SandStorm_Essence_Loss),
       10, 0, 10, 0, e.Hazard_SandStorm_Damage},
      {T::Hazard_Uzir_SandStorm, L("GauntletNodeType_Hazard_Uzir_SandStorm"),
       engine::Format(L("NodeText_HazardSandStormText"), e.Hazard_SandStorm_Damage, e.Hazard_SandStorm_Essence_Loss),
       10, 2, 10, 2 - e.Hazard_SandStorm_Essence_Loss, e.Hazard_SandStorm_Damage},
  };
  ASSERT_LT(10 + e.StepCost_Quicksand, max);
  ASSERT_GT(e.StepCost_Quicksand, 1) << "the clock's end case needs a cost past it";
  // What the clock's marks show as it moves (shards, the cataclysm at its end) is not the
  // hazard's: it is closed.
  auto closeOthers = [&] {
    while (Popup()) run.popups->CloseCurrent(true);
    Frame();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.kind, GauntletNodeTypeInfo()) + " at threat " + std::to_string(c.turnsBefore));
    g->SetTurns(c.turnsBefore);
    g->SetFragments(c.fragmentsBefore);
    closeOthers();
    for (HeroVisual* h : Heroes()) h->SetHealth(40);
    UIHazardPopup* hazard = QueueHazard(c.kind);
    ASSERT_TRUE(hazard);
    EXPECT_EQ(hazard->TitleText->text(), c.title);
    EXPECT_EQ(hazard->BodyText->text(), c.body);
    hazard->OnOK_Clicked();
    EXPECT_NE(Popup(), hazard);
    EXPECT_EQ(g->Turns(), c.turnsAfter);
    EXPECT_EQ(g->Fragments(), c.fragmentsAfter);
    EXPECT_EQ(Health(), std::vector<int>(Heroes().size(), 40 - c.damage));
  }

  closeOthers();
  g->SetTurns(10);
  closeOthers();
  UIHazardPopup* closed = QueueHazard(T::Hazard_Vaviru_SnakePit);
  ASSERT_TRUE(closed);
  run.popups->CloseCurrent(true);
  Frame();
  EXPECT_EQ(g->Turns(), 10);
  EXPECT_EQ(Health(), std::vector<int>(Heroes().size(), 40 - e.Hazard_SandStorm_Damage)) << "no cost without OK";

  // A kind that is no hazard keeps the template's texts and only closes.
  UIHazardPopup* none = UIHazardPopup::Build(run.popups->transform(), "NoHazard", T::Empty);
  EXPECT_FALSE(none->_hazardFunc);
  EXPECT_EQ(none->TitleText->text(), "");
  engine::DestroyImmediate(none->gameObject());
}

// The webs turn every neighbour of the squad but a world-event boss and a shard event into a
// fresh monster battle the squad may move to; the spirits swap one artifact of each hero for
// their card.
TEST_F(LandmarkHazardTest, TheWebsMakeBattlesAroundAndTheSpiritsSwapAnArtifact) {
  StartInVaviru();
  std::vector<UIGauntletNode*> around = Current()->NeighborNodes();
  ASSERT_GE(around.size(), 3u);
  around[0]->SetNodeType(T::Town, nullptr);
  around[0]->UseNode();
  around[1]->SetNodeTypeField(T::WorldEvent_MonsterBoss);
  around[2]->SetNodeTypeField(T::ShardEvent);
  UIHazardPopup* webs = QueueHazard(T::Hazard_Vaviru_SpiderWebs);
  ASSERT_TRUE(webs);
  webs->OnOK_Clicked();
  EXPECT_EQ(around[1]->NodeType(), T::WorldEvent_MonsterBoss);
  EXPECT_EQ(around[2]->NodeType(), T::ShardEvent);
  for (size_t i = 0; i < around.size(); ++i) {
    if (i == 1 || i == 2) continue;
    UIGauntletNode* n = around[i];
    SCOPED_TRACE(n->Key);
    EXPECT_EQ(n->NodeType(), T::Monster);
    EXPECT_FALSE(n->Used());
    EXPECT_TRUE(n->Discovered());
    EXPECT_EQ(n->NodeState(), GauntletNodeState::Preview);
    EXPECT_LE(static_cast<int>(n->BattleType), static_cast<int>(NodeBattleID::Breach));
  }

  using Artifacts = std::vector<std::shared_ptr<ArtifactAsset>>;
  GameManager_Gauntlet* g = scene.gauntlet;
  std::vector<Artifacts> before;
  for (HeroVisual* h : Heroes()) before.push_back(h->GetComponent<HeroArtifacts>()->List);
  const Artifacts backpack = scene.gauntlet->BackpackArtifacts;
  UIHazardPopup* spirits = QueueHazard(T::Hazard_Vaviru_WanderingSpirits);
  ASSERT_TRUE(spirits);
  spirits->OnOK_Clicked();
  const std::vector<HeroVisual*> heroes = Heroes();
  for (size_t i = 0; i < heroes.size(); ++i) {
    SCOPED_TRACE(heroes[i]->Name());
    const Artifacts& now = heroes[i]->GetComponent<HeroArtifacts>()->List;
    const auto kept = std::count_if(before[i].begin(), before[i].end(),
                                    [&](const auto& a) { return std::find(now.begin(), now.end(), a) != now.end(); });
    EXPECT_EQ(kept, static_cast<long>(before[i].empty() ? 0 : before[i].size() - 1)) << "one artifact lost";
    for (const auto& a : before[i]) {
      if (std::find(now.begin(), now.end(), a) != now.end()) continue;
      EXPECT_TRUE(std::find(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), a) == g->BackpackArtifacts.end())
          << "the lost artifact left the backpack";
    }
  }
  const auto fresh = std::count_if(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), [&](const auto& a) {
    return std::find(backpack.begin(), backpack.end(), a) == backpack.end();
  });
  EXPECT_EQ(fresh, static_cast<long>(heroes.size())) << "one spirits' card for each hero";
}

TEST_F(LandmarkHazardScreenTest, TheLandmarkAndTheHazardCanBeRead) {
  StartInVaviru();
  BasePopup* landmark = Enter(T::Landmark);
  ASSERT_TRUE(landmark);
  Frames(2);
  display.Keep("landmark_popup");
  EXPECT_EQ(test_support::FaultsUnder({landmark->gameObject()}), std::vector<std::string>{});
  std::set<std::string> drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(landmark->TitleText->text()));
  EXPECT_TRUE(drawn.count(Localizer::Get("Popup_Leave")));
  ClickUI(landmark->LeaveButton->gameObject());

  UIHazardPopup* hazard = QueueHazard(T::Hazard_Uzir_SandStorm);
  ASSERT_TRUE(hazard);
  Frames(40);
  display.Keep("hazard_popup");
  EXPECT_EQ(test_support::FaultsUnder({hazard->gameObject()}), std::vector<std::string>{});
  drawn = test_support::DrawnStrings();
  for (const std::string& s : {hazard->TitleText->text(), hazard->BodyText->text(), Localizer::Get("Popup_OK")})
    EXPECT_TRUE(drawn.count(s)) << s;
}

}  // namespace
}  // namespace landmark_hazard_popups_test
