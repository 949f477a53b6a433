#pragma once
// The Arena: a short run fought on one map node, ten levels in a fixed pattern. Two won
// super-elite battles make a group, a group ends in a loot cache, three loot caches bring the
// province-boss level with a choice of two bosses, and beating the boss ends the run. Every level
// opens with the Arena's progress popup (arena_progress_popup.h); from the second level on the
// player takes a challenge (a bane) there, and a hero who falls in an Arena battle carries an
// injury (a condition artifact) from then on. Flank enemies drop gold as they fall.
//
// The squad, gold, threat clock, backpack and battle chain are the run manager's: the Arena only
// decides what is offered, loads the chosen battle on its node and counts the outcome.
//
// GauntletArena is a component the run manager adds to its own object in the Arena mode. It
// starts a new Arena or restores the Arena save of the current slot when it starts, and lives by
// its event handlers until the scene ends. Instance is the live one.
//
// The difficulty starts at Arena_Normal and steps one level harder after every super-elite battle
// and when the boss line-ups are drawn; past Arena_Apex it stays at Arena_Apex, since the
// difficulty manager has no harder Arena level and would fall back to a campaign one.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"
#include "status/effect_id.h"

struct ArenaColumns;
class ArtifactAsset;
class BaneAsset;
class EventGauntletBattleCompleted;
class EventHeroDied;
class EventMatchPregame;
class EventPopupShowed;
class GameManager_Gauntlet;
class GauntletStage;
class GauntletWave;
class HeroVisual;
class RandomNoRepeat;
class RunArenaProgress;
class RunPopupQueue;
class UIGauntletNode;
struct ArenaBattleInfo;
enum class NodeMutations : int;

// clang-format off
class GauntletArena : public engine::Component {
 public:
  static constexpr int STARTING_THREAT = 5;
  static constexpr int THREAT_ADD_PER_BATTLE = 5;
  static constexpr int BATTLES_BEFORE_BOSS = 2;
  static constexpr int SUPER_ELITES_BEFORE_PROVINCE = 3;
  static constexpr int PROVINCE_BOSSES_BEFORE_VEKOR = 1;
  static constexpr int QuarterMasters_Reroll_Cost_Increase = 50;
  static constexpr float ENEMY_MUTATION_CHANCE = 0.1f;
  static constexpr float BATTLE_MUTATION_CHANCE = 0.1f;
  static constexpr float BASE_EVENT_CHANCE = 0.1f;
  static constexpr int MAX_BANE_RANK = 4;
  // The hero who never receives an Arena injury.
  static constexpr const char* EXEMPT_HERO_ID = "9cc14813-0873-4347-92c8-306d496a3b8d";
  static constexpr const char* CONDITIONS_PATH = "Arena/Conditions";
  static constexpr const char* BANES_PATH = "Arena/Banes";
  static constexpr const char* STAGE_PATH = "Arena/ArenaStage";

  enum class BattleType : int { None = 0, Normal = 1, Elite = 2, SuperElite = 3, ProvinceBoss = 4, Vekor = 5, LootCache = 6 };
  // clang-format on
  enum class NormalRounds : int { None = -1, Normal = 0, Elite = 1, NormalNormal = 2, NormalElite = 3, EliteElite = 4 };

  // One offered line-up: a copy of a stage battle, its battlefield hazard and one random mutation
  // per enemy lane (-1: none).
  struct BattleInfo {
    std::shared_ptr<GauntletWave> Wave;
    NodeMutations NodeMuation{};
    std::array<EffectID, 3> EnemyMutation{EffectID(-1), EffectID(-1), EffectID(-1)};
    // One of the eight Arena hazards drawn uniformly.
    void PickMutation();
    bool HasHazard() const;
  };

  GauntletArena();
  ~GauntletArena() override;

  // A hazard's enum name.
  static std::string HazardName(NodeMutations hazard);

  // The live Arena (set when it starts, cleared when it goes).
  static engine::KeptRef<GauntletArena> Instance;

  // ---- state ----
  int NormalBattlsCompleted() const { return _normalBattlesCompleted; }
  int SuperEliteBattlesCompleted() const { return _superEliteBattlesCompleted; }
  int ProvinceBossBattlesCompleted() const { return _provinceBossBattlesCompleted; }
  int TotalBattlesCompleted() const { return _totalBattlesCompleted; }
  bool RunCompleted() const { return _runCompleted; }
  bool StartBattle() const { return _startBattle; }
  NormalRounds CurrentNormalRound() const { return _normalRound; }
  const std::vector<BattleInfo>* SuperEliteBattles() const {
    return _superEliteBattles ? &*_superEliteBattles : nullptr;
  }
  const std::vector<BattleInfo>* Bosses() const { return _bosses ? &*_bosses : nullptr; }
  std::vector<std::shared_ptr<ArtifactAsset>> ConditionArtifacts() const { return _conditions; }
  const std::vector<std::shared_ptr<BaneAsset>>& PickedBanes() const { return _pickedBanes; }
  const std::vector<std::shared_ptr<BaneAsset>>& BanesAll() const { return _banes; }
  std::shared_ptr<GauntletStage> Stage() const { return _stage; }
  UIGauntletNode* Node() const;
  // The province of the boss the Arena's node fights (its quest's kill target), or None; the boss
  // popup shows that province's boss.
  ::Province BossProvince() const;

