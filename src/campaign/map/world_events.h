#pragma once
// The shard world events of a campaign run, owned by one component on the run manager's object
// (WorldEvents::Instance): the shard stories of each act, the story picked for a shard node and
// kept for its conclusion, the reward kind each shard node pays, and the battle objective of the
// world event a battle belongs to, begun before the battle and ended with it.
//
// The stories come from the shard packs "Gauntlet/Act 1 Shards" to "Gauntlet/Act 4 Shards"
// (ExtraDataAssets whose Objects are the act's GauntletStory assets, in order), loaded on the
// first question about them: a shard node restored with the run asks for its story by id before
// the component's first frame, and a run that meets no shard loads none.
//
// Each shard battle has its world-event quest (assault, hold the line, breach or super elite), kept
// as the record of its kind: the shard story's reward makes it and the story's rewards may lower
// its counters before the battle. Its objective reads the counters when the battle begins, and
// ends itself when the quest finishes, which the battle's end brings about (completed, or
// abandoned when the battle is fled or quit). A finished quest is forgotten, so the next battle of
// its kind takes a fresh copy. The province boss is placed through the boss quest.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"

class EventBreachDamage;
class EventHealthChanged;
class EventHeroDied;
class EventQuestFinished;
class EventTurnStarted;
class QuestAsset;
class GauntletStory;
class HeroAsset;
class GameManager_Gauntlet;
class UIGauntletNode;
class UIGauntletProvince;

// What a shard node pays out; a node without a drawn reward pays None.
enum class ShardEventReward : int {
  None = 0,
  ShardArtifactAbilityPotion = 1,
  ShardArtifactAbilityGold = 2,
  ShardArtifactPotionx2 = 3,
  ShardArtifactGoldx2 = 4
};

// What every shard battle's objective shares: its quest, the end of the objective when a quest of
// its kind finishes, and the battle won once (a later count past the goal changes nothing).
class WorldEventObjective {
 public:
  WorldEventObjective(WorldEventID id, std::shared_ptr<QuestAsset> quest);
  virtual ~WorldEventObjective();
  WorldEventObjective(const WorldEventObjective&) = delete;
  WorldEventObjective& operator=(const WorldEventObjective&) = delete;
  // Takes the objective's handlers off (later events change nothing); once.
  void Dispose();
  bool Disposed() const { return _disposed; }
  WorldEventID ID() const { return _id; }
  const std::shared_ptr<QuestAsset>& Quest() const { return _quest; }

 protected:
  virtual void OnDispose() = 0;
  // Starts the battle's victory, the first time only.
  void Win();
  bool Live() const { return !_disposed && !_won; }

 private:
  void OnQuestFinished(void* sender, EventQuestFinished& e);
  WorldEventID _id;
  std::shared_ptr<QuestAsset> _quest;
  bool _won = false, _disposed = false;
  EventSubscription<EventQuestFinished> _onQuestFinished;
};

// The assault: won when the quest's AssaultEnemies enemy heroes have fallen (knocked down or
// killed); the party's losses do not count. While it runs the fallen enemies rise again (the
// quest may ask for more falls than there are enemies); its end keeps them from reviving.
class WorldEvent_Assault : public WorldEventObjective {
 public:
  explicit WorldEvent_Assault(std::shared_ptr<QuestAsset> quest);
  int EnemiesLeft() const { return _killTarget; }

 private:
  void OnDispose() override;
  void OnHeroDied(void* sender, EventHeroDied& e);
  int _killTarget = 0;
  EventSubscription<EventHeroDied> _onHeroDied;
};

// Hold the line: with N turns the panel counts N .. 1 at the party's first N turn starts, and the
// battle is won at the start of turn N + 1.
class WorldEvent_HoldTheLine : public WorldEventObjective {
 public:
  explicit WorldEvent_HoldTheLine(std::shared_ptr<QuestAsset> quest);
  int TurnsLeft() const { return _turnsLeft; }

 private:
  void OnDispose() override;
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  int _turnsLeft = 0;
  EventSubscription<EventTurnStarted> _onTurnStarted;
};

// The breach: every hit on an exposed enemy takes its damage off the shard's health; the battle is
// won when it falls below 1. A fallen enemy shows its breach bar.
class WorldEvent_Breach : public WorldEventObjective {
 public:
  explicit WorldEvent_Breach(std::shared_ptr<QuestAsset> quest);
  int ShardHealthLeft() const { return _currentShardHealth; }

 private:
  void OnDispose() override;
  void OnBreachDamage(void* sender, EventBreachDamage& e);
  void OnHeroDied(void* sender, EventHeroDied& e);
  int _currentShardHealth = 0;
  EventSubscription<EventBreachDamage> _onBreachDamage;
  EventSubscription<EventHeroDied> _onHeroDied;
};

// The super elite's battle: won when the super elite dies: the quest's super elite, or the enemy's
// middle hero when the quest names none. While it runs the objective panel shows the super elite
// and its health, and the menu bar its objective line. No enemy revives in it; at the enemy's
// first turn the super elite speaks its line and its name shows in the middle of the board (3 s).
// Its fall joins the run's destroyed super elites.
class WorldEvent_SuperElite : public WorldEventObjective {
 public:
  explicit WorldEvent_SuperElite(std::shared_ptr<QuestAsset> quest);
  // The battle id of the super elite, or -1 when no enemy hero is the super elite.
  int SuperEliteID() const { return _superEliteID; }

