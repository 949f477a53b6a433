#pragma once
// One quest of a campaign run: the authored record (a "QuestAsset" in the quest collection's
// content) and the live copy a run works on. A run never begins a template: whoever grants a quest
// (the world events, story rewards, the console) begins a copy from Clone() or the collection's
// Instantiate(). From Begin() on, the copy listens to the game's events by its type, counts its
// progress, places or turns its map node, and ends completed or abandoned; it is written into the
// run's save (and into the node that carries it) as one flat JSON object and restored from it.
//
// Content: a "QuestAsset" asset. Fields, by their names: "_nameKey", "_descriptionKey",
// "_objectiveTextKey", "_completionTextKey", "ID" (GUID text; a new GUID on load when empty),
// "_pickup", "_turnIn", "_type" (member names of the enumerations below), "_startingProvince",
// "_description", "ObjectiveText", "CompletionText", "_rewards" (entries with "_reward", "_amount"
// and "_quest", a quest path), "_killTarget" and "_wantedHero" (hero paths), "_killAmount",
// "AssaultEnemies", "AssaultMaxEnemies", "HoldTheLineTurns", "HoldTheLineMaxTurns", "ShardHealth",
// "ShardMaxHealth", "_superElites" (hero paths), "Battle" (a wave path), "_landmarkName",
// "_isLimitedTurns" and "_turnLimit".
//
// Save JSON (members in this order): "id", "name", "type", "orignalType" (so spelled), "province",
// "killAmount", "currentKillCount", "currentTurnCount", and when set "killTarget", "wantedHero",
// "pickedElite" (hero ids).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "foundation/assets/asset_support.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"

class ArtifactAsset;
class EventGauntletBattleCompleted;
class EventGauntletTeamMoved;
class EventHeroDied;
class EventNodeActivated;
class GauntletWave;
class HeroAsset;
class UIGauntletNode;
class UIGauntletProvince;
struct EnumInfo;

// QuestType (what a quest asks for) is one of the campaign's shared enumerations.

// clang-format off
enum class QuestPickUp : int {
  Random = 0, Random_Capital = 1, Uzir_Capital = 2, WorldEvent_Normal = 3, WorldEvent_Boss = 4, Vaviru_Capital = 5,
  Everia_Capital = 6, Starting = 7, Hero_Start = 8, Hero_Step = 9
};
// clang-format on

// clang-format off
enum class QuestTurnIn : int {
  Random = 0, Uzir_Landmark = 1, WorldEvent = 2, Uzir_Random = 3, Vaviru_Landmark = 4, Everia_Random = 5,
  Everia_Landmark = 6, Vaviru_Random = 7, AnyCapital = 8, Scorched_Random = 9, Scorched_Landmark = 10
};
// clang-format on

// clang-format off
enum class QuestReward : int {
  Gold = 0, Random_Artifacts = 1, Quest = 2, Random = 3, Essence = 4, Camp = 5, UpgradeCards = 6, Pick3_Minion = 7,
  Pick3_Potion = 8, Pick3_Heirloom = 9, Pick3_Ability = 10, Shrine = 11, LootCache = 12, Pick3_Artifact = 13
};
// clang-format on

const EnumInfo& QuestTypeInfo();
const EnumInfo& QuestPickUpInfo();
const EnumInfo& QuestTurnInInfo();
const EnumInfo& QuestRewardInfo();

class QuestAsset : public engine::Asset, public std::enable_shared_from_this<QuestAsset> {
 public:
  struct RewardEntry {
    QuestReward _reward = QuestReward::Gold;
    int _amount = 0;
    // The follow-up quest of a Quest reward.
    AssetRef<QuestAsset> _quest;

    QuestReward Type() const { return _reward; }
    int Amount() const { return _amount; }
    std::shared_ptr<QuestAsset> Quest() const;
  };

  QuestAsset() = default;
  QuestAsset(const QuestAsset& other);
  QuestAsset& operator=(const QuestAsset&) = delete;
  // A quest still listening is taken off every channel first.
  ~QuestAsset() override;

  void Read(engine::JsonReader& r) override;

  // ---- texts ----
  // The localized name key; the asset's own name when the key is empty.
  std::string Localized_Name() const;
  std::string Localized_ObjectiveText() const;
  std::string Localized_CompletionText() const;
  // The localized description key; else for Kill "Kill {0} {1}" (amount, target's name or
  // "Unknown"), for AnyCapital "Capitals Visited {0} / {1}", generated once and kept; else the
  // stored text.
  std::string Description();
  // Stores the text only while the description is empty.
  void SetDescription(const std::string& text);

  // ---- fields ----
  std::vector<RewardEntry> Rewards() const { return _rewards; }
  std::shared_ptr<HeroAsset> KillTarget() const;
  // Stores the hero only while no kill target is set.
  void SetKillTarget(std::shared_ptr<HeroAsset> hero);
  int KillAmount() const { return _killAmount; }
  int CurrentKillAmount() const { return _currentKillAmount; }
  std::shared_ptr<HeroAsset> WantedHero() const;
  bool IsLimitedTurns() const { return _isLimitedTurns; }
  int MaxTurns() const { return _turnLimit; }
  int CurrentTurns() const { return _currentTurnCount; }
  bool Completed() const { return _completed; }
  bool CanClaim() const { return _canClaim; }
  QuestPickUp Pickup() const { return _pickup; }
  QuestTurnIn TurnIn() const { return _turnIn; }
  QuestType Type() const { return _type; }
  void SetType(QuestType t) { _type = t; }
  QuestType OriginalType() const { return _originalType; }
  ::Province Province() const { return _province; }
  void SetProvince(::Province p) { _province = p; }
  ::Province StartingProvince() const { return _startingProvince; }
  // The picked super elite: the first read picks one of the candidates (index 0 with fewer than
  // two, else uniformly) and keeps it.
  std::shared_ptr<HeroAsset> SuperElite();
  void SetSuperElite(std::shared_ptr<HeroAsset> hero) { _pickedElite = std::move(hero); }
  std::shared_ptr<GauntletWave> Battle() const;
  void SetBattle(std::shared_ptr<GauntletWave> wave);
  // The map node that carries the quest, or null.
  UIGauntletNode* Node() const;
  bool Active() const { return _active; }

