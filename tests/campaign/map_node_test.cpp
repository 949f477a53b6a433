// Map nodes on a small hand-made province: the labels and step costs by kind, the blocking rule
// around a reachable battle, the spacing pick, the saved record round trip and the checks of a
// malformed province map.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "campaign/core/team_effects.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/json_reader.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "persistence/save_game.h"
#include "support/app_fixture.h"
#include "support/checkout_paths.h"

namespace map_node_test {
namespace {

using T = GauntletNodeType;

std::string L(const std::string& key) { return Localizer::Get(key); }

class MapNodeTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    engine::ApplicationOptions o;
    o.contentPath = SHARDLANE_CONTENT_DIR;
    OpenLoggedApp("shardlane_map_node", o);
    RegisterFoundationAssetTypes();
    RegisterProvinceMapType();
    economy = EconomyAsset::Get();
    ASSERT_TRUE(economy);
    engine::Random::InitState(7);
  }
  void TearDown() override {
    if (root) engine::DestroyImmediate(root);
    CloseApp();
  }

  // A strip of nodes a-b-c-d-e-f-g (each beside the next) with the capital "cap" beside "a".
  UIGauntletProvince* Strip() {
    ProvinceMapAsset map;
    map.Province = ::Province::Vaviru;
    map.Capital = "cap";
    const char* keys[] = {"a", "b", "c", "d", "e", "f", "g", "cap"};
    for (int i = 0; i < 8; ++i) {
      ProvinceMapAsset::Node n;
      n.Key = keys[i];
      n.X = static_cast<float>(i);
      if (i > 0 && i < 7) n.Neighbors.push_back(keys[i - 1]);
      if (i < 6) n.Neighbors.push_back(keys[i + 1]);
      if (i == 0) n.Neighbors.push_back("cap");
      if (i == 7) n.Neighbors.push_back("a");
      map.Nodes.push_back(n);
    }
    root = engine::GameObject::Create("Root");
    UIGauntletProvince* p = UIGauntletProvince::Build(map, root->transform());
    for (UIGauntletNode* n : p->Nodes()) n->Province = p;
    return p;
  }
  UIGauntletNode* Node(UIGauntletProvince* p, const std::string& key) {
    for (UIGauntletNode* n : p->Nodes())
      if (n->Key == key) return n;
    return p->CapitalNode() && p->CapitalNode()->Key == key ? p->CapitalNode() : nullptr;
  }

  std::shared_ptr<EconomyAsset> economy;
  engine::GameObject* root = nullptr;
};

