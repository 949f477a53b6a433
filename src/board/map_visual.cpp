/*
 * Swaps the battleground scenery: copies the template the catalogue names for a province under
 * this object and announces it to the run.
 */
#include "board/map_visual.h"

#include "battle/battle_run_hooks.h"
#include "battle/map_database.h"
#include "battle/player.h"
#include "engine/core/scene.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/log/game_log.h"

void MapVisual::LoadMap(Player* owner, Province battlegroundMap) {
  // Comes before the lookup, so a failed load does not leave the previous province's scenery
  // standing.
  DestroyMap();
  Owner = owner;
  const std::string name = mapData ? mapData->GetMap(battlegroundMap) : std::string();
  engine::GameObject* map = nullptr;
  if (!name.empty() && engine::Templates::IsRegistered(name)) map = engine::Instantiate(name, transform());
  if (!map) {
    GameLog::Warning("No battleground to load for province " + EnumName(battlegroundMap, ProvinceInfo()) +
                     (name.empty() ? "" : " (template " + name + ")"));
    return;
  }
  engine::Transform* t = map->transform();
  t->SetLocalPosition({});
  // Position and scale are set relative to the holder, but rotation in world terms, so a turned
  // holder does not turn the map.
  t->SetRotation(engine::Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
  _map = map;
  BattleRunHooks::Current().BattlegroundPlaced(map);
}

void MapVisual::DestroyMap() {
  if (engine::GameObject* map = _map.get()) engine::Destroy(map);
  _map = nullptr;
}
