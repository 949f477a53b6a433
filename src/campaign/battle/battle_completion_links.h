#pragma once
// What the turn sequences and the battle completion ask of neighbours that are not in the game
// yet: the world map's current node, the saves, the world events' quests, the post-battle popup
// queue, the game-over screen, the blessings and the armour-keeping artifact. Each owner installs
// its answer when it starts; an unset answer behaves as a plain battle of a plain run: the node
// is an assault monster battle that is neither a boss nor a shard battle, nothing is saved, no
// quest or popup exists, the game-over screen is the run manager's GameOver, no blessing is held,
// an armour-keeping hero keeps none of its shield, and no replacement enemy can be rolled.

#include <functional>
#include <memory>

#include "foundation/types/campaign_types.h"

class BaseArtifactScript;
class HeroAsset;
enum class GameOverReason : int;

struct BattleCompletionLinks {
  // ---- the world map's current node ----
  // The node's battle type (the first banner's victory texts).
  static std::function<NodeBattleID()> NodeBattleType;
  // The node is a Monster, MonsterElite, CustomMonster or CustomEliteMonster node (the
  // exploration autosave is written only after those).
  static std::function<bool()> IsMonsterNode;
  // The node is a province boss (WorldEvent_MonsterBoss).
  static std::function<bool()> IsProvinceBoss;
  // The current battle is a shard battle.
  static std::function<bool()> IsShardBattle;
  // The map part of the return to the map: cameras and lights back, the battleground destroyed,
  // the map music, the camera on the current node.
  static std::function<void()> ReturnToMap;

  // ---- saves, popups, quests and screens ----
  // Saves the run (SaveGame or ArenaSaveGame by mode); gameOver marks the run as lost.
  static std::function<void(bool gameOver)> SaveRun;
  // The post-battle popup queue.
  static std::function<void()> ShowPostBattleQueue;
  // The world-event quest of the battle: abandoned (skip) or completed.
  static std::function<void(bool abandon)> FinishWorldEventQuest;
  // The game-over screen with that reason. Unset: the run manager's GameOver.
  static std::function<void(GameOverReason)> ShowGameOver;
  // The party holds the blessing Blessing_of_Recovery.
  static std::function<bool()> HasBlessingOfRecovery;

  // A freshly rolled enemy for ReplaceEnemy, from the current stage (shard battles at the
  // milestone's difficulty); null when nothing can be rolled.
  static std::function<std::shared_ptr<HeroAsset>(bool isEllusive)> RollReplacementEnemy;

  // ---- artifacts ----
  // KeepArmor of the hero's Artifact_ArmorofKings script (the flag's script).
  static std::function<int(BaseArtifactScript*)> KeepArmor;

  static void Reset();
};

// Gives the battle preparation the turn cycle's start (AdvanceGame) and the turn banner (the
// battle HUD), where nothing else has given them. Safe to call more than once.
void InstallTurnSequenceLinks();
