// The node's kind initialisers, corruption, rifts, shards, the here look and the effects.

#include <algorithm>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/run_screens.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"

namespace {

using T = GauntletNodeType;

std::string L(const std::string& key) { return Localizer::Get(key); }

// A pointer to member lets one helper read whichever cost field is asked for. With no economy
// asset it yields 0, so step costs and rift damage fall to zero.
int Economy(int EconomyAsset::*field) {
  auto e = EconomyAsset::Get();
  return e ? (*e).*field : 0;
}

}  // namespace

// ---------------------------------------------------------------- effects

bool UIGauntletNode::Held(size_t slot) const {
  // A slot is held while its bit is set and it is either running (negative stop time) or was
  // stopped less than STOP_FX_SECONDS ago. The clock alone ends the fade: nothing here clears the
  // bit.
  if (!_fx.test(slot)) return false;
  const float stopped = _fxStoppedAt[slot];
  return stopped < 0 || engine::Time::time() - stopped < STOP_FX_SECONDS;
}

// Does nothing for a slot that is still held, so repeated calls do not restart the effect's age.
// The fade after StopFX counts as held too: a kind can be made afresh only once that fade has run
// out.
void UIGauntletNode::CreateFX(NodeTypeFX kind) {
  if (kind == NodeTypeFX::Hover || kind >= NodeTypeFX::Count) return;
  const auto slot = static_cast<size_t>(kind);
  if (Held(slot)) return;
  _fx.set(slot);
  _fxMadeAt[slot] = engine::Time::time();
  _fxStoppedAt[slot] = -1;
}

// Only notes the time; the slot stays held while it fades. A second stop during the fade is
// ignored, so it cannot lengthen the fade.
void UIGauntletNode::StopFX(NodeTypeFX kind) {
  if (kind >= NodeTypeFX::Count) return;
  const auto slot = static_cast<size_t>(kind);
  if (!Held(slot) || _fxStoppedAt[slot] >= 0) return;
  _fxStoppedAt[slot] = engine::Time::time();
}

// True only while the effect runs. During the fade this is false while FXSlotHeld is still true,
// so something that draws the effect needs FXSlotHeld or FXStrength instead.
bool UIGauntletNode::HasFX(NodeTypeFX kind) const {
  const auto slot = static_cast<size_t>(kind);
  return kind < NodeTypeFX::Count && Held(slot) && _fxStoppedAt[slot] < 0;
}

bool UIGauntletNode::FXSlotHeld(NodeTypeFX kind) const {
  return kind < NodeTypeFX::Count && Held(static_cast<size_t>(kind));
}

// Gives 1 while running, then falls in a straight line to 0 over STOP_FX_SECONDS: halfway through
// the fade the result is 0.5.
float UIGauntletNode::FXStrength(NodeTypeFX kind) const {
  if (!FXSlotHeld(kind)) return 0;
  const float stopped = _fxStoppedAt[static_cast<size_t>(kind)];
  if (stopped < 0) return 1;
  return std::clamp(1 - (engine::Time::time() - stopped) / STOP_FX_SECONDS, 0.0f, 1.0f);
}

// The age counts from creation and runs on through the fade. No effect gives -1, because 0 is the
// valid age of one made this instant.
float UIGauntletNode::FXAge(NodeTypeFX kind) const {
  if (!FXSlotHeld(kind)) return -1;
  return engine::Time::time() - _fxMadeAt[static_cast<size_t>(kind)];
}

void UIGauntletNode::PlayCorruptionExplosion() {
  CreateFX(NodeTypeFX::Corrupted);
  CreateFX(NodeTypeFX::CorruptedExplosion);
}

void UIGauntletNode::PlayShardUpgradeFX() {
  CreateFX(NodeTypeFX::CorruptedHit);
  CreateFX(NodeTypeFX::CorruptedExplosion);
  CreateFX(NodeTypeFX::Rift);
}