TEST_F(MapNodeTest, ARevealedNodeShowsItsKindsTitleTextAndStepCost) {
  UIGauntletNode* n = Node(Strip(), "c");
  const EconomyAsset& e = *economy;
  const struct {
    T kind;
    std::string title, body;
    int cost;
  } rows[] = {
      {T::Monster, Localizer::Get("NodeBattleID_Assault") + " " + L("Battle"), L("NodeText_NormalAssault"),
       e.StepCost_Battle},
      {T::Camp, L("NodeText_CampTitle"), L("NodeText_CampText"), e.StepCost_Default},
      {T::Forge, L("NodeText_ForgeTitle"), L("NodeText_ForgeText"), e.StepCost_Stores},
      {T::LootCache, L("NodeText_LootCache"), L("NodeText_LootCacheText"), e.StepCost_LootCache},
      {T::Oracle, L("NodeText_OracleTitle"), L("NodeText_OracleText"), e.StepCost_Oracle},
      {T::Event, L("NodeText_EventTitle"), L("NodeText_EventText"), e.StepCost_Events},
      {T::Hazard_Vaviru_SnakePit, L("NodeText_HazardSnakePitTitle"),
       engine::Format(L("NodeText_HazardSnakePitText"), e.Hazard_SnakePit_Damage), e.StepCost_SnakePit},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(EnumExtensions::Localize(r.kind));
    n->SetNodeType(r.kind, nullptr);
    n->BattleType = NodeBattleID::Assault;
    n->RefreshNodeLabels(true);
    EXPECT_EQ(n->Title(), r.title);
    EXPECT_EQ(n->Body(), r.body);
    EXPECT_EQ(n->ThisNodeCorruption(), r.cost);
    EXPECT_EQ(n->StepCostLabel(), r.cost >= 1 ? "+" + std::to_string(r.cost) : "");
  }
  // A kind without a row keeps the hidden labels and its step cost.
  n->SetNodeType(T::HeroBattle, nullptr);
  n->SetThisNodeCorruption(9);
  n->RefreshNodeLabels(true);
  EXPECT_EQ(n->Title(), L("NodeText_Undiscovered"));
  EXPECT_EQ(n->ThisNodeCorruption(), 9);
  // Hazards cost StepCost_Used whatever the kind and are listed in their fixed order.
  n->SetNodeType(T::Monster, nullptr);
  n->AddMutation(NodeMutations::ArcaneWinds);
  n->AddMutation(NodeMutations::PoisonousCloud);
  n->RefreshNodeLabels(true);
  EXPECT_EQ(n->Body(),
            L("NodeText_NormalAssault") + " - " + L("NodeText_HazardPoisonCloud") + " - " + L("NodeText_ArcaneWinds"));
  EXPECT_EQ(n->ThisNodeCorruption(), e.StepCost_Used);
  n->ClearMutations();
  // A shop whose store was visited costs StepCost_None; the Wandering blessing makes a loot cache free.
  n->SetNodeType(T::LootCache, nullptr);
  engine::GameObject* runObject = engine::GameObject::Create("Run");
  auto* run = runObject->AddComponent<GameManager_Gauntlet>();
  run->TeamEffects = runObject->AddComponent<GauntletTeamEffects>();
  run->TeamEffects->Add(BlessingID::Blessing_of_Wandering, 3);
  GameManager_Gauntlet::Instance = run;
  n->RefreshNodeLabels(true);
  EXPECT_EQ(n->ThisNodeCorruption(), 0);
  EXPECT_EQ(n->StepCostLabel(), "");
  GameManager_Gauntlet::Instance = nullptr;
}

TEST_F(MapNodeTest, AReachableBattleBlocksTheNodesBesideIt) {
  UIGauntletProvince* p = Strip();
  for (UIGauntletNode* n : p->Nodes()) n->SetNodeType(T::Camp, nullptr);
  UIGauntletNode *b = Node(p, "b"), *c = Node(p, "c"), *d = Node(p, "d");
  c->SetNodeType(T::Monster, nullptr);
  b->PreviewNode(true);
  d->PreviewNode(true);
  EXPECT_FALSE(b->Blocked) << "the battle is not reachable yet";
  c->PreviewNode(true);
  EXPECT_TRUE(b->Blocked);
  EXPECT_TRUE(d->Blocked);
  EXPECT_FALSE(c->Blocked) << "a battle is never blocked";
  b->UseNode();
  b->RefreshBlockNode();
  EXPECT_FALSE(b->Blocked) << "a used node is never blocked";
  // Once the battle is no longer in Preview, its neighbours open again.
  c->SetNodeState(GauntletNodeState::Activated);
  d->RefreshBlockNode();
  EXPECT_FALSE(d->Blocked);
}

