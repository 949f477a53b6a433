/*
 * Connects the map's hazard flags with the hazard objects that act in battle. Awake subscribes to
 * two events: an opened battle popup leads through World() to the current node and
 * ActivateNodeMutation, and a completed battle leads to Deactivate. Both work on _battleMutations,
 * which holds one object per flag met so far. HazardDrop changes only the map's nodes, so a
 * dropped flag starts its hazard when a popup next opens with that node as the current one.
 */
#include "campaign/core/mutation_manager.h"

#include <string>
#include <vector>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "foundation/console/console.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"

// clang-format off
namespace {

// Null when there is no run, so callers test the result before asking for a node.
UIGauntletWorldMap* World() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->WorldMapController() : nullptr;
}

}  // namespace

MutationManager* MutationManager::Instance() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->GetComponent<MutationManager>() : nullptr;
}

// The eight flags of the map's hazards come first, in the order the map's battles have always met
// them; the webs and the purifying floods (which a story reward drops) follow, so a node that
// carries them fights with them too.
const std::vector<NodeMutations>& MutationManager::ActivationOrder() {
  using M = NodeMutations;
  static const std::vector<NodeMutations> order = {M::VolatileRift, M::LavaPit,     M::ArcaneWinds, M::ElectricTempest,
                                                   M::SandStorm,    M::PoisonousCloud, M::SolarZenith, M::SpikedTraps,
                                                   M::Root,         M::PurifyingFloods};
  return order;
}

void MutationManager::Awake() {
  // A duplicate leaves before it subscribes or adds commands. _subscribed then stays false, and
  // OnDestroy skips the clean-up that belongs to the first manager.
  for (MutationManager* other : gameObject()->GetComponents<MutationManager>())
    if (other != this) {
      GameLog::Warning("A second hazard manager on " + gameObject()->name + " goes: the run keeps its first");
      engine::Destroy(this);
      return;
    }
  _onBattleEnded.Keep(this, &MutationManager::OnBattleEnded);
  _onBattlePopupOpened.Keep(this, &MutationManager::OnBattlePopupOpened);
  _subscribed = true;
  using Args = std::vector<std::string>;
  using Out = Console::OutputDelegate;
  // The commands hold a Ref rather than a bare this, and test it before each use in case the
  // manager has gone.
  engine::Ref<MutationManager> self = this;
  Console::Add("hazard.poison", [self](const Args&, const Out& out) {
    if (!self) return;
    self->HazardDrop(NodeMutations::PoisonousCloud, false);
    out("Dropped Poison Hazard", Console::NORMAL);
  }, this, "Triggered poison hazard", "No help");
  // clang-format on
  Console::Add(
      "hazard.battle",
      [self](const Args&, const Out& out) {
        if (!self) return;
        self->HazardDrop(NodeMutations::Battle, false);
        out("Dropped Battle Hazard", Console::NORMAL);
      },
      this, "Triggered battle hazard", "No help");
}

void MutationManager::OnDestroy() {
  if (_subscribed) {
    _onBattleEnded.Drop();
    _onBattlePopupOpened.Drop();
    _subscribed = false;
    if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
  }
}

void MutationManager::ActivateNodeMutation(UIGauntletNode* node) {
  if (!node) return;
  for (NodeMutations flag : ActivationOrder()) {
    if (!node->HasMutation(flag)) continue;
    // The lookup inserts an empty entry for a new flag, which the next line fills; later battles
    // find the object already there.
    auto& hazard = _battleMutations[flag];
    if (!hazard) hazard = BattleMutation::Make(flag);
    hazard->Activate();
  }
}

void MutationManager::ClearAllMutations() { Deactivate(); }

void MutationManager::Deactivate() {
  // This reaches every hazard made so far, not just those of the last battle, so a hazard's
  // Deactivate must tolerate being called while it is inactive.
  for (auto& [flag, hazard] : _battleMutations) hazard->Deactivate();
}

void MutationManager::OnBattlePopupOpened(void*, EventBattlePopupOpened&) {
  if (UIGauntletWorldMap* w = World()) ActivateNodeMutation(w->CurrentNode());
}

void MutationManager::OnBattleEnded(void*, EventGauntletBattleCompleted&) { Deactivate(); }

void MutationManager::HazardDrop(NodeMutations mutation, bool useCurrentNode) {
  UIGauntletWorldMap* w = World();
  UIGauntletNode* current = w ? w->CurrentNode() : nullptr;
  UIGauntletProvince* province = current ? current->Province.get() : nullptr;
  // A missing map, node or province ends up as an empty list, so the one test below covers them
  // all and also guarantees that current is not null afterwards.
  const std::vector<UIGauntletNode*> nodes = province ? province->Nodes() : std::vector<UIGauntletNode*>{};
  if (nodes.empty()) {
    GameLog::Error("Hazard drop: the squad stands in no province with nodes; nothing was dropped");
    return;
  }
  // The upper bound is exclusive: five nodes give an index from 0 to 4.
  const int index = engine::Random::Range(0, static_cast<int>(nodes.size()));
  UIGauntletNode* chosen = useCurrentNode ? current : nodes[static_cast<size_t>(index)];
  std::vector<UIGauntletNode*> marked = {chosen};
  for (UIGauntletNode* n : chosen->NeighborNodes()) marked.push_back(n);
  for (UIGauntletNode* n : marked) {
    if (!n) continue;
    // Battle is a marker and not a hazard, so it changes the node's type and sets no flag.
    if (mutation == NodeMutations::Battle) n->SetNodeType(GauntletNodeType::Monster, nullptr);
    else n->AddMutation(mutation);
  }
}
