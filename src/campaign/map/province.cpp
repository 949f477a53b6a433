/*
 * Turns an authored province map into live map nodes, draws their kinds for a run and answers
 * later requests for special nodes. Reading the asset strips keys that resolve to nothing, and
 * Build relies on that when it turns keys into node pointers. LinkTravelNodes needs the target
 * provinces built first; Load then issues ids, types the nodes and lays saved records over them.
 * The quest, boss and start requests choose by node kind, so they belong after Load. Nearly
 * everything works through _randomNodes, which lacks the capital until Load appends it.
 */
#include "campaign/map/province.h"

#include "campaign/core/gauntlet_stage.h"

#include <algorithm>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>
#include "campaign/map/map_node.h"
#include "campaign/map/world_map.h"

#include "engine/core/json_reader.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/save_game.h"

namespace {

using T = GauntletNodeType;
using Bane = BaneAsset::ID;

// Drops references that are empty or whose node is gone, so callers can use every pointer they
// get; the result may be shorter than the input and its indices need not match.
std::vector<UIGauntletNode*> Resolve(const std::vector<engine::Ref<UIGauntletNode>>& refs) {
  std::vector<UIGauntletNode*> out;
  for (const auto& r : refs)
    if (r) out.push_back(r.get());
  return out;
}

// An inactive bane cuts nothing, so the result can be subtracted from a starting count without a
// further test.
int BaneCut(Bane id) { return BaneAsset::IsBaneActive(id) ? BaneAsset::BaneValue(id) : 0; }

// A uniformly random element; null for an empty list.
UIGauntletNode* RandomOf(const std::vector<UIGauntletNode*>& list) {
  // Tested first because the range 0 to 0 holds no valid index. The upper bound is passed as the
  // size, which relies on Range leaving it out: a list of 4 gives indices 0 to 3.
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// ---------------------------------------------------------------- content

void ProvinceMapAsset::Read(engine::JsonReader& r) {
  ReadEnum(r, "Province", Province, ProvinceInfo());
  auto readSchools = [&](const char* key, std::vector<ComboType>& out) {
    std::vector<std::string> names;
    r.Read(key, names);
    const EnumInfo& info = ComboTypeInfo();
    for (const std::string& name : names) {
      // Schools are matched by exact name. An unknown one is reported and skipped, and the names
      // after it are still read.
      auto it = std::find(info.names.begin(), info.names.end(), name);
      if (it == info.names.end()) {
        r.Problem(key, "\"" + name + "\" is no school");
        continue;
      }
      const size_t i = static_cast<size_t>(it - info.names.begin());
      // An enum without explicit values counts from 0, so the third name is value 2; otherwise the
      // value stands at the same index in info.values.
      out.push_back(static_cast<ComboType>(info.values.empty() ? static_cast<int>(i) : info.values[i]));
    }
  };
  readSchools("Colors", Colors);
  readSchools("StoneDrops", StoneDrops);
  r.ForEach("Nodes", [&](engine::JsonReader& n) {
    Node node;
    n.Require("Key", node.Key);
    ReadEnum(n, "Type", node.Type, GauntletNodeTypeInfo());
    n.Read("X", node.X);
    n.Read("Y", node.Y);
    n.Read("Neighbors", node.Neighbors);
    ReadEnum(n, "LeadsTo", node.LeadsTo, ProvinceInfo());
    n.Read("LeadsToNode", node.LeadsToNode);
    const bool travel = node.Type == T::Waypoint || node.Type == T::Harbor;
    // Both halves of a destination are needed. The node is kept even when this is reported;
    // LinkTravelNodes skips a travel node with an incomplete destination, and it passes over other
    // kinds by their type, so a stray destination on them has no effect.
    if (travel && (node.LeadsTo == ::Province::None || node.LeadsToNode.empty()))
      n.Problem(node.LeadsTo == ::Province::None ? "LeadsTo" : "LeadsToNode",
                "a waypoint or harbour must name the province (LeadsTo) and the node there (LeadsToNode) it leads to");
    else if (!travel && (node.LeadsTo != ::Province::None || !node.LeadsToNode.empty()))
      n.Problem("LeadsTo", "only a waypoint or harbour leads to another province; the destination is ignored");
    Nodes.push_back(std::move(node));
  });
  r.Require("Capital", Capital);
  r.Read("Landmarks", Landmarks);
  if (r.Has("Neighborhoods")) {
    // Read as raw JSON because the field is a list of lists, which is walked by hand below.
    const nlohmann::json& hoods = r.Child("Neighborhoods").raw();
    if (!hoods.is_array()) r.Problem("Neighborhoods", "is not a list of lists of node keys");
    else
      for (const nlohmann::json& list : hoods) {
        std::vector<std::string> keys;
        if (list.is_array())
          for (const nlohmann::json& k : list)
            if (k.is_string()) keys.push_back(k.get<std::string>());
        // Only strings were collected, so a shorter keys list shows that some entry was of another
        // type: [\"a\", 3, \"b\"] gives 2 keys for 3 entries. The strings that were found are
        // still used.
        if (!list.is_array() || keys.size() != list.size())
          r.Problem("Neighborhoods", "holds an entry that is not a list of node keys");
        // Pushed even when empty, so each neighbourhood keeps its authored index. Build fills the
        // slot with that number, and the messages below name it.
        Neighborhoods.push_back(std::move(keys));
      }
  }
  // Every name must resolve: a node named twice, and a name that names no node, is reported and
  // left out.
  std::set<std::string> seen;
  // The keys must be unique because neighbours, capital, landmarks and neighbourhoods all refer to
  // nodes by key alone.
  for (size_t i = 0; i < Nodes.size(); ++i) {
    if (!seen.insert(Nodes[i].Key).second)
      r.Problem("Nodes[" + std::to_string(i) + "].Key", "\"" + Nodes[i].Key + "\" is named twice");
  }
  for (size_t i = 0; i < Nodes.size(); ++i) {
    auto& ns = Nodes[i].Neighbors;
    for (auto it = ns.begin(); it != ns.end();) {
      // A node may not neighbour itself. Removing unresolved keys here is what lets Build index by
      // the result of IndexOf without testing for -1.
      if (IndexOf(*it) < 0 || *it == Nodes[i].Key) {
        r.Problem("Nodes[" + std::to_string(i) + "].Neighbors", "\"" + *it + "\" names no other node of the map");
        // The message above reads the key, so it must come before the erase; erase returns the
        // next element, hence no increment on this path.
        it = ns.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (!Capital.empty() && IndexOf(Capital) < 0) {
    r.Problem("Capital", "\"" + Capital + "\" names no node of the map");
    // With the name cleared the map goes on without a capital, and Load logs that the province has
    // none.
    Capital.clear();
  }
  auto keep = [&](std::vector<std::string>& keys, const std::string& field) {
    // remove_if calls the predicate exactly once per key, so the report inside it appears once for
    // each bad entry.
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [&](const std::string& k) {
                                if (IndexOf(k) >= 0) return false;
                                r.Problem(field, "\"" + k + "\" names no node of the map");
                                return true;
                              }),
               keys.end());
  };
  keep(Landmarks, "Landmarks");
  for (size_t i = 0; i < Neighborhoods.size(); ++i) keep(Neighborhoods[i], "Neighborhoods[" + std::to_string(i) + "]");
}

// A linear search that returns the first match, so a key used twice resolves to the earlier node.
int ProvinceMapAsset::IndexOf(const std::string& key) const {
  for (size_t i = 0; i < Nodes.size(); ++i)
    if (Nodes[i].Key == key) return static_cast<int>(i);
  return -1;
}

void RegisterProvinceMapType() {
  engine::AssetTypes::Register("ProvinceMapAsset", [] { return std::make_unique<ProvinceMapAsset>(); });
}

// ---------------------------------------------------------------- building

UIGauntletProvince* UIGauntletProvince::Build(const ProvinceMapAsset& map, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(EnumName(map.Province, ProvinceInfo()), parent);
  UIGauntletProvince* p = go->AddComponent<UIGauntletProvince>();
  p->_map = map.Province;
  p->_colors = map.Colors;
  p->_stoneDrops = map.StoneDrops;
  // Parallel to map.Nodes: made[i] is the object of map.Nodes[i], so an index from IndexOf serves
  // for both lists.
  std::vector<UIGauntletNode*> made;
  for (const ProvinceMapAsset::Node& n : map.Nodes) {
    engine::GameObject* nodeObject = engine::GameObject::Create(n.Key, go->transform());
    nodeObject->transform()->SetLocalPosition({n.X, n.Y, 0});
    UIGauntletNode* node = nodeObject->AddComponent<UIGauntletNode>();
    node->Key = n.Key;
    node->SetNodeTypeField(n.Type);
    made.push_back(node);
  }
  // A second pass, because a node may name a neighbour that is authored after it and all objects
  // must exist before they can be wired.
  for (size_t i = 0; i < map.Nodes.size(); ++i) {
    std::vector<engine::Ref<UIGauntletNode>> ns;
    // IndexOf is not tested here; the map must have gone through Read, which removed the keys that
    // would give -1.
    for (const std::string& k : map.Nodes[i].Neighbors) ns.emplace_back(made[static_cast<size_t>(map.IndexOf(k))]);
    made[i]->SetNeighbors(std::move(ns));
  }
  auto byKey = [&](const std::string& k) -> UIGauntletNode* {
    const int i = map.IndexOf(k);
    return i < 0 ? nullptr : made[static_cast<size_t>(i)];
  };
  p->_capitalNode = byKey(map.Capital);
  // The capital stays out of both lists, so the random typing cannot take it; Load adds it to
  // _randomNodes at the end. Nodes with an authored kind go into both lists: they count as nodes
  // of the province but are left out of the draw.
  for (UIGauntletNode* n : made)
    if (n != p->_capitalNode.get()) {
      p->_randomNodes.emplace_back(n);
      if (n->NodeType() != T::None) p->_authoredNodes.emplace_back(n);
    }
  engine::Ref<UIGauntletNode>* landmarks[] = {&p->LandmarkA, &p->LandmarkB, &p->LandmarkC};
  // Landmarks fill A, B and C in authored order. A shorter list leaves the rest null, and entries
  // after the third are ignored; neighbourhoods are cut off after six in the same way.
  for (size_t i = 0; i < map.Landmarks.size() && i < 3; ++i) *landmarks[i] = byKey(map.Landmarks[i]);
  for (size_t i = 0; i < map.Neighborhoods.size() && i < 6; ++i)
    for (const std::string& k : map.Neighborhoods[i]) p->_neighborhoods[i].emplace_back(byKey(k));
  return p;
}

void UIGauntletProvince::LinkTravelNodes(const ProvinceMapAsset& map, const UIGauntletWorldMap& world) {
  for (size_t i = 0; i < map.Nodes.size(); ++i) {
    const ProvinceMapAsset::Node& n = map.Nodes[i];
    if (n.Type != T::Waypoint && n.Type != T::Harbor) continue;
    if (n.LeadsTo == ::Province::None || n.LeadsToNode.empty()) continue;  // reported when read
    UIGauntletNode* node = NodeByKey(n.Key);
    if (!node) continue;
    const std::string field = map.resourcePath + ": Nodes[" + std::to_string(i) + "]";
    UIGauntletProvince* to = world.ProvinceOf(n.LeadsTo);
    // NodeByKey also finds the capital of a province that has not loaded yet, so linking does not
    // depend on whether the target province has run Load.
    UIGauntletNode* target = to ? to->NodeByKey(n.LeadsToNode) : nullptr;
    if (!to)
      GameLog::Error(field + ".LeadsTo: the world holds no province " + EnumName(n.LeadsTo, ProvinceInfo()) + "; " +
                     n.Key + " leads nowhere");
    else if (!target)
      GameLog::Error(field + ".LeadsToNode: \"" + n.LeadsToNode + "\" names no node of " +
                     EnumName(n.LeadsTo, ProvinceInfo()) + "; " + n.Key + " leads nowhere");
    // Both fields are written together, and a failed lookup resets both, so a node never names a
    // province without a node in it.
    node->_waypointEndProvince = target ? n.LeadsTo : ::Province::None;
    node->_waypointEndNode = target;
  }
}

UIGauntletNode* UIGauntletProvince::NodeByKey(const std::string& key) const {
  for (const engine::Ref<UIGauntletNode>& n : _randomNodes)
    if (n && n->Key == key) return n.get();
  // Before Load the capital is not in _randomNodes and needs this test of its own.
  if (_capitalNode && _capitalNode->Key == key) return _capitalNode.get();
  return nullptr;
}

UIGauntletNode* UIGauntletProvince::CapitalNode() const { return _capitalNode.get(); }

std::vector<UIGauntletNode*> UIGauntletProvince::Nodes() const { return Resolve(_randomNodes); }

ComboType UIGauntletProvince::RandomStoneDrop() const {
  if (_stoneDrops.empty()) return ComboType::None;
  return _stoneDrops[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_stoneDrops.size())))];
}

