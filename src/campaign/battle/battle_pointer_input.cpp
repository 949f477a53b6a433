#include "campaign/run/game_manager_gauntlet.h"

void GameManager_Gauntlet::InstallBattlePointerInput() {}
void GameManager_Gauntlet::UpdatedHoveredCard(engine::GameObject*) {}
void GameManager_Gauntlet::UpdateGroundClick() {}
void GameManager_Gauntlet::Update() {}
