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
// The super elite's objective wins the battle when the super elite falls: the enemy's middle hero,
// since the campaign sets no super-elite quest. The assault, hold-the-line and breach objectives
// read their counters from the world-event quests, and the province boss is placed through the
// boss quest; the quests are not in the game yet, so those events are refused with an error and
// no boss is placed.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/types/campaign_types.h"

class EventHealthChanged;
class EventHeroDied;
class GauntletStory;
class HeroAsset;
class GameManager_Gauntlet;
class UIGauntletNode;
class UIGauntletProvince;

// What a shard node pays out; a node without a drawn reward pays None.
enum class ShardEventReward : int {
  None = 0, ShardArtifactAbilityPotion = 1, ShardArtifactAbilityGold = 2, ShardArtifactPotionx2 = 3,
  ShardArtifactGoldx2 = 4
};

// The super elite's battle: won when the super elite (the enemy's middle hero) dies. While it
// runs the shard battle's objective panel shows the super elite and its health.
class WorldEvent_SuperElite {
 public:
  explicit WorldEvent_SuperElite(GameManager_Gauntlet* gm);
  ~WorldEvent_SuperElite();
  WorldEvent_SuperElite(const WorldEvent_SuperElite&) = delete;
  WorldEvent_SuperElite& operator=(const WorldEvent_SuperElite&) = delete;
  // Takes the objective's handlers off (later deaths change nothing) and hides its panel.
  void Dispose();
  // The battle id of the super elite, or -1 when the enemy has no middle hero.
  int SuperEliteID() const { return _superEliteID; }
  bool Disposed() const { return _disposed; }

 private:
  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnHealthChanged(void* sender, EventHealthChanged& e);
  // The panel's super-elite health, from the super elite's hero.
  void ShowHealth();
  int _superEliteID = -1;
  bool _won = false, _disposed = false;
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

  // Starts the objective of the world event. Beginning a kind that is still running ends the
  // running objective first, so its handlers never outlive it. A kind without an objective is
  // logged ("Could not start event " and its name) and changes nothing.
  void Begin(WorldEventID eventID);
  // Disposes the objective of that kind and forgets it; an id without an objective, or a kind
  // that is not running, is logged and changes nothing.
  void End(WorldEventID eventID);
  // The running objective of the super elite, or null.
  WorldEvent_SuperElite* SuperEliteObjective() const { return _superElite.get(); }
  // The objective of that kind is running.
  bool Running(WorldEventID eventID) const { return eventID == WorldEventID::SuperElite && _superElite; }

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
  std::unique_ptr<WorldEvent_SuperElite> _superElite;
};