// ---------------------------------------------------------------- load and typing

void UIGauntletProvince::ResetNodes() {
  for (UIGauntletNode* n : Nodes()) n->ResetNode();
  // The shard node can be one handed to SetBossNode by the caller, and the capital is missing from
  // Nodes() until Load ends, so both are reset by name. A node that is also in the list is simply
  // reset twice.
  if (ShardNode) ShardNode->ResetNode();
  if (_capitalNode) _capitalNode->ResetNode();
}

void UIGauntletProvince::Load() {
  // Runs once per object. A second pass would issue new ids, draw the kinds again and append the
  // capital a second time. ResetNodes and Clear leave the flag set.
  if (_provinceLoaded) return;
  _provinceLoaded = true;
  // The province's battles: this run's own copy of its stage.
  _stage = GauntletStage::ForProvince(_map);
  ResetNodes();
  for (UIGauntletNode* n : Nodes()) {
    n->gameObject()->SetActive(true);
    n->Province = this;
    // Ids follow the authored order, with the capital last. Saved records are matched by these
    // numbers, so changing the order of nodes in a map, or of the steps here, would attach old
    // records to other nodes.
    n->ID = UIGauntletWorldMap::NextNodeID();
  }
  // These two maps are played as authored: no kinds are drawn, and their shrines all get the
  // Elemental school instead of one from Colors.
  if (_map == ::Province::Boss || _map == ::Province::Tutorial) {
    for (UIGauntletNode* n : Nodes()) {
      // Build stored the kind through SetNodeTypeField, so the node is handed its own kind again,
      // this time through SetNodeType.
      n->SetNodeType(n->NodeType(), nullptr);
      if (n->NodeType() == T::Shrine) n->ComboColor = ComboType::Elemental;
    }
  } else {
    // A node authored with a kind of its own (a landmark, a waypoint, a harbour) keeps it.
    for (UIGauntletNode* n : Resolve(_authoredNodes)) n->SetNodeType(n->NodeType(), nullptr);
    AssignNodes();
  }
  if (UIGauntletNode* capital = _capitalNode.get()) {
    capital->ID = UIGauntletWorldMap::NextNodeID();
    capital->Province = this;
    capital->gameObject()->SetActive(true);
    capital->SetNodeType(T::Capital, nullptr);
    capital->DiscoverNode();
    // From here on Nodes() includes the capital, so the saved records below can reach it and later
    // searches see it. Appending it last keeps the other nodes at their authored positions.
    _randomNodes.emplace_back(capital);
  } else {
    GameLog::Error("Province " + EnumName(_map, ProvinceInfo()) + ": the map has no capital; the province has none");
  }
  if (Settings::LoadSavedGame) {
    auto save = SaveGame::Get(Settings::CurrentSaveSlot);
    // Without a save the freshly drawn kinds simply stand.
    if (!save) return;
    const std::vector<UIGauntletNode*> nodes = Nodes();
    for (const SaveNode& record : save->NodeStates()) {
      // The save holds the records of more than one province, so those of others are passed over;
      // a record whose id matches no node here is skipped as well.
      if (record.ProvinceID != static_cast<int>(_map)) continue;
      auto it = std::find_if(nodes.begin(), nodes.end(), [&](UIGauntletNode* n) { return n->ID == record.ID; });
      if (it == nodes.end()) continue;
      (*it)->Load(record);
      // The type is read after the record was applied, so it is the saved kind and not the one
      // drawn above. Restoring ShardNode makes a later SetBossNode reuse this node instead of
      // picking another.
      if ((*it)->NodeType() == T::WorldEvent_MonsterBoss || (*it)->NodeType() == T::ShardEvent) {
        ShardNode = *it;
        (*it)->DiscoverNode();
      }
    }
  }
}

