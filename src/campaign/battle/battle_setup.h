#pragma once
// The battle descriptions the run manager chooses from and what wave loading asks of the map,
// the difficulty and the hero catalogue.
//
// A battle (GauntletWave) names up to three enemy heroes by lane and the kind of node it is
// fought on; a stage (GauntletStage) is the battle list of the current province with its
// current battle. The province's battle lists and their roll rules belong to the campaign's
// stage data: until that is in, a stage answers its choices through Choose, and a stage without
// one keeps its current battle, so a following load fights that battle again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/types/campaign_types.h"

class HeroAsset;
class QuestAsset;

// One battle: up to three enemy heroes by lane (any may be absent) and the node it is fought on.
// Read from content as a "GauntletWave" asset: "NodeType", "BattleType" (member names),
// "ShardBattle", "TotalRounds" and "Left", "Middle", "Right" (hero asset paths; a missing or null
// lane stays empty, a path that names nothing is reported with the wave's file).
class GauntletWave : public engine::Asset {
 public:
  GauntletNodeType NodeType = GauntletNodeType::Monster;
  NodeBattleID BattleType = NodeBattleID::Assault;
  bool ShardBattle = false;
  std::shared_ptr<HeroAsset> Left, Middle, Right;
  // The number of enemies to defeat; the objectives write it.
  int TotalEnemies = 3;
  int TotalRounds = 0;

  // The heroes in lane order: Left, Middle, Right (absent ones as null).
  std::vector<std::shared_ptr<HeroAsset>> ToSquad() const { return {Left, Middle, Right}; }
  // A battle of those heroes (lane 1 first; a missing or null entry leaves the lane empty), with
  // as many enemies to defeat as it has heroes.
  static std::shared_ptr<GauntletWave> Of(const std::vector<std::shared_ptr<HeroAsset>>& heroes,
                                          GauntletNodeType nodeType = GauntletNodeType::Monster,
                                          NodeBattleID battleType = NodeBattleID::Assault);
  void Read(engine::JsonReader& reader) override;
};

// The battle list of the current province.
class GauntletStage {
 public:
  std::string Name;
  BattleTypeID BattleType = BattleTypeID::Normal;
  std::shared_ptr<GauntletWave> CurrentBattle;

  // The province's choice of a battle of that node type (the quest and the kill-target hero may
  // be null); null keeps the current battle.
  std::function<std::shared_ptr<GauntletWave>(GauntletNodeType, QuestAsset*, HeroAsset*)> Choose;

  // Each chooses by its kind and makes the result the current battle (a null choice keeps it).
  std::shared_ptr<GauntletWave> GetRandomMonsterBattle(QuestAsset* q, bool);
  std::shared_ptr<GauntletWave> GetRandomMonsterEliteBattle(QuestAsset* q, bool);
  std::shared_ptr<GauntletWave> GetBossBattle();
  std::shared_ptr<GauntletWave> GetRandomHeroBattle(HeroAsset* hero);
  std::shared_ptr<GauntletWave> GetRandomMonsterSuperEliteBattle(QuestAsset* q, bool, bool);
  std::shared_ptr<GauntletWave> GetVekorBattle();
  std::shared_ptr<GauntletWave> GetShardBattle(QuestAsset* q);

 private:
  std::shared_ptr<GauntletWave> Pick(GauntletNodeType kind, QuestAsset* q, HeroAsset* hero);
};

// Registers the "GauntletWave" asset type, so a battle can be loaded from content by path.
void RegisterGauntletWaveType();