// Shows the corruption flying in from the boss node and exploding here. It is a look only: the
// corruption flags are not touched.
void UIGauntletNode::PlayCorruptionSpreadFX() {
  UIGauntletWorldMap* w = World();
  UIGauntletNode* boss = w ? w->BossNode() : nullptr;
  if (!boss) {
    GameLog::Warning("The corruption's flight to " + gameObject()->name +
                     " has no boss node to come from; it lands at once");
    PlayCorruptionExplosion();
    return;
  }
  // With the boss at (0, 0, 0) and this node at (4, 2, 0), the path passes through (2, 1,
  // CORRUPTION_SPREAD_HEIGHT) and then ends on the node.
  const engine::Vector3 from = boss->transform()->position(), to = transform()->position();
  // The map lies in x and y; the arc rises in z.
  const engine::Vector3 mid{(from.x + to.x) / 2, (from.y + to.y) / 2, from.z + CORRUPTION_SPREAD_HEIGHT};
  engine::GameObject* fx = engine::GameObject::Create("FXMapCorruption", w->transform());
  fx->transform()->SetPosition(from);
  fx->transform()->SetRotation(transform()->rotation());
  _spreadFX = fx;
  // The node or the flying object may be destroyed before the tween completes, so the callback
  // holds Refs and tests them instead of capturing raw pointers.
  engine::Ref<UIGauntletNode> self = this;
  engine::Ref<engine::GameObject> flying = fx;
  engine::tween::Path(fx->transform(), {mid, to}, CORRUPTION_SPREAD_SECONDS)
      .SetEase(engine::Ease::Linear)
      .SetLink(fx)
      .OnComplete([self, flying] {
        if (flying) engine::Destroy(flying.get());
        if (!self) return;
        // A second spread may have put its own object in _spreadFX meanwhile; only the flight that
        // is still recorded clears the field.
        if (self->_spreadFX == flying) self->_spreadFX = nullptr;
        self->PlayCorruptionExplosion();
      });
}

void UIGauntletNode::TurnOffFX() {
  UIGauntletWorldMap* w = World();
  // The here effect survives only when the squad stands on this node and no other node is set as
  // the next one. Without a world map it is stopped as well.
  if (!(w && w->CurrentNode() == this && w->NextNode() == this)) StopFX(NodeTypeFX::Here);
  for (NodeTypeFX f : {NodeTypeFX::Preview, NodeTypeFX::PreviewUnused, NodeTypeFX::Quest, NodeTypeFX::HazardArcaneWinds,
                       NodeTypeFX::HazardElectricTempest, NodeTypeFX::HazardLavaPit, NodeTypeFX::HazardPoison,
                       NodeTypeFX::HazardSandStorm, NodeTypeFX::HazardVolatileRift})
    StopFX(f);
}

// Brings the two lasting corruption effects into line with the flags. Corruption that has landed
// wins over corruption that is due, so the two effects are not left running together.
void UIGauntletNode::ResetParticles() {
  if (CorruptedNextTurn && !IsCorrupted) {
    CreateFX(NodeTypeFX::CorruptedNext);
    StopFX(NodeTypeFX::Corrupted);
  } else {
    StopFX(NodeTypeFX::CorruptedNext);
    if (IsCorrupted) CreateFX(NodeTypeFX::Corrupted);
    else StopFX(NodeTypeFX::Corrupted);
  }
}

// The parameter is ignored: each call turns the here look on. It overwrites the title and body, so
// a caller that wants other texts must set them afterwards, as InitStartNode does.
void UIGauntletNode::ToggleHereNodeFX(bool) {
  if (!KeepsHereIcon(_nodeType)) _iconShown = false;
  CreateFX(NodeTypeFX::Here);
  _questQuestion = _questExclamation = false;
  _hereArrow = true;
  SetBorder(NodeBorder::Here, true);
  _title = L("NodeText_CurrentNode");
  _body = L("NodeText_YouAreHere");
  _stepCostLabel.clear();
  // MoveToNode passes this value to SquadMoved when the node is the target of a move.
  _thisNodeCorruption = Economy(&EconomyAsset::StepCost_None);
}

// ---------------------------------------------------------------- initialisers

void UIGauntletNode::InitNode(bool) {
  // A node already discovered or used keeps its look; running the initialiser again must not hide
  // what has been revealed.
  if (_discovered || _used) return;
  _iconShown = false;
  _iconKind = _nodeType;
  _nodeState = GauntletNodeState::Undiscovered;
  SetStepCost(_nodeType == T::Town || _nodeType == T::Capital ? Economy(&EconomyAsset::StepCost_None)
                                                              : Economy(&EconomyAsset::StepCost_Default));
  SetBorder(NodeBorder::Undiscovered, true);
  _title = _body = L("NodeText_Undiscovered");
  if (IsCorrupted) IsCorruptionRift ? AddRiftText() : AddCorruptedText();
}

void UIGauntletNode::InitEmpty() {
  if (_discovered || _used) return;
  _iconShown = false;
  _iconKind = T::Empty;
  _nodeState = GauntletNodeState::Undiscovered;
  SetStepCost(Economy(&EconomyAsset::StepCost_Empty));
  SetBorder(NodeBorder::Undiscovered, true);
  _title = _body = L("Undiscovered");
  if (IsCorrupted) IsCorruptionRift ? AddRiftText() : AddCorruptedText();
}