// Deals kinds to a shrinking pool: each placed node leaves it, the order of the calls decides who
// comes first when nodes run short, and what remains becomes monster battles.
void UIGauntletProvince::AssignNodes() {
  auto e = EconomyAsset::Get();
  if (!e) return;  // Get has logged why
  const bool lessAll = BaneAsset::IsBaneActive(Bane::LessHealthShrineLootCacheCamps);
  // One bane value that is taken off three kinds at once: loot caches, camps and shrines. With 5
  // starting caches, a cache cut of 1, a shared cut of 1 and lessAll active, 5 - 1 - 1 - 1 = 2
  // caches are placed. A result below zero places none.
  const int shrineLootCamp = BaneCut(Bane::LessShrinesLootCacheCampAtStart);
  const int lootCaches =
      e->StartingLootCaches - BaneCut(Bane::LessLootcachesAtStart) - shrineLootCamp - (lessAll ? 1 : 0);
  const int camps = e->StartingCampsites - BaneCut(Bane::LessCampfiresAtStart) - shrineLootCamp - (lessAll ? 1 : 0);
  const int shrines = e->StartingShrines - BaneCut(Bane::LessShrinesAtStart) - shrineLootCamp - (lessAll ? 1 : 0);
  const int oracles = e->StartingOracles - BaneCut(Bane::LessOraclesAtStart);

  std::vector<UIGauntletNode*> pool = Nodes();
  // During Load the capital is not in the list yet; the removal matters if this is called after
  // Load, when it is.
  pool.erase(std::remove(pool.begin(), pool.end(), _capitalNode.get()), pool.end());
  for (UIGauntletNode* n : Resolve(_authoredNodes)) pool.erase(std::remove(pool.begin(), pool.end(), n), pool.end());
  RandomNoRepeat eliteTypes(0, 3);

  auto take = [&](UIGauntletNode* n) { pool.erase(std::remove(pool.begin(), pool.end(), n), pool.end()); };
  auto random = [&]() -> UIGauntletNode* { return RandomOf(pool); };
  // Places up to count nodes and stops early when the pool is empty. The after step runs once the
  // type is set and before the node leaves the pool, so it can refine or replace the kind.
  auto place = [&](T type, int count, bool spaced, auto&& after) {
    for (int i = 0; i < count && !pool.empty(); ++i) {
      UIGauntletNode* n = spaced ? PickedNodeWithSpace(pool, type) : random();
      if (!n) continue;
      n->SetNodeType(type, nullptr);
      after(n);
      take(n);
    }
  };
  auto nothing = [](UIGauntletNode*) {};
  // Negative counts are raised to 0 first; otherwise a heavily cut kind would hide a shortage in
  // another: -2 and 5 must ask for 5 nodes, not 3.
  const size_t wanted = static_cast<size_t>(
      std::max(0, e->StartingForges) + std::max(0, e->StartingTrainers) + std::max(0, e->StartingAlchemist) +
      std::max(0, e->StartingOutposts) + std::max(0, lootCaches) + std::max(0, camps) + std::max(0, shrines) +
      std::max(0, oracles) + std::max(0, e->StartingEvents) + std::max(0, e->StartingUsed) +
      std::max(0, e->StartingPick3) + std::max(0, e->StartingFreeCards) + std::max(0, e->StartingTowns) +
      std::max(0, e->StartingTraders) + std::max(0, e->StartingVillages) + std::max(0, e->StartingMentors) +
      std::max(0, e->StartingExplores) + std::max(0, e->StartingEssences) + std::max(0, e->StartingCleanses) +
      std::max(0, e->StartingHeroQuests) + std::max(0, e->StartingHazards) + std::max(0, e->StartingEliteBattles));
  if (wanted > pool.size())
    GameLog::Error("Province " + EnumName(_map, ProvinceInfo()) + ": the starting counts ask for " +
                   std::to_string(wanted) + " nodes but the map has " + std::to_string(pool.size()) +
                   " besides its capital; the last kinds are placed as far as nodes remain");

  place(T::Forge, e->StartingForges, false, nothing);
  place(T::Trainer, e->StartingTrainers, false, nothing);
  place(T::Alchemist, e->StartingAlchemist, false, nothing);
  place(T::Outpost, e->StartingOutposts, false, nothing);
  place(T::LootCache, lootCaches, true, nothing);
  place(T::Camp, camps, true, nothing);
  // Skipped when no shrine would be placed, so a map without colours is reported only when it
  // matters.
  if (shrines > 0 && !pool.empty()) {
    if (_colors.empty())
      GameLog::Error("Province " + EnumName(_map, ProvinceInfo()) +
                     ": the map names no shrine colours (Colors); its shrines take none");
    std::unique_ptr<RandomNoRepeat> colors;
    // The generator is made only when there is at least one colour, since it needs a range with
    // something in it; otherwise the pointer stays null and the shrines get None.
    if (!_colors.empty()) colors = std::make_unique<RandomNoRepeat>(0, static_cast<int>(_colors.size()));
    place(T::Shrine, shrines, true, [&](UIGauntletNode* n) {
      n->ComboColor = colors ? _colors[static_cast<size_t>(colors->Next())] : ComboType::None;
      // SetNodeType ran before the colour was known, so the labels are refreshed once it is set.
      n->RefreshNodeLabels(false);
    });
  }
  place(T::Oracle, oracles, true, nothing);
  place(T::Event, e->StartingEvents, false, nothing);
  place(T::Empty, e->StartingUsed, false, nothing);
  place(T::Pick3, e->StartingPick3, false, nothing);
  place(T::FreeCards, e->StartingFreeCards, false, nothing);
  // The province's towns and merchants, its finds and its cleansing spring.
  place(T::Town, e->StartingTowns, false, nothing);
  place(T::Trader, e->StartingTraders, false, nothing);
  place(T::Village, e->StartingVillages, true, nothing);
  place(T::Mentor, e->StartingMentors, false, nothing);
  place(T::Explore, e->StartingExplores, true, nothing);
  place(T::EssenceUnlock, e->StartingEssences, false, nothing);
  place(T::CleanseNode, e->StartingCleanses, false, nothing);
  // A hero's challenge: a story that leads to the battle against the hero.
  place(T::Event_HeroQuest, e->StartingHeroQuests, false, nothing);
  // Hazards start as plain events. In the three provinces tested below they are retyped to a
  // random hazard of that province; elsewhere they stay events, so there this count adds to
  // StartingEvents.
  place(T::Event, e->StartingHazards, false, [&](UIGauntletNode* n) {
    if (_map == ::Province::Vaviru || _map == ::Province::Uzir || _map == ::Province::Scorched_Lands) {
      T hazard = UIGauntletWorldMap::ProvinceHazards_Random(_map);
      n->SetNodeType(hazard, nullptr);
    }
  });
  place(T::MonsterElite, e->StartingEliteBattles, false,
        [&](UIGauntletNode* n) { n->BattleType = static_cast<NodeBattleID>(eliteTypes.Next()); });
  std::vector<UIGauntletNode*> monsters;
  // Every node still in the pool becomes an assault battle, so no pool node is left without a
  // kind. The monsters list is kept for the corruption step.
  for (UIGauntletNode* n : std::vector<UIGauntletNode*>(pool)) {
    n->SetNodeType(T::Monster, nullptr);
    n->BattleType = NodeBattleID::Assault;
    monsters.push_back(n);
  }
  pool.clear();
  if (BaneAsset::IsBaneActive(Bane::CorruptBattles) && !monsters.empty()) {
    RandomNoRepeat pick(0, static_cast<int>(monsters.size()));
    const int count = BaneAsset::BaneValue(Bane::CorruptBattles);
    // Bounded by the number of monster nodes as well, so the non-repeating pick is never asked for
    // more than it holds: a bane value of 5 with 3 monsters changes 3 nodes.
    for (int i = 0; i < count && i < static_cast<int>(monsters.size()); ++i) {
      UIGauntletNode* n = monsters[static_cast<size_t>(pick.Next())];
      const bool v = _map == ::Province::Vaviru, u = _map == ::Province::Uzir, s = _map == ::Province::Scorched_Lands;
      if (!v && !u && !s) continue;
      // An even chance between the two mutations that belong to the province; other provinces were
      // passed over above.
      const bool high = engine::Random::value() > 0.5f;
      if (v) n->AddMutation(high ? NodeMutations::ArcaneWinds : NodeMutations::PoisonousCloud);
      if (u) n->AddMutation(high ? NodeMutations::SandStorm : NodeMutations::ElectricTempest);
      if (s) n->AddMutation(high ? NodeMutations::LavaPit : NodeMutations::VolatileRift);
    }
  }
}

