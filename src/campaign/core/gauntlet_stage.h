#pragma once
// The battles of a province. A battle (GauntletWave) is up to three enemies, one per lane, and the
// kind of node it is fought on; a stage (GauntletStage) is the province's catalogue of them: its
// ordinary monsters by difficulty, its super elites in three tiers, its boss waves and the final
// boss's five forms. The stage's picks compose the wave for the kind of node being fought, make it
// the stage's current battle and return it; the run manager loads it onto the enemy side.
//
// The monster, elite, shard and super-elite picks fill the stage's own blank wave, and the hero
// pick its hero-battle wave, so a caller that keeps a picked wave past the next pick copies it.
// Super-elite picks take their hero out of the tier's list. A run therefore plays on its own copy
// of each stage (ForProvince), so no run takes heroes from the next.
//
// Content: a "GauntletStage" asset at "Stages/<province>" (for example "Stages/Vaviru"):
//   "_province", "_description", "_monstersBoss" and "_vekorArcanaBattle" .. "_vekorVoidBattle"
//   (wave paths), "_bosses" (wave paths), "_monsters", "_superElitesEasy", "_superElitesNormal",
//   "_superElitesHard" (hero paths) and "_provinceColors" (school names).
// A path that names nothing is reported with the file and the field and left out.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

class HeroAsset;
class Map_Battleground;
class QuestAsset;
enum class HeroDifficulty : int;

// One battle: up to three enemy heroes by lane (any may be absent) and the node it is fought on.
// Read from content as a "GauntletWave" asset: "_titleKey", "Title", "Desc", "NodeType",
// "BattleType" (member names), "ShardBattle", "ChestBattle", "ShrineBattle", "TotalRounds" and
// "Left", "Middle", "Right" (hero asset paths; a missing or null lane stays empty, a path that
// names nothing is reported with the wave's file).
class GauntletWave : public engine::Asset {
 public:
  std::string _titleKey;
  std::string Title;
  std::string Desc;
  GauntletNodeType NodeType = GauntletNodeType::Monster;
  NodeBattleID BattleType = NodeBattleID::Assault;
  bool ShardBattle = false, ChestBattle = false, ShrineBattle = false;
  std::shared_ptr<HeroAsset> Left, Middle, Right;
  // The number of enemies to defeat; the objectives write it.
  int TotalEnemies = 3;
  int TotalRounds = 0;
  // The scenery of the battleground this battle is fought on, once it is placed (not content).
  engine::Ref<Map_Battleground> MapBattleground;

  // The localized title key, or Title when there is no key.
  std::string Localized_Title() const;
  // Left for 0, Middle for 1, Right for 2; null for any other lane.
  std::shared_ptr<HeroAsset> Lane(int i) const;
  // The heroes in lane order: Left, Middle, Right (absent ones as null).
  std::vector<std::shared_ptr<HeroAsset>> ToSquad() const { return {Left, Middle, Right}; }
  // A copy that keeps the name.
  std::shared_ptr<GauntletWave> Clone() const;
  // A battle of those heroes (lane 1 first; a missing or null entry leaves the lane empty), with
  // as many enemies to defeat as it has heroes.
  static std::shared_ptr<GauntletWave> Of(const std::vector<std::shared_ptr<HeroAsset>>& heroes,
                                          GauntletNodeType nodeType = GauntletNodeType::Monster,
                                          NodeBattleID battleType = NodeBattleID::Assault);
  void Read(engine::JsonReader& reader) override;
};

class GauntletStage : public engine::Asset {
 public:
  // The elusive monsters by hero difficulty (Easy, Normal, Difficult).
  static constexpr const char* ELUSIVE_EASY = "7ff6fa7e-ed64-497d-a82b-0da90d68e642";
  static constexpr const char* ELUSIVE_NORMAL = "15582fde-3641-4606-a8df-d9828ee86b23";
  static constexpr const char* ELUSIVE_DIFFICULT = "5efe7f89-6d53-42bd-b310-bc3ccbcac375";

  GauntletStage();

