#pragma once
// One hexagonal place of a province on the world map, and the campaign's unit of travel: the squad
// stands on exactly one node, moves to a neighbouring one, pays that node's step cost into the
// threat clock and opens the node's popup.
//
// The node holds what it is (its kind), how far the player has seen it (its state and visibility
// flags), its battle variant, hazards, corruption and rift flags, quest and neighbours, and what it
// shows: its icon, border, marks, running effects and its title, body and step-cost texts. The map
// view draws a node from those fields; the node itself never draws.
//
// The class is split over three files by concern: data, labels, kinds and the saved record
// (map_node.cpp); travel, activation, visibility and blocking (map_node_travel.cpp); the kind
// initialisers, corruption, rifts, shards and effects (map_node_kinds.cpp).

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

class EventGauntletTeamMoved;
class GauntletStory;
class QuestAsset;
class StoreInventoryAsset;
class UIGauntletProvince;
class UIGauntletWorldMap;
struct SaveNode;

// clang-format off
enum class GauntletNodeState : int {
  Undiscovered = 0, Discovered = 1, Preview = 2, Activated = 3, Used = 4, Boss = 5, BossActivated = 6,
  Corrupted = 7, CorruptedNext = 8, Available = 9
};
// clang-format on

// Hazards on a node (flags, saved as an integer).
// clang-format off
enum class NodeMutations : int {
  Clear = 0, Root = 1, PoisonousCloud = 2, Battle = 4, PurifyingFloods = 8, SandStorm = 16, ElectricTempest = 32,
  ArcaneWinds = 64, LavaPit = 128, VolatileRift = 256, SolarZenith = 512, SpikedTraps = 1024
};
// clang-format on

// The node's visual effects, one slot each.
// clang-format off
enum class NodeTypeFX : int {
  CorruptedNext = 0, Corrupted, CorruptedExplosion, CorruptedHit, Rift, Cleanse, Preview, PreviewUnused, Hover,
  Here, Quest, ShardCommon, ShardRare, ShardEpic, Boss, HazardWebs, HazardPoison, HazardPurifyingFloods,
  ActivateDelay, HazardArcaneWinds, HazardSandStorm, HazardElectricTempest, HazardLavaPit, HazardVolatileRift,
  Count
};
// clang-format on

// The border looks a node takes.
// clang-format off
enum class NodeBorder : int {
  Undiscovered = 0, Discovered, Preview, Here, Used, Corrupted, Cracked, Boss, Blocked, Highlight
};
// clang-format on

class UIGauntletNode : public engine::Component {
 public:
  static constexpr int RIFT_BOSS_HP_GAIN = 30;

  // ---- data (map_node.cpp) ----
  int ID = -1;  // run-wide id from the world map's counter; the key of the saved record
  // The authored name of the node in its province's map (stable across content edits elsewhere).
  std::string Key;
  engine::Ref<UIGauntletProvince> Province;
  NodeBattleID BattleType = NodeBattleID::Assault;
  // The shard battle's story placed here (a shared story asset of the act's pack), and its id as
  // the node's record saves it; a restored node gets its story back by that id.
  std::shared_ptr<GauntletStory> ShardBattle;
  std::string ShardBattleID;
  bool ChestBattle = false, ShrineBattle = false;
  bool isBossBattle = false;
  bool Available = false;
  bool Blocked = false;
  bool BossUnlocked = false;
  bool ShopUnlocked = false;
  bool MainCity = false;
  bool CorruptedNextTurn = false;
  Milestone ShardDifficulty = Milestone::Easy;
  int TeleportCooldown = 0;
  bool IsCorrupted = false, IsCorruptionRift = false;
  Artifact::Rarity LootCacheRarity = Artifact::Rarity::None;
  ComboType ComboColor = ComboType::None;
  // Destination of a waypoint or harbour node.
  engine::Ref<UIGauntletNode> _waypointEndNode;
  ::Province _waypointEndProvince = ::Province::None;