UIGauntletNode* UIGauntletProvince::PickedNodeWithSpace(const std::vector<UIGauntletNode*>& pool, T type) {
  if (pool.empty()) return nullptr;
  // A single node is returned without the spacing test, as there is nothing else to choose from.
  if (pool.size() == 1) return pool.front();
  RandomNoRepeat order(0, static_cast<int>(pool.size()));
  for (int tries = 0; tries < 10; ++tries) {
    UIGauntletNode* candidate = pool[static_cast<size_t>(order.Next())];
    bool refused = false;
    // Looks two steps out. In a chain A - B - C, candidate A is refused when B or C already has
    // the kind. The candidate itself is skipped, since it is a neighbour of its own neighbours.
    for (UIGauntletNode* n : candidate->NeighborNodes()) {
      if (n == candidate) continue;
      if (n->NodeType() == type) refused = true;
      for (UIGauntletNode* m : n->NeighborNodes())
        if (!refused && m != candidate && m->NodeType() == type) refused = true;
      if (refused) break;
    }
    if (!refused) return candidate;
  }
  GameLog::Error("Failed - Picking a completely random location for " + EnumName(type, GauntletNodeTypeInfo()));
  return RandomOf(pool);
}

// ---------------------------------------------------------------- placement

UIGauntletNode* UIGauntletProvince::PickStart() {
  UIGauntletNode* best = nullptr;
  int bestBattle = 0;
  size_t bestNeighbours = std::numeric_limits<size_t>::max();
  for (UIGauntletNode* n : Nodes()) {
    if (n->NodeType() != T::Empty && n->NodeType() != T::Monster) continue;
    const auto ns = n->NeighborNodes();
    const int battles =
        static_cast<int>(std::count_if(ns.begin(), ns.end(), [](UIGauntletNode* m) { return m->IsBattleNode(); }));
    if (ns.size() < bestNeighbours && battles >= bestBattle) {
      best = n;
      bestBattle = battles;
      bestNeighbours = ns.size();
    }
  }
  if (best) best->SetNodeType(T::Start, nullptr);
  return best;
}