void UIGauntletNode::InitRift() {
  _discovered = true;
  _used = false;
  ShowIcon(T::Rift);
  SetStepCost(Economy(&EconomyAsset::StepCost_Empty));
  SetBorder(NodeBorder::Undiscovered, true);
  IsCorruptionRift = true;
  CreateFX(NodeTypeFX::Rift);
  // A node that is already a preview stays one, otherwise it is just revealed. Both paths refresh
  // the labels, so the rift's own title and body are written after them.
  if (_previewing) PreviewNode(false);
  else DiscoverNode();
  UnblockNode(false);
  UnblockNeighborNodes(1, false);
  _title = L("Rift");
  _body = engine::Format(L("Team takes {0} Wound on activation. Cleanses node"), Economy(&EconomyAsset::RIFT_DAMAGE));
  if (IsCorrupted) AddRiftText();
}

void UIGauntletNode::InitBossNode(bool) {
  _discovered = true;
  _used = false;
  _hereArrow = false;
  BattleType = NodeBattleID::WorldEvent;
  CreateFX(NodeTypeFX::Rift);
  if (_previewing) PreviewNode(false);
  else DiscoverNode();
  UnblockNode(false);
  UnblockNeighborNodes(1, false);
  if (_questStory) {
    // The boss quest (a Kill quest that began as WorldEvent_BossBattle) shows the boss icon.
    ShowIcon(T::WorldEvent_MonsterBoss);
    RefreshNodeLabels(true);
  }
}

void UIGauntletNode::InitStartNode() {
  GameLog::Write("Setting Start node", Log::EntryType::Normal);
  // Both values are set before ActivateNode because its routine reads them: outside teleporting it
  // accepts only a Preview node, and a used node pays no discovery XP and opens no popup of its
  // kind.
  _used = true;
  _discovered = true;
  _nodeState = GauntletNodeState::Preview;
  ActivateNode(false, true);
  if (UIGauntletWorldMap* w = World()) {
    w->InitTravelingIcon(transform()->position());
    w->SetCurrentNodeRef(this);
  }
  // SetHereNode writes the current-node texts, so the start texts have to follow it.
  SetHereNode();
  _title = L("NodeText_Start");
  _body = L("NodeText_StartedHere");
}

void UIGauntletNode::InitMainCityNode() {
  _used = false;
  ShowIcon(T::Capital);
}

void UIGauntletNode::InitQuest() {
  _used = false;
  ShowIcon(T::Quest);
  SetStepCost(Economy(&EconomyAsset::StepCost_Default));
  SetBorder(NodeBorder::Undiscovered, true);
  _body = L("Quest");
  ToggleQuestionGeo(true);
}

void UIGauntletNode::InitWaypointNode() {
  _used = false;
  _discovered = true;
  _nodeState = GauntletNodeState::Discovered;
  ShowIcon(T::Waypoint);
  // Titled by its kind: the node is discovered from the start, so no earlier title may stand.
  _title = L("GauntletNodeType_Waypoint");
  _body = L("NodeText_Waypoint");
}

void UIGauntletNode::InitHarborNode() {
  _used = false;
  _discovered = true;
  _nodeState = GauntletNodeState::Discovered;
  ShowIcon(T::Harbor);
  _title = L("GauntletNodeType_Harbor");
  _body = L("NodeText_Harbor");
}

void UIGauntletNode::InitLandmark() {
  _used = false;
  _discovered = false;
  ShowIcon(T::Landmark);
  _title = L("NodeText_Quest");
  _body = L("NodeText_QuestStart");
  // One mark at a time: the question mark with a quest attached, the exclamation mark without one.
  ToggleQuestionGeo(_questStory != nullptr);
  ToggleExclamationGeo(_questStory == nullptr);
}

void UIGauntletNode::InitVekor() {
  _discovered = true;
  _used = false;
  ShowIcon(T::WorldEvent_MonsterBoss);
  _nodeState = GauntletNodeState::Boss;
  BattleType = NodeBattleID::WorldEvent;
  _title = L("NodeText_Vekor");
  _body = L("NodeText_FinalBattle");
  SetBorder(NodeBorder::Boss, true);
  _alwaysVisible = true;
}

