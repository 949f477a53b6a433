#include "campaign/run/run_activation.h"

#include "battle/battle_objectives.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/settings/settings.h"

std::function<std::string(bool, SaveGameSlot)> RunActivationLinks::SaveRunID;
std::function<void(bool)> RunActivationLinks::SaveGame;
std::function<void()> RunActivationLinks::ResetXP;
std::function<void(int, XPSource)> RunActivationLinks::AddXP;
std::function<int()> RunActivationLinks::RunXPTotal;
std::function<void(GameManager_Gauntlet*)> RunActivationLinks::AddRunComponents;
std::function<void()> RunActivationLinks::UpdateDifficulty;
std::function<void()> RunActivationLinks::UpdateHeroMiniPortraits;
std::function<void()> RunActivationLinks::UpdateHearts;
std::function<void()> RunActivationLinks::UpdateShards;
std::function<std::string()> RunActivationLinks::AddRandomPotion;
std::function<void(int, GameOverReason, float)> RunActivationLinks::EndRunHistory;
std::function<void(const HeroAsset&)> RunActivationLinks::RemoveHeroCardsFromPool;
std::function<void()> RunActivationLinks::ClearQuests;
std::function<void()> RunActivationLinks::SaveProfile;

void RunActivationLinks::Reset() {
  SaveRunID = nullptr;
  SaveGame = nullptr;
  ResetXP = nullptr;
  AddXP = nullptr;
  RunXPTotal = nullptr;
  AddRunComponents = nullptr;
  UpdateDifficulty = nullptr;
  UpdateHeroMiniPortraits = nullptr;
  UpdateHearts = nullptr;
  UpdateShards = nullptr;
  AddRandomPotion = nullptr;
  EndRunHistory = nullptr;
  RemoveHeroCardsFromPool = nullptr;
  ClearQuests = nullptr;
  SaveProfile = nullptr;
}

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

float GameManager_Gauntlet::CanvasRatioFor(float aspect) {
  if (aspect >= 1.7f) return 1.77f;
  if (aspect >= 1.6f) return 1.6f;
  if (aspect >= 1.5f) return 1.5f;
  return 1.33f;
}

void GameManager_Gauntlet::SetCanvasRatios() {}
void GameManager_Gauntlet::AddStartingCards() {}
void GameManager_Gauntlet::RegisterConsoleCommands() {}
bool GameManager_Gauntlet::BattleRunning() const { return _gm && _gm->InBattle && !_gm->IsPreGame; }
void GameManager_Gauntlet::Teardown() {}