UIGauntletNode* UIGauntletProvince::SetRandomQuestNode_Battle(std::shared_ptr<QuestAsset> quest) {
  std::vector<UIGauntletNode*> c;
  for (UIGauntletNode* n : Nodes())
    if (n->NodeType() == T::Monster && !n->Used()) c.push_back(n);
  // At least two candidates are required, so the last unused monster node is never turned into a
  // quest; callers must expect null, in which case no node was changed.
  if (c.size() < 2) return nullptr;
  UIGauntletNode* n = RandomOf(c);
  n->SetNodeType(T::Quest, std::move(quest));
  return n;
}

UIGauntletNode* UIGauntletProvince::SetRandomQuestNode_Location(std::shared_ptr<QuestAsset> quest) {
  UIGauntletNode* current = World ? World->CurrentNode() : nullptr;
  std::vector<UIGauntletNode*> c;
  // An event must be unused, while an empty node qualifies either way. The squad's current node
  // and nodes that already hold a quest are left out.
  for (UIGauntletNode* n : Nodes())
    if (((n->NodeType() == T::Event && !n->Used()) || n->NodeType() == T::Empty) && n != current && !n->Quest())
      c.push_back(n);
  if (c.size() < 2) return nullptr;
  UIGauntletNode* n = RandomOf(c);
  // Read before the type changes, because a used node is put into the Preview state afterwards.
  const bool wasUsed = n->Used();
  n->SetNodeType(T::Quest, std::move(quest));
  if (wasUsed) n->SetNodeState(GauntletNodeState::Preview);
  return n;
}

