#include "campaign/battle/battle_setup.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/resources.h"
#include "foundation/assets/asset_support.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"

UIGauntletWorldMap* GameManager_Gauntlet::WorldMapController() const {
  return _worldMap ? _worldMap->GetComponent<UIGauntletWorldMap>() : nullptr;
}

UIGauntletNode* GameManager_Gauntlet::CurrentMapNode() const {
  UIGauntletWorldMap* world = WorldMapController();
  return world ? world->CurrentNode() : nullptr;
}

bool GameManager_Gauntlet::StartNodeBattle(GauntletNodeType kind) {
  _mapFreeBattle.reset();
  SetNextBattle(kind, nullptr, false);
  std::shared_ptr<GauntletWave> wave = GetCurrentBattle();
  if (!wave) {
    wave = engine::Resources::Load<GauntletWave>(STAND_IN_WAVE_PATH);
    if (!wave) {
      GameLog::Error(std::string("Map battle: no battle for a ") + EnumName(kind, GauntletNodeTypeInfo()) +
                     " node: the stage has none and there is no wave at \"" + STAND_IN_WAVE_PATH + "\"");
      return false;
    }
    SetSpecificBattle(wave, false);
  }
  LoadWave(nullptr);
  PrepareBattle();
  return true;
}
