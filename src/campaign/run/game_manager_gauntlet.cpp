#include "campaign/run/game_manager_gauntlet.h"

#include "battle/battle_objectives.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/board_slot.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "board/player_area.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"

GameManager_Gauntlet* GameManager_Gauntlet::Instance = nullptr;

void GameManager_Gauntlet::Activate(GameManager* manager) {
  _gm = manager;
  Instance = this;
  if (!ObjectiveLinks::RunManagerExists && !ObjectiveLinks::BattleComplete) {
    ObjectiveLinks::RunManagerExists = [] { return GameManager_Gauntlet::Instance != nullptr; };
    ObjectiveLinks::BattleComplete = [](BattleCompleteReason reason) {
      if (GameManager_Gauntlet::Instance) GameManager_Gauntlet::Instance->BattleComplete(reason);
    };
    _objectiveLinks = true;
  }
  if (!manager) return;
  if (Player* enemy = manager->RemotePlayer()) {
    enemy->SetID(GameManager::SP_AI__ID);
    enemy->IsAI = true;
    if (GameManagerLinks::AddAIController) GameManagerLinks::AddAIController(enemy);
  }
  if (Player* local = manager->LocalPlayer()) {
    local->SetID(GameManager::SP_PLAYER_ID);
    if (auto team = Settings::CurrentTeam()) manager->LoadCustomDeck(local, team, true);
  }
}

void GameManager_Gauntlet::GameOver(GameOverReason reason) {
  _gameOverReason = static_cast<int>(reason);
  GameLog::Normal("Run over: reason " + std::to_string(_gameOverReason));
}

void GameManager_Gauntlet::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (_objectiveLinks) {
    ObjectiveLinks::RunManagerExists = nullptr;
    ObjectiveLinks::BattleComplete = nullptr;
    _objectiveLinks = false;
  }
}