UIGauntletNode* UIGauntletProvince::SetRandomQuestNode_HeroBattle(std::shared_ptr<QuestAsset> quest) {
  std::vector<UIGauntletNode*> c;
  for (UIGauntletNode* n : Nodes())
    if (n->IsCorrupted) c.push_back(n);
  // The fallback takes any monster node, used or not. Unlike the two requests above, a single
  // candidate is enough here, and null comes back only when there is none.
  if (c.empty()) {
    GameLog::Warning("No corrupt node found, using a monster node for hero battle");
    for (UIGauntletNode* n : Nodes())
      if (n->NodeType() == T::Monster) c.push_back(n);
  }
  UIGauntletNode* n = RandomOf(c);
  if (n) n->SetNodeType(T::Quest, std::move(quest));
  return n;
}

UIGauntletNode* UIGauntletProvince::SetBossNode(std::shared_ptr<QuestAsset> quest, UIGauntletNode* specificBossNode) {
  // An existing shard node wins over specificBossNode, so repeated calls keep the boss in one
  // place. The quest is passed on as a copy because it is still needed for SetNodeType below.
  if (!ShardNode) ShardNode = specificBossNode ? specificBossNode : SetRandomBossNode_Location(quest);
  UIGauntletNode* n = ShardNode.get();
  if (!n) {
    GameLog::Error("Province " + EnumName(_map, ProvinceInfo()) + ": no node could hold the province boss");
    return nullptr;
  }
  n->Province = this;
  n->CleanseNode(true);
  n->SetNodeType(T::WorldEvent_MonsterBoss, std::move(quest));
  n->PreviewBossNode(false);
  n->DiscoverNode();
  return n;
}

