// The node's travel, activation, visibility and blocking: every move of the squad passes here.

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/battle_hud_indicators.h"
#include "board/hero_visual.h"
#include "campaign/core/xp_manager.h"
#include "campaign/map/corruption_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "campaign/run/run_screens.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/save_game.h"

namespace {

using T = GauntletNodeType;

std::string L(const std::string& key) { return Localizer::Get(key); }

// Yields the fallback when there is no economy asset.
int Economy(int EconomyAsset::*field, int fallback = 0) {
  auto e = EconomyAsset::Get();
  return e ? (*e).*field : fallback;
}

std::string KindName(T t) { return EnumName(t, GauntletNodeTypeInfo()); }

// While this holds, MoveToNode and ActivateNodeCO drop their demand that the target be in the
// Preview state.
bool Teleporting() { return GameManager::Instance && GameManager::Instance->CanTeleport; }

RunPopupQueue* Popups() { return RunPopupQueue::Instance(); }

// The theme a province switches the music to; empty for none.
std::string ProvinceTheme(::Province p) {
  // The names are written out instead of taken from the enum: Scorched_Lands gives ScorchedLands,
  // without the underscore.
  switch (p) {
    case ::Province::Vaviru: return "Vaviru";
    case ::Province::Everia: return "Everia";
    case ::Province::Scorched_Lands: return "ScorchedLands";
    case ::Province::Uzir: return "Uzir";
    case ::Province::Boss: return "Boss";
    default: return "";
  }
}

void PlaySound(const char* path) { engine::Audio::PlayOneShot(path); }

// The run's press-and-hold ring, when the scene has one.
TouchHoldRingVisual* Ring() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run && run->TouchRingHold ? run->TouchRingHold->GetComponent<TouchHoldRingVisual>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- input

void UIGauntletNode::OnClickNode(int pointerId) {
  const bool dragging = RunMapCamera::Instance() && RunMapCamera::Instance()->Dragging();
  // A touch released after a full hold showed the node's information; it does not also move.
  const TouchHoldRingVisual* ring = Ring();
  const bool held = ring && ring->HoldReady();
  // Pointer -1 asks for the move at once, pointer 0 only when it neither held nor dragged, and
  // other pointers do nothing. MoveToNode tests the drag again for both.
  if (pointerId == -1 || (pointerId == 0 && !held && !dragging)) MoveToNode();
}

void UIGauntletNode::OnPressHold(int pointerId, const engine::Vector2& screenPoint) {
  if (pointerId != 0) return;
  // The map's screen canvas has screen pixels for its world space: the ring stands at the press.
  if (TouchHoldRingVisual* ring = Ring()) ring->StartRing(engine::Vector3(screenPoint.x, screenPoint.y, 0));
  // A HoldCO is already waiting; a second one would show the information twice.
  if (_holdingTouch) return;
  _pressed = true;
  StartCoroutine(HoldCO());
}

// Checks the ring once per frame until the hold is complete or OnReleaseHold clears _holdingTouch.
// The label it opens stays up after the routine ends, until the release closes it.
engine::Routine UIGauntletNode::HoldCO() {
  _holdingTouch = true;
  while (_holdingTouch) {
    TouchHoldRingVisual* ring = Ring();
    if (ring && ring->HoldReady()) {
      ToggleNodeInfo(true);
      ring->HideRing();
      _holdingTouch = false;
      break;
    }
    co_await engine::NextFrame{};
  }
}

void UIGauntletNode::OnReleaseHold(int pointerId) {
  if (pointerId == 0) {
    if (TouchHoldRingVisual* ring = Ring()) ring->StopRing();
    ToggleNodeInfo(false);
  }
  // Clearing _holdingTouch is what ends a waiting HoldCO, at its next frame. It happens for any
  // pointer, while the ring and the label answer only to pointer 0.
  _pressed = false;
  _holdingTouch = false;
}

void UIGauntletNode::ToggleNodeInfo(bool on) {
  UIGauntletWorldMap* world = World();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (on) {
    const bool dragging = RunMapCamera::Instance() && RunMapCamera::Instance()->Dragging();
    // These conditions guard only the showing. Hiding has none, so a label already open can still
    // be closed when the map is locked or dragged.
    if (!world || !world->MapInteractionON || dragging) return;
    if (run)
      run->ShowNodeLabel(transform()->position(), true, _body, _title, _stepCostLabel, TeleportCooldown, 0, 0,
                         _nodeType, _discovered, _used, Province ? Province->Map() : ::Province::None, this);
    // Corrupted nodes and rifts keep their own border, so the highlight does not cover the
    // warning.
    if (!IsCorrupted && !IsCorruptionRift) _border = NodeBorder::Highlight;
    PlaySound("event:/SFX/ui/map/ui_hoverOverTile");
  } else {
    if (run)
      run->ShowNodeLabel(transform()->position(), false, "", "", "", 0, 0, 0, T::None, false, false, ::Province::None,
                         nullptr);
    // The highlight was written to _border alone, so the border kept in _assignedMat can be put
    // back.
    _border = _assignedMat;
  }
}

// ---------------------------------------------------------------- the move

void UIGauntletNode::MoveToNode() {
  UIGauntletWorldMap* world = World();
  if (!world) return;
  const bool dragging = RunMapCamera::Instance() && RunMapCamera::Instance()->Dragging();
  if (!world->MapInteractionON || dragging || world->Traveling || Blocked) return;
  GameManager* gm = GameManager::Instance;
  if (!(gm && gm->Tutorial)) {
    // Saved before the move changes anything, so the save holds the run as it was before this
    // step. The tutorial is not saved.
    if (Settings::GameMode == GameModeID::Arena) RunSave::SaveArena(false);
    else RunSave::SaveCampaign(false);
  }
  UIGauntletNode* current = world->CurrentNode();
  UIGauntletNode* previous = world->PreviousNode();
  // Compares the current node with the previous one, not with the clicked one. After the squad has
  // crossed from Everia into Uzir, it is the next request that switches the music to Uzir.
  if (current && previous && current->Province && previous->Province &&
      current->Province->Map() != previous->Province->Map()) {
    const std::string theme = ProvinceTheme(current->Province->Map());
    if (!theme.empty()) Music::MusicSwitcher(theme, isBossBattle, false);
  }
  // Set before the checks below, so even a request that they refuse changes the next node.
  world->SetNextNode(this);
  // The node is already activated and of a kind that can be opened again: its popup returns
  // without a move or a step cost.
  if (_nodeState == GauntletNodeState::Activated && IsReopen(_nodeType)) {
    if (RunPopupQueue* pm = Popups()) pm->Open(_nodeType, nullptr, nullptr);
    return;
  }
  // For an ordinary unused node PreviewNode clears Available, so the first request only previews
  // it and a second one travels.
  if (Available) {
    PreviewNode(true);
    return;
  }
  if (!Teleporting() && _nodeState != GauntletNodeState::Preview) {
    GameLog::Write("Not an nearby node.", Log::EntryType::Normal);
    return;
  }
  PlaySound("event:/SFX/ui/map/ui_travelToTile");
  world->TogglePreviewNodeFX(false, true);
  // Leaving a node consumes it, except for persistent kinds, which UseNode resets instead.
  if (current) current->UseNode();
  // The cost and the flags are the target's, read before its activation changes them.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    run->SquadMoved(_thisNodeCorruption, _used, _storeUsed);
  world->MoveTravelingIcon(this, 0);
  EventGauntletStartedMove e;
  EventGauntletStartedMove::Trigger(this, &e);
}

void UIGauntletNode::ActivateNode(bool freeNode, bool activateNodeDelay) {
  // One activation at a time: a second call while the sequence runs would open the node's popups
  // twice.
  if (_activating) return;
  // Done clears this when the routine ends; a quest activation clears it by hand before completing
  // the quest.
  _activating = true;
  StartCoroutine(ActivateNodeCO(freeNode, activateNodeDelay));
}

engine::Routine UIGauntletNode::ActivateNodeCO(bool freeNode, bool activateNodeDelay) {
  // The node can be destroyed while the routine waits, so it is held through a Ref that can be
  // tested.
  engine::Ref<UIGauntletNode> self = this;
  // The destructor runs at each co_return, so no early exit can leave the node locked against
  // later activations.
  struct Done {
    engine::Ref<UIGauntletNode> node;
    ~Done() {
      if (node) node->_activating = false;
    }
  } done{self};
  if (TouchHoldRingVisual* ring = Ring()) ring->StopRing();
  ToggleNodeInfo(false);
  GameLog::Write("Activating Node " + KindName(_nodeType), Log::EntryType::Normal);
  // Corruption is dealt with first and ends the activation: the node is cleansed and becomes the
  // squad's node, but its own popup does not open and it is not marked used.
  if (IsCorrupted || IsCorruptionRift) {
    EventCorruptedNodeStep step;
    EventCorruptedNodeStep::Trigger(this, &step);
    // A rift tears at every hero; a corrupted node's corruption reaches for the squad through the
    // corruption popup, whose wheel decides whether it lands.
    const bool rift = IsCorruptionRift;
    if (rift) {
      // ChangeHealth takes a signed amount, so a damage of 1 is passed as -1. Dead heroes are
      // skipped.
      const int damage = Economy(&EconomyAsset::RIFT_DAMAGE);
      if (GameManager* gm = GameManager::Instance)
        if (Player* local = gm->LocalPlayer(); local && local->heroes)
          for (HeroVisual* hero : local->heroes->List())
            if (hero && !hero->IsDead()) hero->ChangeHealth(-damage);
    }
    CreateFX(NodeTypeFX::CorruptedHit);
    // This clears IsCorruptionRift, which is why the popup test below reads the copy in rift.
    CleanseNode(false);
    if (RunPopupQueue* pm = Popups(); pm && !rift) pm->OpenCorruption(this, true);
    co_await engine::Seconds{1};
    // After the wait the node may be gone, so this test must come before any member is touched.
    if (!self) co_return;
    SetHereNode();
    co_return;
  }
  if (!Teleporting() && _nodeState != GauntletNodeState::Preview) {
    GameLog::Write("Not an nearby node.", Log::EntryType::Normal);
    co_return;
  }
  // The boss has a sequence of its own, which also sends the activation event. Leaving here keeps
  // the boss from paying discovery XP.
  if (_nodeType == T::WorldEvent_MonsterBoss) {
    ActivateBossNode();
    co_return;
  }
  // Makes this the current node before the activation event goes out, so listeners already find
  // the squad here.
  SetHereNode();
  GameLog::Write("Activating Node " + KindName(_nodeType) + " - Passed Initial Checks", Log::EntryType::Normal);
  // Discovery XP once per node: a store-like node is never marked used, so without its store
  // flag it would pay again at every visit.
  if (!_used && !_storeUsed) XPManager::Instance().Add(XPSource::NodeDiscovered, nullptr, 0);
  if (_nodeType == T::Quest) StopFX(NodeTypeFX::Quest);
  if (_nodeType == T::MonsterSuperElite || _nodeType == T::WorldEvent_SuperElite || _nodeType == T::ShardEvent) {
    StopFX(NodeTypeFX::ShardCommon);
    StopFX(NodeTypeFX::ShardRare);
    StopFX(NodeTypeFX::ShardEpic);
  }
  EventNodeActivated::Trigger(this, this);
  if (RunMapCamera* cam = RunMapCamera::Instance()) cam->CenterOn(this, 1.0f);
  ToggleHereNodeFX(true);
  const bool bossProvince = Province && Province->Map() == ::Province::Boss;
  RunPopupQueue* pm = Popups();
  if (!bossProvince && activateNodeDelay && pm) pm->Open(T::ActivateNodeDelay, nullptr, nullptr);
  if (_nodeType == T::Quest && _questStory) {
    // Reaching the quest's node completes it (a battle quest turns the node into its battle). The
    // battle's activation is a sequence of its own: this one hands the guard over first, or the
    // battle's would be refused as a second activation.
    std::shared_ptr<QuestAsset> quest = _questStory;
    // Detaches Done as well: otherwise its destructor, running when this routine ends, would clear
    // the flag that by then belongs to the battle's activation.
    done.node = nullptr;
    _activating = false;
    // The local shared pointer keeps the quest alive even if completing it makes the node drop
    // _questStory.
    quest->Complete();
    co_return;
  }
  if (_used) co_return;  // a node already used opens no popup
  bool becameUsed = false;
  // Store-like nodes keep _used false so they can be visited again; _storeUsed alone records the
  // visit.
  if (IsStoreLikeActivation(_nodeType)) {
    _storeUsed = true;
    // Has to follow ToggleHereNodeFX, which sets this cost to StepCost_None.
    _thisNodeCorruption = Economy(&EconomyAsset::StepCost_Used);
  } else {
    _used = true;
    becameUsed = true;
  }
  if (pm) pm->Open(_nodeType, _questStory, this);
  // Only a step that consumes a node can bring up the rift spread; a visit to a store does not.
  // Free activations and the boss province are left out too.
  if (!bossProvince && !freeNode && becameUsed) {
    CorruptionManager* corruption = CorruptionManager::Instance();
    if (corruption && corruption->CataclysmTriggered && pm) {
      UIGauntletNode* next = World() ? World()->NextNode() : nullptr;
      // With a battle or shard node as the next node the popup waits until after the battle;
      // otherwise it opens now.
      if (next && (next->IsBattleNode() || next->IsShardEvent())) pm->OpenAfterBattle(T::RiftSpread);
      else pm->Open(T::RiftSpread, nullptr, nullptr);
    }
  }
  UnblockNode(false);
  UnblockNeighborNodes(1, false);
  OpenWayBackIfWalledIn();
}

// The order matters. The current node is set first because the steps after it ask for it, then the
// neighbours are previewed and their blocks refreshed, and last comes the walled-in test, which
// reads those blocks.
void UIGauntletNode::SetHereNode() {
  if (UIGauntletWorldMap* w = World()) w->SetCurrentNodeRef(this);
  CheckForNextNodes(1);
  BlockNeighborNodes(1, false);
  _nodeState = GauntletNodeState::Activated;
  ToggleHereNodeFX(true);
  OpenWayBackIfWalledIn();
}

void UIGauntletNode::OpenWayBackIfWalledIn() {
  // The pocket the squad can still walk: its node and the shops it has visited (a shop is never
  // used up). A way out is a node beside the pocket that is not used and not barred.
  std::vector<UIGauntletNode*> pocket{this};
  // The pocket grows while it is walked, and push_back may move its storage, so the loop goes by
  // index.
  for (size_t i = 0; i < pocket.size(); ++i)
    for (UIGauntletNode* n : pocket[i]->NeighborNodes()) {
      // Skipping nodes already in the pocket makes the search end even where shops lie in a
      // circle. Nodes of another province do not count as a way out.
      if (std::find(pocket.begin(), pocket.end(), n) != pocket.end() || n->Province != Province) continue;
      // Say a visited shop lies beside the squad and an unused, unbarred node beside that shop:
      // the shop joins the pocket, the node beyond it is found, and nothing needs opening.
      if (n->_storeUsed) pocket.push_back(n);
      else if (!n->_used && !n->Blocked) return;
    }
  const std::vector<UIGauntletNode*> around = NeighborNodes();
  // Walled in by used and barred nodes the squad could never move on: the used nodes beside it
  // open to it (a used node, stepped on, opens nothing).
  bool opened = false;
  for (UIGauntletNode* n : around) {
    if (!n->_used || n->Province != Province) continue;
    // Written field by field because PreviewNode returns at once for a used node. The Preview
    // state and the cleared block are what MoveToNode asks for.
    n->_nodeState = GauntletNodeState::Preview;
    n->_previewing = true;
    n->Blocked = false;
    n->_blockedMarker = false;
    n->SetBorder(NodeBorder::Preview, true);
    opened = true;
  }
  if (opened) GameLog::Normal("The squad is walled in at " + Key + ": the used nodes beside it open to it");
}

void UIGauntletNode::CheckForNextNodes(int customRange) {
  // The node just left is reset before the new neighbours are previewed, so a neighbour of both
  // nodes ends with its new preview.
  if (UIGauntletWorldMap* w = World())
    if (UIGauntletNode* prev = w->PreviousNode()) prev->ResetNode();
  DiscoverNeighborNodes(customRange, true);
  _nodeState = GauntletNodeState::Activated;
}

void UIGauntletNode::SetNodeAsWaypointInsert(int revealSurroundingNodes) {
  if (UIGauntletWorldMap* w = World()) w->SetCurrentNodeRef(this);
  // With a range of 2 the direct neighbours become previews the squad can move to, while the ring
  // behind them is only discovered.
  CheckForNextNodes(revealSurroundingNodes);
  _discovered = true;
  _used = false;
  _nodeState = GauntletNodeState::Activated;
  ToggleHereNodeFX(true);
}

void UIGauntletNode::ActivateBossNode() {
  if (UIGauntletWorldMap* w = World()) w->SetCurrentNodeRef(this);
  CheckForNextNodes(1);
  _discovered = _used = false;
  _hereArrow = true;
  ShowIcon(T::WorldEvent_MonsterBoss);
  // CheckForNextNodes leaves the state at Activated, so the boss state must be set after it.
  _nodeState = GauntletNodeState::BossActivated;
  SetBorder(NodeBorder::Here, true);
  if (RunPopupQueue* pm = Popups()) pm->Open(T::WorldEvent_MonsterBoss, nullptr, nullptr);
  EventNodeActivated::Trigger(this, this);
}

// The same sequence as ActivateBossNode, but the icon and the popup follow the node's own kind.
void UIGauntletNode::ActivateVekorNode() {
  if (UIGauntletWorldMap* w = World()) w->SetCurrentNodeRef(this);
  CheckForNextNodes(1);
  _discovered = _used = false;
  _hereArrow = true;
  ShowIcon(_nodeType);
  _nodeState = GauntletNodeState::BossActivated;
  SetBorder(NodeBorder::Here, true);
  if (RunPopupQueue* pm = Popups()) pm->Open(_nodeType, nullptr, nullptr);
  EventNodeActivated::Trigger(this, this);
}

// ---------------------------------------------------------------- visibility

void UIGauntletNode::DiscoverNode() {
  // A used node has nothing left to reveal, so it gets its used look again instead.
  if (_used) {
    UseNode();
    return;
  }
  _discovered = true;
  ShowIcon(_nodeType);
  // Revealing Vekor shows its final battle even where the squad stands.
  WriteRevealedLabels(_nodeState == GauntletNodeState::Activated && _nodeType != T::Vekor);
  // The faded icon tells a node that is only discovered from a preview, where PreviewNode sets it
  // back to full.
  _iconFaded = true;
  if ((_nodeType == T::WorldEvent_SuperElite || _nodeType == T::ShardEvent) && !HasFX(NodeTypeFX::ShardEpic))
    CreateFX(NodeTypeFX::ShardEpic);
  SetBorder(IsCorrupted ? NodeBorder::Corrupted : NodeBorder::Discovered, true);
  if (_nodeType == T::Vekor) SetBorder(NodeBorder::Boss, false);
}

void UIGauntletNode::PreviewNode(bool canMoveHere) {
  if (_used) return;
  if (_nodeType == T::WorldEvent_MonsterBoss) {
    PreviewBossNode(canMoveHere);
    return;
  }
  if (_nodeType == T::WorldEvent_SuperElite || _nodeType == T::ShardEvent) CreateFX(NodeTypeFX::ShardEpic);
  Available = false;
  _discovered = _previewing = true;
  CreateFX(NodeTypeFX::Cleanse);
  ShowIcon(_nodeType);
  _iconFaded = false;
  _nodeState = GauntletNodeState::Preview;
  SetBorder(NodeBorder::Preview, true);
  // A battle node bars its neighbours through its Preview state, so they are refreshed only once
  // that state is set.
  BlockNeighborNodes(1, false);
  if (_nodeType == T::WorldEvent_SuperElite || _nodeType == T::ShardEvent) RefreshShardNodeLabels();
  else RefreshNodeLabels(true);
  // Comes last so that corruption shows over the preview border set above.
  if (IsCorrupted) SetBorder(NodeBorder::Corrupted, true);
}

// Unlike PreviewNode, this leaves the neighbours' blocks alone and does not clear Available.
void UIGauntletNode::PreviewBossNode(bool canMoveHere) {
  _discovered = _previewing = true;
  ShowIcon(_nodeType);
  _iconFaded = false;
  _nodeState = GauntletNodeState::Preview;
  SetBorder(NodeBorder::Preview, true);
  if (canMoveHere) CreateFX(NodeTypeFX::Preview);
}

void UIGauntletNode::PreviewUsedNode(bool canMoveHere) {
  (void)canMoveHere;
  _discovered = _previewing = true;
  _iconShown = false;
  SetBorder(NodeBorder::Used, true);
  if (IsCurrentNode()) ToggleHereNodeFX(true);
  // The borders are set from weakest to strongest: a node both corrupted and a rift ends as
  // Cracked.
  if (IsCorrupted) SetBorder(NodeBorder::Corrupted, true);
  if (IsCorruptionRift) SetBorder(NodeBorder::Cracked, true);
}

void UIGauntletNode::TogglePreviewFX(bool on) {
  if (on) {
    CreateFX(NodeTypeFX::Preview);
  } else {
    StopFX(NodeTypeFX::Preview);
    StopFX(NodeTypeFX::PreviewUnused);
  }
}

// ---------------------------------------------------------------- blocking

void UIGauntletNode::RefreshBlockNode() {
  // The rule: an unused node is barred while a neighbouring battle node is in Preview. Once that
  // battle is used its state is Used, and the next refresh frees the node.
  bool rule = false;
  if (!_used)
    for (UIGauntletNode* n : NeighborNodes())
      if (n->IsBattleNode() && n->NodeState() == GauntletNodeState::Preview) rule = true;
  if (rule) BlockNode();
  else UnblockNode(false);
}

void UIGauntletNode::UnblockNode(bool completelyUnblock) {
  // With true the rule is skipped. BlockNode relies on that: calling with false for a kind that is
  // not to be blocked could send the two methods back and forth without end.
  if (!completelyUnblock) {
    bool rule = false;
    if (!_used)
      for (UIGauntletNode* n : NeighborNodes())
        if (n->IsBattleNode() && n->NodeState() == GauntletNodeState::Preview) rule = true;
    if (rule) {
      BlockNode();
      return;
    }
  }
  Blocked = false;
  _blockedMarker = false;
}

void UIGauntletNode::BlockNode() {
  if (NeverBlocked(_nodeType) || _used || _storeUsed) {
    UnblockNode(true);
    return;
  }
  // An undiscovered node outside preview, or the one the squad stands on, keeps whatever block it
  // has: this neither sets nor clears it.
  if ((!_discovered && _nodeState != GauntletNodeState::Preview) || IsCurrentNode() ||
      _nodeState == GauntletNodeState::Activated)
    return;
  Blocked = true;
  _blockedMarker = true;
  if (_previewing) SetBorder(NodeBorder::Blocked, true);
}

// Calls fn with each node and its ring number. With a range of 2, the neighbours get 1 and their
// neighbours get 2, which can include the starting node itself, so fn must bear repeated calls.
template <class Fn>
void UIGauntletNode::ForRings(int range, Fn&& fn) {
  if (range < 1) return;
  // Ring by ring through each neighbour; a node can be visited more than once, as the walk does.
  std::vector<UIGauntletNode*> ring = NeighborNodes();
  for (int r = 1; r <= range && !ring.empty(); ++r) {
    std::vector<UIGauntletNode*> next;
    for (UIGauntletNode* n : ring) {
      fn(n, r);
      if (r < range)
        for (UIGauntletNode* m : n->NeighborNodes()) next.push_back(m);
    }
    ring = std::move(next);
  }
}

void UIGauntletNode::DiscoverNeighborNodes(int customRange, bool hereNode) {
  ForRings(customRange, [&](UIGauntletNode* n, int ring) {
    if (ring == 1 && hereNode) {
      n->PreviewNode(true);
      // Each new preview can change which nodes are barred, so the blocks around the neighbour and
      // around this node are worked out again at once.
      n->BlockNeighborNodes(1, false);
      BlockNeighborNodes(1, false);
    } else if (n->NodeState() != GauntletNodeState::Preview && !_used) {
      n->DiscoverNode();
    }
  });
}

void UIGauntletNode::BlockNeighborNodes(int customRange, bool) {
  ForRings(customRange, [](UIGauntletNode* n, int) { n->RefreshBlockNode(); });
}

void UIGauntletNode::UnblockNeighborNodes(int customRange, bool) {
  ForRings(customRange, [&](UIGauntletNode* n, int ring) {
    // In the outer rings _used is that of the node the walk starts from, not of the node visited.
    if (ring == 1 || (n->NodeState() != GauntletNodeState::Preview && !_used)) n->UnblockNode(false);
  });
}

// ---------------------------------------------------------------- consumption

void UIGauntletNode::UseNode() {
  // Must be tested before the kind is overwritten below. A persistent node is reset and stays
  // usable.
  if (IsPersistent(_nodeType)) {
    _used = false;
    ResetNode();
    return;
  }
  _discovered = true;
  _previewing = false;
  _used = true;
  TurnOffFX();
  _questQuestion = _questExclamation = false;
  // Reads the state as it was before it turns to Used, so the arrow stays on an activated node
  // where the squad still stands.
  if (!(_nodeState == GauntletNodeState::Activated && IsCurrentNode())) _hereArrow = false;
  _shardAnim = _bossShardAnim = false;
  _iconShown = false;
  ChestBattle = ShrineBattle = false;
  _nodeType = T::Empty;
  _nodeState = GauntletNodeState::Used;
  SetBorder(NodeBorder::Used, true);
  _title = L("NodeText_Used");
  _body = L("NodeText_Consumed");
  SetStepCost(Economy(&EconomyAsset::StepCost_Used));
  // The corruption text and border come after the used ones so they are not overwritten, and a
  // rift in turn overrides plain corruption.
  if (IsCorrupted) {
    AddCorruptedText();
    SetBorder(NodeBorder::Corrupted, true);
  }
  if (IsCorruptionRift) {
    _title = L("NodeText_Destroyed");
    AddRiftText();
    SetBorder(NodeBorder::Cracked, true);
  }
  // If the squad is still here, the here look replaces the used border, texts and cost set above.
  if (IsCurrentNode()) ToggleHereNodeFX(true);
  _mutations = 0;
  RefreshNodeLabels(false);
}
