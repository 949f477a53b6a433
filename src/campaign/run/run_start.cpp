#include "campaign/run/run_start.h"

#include "campaign/run/game_manager_gauntlet.h"

std::function<std::shared_ptr<const RunSaveRecord>(SaveGameSlot)> RunStartLinks::CampaignSave;
std::function<std::shared_ptr<const RunSaveRecord>(SaveGameSlot)> RunStartLinks::ArenaSave;
std::function<void(GameManager_Gauntlet*)> RunStartLinks::AddCorruptionManager;
std::function<void(GameManager_Gauntlet*)> RunStartLinks::AddArena;
std::function<void(int)> RunStartLinks::SetNextCorruptedNodeMilestone;
std::function<void(const std::string&)> RunStartLinks::RestoreTeamEffects;
std::function<bool(BlessingID)> RunStartLinks::HasBlessing;
std::function<void()> RunStartLinks::ClearUsedArtifacts;
std::function<void(const std::vector<std::string>&)> RunStartLinks::SetUsedArtifactIDs;
std::function<void(const SavedPotion&, bool)> RunStartLinks::AddPotion;
std::function<bool(const SavedPotion&)> RunStartLinks::AssignPotion;
std::function<void(const std::vector<SavedPotion>&)> RunStartLinks::SetNewPotions;
std::function<void()> RunStartLinks::RefreshBackpack;
std::function<void(bool)> RunStartLinks::WarmUpBackpack;
std::function<void()> RunStartLinks::ShowQuestButton;
std::function<std::string(const std::string&)> RunStartLinks::QuestID;
std::function<bool(const std::string&)> RunStartLinks::QuestActive;
std::function<void(const std::string&)> RunStartLinks::ContinueQuest;
std::function<void()> RunStartLinks::RefreshMenuBar;
std::function<bool()> RunStartLinks::RefreshShardNodeLabels;
std::function<void(float, bool)> RunStartLinks::SetDaytime;
std::function<void(const std::string&)> RunStartLinks::StartRunHistory;

void RunStartLinks::Reset() {
  CampaignSave = nullptr;
  ArenaSave = nullptr;
  AddCorruptionManager = nullptr;
  AddArena = nullptr;
  SetNextCorruptedNodeMilestone = nullptr;
  RestoreTeamEffects = nullptr;
  HasBlessing = nullptr;
  ClearUsedArtifacts = nullptr;
  SetUsedArtifactIDs = nullptr;
  AddPotion = nullptr;
  AssignPotion = nullptr;
  SetNewPotions = nullptr;
  RefreshBackpack = nullptr;
  WarmUpBackpack = nullptr;
  ShowQuestButton = nullptr;
  QuestID = nullptr;
  QuestActive = nullptr;
  ContinueQuest = nullptr;
  RefreshMenuBar = nullptr;
  RefreshShardNodeLabels = nullptr;
  SetDaytime = nullptr;
  StartRunHistory = nullptr;
}

engine::Routine GameManager_Gauntlet::RunStartCO() { co_return; }
void GameManager_Gauntlet::CommonPreparation() {}
void GameManager_Gauntlet::RestoreCampaignFirst(const RunSaveRecord&) {}
void GameManager_Gauntlet::RestoreCampaignSecond(const RunSaveRecord&) {}
void GameManager_Gauntlet::RestoreArenaFirst(const RunSaveRecord&) {}
void GameManager_Gauntlet::RestoreArenaSecond(const RunSaveRecord&) {}
void GameManager_Gauntlet::RestoreCommonTail() {}