UIGauntletNode* UIGauntletProvince::SetRandomBossNode_Location(std::shared_ptr<QuestAsset> quest) {
  std::vector<UIGauntletNode*> c;
  for (UIGauntletNode* n : Nodes())
    if ((n->NodeType() == T::Explore || n->NodeType() == T::Event) && !n->Used()) c.push_back(n);
  // As with the quest nodes, one candidate alone is not used; SetBossNode then logs that the boss
  // has no place.
  if (c.size() < 2) return nullptr;
  UIGauntletNode* n = RandomOf(c);
  n->Province = this;
  n->SetNodeType(T::WorldEvent_MonsterBoss, std::move(quest));
  return n;
}

UIGauntletNode* UIGauntletProvince::GetRandomNeighborhoodNode(T type, bool initializeMap) {
  std::vector<std::vector<UIGauntletNode*>> lists;
  // Works on copies, so the filters below leave the province's own neighbourhoods as they are.
  for (const auto& n : _neighborhoods) lists.push_back(Resolve(n));
  // Removes a whole neighbourhood as soon as one of its nodes matches, not just that node.
  auto drop = [&](auto&& pred) {
    lists.erase(
        std::remove_if(lists.begin(), lists.end(),
                       [&](const std::vector<UIGauntletNode*>& l) { return std::any_of(l.begin(), l.end(), pred); }),
        lists.end());
  };
  if (initializeMap) drop([](UIGauntletNode* n) { return n->NodeType() == T::Start; });
  drop([](UIGauntletNode* n) { return n->NodeType() == T::Capital; });
  drop([&](UIGauntletNode* n) {
    // For shard events a node that was one before counts too, which steers a new event away from
    // neighbourhoods that recently held one.
    return n->NodeType() == type || (type == T::ShardEvent && n->PrevType() == T::ShardEvent);
  });
  if (lists.empty()) return nullptr;
  std::vector<UIGauntletNode*> list =
      lists.size() == 1 ? lists.front()
                        : lists[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lists.size())))];
  // The node the squad is heading for is taken out of the chosen list. If that leaves nothing, the
  // result is null, so callers need to test it.
  if (World && World->CurrentNode())
    if (UIGauntletNode* next = World->NextNode()) list.erase(std::remove(list.begin(), list.end(), next), list.end());
  return list.size() == 1 ? list.front() : RandomOf(list);
}

