#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/events/records_heroes.h"

void GameManager_Gauntlet::ToggleOverlay_NearDeath(bool) {}
void GameManager_Gauntlet::StartRedScreenOverlay() {}
void GameManager_Gauntlet::EndRedScreenOverlay() {}
void GameManager_Gauntlet::ToggleOverlay_Paused(bool) {}
void GameManager_Gauntlet::TogglePausedOff(bool) {}
void GameManager_Gauntlet::togglePauseFilters() {}
void GameManager_Gauntlet::ToggleOverlay_HeroDied() {}
void GameManager_Gauntlet::ShowStatusEffectLabel(engine::Vector3, bool, const std::string&) {}
void GameManager_Gauntlet::OnHeroRespawn(void*, EventHeroRespawned&) {}
void GameManager_Gauntlet::OnHeroRevive(void*, EventHeroRevive&) {}
void GameManager_Gauntlet::SubscribeReviveHandlers() {}
void GameManager_Gauntlet::UnsubscribeReviveHandlers() {}
void GameManager_Gauntlet::ReviveRemoteEnemyLane(int) {}
void GameManager_Gauntlet::ReplaceEnemy(HeroVisual*, bool) {}
int GameManager_Gauntlet::ReturnWoundedDmg(int) const { return 0; }
engine::Routine GameManager_Gauntlet::RedScreenOverlay() { co_return; }
engine::Routine GameManager_Gauntlet::HeroDiedScreenOverlay() { co_return; }