// A squad walled in (every neighbour used, or barred by a battle beside it) could never move
// again: the used nodes beside it open to it. One with a way on keeps the map as it is.
TEST_F(MapNodeTest, AWalledInSquadMayStepBackOntoTheUsedNodesBesideIt) {
  UIGauntletProvince* p = Strip();
  for (UIGauntletNode* n : p->Nodes()) n->SetNodeType(T::Camp, nullptr);
  UIGauntletNode *b = Node(p, "b"), *c = Node(p, "c"), *d = Node(p, "d"), *e = Node(p, "e");
  e->SetNodeType(T::Monster, nullptr);
  b->UseNode();
  d->PreviewNode(true);
  e->PreviewNode(true);
  ASSERT_TRUE(d->Blocked) << "the battle beside d bars it";
  c->SetNodeState(GauntletNodeState::Activated);
  c->OpenWayBackIfWalledIn();
  EXPECT_EQ(b->NodeState(), GauntletNodeState::Preview) << "the used node behind the squad opens";
  EXPECT_FALSE(b->Blocked);
  EXPECT_TRUE(d->Blocked) << "the barred node stays barred";

  // A pocket of shops visited is no way on: from c and the shop d the squad could only pace.
  d->SetNodeType(T::Forge, nullptr);
  d->SetStoreUsed(true);
  UIGauntletNode* f = Node(p, "f");
  f->UseNode();
  e->UseNode();
  b->UseNode();
  c->OpenWayBackIfWalledIn();
  EXPECT_EQ(b->NodeState(), GauntletNodeState::Preview) << "the shops' pocket opens its used nodes too";
  d->SetStoreUsed(false);
  d->SetNodeType(T::Camp, nullptr);

  // With a way on (d no longer barred) nothing opens.
  b->UseNode();
  ASSERT_NE(b->NodeState(), GauntletNodeState::Preview);
  e->SetNodeState(GauntletNodeState::Activated);
  d->RefreshBlockNode();
  ASSERT_FALSE(d->Blocked);
  c->OpenWayBackIfWalledIn();
  EXPECT_NE(b->NodeState(), GauntletNodeState::Preview);
}

TEST_F(MapNodeTest, TheSpacingPickKeepsTwoStepsFromAKindWhileItCan) {
  UIGauntletProvince* p = Strip();
  for (UIGauntletNode* n : p->Nodes()) n->SetNodeTypeField(T::Monster);
  Node(p, "a")->SetNodeTypeField(T::LootCache);
  // Only "d", "e", "f" and "g" are more than two steps from "a".
  std::vector<UIGauntletNode*> pool = {Node(p, "b"), Node(p, "c"), Node(p, "d"), Node(p, "e")};
  for (int i = 0; i < 20; ++i) {
    UIGauntletNode* picked = UIGauntletProvince::PickedNodeWithSpace(pool, T::LootCache);
    EXPECT_TRUE(picked == Node(p, "d") || picked == Node(p, "e")) << picked->Key;
  }
  EXPECT_EQ(Logged(engine::LogType::Error, "Failed - Picking"), 0);
  // With no free place the pick takes any node of the pool and says so.
  std::vector<UIGauntletNode*> near = {Node(p, "b"), Node(p, "c")};
  UIGauntletNode* any = UIGauntletProvince::PickedNodeWithSpace(near, T::LootCache);
  EXPECT_TRUE(any == near[0] || any == near[1]);
  EXPECT_EQ(Logged(engine::LogType::Error, "Failed - Picking a completely random location for LootCache"), 1);
}

TEST_F(MapNodeTest, ASavedRecordRestoresTheNode) {
  UIGauntletProvince* p = Strip();
  UIGauntletNode* n = Node(p, "e");
  n->ID = 4;
  n->SetNodeType(T::Shrine, nullptr);
  n->ComboColor = ComboType::Void;
  n->ChestBattle = true;
  n->TeleportCooldown = 7;
  n->LootCacheRarity = Artifact::Rarity::Epic;
  n->DiscoverNode();
  n->AddMutation(NodeMutations::SandStorm);
  n->CorruptNextStep(false, false);
  SaveNode record = SaveNode::Fresh();
  n->FillRecord(record);
  auto bytes = SaveNode::Encode({record});
  std::string why;
  auto back = SaveNode::Decode(bytes, &why);
  ASSERT_TRUE(back) << why;
  UIGauntletNode* m = Node(p, "f");
  m->Load((*back)[0]);
  EXPECT_EQ(m->NodeType(), T::Shrine);
  EXPECT_EQ(m->ComboColor, ComboType::Void);
  EXPECT_TRUE(m->ChestBattle);
  EXPECT_EQ(m->TeleportCooldown, 7);
  EXPECT_EQ(m->LootCacheRarity, Artifact::Rarity::Epic);
  EXPECT_TRUE(m->Discovered());
  EXPECT_TRUE(m->HasMutation(NodeMutations::SandStorm));
  EXPECT_TRUE(m->CorruptedNextTurn);
  EXPECT_EQ(m->CorruptionTurns(), 1) << "a pending corruption lands one move after the load";
  EXPECT_EQ((*back)[0].ProvinceID, static_cast<int>(::Province::Vaviru));
}