  GauntletNodeType NodeType() const { return _nodeType; }
  void SetNodeTypeField(GauntletNodeType t) { _nodeType = t; }
  GauntletNodeState NodeState() const { return _nodeState; }
  void SetNodeState(GauntletNodeState s) { _nodeState = s; }
  int Mutations() const { return _mutations; }
  void SetMutations(int m) { _mutations = m; }
  bool Used() const { return _used; }
  bool StoreUsed() const { return _storeUsed; }
  void SetStoreUsed(bool on) { _storeUsed = on; }
  bool Discovered() const { return _discovered; }
  bool Previewing() const { return _previewing; }
  GauntletNodeType PrevType() const { return _prevType; }
  const std::shared_ptr<QuestAsset>& Quest() const { return _questStory; }
  void SetQuest(std::shared_ptr<QuestAsset> q) { _questStory = std::move(q); }
  int ThisNodeCorruption() const { return _thisNodeCorruption; }
  void SetThisNodeCorruption(int v) { _thisNodeCorruption = v; }
  // A new list of the neighbours that still exist.
  std::vector<UIGauntletNode*> NeighborNodes() const;
  void SetNeighbors(std::vector<engine::Ref<UIGauntletNode>> n) { _neighborNodes = std::move(n); }
  // The shop stock: on a continued campaign run, read from the saved record with this node's id;
  // otherwise (and without such a record) a new empty stock. Made once, then the same object.
  std::shared_ptr<StoreInventoryAsset> Inventory();

  // The world map of the node's province; null without one.
  UIGauntletWorldMap* World() const;
  // The node is the squad's current node.
  bool IsCurrentNode() const;

  // Kind families (fixed sets; see the .cpp for the members).
  static bool IsHazard(GauntletNodeType t);
  static bool IsBattleNode(GauntletNodeType t);
  static bool IsShardEvent(GauntletNodeType t);
  static bool IsShopNode(GauntletNodeType t);
  static bool IsStoreLikeActivation(GauntletNodeType t);
  static bool IsPersistent(GauntletNodeType t);
  static bool IsReopen(GauntletNodeType t);
  static bool KeepsHereIcon(GauntletNodeType t);
  static bool NeverBlocked(GauntletNodeType t);
  static bool KeepsMarks(GauntletNodeType t);
  bool IsHazard() const { return IsHazard(_nodeType); }
  bool IsBattleNode() const { return IsBattleNode(_nodeType); }
  bool IsShardEvent() const { return IsShardEvent(_nodeType); }
  bool IsShopNode() const { return IsShopNode(_nodeType); }

  // A kind drawn uniformly from 2 to 56 (never None or Monster; popup-only kinds can come).
  static GauntletNodeType GetRandomNodeType();
  // Gives the node a kind (and quest) and runs the kind's initialiser.
  void SetNodeType(GauntletNodeType type, std::shared_ptr<QuestAsset> questStory = nullptr);
  // Redraws the node from its flags.
  void ResetNode();
  // Restores the node from its saved record.
  void Load(const SaveNode& data);
  // Writes the node's saved record; isStart marks the squad's current node.
  void FillRecord(SaveNode& record) const;
  // Title, body and step cost; with revealNode false only the hidden labels and the overlays.
  void RefreshNodeLabels(bool revealNode);
  void RefreshShardNodeLabels();
  void AddMutation(NodeMutations mutation);
  void ClearMutations();
  bool HasMutation(NodeMutations m) const { return (_mutations & static_cast<int>(m)) != 0; }
  void SetLootCacheRarity();
  void AddCorruptedText();
  void AddRiftText();
  // The warning that a node not yet corrupted corrupts next turn, added to its body.
  void AddCorruptionShardText();
  void AddCorruptedBattleText();

  // ---- travel, activation, visibility and blocking (map_node_travel.cpp) ----
  // A click with the primary mouse button (pointer -1), or a tap (pointer 0) that is no hold and
  // no map drag, asks to move here.
  void OnClickNode(int pointerId);
  // A touch (pointer 0) held on the node fills the press-and-hold ring at screenPoint; once it
  // is full the node's information shows. The release hides it again.
  void OnPressHold(int pointerId, const engine::Vector2& screenPoint);
  void OnReleaseHold(int pointerId);
  bool HoldingTouch() const { return _holdingTouch; }
  void ToggleNodeInfo(bool on);
  void MoveToNode();
  void ActivateNode(bool freeNode, bool activateNodeDelay);
  void SetHereNode();
  // A squad walled in (from its node and the shops it has visited beside it, every way on used or
  // barred) may step back onto the used nodes beside it, so a pocket of the map never holds it for
  // good.
  void OpenWayBackIfWalledIn();
  void CheckForNextNodes(int customRange);
  void SetNodeAsWaypointInsert(int revealSurroundingNodes);
  void ActivateBossNode();
  void ActivateVekorNode();
  void DiscoverNode();
  // A revealed node's labels: its kind's (the shard labels for a shard node), then the here text
  // when `here`, else Vekor's final battle.
  void WriteRevealedLabels(bool here);
  void PreviewNode(bool canMoveHere);
  void PreviewBossNode(bool canMoveHere);
  void PreviewUsedNode(bool canMoveHere);
  void TogglePreviewFX(bool on);
  void BlockNode();
  void UnblockNode(bool completelyUnblock);
  void RefreshBlockNode();
  void DiscoverNeighborNodes(int customRange, bool hereNode);
  void BlockNeighborNodes(int customRange, bool hereNode);
  void UnblockNeighborNodes(int customRange, bool hereNode);
  void UseNode();
  // The activation sequence is running.
  bool Activating() const { return _activating; }