  BattleType CurrentRound = BattleType::None;
  int CurrentLevel = 1;
  int QuarterMaster_RerollCost = QuarterMasters_Reroll_Cost_Increase;
  int Quartermaster_HealCost = 0;
  bool OweMoney = false;
  // The open challenge pick (the pick panel's component), until the player confirms it.
  engine::Ref<engine::Component> BanePicker;

  // The chances of a random enemy mutation per flank lane and of a hazard per line-up, raised by
  // their banes.
  static float EnemyMutationChance();
  static float BattleMutationChance();

  // ---- levels (gauntlet_arena.cpp) ----
  // Draw the two line-ups of the level when none are drawn.
  void PickSuperElites();
  void PickProviceBosses();
  // Set up the chosen battle on the Arena's node and queue its popup.
  void LoadBattle_SuperElite(const BattleInfo& info);
  void LoadBattle_ProvinceBoss(const BattleInfo& info);
  // Finishes a loot-cache level and queues the next level's popup.
  void UpdateArenaAfterLootCache();
  int GetHazardBonusGold(const BattleInfo& info) const;
  int GetMutationBonusGold(const BattleInfo& info) const;
  void LoadEnemyMutations(const BattleInfo& info);

  // The Arena's own columns of its save record.
  void FillSave(ArenaColumns& entry) const;

  // ---- challenges, injuries and enemy gold (arena_challenges.cpp) ----
  // Opens the pick of three challenges (nothing with a pool of two banes or fewer, or without the
  // run's reward screens); true when it shows.
  bool ShowBanePick3();
  // Takes the challenge of that card: a taken bane of its kind rises a rank, a new one joins at
  // rank 1; then the save.
  void TakeChallenge(const std::shared_ptr<BaneAsset>& bane);
  // Takes a fate option's bane (nothing when its kind is already at the highest rank).
  void ActivateFateBane(const std::shared_ptr<BaneAsset>& bane);
  bool ContainsMaxBane(const std::shared_ptr<BaneAsset>& bane) const;
  // The injury a fallen party hero receives; the gold a fallen flank enemy drops.
  void InjureOnDeath(HeroVisual* hero);
  void EnemyGoldOnDeath(HeroVisual* hero);
  // Gives the hero a copy of one of the Arena's conditions it does not carry, drawn uniformly
  // (nothing for the exempt hero or when it carries them all); the loan shark's and the shop's
  // injury. Answers what was given.
  std::shared_ptr<ArtifactAsset> GiveRandomCondition(HeroVisual* hero);

  // ---- handlers ----
  void OnPopupShown(void* sender, EventPopupShowed& e);
  void OnBattleStart(void* sender, EventMatchPregame& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);
  void OnHeroDied(void* sender, EventHeroDied& e);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void NewArena();
  void RestoreArena();
  void PickHeroBundle(int hero);
  void ChooseLevel(RunArenaProgress& popup);
  // The run's popup queue, or null.
  RunPopupQueue* Popups() const;
  // One line-up's hazard and flank mutations drawn.
  void DrawMutations(BattleInfo& info) const;
  // Settings::Difficulty one Arena level harder (never past Arena_Apex), then the manager changes.
  void StepDifficultyDown();
  void SetUpNodeHazards(const BattleInfo& info);
  engine::Routine ClosePopupsForBattle();
  void ClearNodeShop();
  // A taken bane of its kind one rank up, or this one taken at rank 1; in the active list once.
  void AddBane(const std::shared_ptr<BaneAsset>& bane);
  void RefreshBaneIcons() const;
  void ApplyInjury(HeroVisual* hero, const std::shared_ptr<ArtifactAsset>& condition, int total);
  static void LoadSavedBattle(const std::vector<ArenaBattleInfo>& saved, std::vector<BattleInfo>& current);
  static void SaveArena(bool gameOver);
  std::shared_ptr<BaneAsset> Taken(const BaneAsset& kind) const;

  engine::Ref<GameManager_Gauntlet> _gm;
  std::shared_ptr<GauntletStage> _stage;
  engine::Ref<UIGauntletNode> _node;
  int _normalBattlesCompleted = 0;
  int _superEliteBattlesCompleted = 0;
  int _provinceBossBattlesCompleted = 0;
  int _totalBattlesCompleted = 0;
  std::optional<std::vector<BattleInfo>> _superEliteBattles, _bosses;
  bool _runCompleted = false;
  std::vector<std::shared_ptr<ArtifactAsset>> _conditions;
  bool _startBattle = true;
  std::vector<std::shared_ptr<BaneAsset>> _pickedBanes;
  std::vector<std::shared_ptr<BaneAsset>> _banes;
  // Kept for the save record; the Arena's flow reads none of them.
  bool _firstBattles = true;
  float _eventChance = BASE_EVENT_CHANCE;
  NormalRounds _normalRound = NormalRounds::Normal;
  // The boss candidates are drawn without repeating one until all were drawn.
  std::unique_ptr<RandomNoRepeat> _bossDraw;
  EventSubscription<EventPopupShowed> _onPopupShown;
  EventSubscription<EventMatchPregame> _onBattleStart;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
  EventSubscription<EventHeroDied> _onHeroDied;
};
