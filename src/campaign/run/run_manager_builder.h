#pragma once
// The run manager of a battle scene, as the run's scenes build it into the battle scene
// (BattleSceneSetup::runManager): the manager on an object named "Gauntlet" under the scene's
// root, with the run's consumables, which live with it (the menu bar gives them their quick
// slots); the scene and its battle manager hold it.

struct BattleScene;
struct BattleSceneSetup;

namespace run_manager_builder {

void Build(BattleScene& scene);
// The setup's run manager is built by Build.
void AddTo(BattleSceneSetup& setup);

}  // namespace run_manager_builder