  // ---- kinds, corruption, shards and effects (map_node_kinds.cpp) ----
  void InitNode(bool buildLines);
  void InitEmpty();
  void InitRift();
  void InitBossNode(bool resetting);
  void InitStartNode();
  void InitMainCityNode();
  void InitQuest();
  void InitWaypointNode();
  void InitHarborNode();
  void InitLandmark();
  void InitVekor();
  void InitWorldEvent(bool buildLines, bool resetting);
  void BossShardFall(bool resetting);
  void ResetShardBattle();
  void ToRift();
  void CorruptNextStep(bool showCorruptionPopup, bool convertToNewNode);
  void Corrupt(bool showPopup, bool convertToNewNode);
  void CleanseNode(bool reset);
  void ToggleHereNodeFX(bool on);
  // Effects: one slot per kind. Making an effect whose slot is held does nothing; a stopped
  // effect fades out for STOP_FX_SECONDS and holds its slot until it is gone, so making it again
  // within that time leaves it stopped. The hover effect has no slot (the map's hover look).
  static constexpr float STOP_FX_SECONDS = 2;
  void CreateFX(NodeTypeFX kind);
  void StopFX(NodeTypeFX kind);
  // The effect runs (made and not stopped).
  bool HasFX(NodeTypeFX kind) const;
  // The slot holds the effect: running, or stopped and still fading out.
  bool FXSlotHeld(NodeTypeFX kind) const;
  // How strongly the effect shows: 1 while it runs, falling to 0 over its fade-out, 0 without one.
  float FXStrength(NodeTypeFX kind) const;
  // Seconds since the effect in the slot was made (-1 for an empty slot).
  float FXAge(NodeTypeFX kind) const;
  void TurnOffFX();
  void ResetParticles();
  // The hazard effects switched on (made) or off (stopped), for the map's scenes and animations.
  void ActivateHazardPoison_FX(bool on) { SwitchFX(NodeTypeFX::HazardPoison, on); }
  void ActivateHazardArcaneWinds_FX(bool on) { SwitchFX(NodeTypeFX::HazardArcaneWinds, on); }
  void ActivateHazardSandStorm_FX(bool on) { SwitchFX(NodeTypeFX::HazardSandStorm, on); }
  void ActivateHazardElectricTempest_FX(bool on) { SwitchFX(NodeTypeFX::HazardElectricTempest, on); }
  void ActivateHazardLavaPit_FX(bool on) { SwitchFX(NodeTypeFX::HazardLavaPit, on); }
  void ActivateHazardVolatileRift_FX(bool on) { SwitchFX(NodeTypeFX::HazardVolatileRift, on); }
  void ActivateHazardWebs_FX(bool on) { SwitchFX(NodeTypeFX::HazardWebs, on); }
  void ActivateHazardPurifyingFloods_FX(bool on) { SwitchFX(NodeTypeFX::HazardPurifyingFloods, on); }
  // Effect shortcuts: the corruption's landing (lasting corruption and its explosion), its swirl
  // (the hit), a shard's upgrade (hit, explosion and rift) and the activation pause's effect.
  void PlayCorruptionExplosion();
  void PlayCorruptionSwirlFX() { CreateFX(NodeTypeFX::CorruptedHit); }
  void PlayShardUpgradeFX();
  void PlayActivateNodeFX() { CreateFX(NodeTypeFX::ActivateDelay); }
  // The corruption flies from the world map's boss node to this node along an arc (a Catmull-Rom
  // path through a point halfway across, CORRUPTION_SPREAD_HEIGHT above the boss node) in
  // CORRUPTION_SPREAD_SECONDS, then lands as PlayCorruptionExplosion. Without a boss node to fly
  // from it lands at once.
  static constexpr float CORRUPTION_SPREAD_SECONDS = 0.75f, CORRUPTION_SPREAD_HEIGHT = 4;
  void PlayCorruptionSpreadFX();
  // The flying corruption while it flies (its transform is the map position), else null.
  engine::GameObject* CorruptionSpreadFX() const { return _spreadFX.get(); }
  void ToggleQuestionGeo(bool on) { _questQuestion = on; }
  void ToggleExclamationGeo(bool on) { _questExclamation = on; }
  void ToggleHereGeo(bool on) { _hereArrow = on; }
  int CorruptionTurns() const { return _corruptionTurns; }

