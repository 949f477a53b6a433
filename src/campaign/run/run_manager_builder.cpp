/*
 * Builds the run manager and its inventory under a battle scene's root; AddTo stores Build in the
 * setup as its run manager builder.
 */
#include "campaign/run/run_manager_builder.h"

#include "battle/battle_scene.h"
#include "battle/game_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/object.h"

namespace run_manager_builder {

// The scene's root must exist by now, while a missing battle manager is tolerated.
void Build(BattleScene& scene) {
  auto* run = engine::GameObject::Create("Gauntlet", scene.root->transform())->AddComponent<GameManager_Gauntlet>();
  run->_inventoryConsumables = UIGauntletInventory::Create(run->transform(), nullptr)->gameObject();
  scene.gauntlet = run;
  if (scene.manager) scene.manager->SetRunManager(run, run);
}

void AddTo(BattleSceneSetup& setup) { setup.runManager = Build; }

}  // namespace run_manager_builder