void UIGauntletNode::InitWorldEvent(bool, bool resetting) {
  _prevType = T::ShardEvent;
  BattleType = NodeBattleID::WorldEvent;
  _discovered = true;
  // Must be cleared before DiscoverNode, which sends a used node to UseNode instead of revealing
  // it.
  _used = false;
  DiscoverNode();
  _hereArrow = false;
  SetStepCost(Economy(&EconomyAsset::StepCost_None));
  // DiscoverNode shows the icon of the node's own kind, so the assault icon has to be set after
  // it.
  ShowIcon(T::WorldEvent_Assault);
  UnblockNode(true);
  _shardAnim = true;
  (void)resetting;  // the shard's "Idle" or "ShardFall" animation: the view has no animation yet
  RefreshShardNodeLabels();
}

// ---------------------------------------------------------------- shards

void UIGauntletNode::BossShardFall(bool) {
  _bossShardAnim = true;
  CreateFX(NodeTypeFX::Boss);
  BossUnlocked = true;
}

void UIGauntletNode::ResetShardBattle() {
  StopFX(NodeTypeFX::ShardCommon);
  StopFX(NodeTypeFX::ShardRare);
  StopFX(NodeTypeFX::ShardEpic);
  _shardAnim = _bossShardAnim = false;
}

void UIGauntletNode::ToRift() {
  // The test needs the old kind, so it comes before SetNodeType replaces it.
  if (_nodeType == T::WorldEvent_SuperElite || _nodeType == T::ShardEvent) ResetShardBattle();
  SetNodeType(T::WorldEvent_MonsterBoss, nullptr);
  DiscoverNode();
}

// ---------------------------------------------------------------- corruption

void UIGauntletNode::CorruptNextStep(bool showCorruptionPopup, bool convertToNewNode) {
  // The corruption lands later, in OnTeamMoved, so both choices are stored until then.
  _showCorruptionPopup = showCorruptionPopup;
  _convertCorruptionToNewNode = convertToNewNode;
  _corruptionTurns = 1;
  // The flag is tested before it is set, so marking the same node twice adds the warning line only
  // once.
  if (!CorruptedNextTurn) _body += "\n" + L("NodeText_CorruptNext");
  CorruptedNextTurn = true;
  CreateFX(NodeTypeFX::CorruptedNext);
}

void UIGauntletNode::OnTeamMoved(void*, EventGauntletTeamMoved&) {
  // Counts down once per team move and stops at zero: 2, 1, 0, 0.
  TeleportCooldown = std::max(0, TeleportCooldown - 1);
  if (CorruptedNextTurn && !IsCorrupted) {
    // CorruptNextStep sets the count to 1, so the next team move brings it to 0 and the corruption
    // lands.
    --_corruptionTurns;
    if (_corruptionTurns <= 0) {
      StopFX(NodeTypeFX::CorruptedNext);
      _corruptionTurns = 0;
      // False is enough here: Corrupt also reads _convertCorruptionToNewNode, where
      // CorruptNextStep stored the choice.
      Corrupt(_showCorruptionPopup, false);
    }
  }
}

void UIGauntletNode::Corrupt(bool showPopup, bool convertToNewNode) {
  GameLog::Write("Officially corrupting node - " + gameObject()->name, Log::EntryType::Normal);
  CorruptedNextTurn = false;
  IsCorrupted = true;
  IsCorruptionRift = false;
  if (_convertCorruptionToNewNode || convertToNewNode) {
    // A used node comes back as a monster, while an unused one becomes one of three kinds at
    // random. The bounds given to Range must follow the length of the array.
    if (_used) {
      SetNodeType(T::Monster, nullptr);
    } else {
      static constexpr T kinds[] = {T::LootCache, T::Camp, T::Oracle};
      SetNodeType(kinds[engine::Random::Range(0, 3)], nullptr);
    }
    ResetNode();
    DiscoverNode();
    // The stored choice serves one corruption; left set, it would convert the node again at the
    // next one.
    _convertCorruptionToNewNode = false;
  }
  SetBorder(NodeBorder::Corrupted, true);
  CreateFX(NodeTypeFX::Corrupted);
  CreateFX(NodeTypeFX::CorruptedExplosion);
  if (showPopup)
    if (RunPopupQueue* pm = RunPopupQueue::Instance()) pm->Open(T::CorruptionSpread, nullptr, this);
  RefreshNodeLabels(false);
}

// Clears corruption that has landed as well as corruption that is due, with the effects of both.
// The rift flag goes too, so a caller that needs it must copy it first.
void UIGauntletNode::CleanseNode(bool reset) {
  CreateFX(NodeTypeFX::Cleanse);
  IsCorrupted = IsCorruptionRift = false;
  StopFX(NodeTypeFX::Corrupted);
  _corruptionTurns = 0;
  CorruptedNextTurn = false;
  StopFX(NodeTypeFX::CorruptedNext);
  if (reset) ResetNode();
}