  // ---- what the view draws ----
  const std::string& Title() const { return _title; }
  const std::string& Body() const { return _body; }
  const std::string& StepCostLabel() const { return _stepCostLabel; }
  // The title and text of the node's kind as last revealed, before the "you are here" look.
  const std::string& KindTitle() const { return _kindTitle; }
  const std::string& KindBody() const { return _kindBody; }
  // The title and text of the node's kind as it is now (the cached ones are a kind's the node had
  // when its labels were last revealed); what the node draws is left as it is.
  std::pair<std::string, std::string> CurrentKindLabels();
  bool IconShown() const { return _iconShown; }
  GauntletNodeType IconKind() const { return _iconKind; }
  bool IconFaded() const { return _iconFaded; }
  NodeBorder Border() const { return _border; }
  bool HereArrow() const { return _hereArrow; }
  bool QuestQuestion() const { return _questQuestion; }
  bool QuestExclamation() const { return _questExclamation; }
  bool ShardAnimation() const { return _shardAnim; }
  bool BossShardAnimation() const { return _bossShardAnim; }
  bool BlockedMarker() const { return _blockedMarker; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnTeamMoved(void* sender, EventGauntletTeamMoved& e);
  engine::Routine ActivateNodeCO(bool freeNode, bool activateNodeDelay);
  engine::Routine HoldCO();
  // The initialiser of the node's kind; resetting: the redraw of ResetNode.
  void RunInitialiser(bool resetting);
  // The step cost of the kind's row (store and Wandering rules applied) and its labels.
  void WriteKindLabels();
  void SetStepCost(int cost);
  void ShowIcon(GauntletNodeType kind) {
    _iconShown = true;
    _iconKind = kind;
  }
  void SetBorder(NodeBorder b, bool remember) {
    _border = b;
    if (remember) _assignedMat = b;
  }
  // The walk over neighbour rings: visits every node of rings 1..range in neighbour order.
  template <class Fn>
  void ForRings(int range, Fn&& fn);

  GauntletNodeType _nodeType = GauntletNodeType::None;
  GauntletNodeState _nodeState = GauntletNodeState::Undiscovered;
  int _mutations = 0;
  bool _used = false, _storeUsed = false, _discovered = false, _previewing = false;
  bool _alwaysVisible = false;
  std::vector<engine::Ref<UIGauntletNode>> _neighborNodes;
  std::shared_ptr<QuestAsset> _questStory;
  GauntletNodeType _prevType = GauntletNodeType::None;
  int _corruptionTurns = 2;
  int _thisNodeCorruption = 0;
  bool _showCorruptionPopup = false, _convertCorruptionToNewNode = false;
  std::shared_ptr<StoreInventoryAsset> _inventory;
  bool _activating = false;
  bool _pressed = false, _holdingTouch = false;

  std::string _title, _body, _stepCostLabel, _kindTitle, _kindBody;
  bool _iconShown = false;
  GauntletNodeType _iconKind = GauntletNodeType::None;
  bool _iconFaded = false;
  NodeBorder _border = NodeBorder::Undiscovered, _assignedMat = NodeBorder::Undiscovered;
  bool _hereArrow = false, _questQuestion = false, _questExclamation = false;
  bool _shardAnim = false, _bossShardAnim = false, _blockedMarker = false;
  void SwitchFX(NodeTypeFX kind, bool on) {
    if (on) CreateFX(kind);
    else StopFX(kind);
  }
  // The slot holds an effect (running, or stopped less than STOP_FX_SECONDS ago).
  bool Held(size_t slot) const;
  static constexpr size_t FX_COUNT = static_cast<size_t>(NodeTypeFX::Count);
  std::bitset<FX_COUNT> _fx;
  // When each slot's effect was made and stopped (below 0: it runs).
  std::array<float, FX_COUNT> _fxMadeAt{}, _fxStoppedAt{};
  engine::Ref<engine::GameObject> _spreadFX;

  friend class UIGauntletProvince;
  EventSubscription<EventGauntletTeamMoved> _onTeamMoved;
};
