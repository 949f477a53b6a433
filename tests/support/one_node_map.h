#pragma once
// A world map of one node beside a battle scene, so a battle test can say what the squad stands
// on: the run's current node is of the given kind, battle type and province, and the run has its
// popup queue (a battle that asks only of the node goes without: AttachOneNodeMapWithoutPopups).
// The map and the queue are children of parent and go with it.

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/object.h"
#include "ui/popups/popup_queue.h"

namespace test_support {

struct OneNodeMap {
  UIGauntletWorldMap* world = nullptr;
  UIGauntletNode* node = nullptr;
  UIGauntletPopupManager* popups = nullptr;
};

inline OneNodeMap AttachOneNodeMapWithoutPopups(GameManager_Gauntlet* run, engine::Transform* parent,
                                                GauntletNodeType kind, NodeBattleID battle = NodeBattleID::Assault,
                                                ::Province province = ::Province::Vaviru) {
  OneNodeMap m;
  engine::GameObject* go = engine::GameObject::Create("WorldMap", parent);
  m.world = go->AddComponent<UIGauntletWorldMap>();
  ProvinceMapAsset map;
  map.Province = province;
  map.Capital = "capital";
  map.Nodes = {{"node", kind, 0, 0, {"capital"}, ::Province::None, {}},
               {"capital", GauntletNodeType::Capital, 1, 0, {"node"}, ::Province::None, {}}};
  UIGauntletProvince* p = UIGauntletProvince::Build(map, go->transform());
  p->World = m.world;
  m.world->_vaviru = p;
  m.node = p->Nodes().front();
  m.node->Province = p;
  m.node->BattleType = battle;
  m.world->SetCurrentNodeRef(m.node);
  m.world->Started = true;
  if (run) run->_worldMap = go;
  return m;
}

inline OneNodeMap AttachOneNodeMap(GameManager_Gauntlet* run, engine::Transform* parent, GauntletNodeType kind,
                                   NodeBattleID battle = NodeBattleID::Assault,
                                   ::Province province = ::Province::Vaviru) {
  OneNodeMap m = AttachOneNodeMapWithoutPopups(run, parent, kind, battle, province);
  m.popups = UIGauntletPopupManager::Build(parent);
  if (run) run->_popupManager = m.popups->gameObject();
  return m;
}

}  // namespace test_support