  Province _province = Province::None;
  std::string _description;
  std::shared_ptr<GauntletWave> _monstersBoss;
  std::shared_ptr<GauntletWave> _vekorArcanaBattle, _vekorElementalBattle, _vekorLightBattle, _vekorNatureBattle,
      _vekorVoidBattle;
  std::vector<std::shared_ptr<HeroAsset>> _monsters;
  std::vector<std::shared_ptr<HeroAsset>> _superElitesEasy, _superElitesNormal, _superElitesHard;
  std::vector<std::shared_ptr<GauntletWave>> _bosses;
  std::vector<ComboType> _provinceColors;
  // The kind of the current battle; the run manager writes it after each pick.
  BattleTypeID BattleType = BattleTypeID::Normal;
  std::shared_ptr<GauntletWave> CurrentBattle;

  // The stage asset of the province, copied for this run; null (logged with its path) when the
  // content has none.
  static std::shared_ptr<GauntletStage> ForProvince(Province province);
  // A copy with its own lists and template waves (the authored waves and heroes are shared).
  std::shared_ptr<GauntletStage> Clone() const;

  // The localized name of the province ("Province_<name>").
  std::string Name() const;
  const std::string& Description() const { return _description; }
  std::shared_ptr<HeroAsset> Boss() const;
  std::vector<std::shared_ptr<GauntletWave>> Bosses() const { return _bosses; }
  std::vector<ComboType> Colors() const { return _provinceColors; }

  // One monster of that difficulty (None: the roll table's current one) that stands on neither
  // side of the blank wave, or of any difficulty when none is left; with isEllusive, the elusive
  // monster of that difficulty instead (null for another difficulty or one the roster lacks).
  std::shared_ptr<HeroAsset> Roll(HeroDifficulty specificDifficulty, bool isEllusive);

  // The picks by kind of node; each makes its wave the current battle. A stage with fewer than two
  // monsters refuses the monster, elite, shard and super-elite picks: the refusal is reported
  // with the stage's file and the current battle stays as it was (null when there was none).
  // Quests hold no battle yet, so q is not read.
  std::shared_ptr<GauntletWave> GetRandomMonsterBattle(QuestAsset* q, bool shardBattle);
  std::shared_ptr<GauntletWave> GetRandomMonsterEliteBattle(QuestAsset* q, bool shardBattle);
  // The shard battle: two rolled sides around the super elite, which is the given hero (the one
  // the shard story names) or, without one, a rolled monster too.
  std::shared_ptr<GauntletWave> GetShardBattle(QuestAsset* q, std::shared_ptr<HeroAsset> superElite = nullptr);
  // The middle enemy from the tier of the run's completed shard battles, in the Arena of its loot
  // caches opened (0, 1, 2 or more: easy, normal, hard), preferring heroes whose corrupted flag
  // matches and taking the chosen one out of the tier; an empty tier list rolls a monster instead.
  std::shared_ptr<GauntletWave> GetSuperEliteMonsterBattle(QuestAsset* q, bool shardBattle, bool corruptedHero);
  std::shared_ptr<GauntletWave> GetRandomMonsterSuperEliteBattle(QuestAsset* q, bool shardBattle, bool corruptedHero);
  std::shared_ptr<GauntletWave> GetRandomHeroBattle(std::shared_ptr<HeroAsset> hero);
  // One of the boss waves, or the default boss wave when there are none.
  std::shared_ptr<GauntletWave> GetBossBattle();
  // The wave of the run's final-boss school; another school keeps the current battle.
  std::shared_ptr<GauntletWave> GetVekorBattle();

  void Read(engine::JsonReader& reader) override;

 private:
  bool EnoughMonsters() const;
  // The three wave difficulties of the run's act band, in a random order.
  std::vector<HeroDifficulty> WaveDifficulties() const;
  int SuperEliteTier() const;

  std::shared_ptr<GauntletWave> _blankBattle;
  std::shared_ptr<GauntletWave> _heroBattle;
};

// Registers the "GauntletWave" and "GauntletStage" asset types.
void RegisterGauntletStageTypes();