void UIGauntletProvince::RemoveNodeFromNeighborhoods(T type) {
  // Edits the stored neighbourhoods themselves, so later calls of GetRandomNeighborhoodNode no
  // longer see these nodes. Empty references stay, as Resolve skips them.
  for (auto& list : _neighborhoods)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::Ref<UIGauntletNode>& n) { return n && n->NodeType() == type; }),
               list.end());
}

void UIGauntletProvince::DiscoverAllNodesOfType(T type) {
  UIGauntletNode* current = World ? World->CurrentNode() : nullptr;
  // Acts only while the squad stands in this province; for any other province the call does
  // nothing.
  if (!current || !current->Province || current->Province->Map() != _map) return;
  for (UIGauntletNode* n : Nodes())
    if (n->NodeType() == type && !n->Used()) n->DiscoverNode();
  current->CheckForNextNodes(1);
}

void UIGauntletProvince::UpdateShardEventLabels() {
  for (UIGauntletNode* n : Nodes())
    if (n->Discovered()) n->RefreshShardNodeLabels();
}

engine::Routine UIGauntletProvince::PopScaleNodes() {
  // The province can be destroyed while the routine waits. This reference then turns null, and it
  // is tested after the waits before any member is touched.
  engine::Ref<UIGauntletProvince> self = this;
  if (World) World->MapInteractionON = false;
  co_await engine::Seconds{0.1f};
  if (!self) co_return;
  std::vector<UIGauntletNode*> order = Nodes();
  // Distances are measured from the capital, or from the world origin when the map has none.
  const engine::Vector3 centre = _capitalNode ? _capitalNode->transform()->position() : engine::Vector3{};
  std::stable_sort(order.begin(), order.end(), [&](UIGauntletNode* a, UIGauntletNode* b) {
    return (a->transform()->position() - centre).magnitude() < (b->transform()->position() - centre).magnitude();
  });
  // The wait grows with the number of nodes: with 40 of them, input stays off for about 0.1 + 40 *
  // 0.015 = 0.7 seconds.
  for (size_t i = 0; i < order.size(); ++i) co_await engine::Seconds{0.015f};
  if (self && World) World->MapInteractionON = true;
}
