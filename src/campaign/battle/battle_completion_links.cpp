/*
 * Gives storage to the static hooks through which battle code asks its neighbours for answers.
 * Each begins as an empty std::function, and invoking an empty one throws, so a caller tests the
 * hook before calling it.
 */
#include "campaign/battle/battle_completion_links.h"

std::function<NodeBattleID()> BattleCompletionLinks::NodeBattleType;
std::function<bool()> BattleCompletionLinks::IsMonsterNode;
std::function<bool()> BattleCompletionLinks::IsProvinceBoss;
std::function<bool()> BattleCompletionLinks::IsShardBattle;
std::function<void()> BattleCompletionLinks::ReturnToMap;
std::function<void(bool)> BattleCompletionLinks::SaveRun;
std::function<void()> BattleCompletionLinks::ShowPostBattleQueue;
std::function<void(bool)> BattleCompletionLinks::FinishWorldEventQuest;
std::function<void(GameOverReason)> BattleCompletionLinks::ShowGameOver;
std::function<bool()> BattleCompletionLinks::HasBlessingOfRecovery;
std::function<int(BaseArtifactScript*)> BattleCompletionLinks::KeepArmor;
std::function<std::shared_ptr<HeroAsset>(bool)> BattleCompletionLinks::RollReplacementEnemy;

// Assigning null also destroys the installed closure and whatever it captured. A hook added to the
// struct needs its line here too, or it would survive a reset.
void BattleCompletionLinks::Reset() {
  NodeBattleType = nullptr;
  IsMonsterNode = nullptr;
  IsProvinceBoss = nullptr;
  IsShardBattle = nullptr;
  ReturnToMap = nullptr;
  SaveRun = nullptr;
  ShowPostBattleQueue = nullptr;
  FinishWorldEventQuest = nullptr;
  ShowGameOver = nullptr;
  HasBlessingOfRecovery = nullptr;
  KeepArmor = nullptr;
  RollReplacementEnemy = nullptr;
}
