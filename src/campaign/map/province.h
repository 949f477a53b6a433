#pragma once
// One province of the world map: a hand-built set of map nodes (their neighbours, the capital,
// three landmarks and six neighbourhoods are fixed content) whose kinds are drawn when the
// province loads. The province issues node ids, types its nodes from the campaign's starting
// counts less the active banes, restores the saved node states of a continued run, and answers
// placement requests (quest nodes, the province boss node, the Arena start).
//
// Content: a ProvinceMapAsset (content/Provinces/<name> Map.json) names every node by a key, with
// its authored kind, its position on the map and its neighbours' keys. The asset is checked when
// read: a neighbour, capital, landmark or neighbourhood naming no node, a node named twice, or a
// map without capital is an error naming the file and the field, and the names that cannot be
// resolved are left out, so a broken map still loads what it can. A waypoint or harbour node names
// the province it leads to (LeadsTo) and the key of the node there where the squad lands
// (LeadsToNode); the world map joins the two once every province is built.
//
// The campaign's provinces type their nodes when they load; a node authored with a kind of its own
// (a landmark, a waypoint, a harbour) keeps it, and the random kinds go to the others.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

class GauntletStage;
class QuestAsset;
class UIGauntletNode;
class UIGauntletWorldMap;

class ProvinceMapAsset : public engine::Asset {
 public:
  struct Node {
    std::string Key;
    GauntletNodeType Type = GauntletNodeType::None;
    float X = 0, Y = 0;
    std::vector<std::string> Neighbors;
    // A waypoint's or harbour's destination.
    ::Province LeadsTo = ::Province::None;
    std::string LeadsToNode;
  };
  ::Province Province = ::Province::None;
  // Schools of the province's shrines.
  std::vector<ComboType> Colors;
  std::vector<ComboType> StoneDrops;
  std::vector<Node> Nodes;  // authored order, capital included where it was authored
  std::string Capital;
  std::vector<std::string> Landmarks;
  std::vector<std::vector<std::string>> Neighborhoods;

  void Read(engine::JsonReader& reader) override;
  // The index of the node with that key, or -1.
  int IndexOf(const std::string& key) const;
};
void RegisterProvinceMapType();

class UIGauntletProvince : public engine::Component {
 public:
  static constexpr int MAX_SHARDS = 1;

  engine::Ref<UIGauntletWorldMap> World;
  ::Province _map = ::Province::None;
  std::shared_ptr<GauntletStage> _stage;
  // The province's shrine schools (the stage's colours).
  std::vector<ComboType> _colors;
  std::vector<ComboType> _stoneDrops;
  engine::Ref<UIGauntletNode> ShardNode;
  engine::Ref<UIGauntletNode> _capitalNode;
  std::vector<engine::Ref<UIGauntletNode>> _randomNodes;
  // The nodes authored with a kind of their own, which the typing leaves as they are.
  std::vector<engine::Ref<UIGauntletNode>> _authoredNodes;
  engine::Ref<UIGauntletNode> LandmarkA, LandmarkB, LandmarkC;
  std::vector<engine::Ref<UIGauntletNode>> _neighborhoods[6];
  Milestone CurrentShardDifficulty = Milestone::VeryEasy;
  bool _provinceLoaded = false;

  // Makes the province object under parent with one child object per node of the map, wired as
  // the map says (positions, neighbours, capital, landmarks, neighbourhoods); the nodes keep their
  // authored kinds until Load types them.
  static UIGauntletProvince* Build(const ProvinceMapAsset& map, engine::Transform* parent);
  // Sets each waypoint's and harbour's target from the map, once the world holds every province; a
  // target that the world does not hold is an error naming the map's file and the node's field,
  // and that node leads nowhere (its popup then offers no journey).
  void LinkTravelNodes(const ProvinceMapAsset& map, const UIGauntletWorldMap& world);
  // The node with that authored key, or null.
  UIGauntletNode* NodeByKey(const std::string& key) const;

  ::Province Map() const { return _map; }
  std::shared_ptr<GauntletStage> Stage() const { return _stage; }
  UIGauntletNode* CapitalNode() const;
  // The nodes in authored order; after Load the capital is last.
  std::vector<UIGauntletNode*> Nodes() const;
  std::vector<ComboType> StoneDrops() const { return _stoneDrops; }
  ComboType RandomStoneDrop() const;

  // Once per scene: ids, typing (or the authored kinds of the islands), the capital, and on a
  // continued run the saved node records.
  void Load();
  void AssignNodes();
  // A pool node for that kind with no node of the kind within two steps; after ten refused
  // candidates, any pool node (logged).
  static UIGauntletNode* PickedNodeWithSpace(const std::vector<UIGauntletNode*>& pool, GauntletNodeType type);
  UIGauntletNode* PickStart();
  UIGauntletNode* SetRandomQuestNode_Battle(std::shared_ptr<QuestAsset> quest);
  UIGauntletNode* SetRandomQuestNode_Location(std::shared_ptr<QuestAsset> quest);
  UIGauntletNode* SetRandomQuestNode_HeroBattle(std::shared_ptr<QuestAsset> quest);
  UIGauntletNode* SetBossNode(std::shared_ptr<QuestAsset> quest, UIGauntletNode* specificBossNode);
  UIGauntletNode* SetRandomBossNode_Location(std::shared_ptr<QuestAsset> quest);
  UIGauntletNode* GetRandomNeighborhoodNode(GauntletNodeType type, bool initializeMap);
  void RemoveNodeFromNeighborhoods(GauntletNodeType type);
  void DiscoverAllNodesOfType(GauntletNodeType type);
  void UpdateShardEventLabels();
  void ResetNodes();
  void Clear() { ResetNodes(); }
  // Pops the nodes in from the capital outwards; map input is off meanwhile.
  engine::Routine PopScaleNodes();
};