  // ---- life ----
  // Starts a run copy: by its type it listens, places its node or turns the current node, then it
  // joins the run's new quests and the collection's active and used lists, asks the menu bar for
  // its quest button and raises EventQuestStarted.
  void Begin();
  // Re-attaches a copy restored from a save, carried by node (or none): listens as its type
  // requires, joins the lists and raises EventQuestStarted; nothing is placed or activated.
  void Continue(UIGauntletNode* node);
  // The goal is reached (at most once per copy): a battle quest turns the current node into its
  // battle and waits for a won battle; a world-event quest only reports; any other queues its
  // reward popup (not for boss and hero-battle quests). Then the quest finishes.
  void Complete();
  // The quest fails or is dropped: it stops listening, leaves the active list, a node still of type
  // Quest becomes a Monster node, and EventQuestFinished (Abandoned) is raised.
  void Abandon();
  // Finishes a completed quest: out of the run's new quests, disposed, EventQuestFinished
  // (Completed) raised.
  void RaiseCompleted();
  // Stops listening and leaves the collection's active list (it stays in the used list).
  void Dispose();
  // The province the quest is placed in, by its turn-in kind.
  UIGauntletProvince* GetTurnIn();
  // Turns the squad's current node into a node of that type carrying this quest and activates it.
  void ActivateCurrentNode(GauntletNodeType type);
  // The reward artifacts, rolled on the first call and returned unchanged by later ones.
  std::vector<std::shared_ptr<ArtifactAsset>> GetArtifacts(int amount, bool abilityCard);

  std::shared_ptr<QuestAsset> Clone() const;
  std::string ToString() const { return name; }
  std::string ToJSON() const;
  // A run copy of the template the text names, with the saved counters; null (the fault logged)
  // for text that does not parse, a missing required key or an id no template has.
  static std::shared_ptr<QuestAsset> FromJSON(const std::string& jsonText);

  // ---- authored ----
  std::string _nameKey, _descriptionKey, _objectiveTextKey, _completionTextKey;
  std::string ID;
  QuestPickUp _pickup = QuestPickUp::Random;
  QuestTurnIn _turnIn = QuestTurnIn::Random;
  QuestType _type = QuestType::Kill;
  ::Province _startingProvince = ::Province::None;
  std::string _description;
  std::string ObjectiveText, CompletionText;
  std::vector<RewardEntry> _rewards;
  AssetRef<HeroAsset> _killTarget;
  int _killAmount = 0;
  AssetRef<HeroAsset> _wantedHero;
  // Read by the shard battles' objectives; the shard story rewards change the first of each pair.
  int AssaultEnemies = 0, AssaultMaxEnemies = 0;
  int HoldTheLineTurns = 0, HoldTheLineMaxTurns = 0;
  int ShardHealth = 0, ShardMaxHealth = 0;
  std::vector<AssetRef<HeroAsset>> _superElites;
  AssetRef<GauntletWave> _battle;
  std::string _landmarkName;
  bool _isLimitedTurns = false;
  int _turnLimit = 0;

 private:
  enum Listener : unsigned { HeroDied = 1, TeamMove = 2, TeamMoved = 4, NodeActivated = 8, BattleOver = 16 };
  void Attach(Listener which);
  void Detach(Listener which);
  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnTeamMove(void* sender, EventGauntletTeamMoved& e);
  void OnTeamMoved(void* sender, EventGauntletTeamMoved& e);
  void OnNodeActivated(void* sender, EventNodeActivated& e);
  void OnBattleOver(void* sender, EventGauntletBattleCompleted& e);
  void JoinRun();
  void SetNode(UIGauntletNode* node);

  // ---- run ----
  QuestType _originalType = QuestType::Kill;
  ::Province _province = ::Province::None;
  int _currentKillAmount = 0;
  std::shared_ptr<HeroAsset> _pickedElite;
  int _currentTurnCount = 0;
  engine::Ref<UIGauntletNode> _node;
  bool _completed = false, _canClaim = false, _active = false;
  // Capitals already counted, by their run-wide node id.
  std::vector<int> _visitedNodes;
  std::vector<std::shared_ptr<ArtifactAsset>> _artifacts;
  bool _artifactsRolled = false;
  unsigned _attached = 0;
  EventSubscription<EventHeroDied> _onHeroDied;
  EventSubscription<EventGauntletTeamMoved> _onTeamMove;
  EventSubscription<EventGauntletTeamMoved> _onTeamMoved;
  EventSubscription<EventNodeActivated> _onNodeActivated;
  EventSubscription<EventGauntletBattleCompleted> _onBattleOver;
};

// The quest families, by a quest's type.
namespace quest_family {
bool KillFamily(QuestType t);
bool BattleFamily(QuestType t);
bool ExploreFamily(QuestType t);
bool WorldEventFamily(QuestType t);
// A quest handed out by a shard's world event (pick-up WorldEvent_Normal or WorldEvent_Boss).
bool ShardQuest(const QuestAsset& q);
}  // namespace quest_family

// Registers the "QuestAsset" content type.
void RegisterQuestAssetType();