TEST_F(MapNodeTest, AMalformedProvinceMapNamesTheFieldAndStillLoads) {
  const std::string text = R"({"type": "ProvinceMapAsset", "Province": "Uzir", "Colors": ["Light", "Purple"],
    "Capital": "x", "Landmarks": ["a", "nowhere"], "Neighborhoods": [["a"], [3]],
    "Nodes": [{"Key": "a", "Neighbors": ["b", "ghost", "a"]}, {"Key": "b", "Neighbors": ["a"]}, {"Key": "a"},
              {"Key": "w", "Type": "Waypoint", "LeadsTo": "Vaviru"},
              {"Key": "h", "Type": "Harbor", "LeadsTo": "Vaviru", "LeadsToNode": "ghost"}]})";
  engine::JsonProblems problems;
  engine::JsonReader r = engine::JsonReader::Parse(text, "Provinces/Bad Map.json", problems);
  ProvinceMapAsset map;
  map.Read(r);
  const std::string report = problems.ToString();
  for (const char* part : {"Colors", "\"Purple\" is no school", "Capital", "Landmarks", "Neighborhoods",
                           "Nodes[0].Neighbors", "\"ghost\"", "Nodes[2].Key", "named twice", "Nodes[3].LeadsToNode"})
    EXPECT_NE(report.find(part), std::string::npos) << part << " missing from:\n" << report;
  EXPECT_NE(report.find("Provinces/Bad Map.json"), std::string::npos);
  ASSERT_EQ(map.Nodes.size(), 5u);
  EXPECT_EQ(map.Nodes[0].Neighbors, std::vector<std::string>{"b"});
  EXPECT_EQ(map.Colors, std::vector<ComboType>{ComboType::Light});
  EXPECT_TRUE(map.Capital.empty());
  // Without a capital the province still loads its nodes; the error says why it has none.
  root = engine::GameObject::Create("Root");
  UIGauntletProvince* p = UIGauntletProvince::Build(map, root->transform());
  p->Load();
  EXPECT_EQ(p->Nodes().size(), 5u);
  EXPECT_EQ(Logged(engine::LogType::Error, "the map has no capital"), 1);
  // The harbour names a node its province does not hold: the error names the map's file and the
  // node's field, and the harbour leads nowhere.
  map.resourcePath = "Provinces/Bad Map";
  engine::GameObject* first = root;
  UIGauntletWorldMap* world = first->AddComponent<UIGauntletWorldMap>();
  world->_vaviru = Strip();  // a root of its own, which the fixture puts away
  p->LinkTravelNodes(map, *world);
  EXPECT_EQ(
      Logged(engine::LogType::Error, "Provinces/Bad Map: Nodes[4].LeadsToNode: \"ghost\" names no node of Vaviru"), 1);
  UIGauntletNode* harbor = Node(p, "h");
  ASSERT_TRUE(harbor);
  EXPECT_EQ(harbor->_waypointEndNode.get(), nullptr);
  EXPECT_EQ(harbor->_waypointEndProvince, ::Province::None);
  engine::DestroyImmediate(first);
}

}  // namespace
}  // namespace map_node_test