 private:
  void OnDispose() override;
  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnHealthChanged(void* sender, EventHealthChanged& e);
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  // The panel's super-elite health, from the super elite's hero.
  void ShowHealth();
  static constexpr float ANNOUNCE_SECS = 3;
  int _superEliteID = -1;
  std::shared_ptr<HeroAsset> _superElite;
  bool _bossSpawned = false;
  EventSubscription<EventHeroDied> _onHeroDied;
  EventSubscription<EventHealthChanged> _onHealthChanged;
  EventSubscription<EventTurnStarted> _onTurnStarted;
};

class WorldEvents : public engine::Component {
 public:
  // The shared instance: set when the component is made, cleared when it is destroyed.
  static WorldEvents* Instance();

  static constexpr std::array<const char*, 4> ACT_SHARD_PATHS{"Gauntlet/Act 1 Shards", "Gauntlet/Act 2 Shards",
                                                              "Gauntlet/Act 3 Shards", "Gauntlet/Act 4 Shards"};

  // The copy handed out by the last PickStory; the shard battle's conclusion reads it.
  std::shared_ptr<GauntletStory> Conclusion;

  // The shard stories of the run's current act for the province, in pack order (possibly none);
  // for the Arena, every story of the act.
  std::vector<std::shared_ptr<GauntletStory>> ActStories(Province province);
  // The story asset with that id from any act, the lower act first; null for an empty id or one
  // that names no story.
  std::shared_ptr<GauntletStory> ActStoryFromID(const std::string& id);
  // A copy of a random story of the current act for the province of the run's current node (any
  // story of the act when the province has none), also kept as Conclusion. Null, with Conclusion
  // left as it was, when the act has no stories.
  std::shared_ptr<GauntletStory> PickStory();
  // The story a shard node's encounter tells: a copy of the node's own story when it holds one (the
  // player's choice is written into the copy, never into the shared story), else PickStory's.
  // Either way the copy is kept as Conclusion, so the battle's conclusion tells the story the
  // player chose in, not one left from an earlier pick.
  std::shared_ptr<GauntletStory> StoryFor(const UIGauntletNode* node);
  // The story whose conclusion is due: Conclusion, else the shard story of the run's current node.
  static std::shared_ptr<GauntletStory> ConclusionStory();
  // The super elite of a shard story's battle: the middle hero of the wave its extra data names.
  static std::shared_ptr<HeroAsset> SuperEliteOf(const GauntletStory& story);

  // The world-event quest records, one per kind (null until a quest of the kind is added).
  std::shared_ptr<QuestAsset> Assault, HoldTheLine, Breach, SuperElite;
  // Stores the quest as the record of its type (assault, hold the line, breach, super elite),
  // replacing the one before; other types are ignored.
  void Add(std::shared_ptr<QuestAsset> q);
  // The record of the kind, or null.
  std::shared_ptr<QuestAsset> QuestOf(WorldEventID eventID) const;
  // The record of the kind, made from the quest collection's world-event quest of that type when
  // there is none; null (logged) when the collection has no such quest.
  std::shared_ptr<QuestAsset> EnsureQuest(WorldEventID eventID);

  // Starts the objective of the world event with the kind's quest (assault, hold the line and
  // breach take the collection's when none was added). Beginning a kind that is still running ends
  // the running objective first, so its handlers never outlive it. A kind without an objective is
  // logged ("Could not start event " and its name) and changes nothing.
  void Begin(WorldEventID eventID);
  // Disposes the objective of that kind and forgets it; an id without an objective, or a kind
  // that is not running, is logged and changes nothing.
  void End(WorldEventID eventID);
  // The battle of that kind is over: its quest is completed, or abandoned when abandon, and
  // forgotten; the objective, ended by the quest's finish, is ended here if it still runs.
  void FinishQuest(WorldEventID eventID, bool abandon);
  // The running objective of that kind, or null.
  WorldEventObjective* Objective(WorldEventID eventID) const;
  WorldEvent_SuperElite* SuperEliteObjective() const;
  // The objective of that kind is running.
  bool Running(WorldEventID eventID) const { return Objective(eventID) != nullptr; }

  // Starts the province's boss quest and places its boss node; without a boss quest, the error
  // "NO boss quest for " and the province's name, and no boss node.
  void PickBoss(UIGauntletProvince* province, UIGauntletNode* specificBossNode);

  // The reward drawn for the node, None when it has none.
  ShardEventReward GetAward(const UIGauntletNode* node) const;
  void ClearAward(const UIGauntletNode* node);
  // One of the four rewards, uniformly, stored for the node in place of an earlier one.
  ShardEventReward SetRandomAward(const UIGauntletNode* node);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadStories();
  // The list of the run's current act (act One without a run).
  const std::vector<std::shared_ptr<GauntletStory>>& CurrentActList();

  bool _storiesLoaded = false;
  std::vector<std::shared_ptr<GauntletStory>> _act1, _act2, _act3, _act4;
  // Keyed by the node's run-wide id, so a destroyed node leaves nothing dangling.
  std::map<int, ShardEventReward> _shardEventReward;
  std::unique_ptr<WorldEventObjective>* Slot(WorldEventID eventID);
  std::shared_ptr<QuestAsset>* Record(WorldEventID eventID);
  std::unique_ptr<WorldEventObjective> _holdTheLine, _assault, _breach, _superElite;
};
