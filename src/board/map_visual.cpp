#include "board/map_visual.h"

#include "battle/map_database.h"
#include "engine/core/scene.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/log/game_log.h"

std::function<std::string(Province)> MapVisualLinks::GetMap;
std::function<void(engine::GameObject*)> MapVisualLinks::MapPlaced;

void MapVisualLinks::Reset() {
  GetMap = nullptr;
  MapPlaced = nullptr;
}

void MapVisual::LoadMap(Player* owner, Province battlegroundMap) {
  DestroyMap();
  Owner = owner;
  std::string name;
  if (MapVisualLinks::GetMap)
    name = MapVisualLinks::GetMap(battlegroundMap);
  else if (mapData)
    name = mapData->GetMap(battlegroundMap);
  engine::GameObject* map = nullptr;
  if (!name.empty() && engine::Templates::IsRegistered(name)) map = engine::Instantiate(name, transform());
  if (!map) {
    GameLog::Warning("No battleground to load for province " +
                     EnumName(battlegroundMap, ProvinceInfo()) + (name.empty() ? "" : " (template " + name + ")"));
    return;
  }
  engine::Transform* t = map->transform();
  t->localPosition = {};
  t->SetRotation(engine::Quaternion::identity());
  t->localScale = {1, 1, 1};
  _map = map;
  if (MapVisualLinks::MapPlaced) MapVisualLinks::MapPlaced(map);
}

void MapVisual::DestroyMap() {
  if (engine::GameObject* map = _map.get()) engine::Destroy(map);
  _map = nullptr;
}
