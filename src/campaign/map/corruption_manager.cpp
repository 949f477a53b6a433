/*
 * Listens for step changes and squad moves and turns them into shard reveals, the cataclysm or new
 * hazards; console commands reach some of the same code. Random spreading follows one path:
 * ProvinceNodes hands out a list, the Remove filters cut it down, Pick draws one node and that
 * node changes itself. Three flags keep the milestones from repeating, so Start has to restore
 * them when a saved run is loaded. The world map is looked up through the live run at the time of
 * use; without it the spreading has no nodes to work on.
 */
#include "campaign/map/corruption_manager.h"

#include <algorithm>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_popups.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/console/console.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/save_game.h"

namespace {

using T = GauntletNodeType;

// Null when there is no live run or the run has no map controller, so callers test the result.
UIGauntletWorldMap* World() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->WorldMapController() : nullptr;
}

bool In(T t, std::initializer_list<T> set) { return std::find(set.begin(), set.end(), t) != set.end(); }

// Takes the pointer out of the list and leaves the node itself alone. A node that is not in the
// list changes nothing.
void Erase(std::vector<UIGauntletNode*>& list, UIGauntletNode* n) {
  list.erase(std::remove(list.begin(), list.end(), n), list.end());
}

// With several candidates a random one, with one that one, with none nothing.
UIGauntletNode* Pick(const std::vector<UIGauntletNode*>& list) {
  if (list.empty()) return nullptr;
  if (list.size() == 1) return list.front();
  // The upper bound is not included, so the list's size can be passed as it is: 3 candidates give
  // index 0, 1 or 2.
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

CorruptionManager* CorruptionManager::Instance() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->GetComponent<CorruptionManager>() : nullptr;
}

void CorruptionManager::Awake() {
  _onStepsChanged.Keep(this, &CorruptionManager::OnStepsChanged);
  _onMove.Keep(this, &CorruptionManager::OnMove);
  using Args = std::vector<std::string>;
  using Out = Console::OutputDelegate;
  // Every command is registered under this owner, which lets OnDestroy remove them together. Some
  // handlers capture this and must not outlive the component.
  const void* owner = this;
  auto add = [owner](const char* name, const char* description, Console::ExecDelegate exec) {
    Console::Add(name, std::move(exec), owner, description, "No help");
  };
  add("rift", "Convert all corrupted nodes to Rifts", [](const Args&, const Out&) {
    if (UIGauntletWorldMap* w = World())
      for (UIGauntletNode* n : w->AllNodes())
        if (n->IsCorrupted) n->ToRift();
  });
  // The list holds every node that passes the filter, not a random sample, so all of them are
  // marked.
  add("corruptAll", "Set all nodes to corrupt next", [this](const Args&, const Out&) {
    for (UIGauntletNode* n : GetRandomNodesToCorrupt()) n->CorruptNextStep(false, false);
  });
  add("spawnHazard", "Spawn a hazard in each province", [this](const Args&, const Out&) {
    if (UIGauntletWorldMap* w = World()) {
      PickHazard(w->Vaviru(), UIGauntletWorldMap::ProvinceHazards_Random(::Province::Vaviru));
      PickHazard(w->Uzir(), UIGauntletWorldMap::ProvinceHazards_Random(::Province::Uzir));
    }
  });
  add("hazardAll", "Replace all nodes with hazards", [](const Args&, const Out&) {
    UIGauntletWorldMap* w = World();
    if (!w) return;
    for (UIGauntletNode* n : w->AllNodes()) {
      // The squad's own node keeps its type, and a node without a province has no hazard list to
      // draw from.
      if (n == w->CurrentNode() || !n->Province) continue;
      const auto list = UIGauntletWorldMap::ProvinceHazards_All(n->Province->Map());
      if (list.empty()) continue;
      n->SetNodeType(list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))], nullptr);
      n->ResetNode();
      n->DiscoverNode();
      n->PreviewNode(true);
    }
  });
}

// A new run keeps the flags false. A loaded one must take them from the save, or the next step
// forward would reveal shards or start the cataclysm a second time.
void CorruptionManager::Start() {
  if (!Settings::LoadSavedGame) return;
  if (auto save = SaveGame::Get(Settings::CurrentSaveSlot)) {
    _act2Triggered = save->Entry().NormalShardsSpawned;
    _act3Triggered = save->Entry().HardShardsSpawned;
    CataclysmTriggered = save->Entry().BossShardsSpawned;
  }
}

void CorruptionManager::OnDestroy() {
  _onStepsChanged.Drop();
  _onMove.Drop();
  // The console may not exist at this point, hence the test.
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
}

void CorruptionManager::OnStepsChanged(void*, EventStepsChanged& e) {
  if (Settings::GameMode == GameModeID::Arena) return;
  // The menu bar's act follows the clock, back as well as on.
  MenuBarRefresh("UpdateActNum", &RunMenuBar::UpdateActNum);
  // Placed after the menu bar refresh on purpose: a clock turned back still corrects the act
  // shown, but triggers no milestone.
  if (e.Difference < 0) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  // Tested before the shard reveals, and it returns, so a step that starts the cataclysm does
  // nothing else.
  if (run->CurrentAct() == ActID::Four && run->TurnPercent() >= 1.0f && !CataclysmTriggered) {
    // Set before the popups and the event, so a step change raised while they are handled finds
    // the flag set and cannot start the cataclysm again.
    CataclysmTriggered = true;
    if (RunPopupQueue* pm = RunPopupQueue::Instance()) {
      pm->OpenCataclysm();
      pm->Open(T::RiftSpread, nullptr, nullptr);
    }
    // Raised even when there is no popup queue, so listeners do not depend on the popups.
    EventCataclysmTriggered c;
    EventCataclysmTriggered::Trigger(this, &c);
    return;
  }
  if (CataclysmTriggered || run->Turns() == 0) return;
  // Takes the act's flag by reference and sets it before the event goes out, so each flag allows
  // one reveal, even if a listener causes another step change. The shards are revealed before the
  // chapter panel announces them.
  auto reveal = [this](bool& flag) {
    if (flag) return;
    flag = true;
    EventRevealNextShards r(::Province::None);
    EventRevealNextShards::Trigger(this, &r);
    // The act's new shards are the chapter's world events: the chapter panel follows their fall.
    if (RunChapterPanel* panel = RunChapterPanel::Instance()) panel->Announce(this);
    else GameLog::Warning("Milestone: the run has no chapter panel; the new chapter is not announced");
  };
  // Looks at the current act alone. If one change carries the run from act One to act Three,
  // _act3Triggered is set and _act2Triggered stays false; acts One and Four reveal nothing.
  if (run->CurrentAct() == ActID::Three) reveal(_act3Triggered);
  else if (run->CurrentAct() == ActID::Two) reveal(_act2Triggered);
}

void CorruptionManager::OnMove(void*, EventGauntletTeamMoved& e) {
  // Tested before counting, so moves made while the bane is inactive add nothing toward the next
  // drop.
  if (!BaneAsset::IsBaneActive(BaneAsset::ID::HazardsAppearOnMap)) return;
  _hazardStepCount += e.CorruptionAdded;
  auto economy = EconomyAsset::Get();
  // Without an economy asset the count keeps growing and no hazard drops. On a drop it restarts at
  // 0 and the excess is lost: with a threshold of 10, a count of 9 plus a move of 3 gives 12,
  // drops, and starts again from 0, not 2.
  if (!economy || _hazardStepCount < economy->Hazard_Drop_Steps) return;
  _hazardStepCount = 0;
  if (UIGauntletWorldMap* w = World()) {
    PickHazard(w->Vaviru(), UIGauntletWorldMap::ProvinceHazards_Random(::Province::Vaviru));
    PickHazard(w->Uzir(), UIGauntletWorldMap::ProvinceHazards_Random(::Province::Uzir));
  }
}

void CorruptionManager::PickHazard(UIGauntletProvince* province, T hazard) {
  if (!province) return;
  // May be null; then there is no current or next node to leave out, and being used is the one
  // condition.
  UIGauntletWorldMap* w = World();
  std::vector<UIGauntletNode*> c;
  for (UIGauntletNode* n : province->Nodes())
    if (n->Used() && !(w && (n == w->CurrentNode() || n == w->NextNode()))) c.push_back(n);
  // At least two candidates are needed. A province with a single eligible used node is left
  // unchanged, and that node keeps its type.
  if (c.size() < 2) return;
  UIGauntletNode* n = c[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(c.size())))];
  n->SetNodeType(hazard, nullptr);
  n->ResetNode();
  GameLog::Write("Picked hazard " + EnumName(hazard, GauntletNodeTypeInfo()), Log::EntryType::Normal);
}

// Returns by value, so the filters can erase from the result without touching the map's own nodes.
// None stands for the whole map; a province outside the three named here, or one the map does not
// have, gives an empty list.
std::vector<UIGauntletNode*> CorruptionManager::ProvinceNodes(::Province prov) const {
  UIGauntletWorldMap* w = World();
  if (!w) return {};
  if (prov == ::Province::None) return w->AllNodes();
  if (prov == ::Province::Vaviru || prov == ::Province::Uzir || prov == ::Province::Scorched_Lands)
    if (UIGauntletProvince* p = w->ProvinceOf(prov)) return p->Nodes();
  return {};
}

// Besides the fixed node types, this drops nodes already corrupted or due to be next turn, so a
// draw is not spent on them.
void CorruptionManager::RemoveNonCorruptable(std::vector<UIGauntletNode*>& list) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](UIGauntletNode* n) {
                              return In(n->NodeType(),
                                        {T::WorldEvent_MonsterBoss, T::Village, T::Forge, T::Capital, T::Mentor,
                                         T::Trader, T::Town, T::Outpost, T::Oracle, T::Alchemist, T::Trainer}) ||
                                     n->IsCorrupted || n->CorruptedNextTurn;
                            }),
             list.end());
}

// Looser on types than the corruption filter, as a Village or Forge may become a rift, but
// stricter on state: used nodes are out.
void CorruptionManager::RemoveNonRiftable(std::vector<UIGauntletNode*>& list) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](UIGauntletNode* n) {
                              return In(n->NodeType(), {T::WorldEvent_MonsterBoss, T::Capital}) || n->IsCorrupted ||
                                     n->IsCorruptionRift || n->Used();
                            }),
             list.end());
}

// Works by exclusion, so a type missing from this list stays in. Village, Town, Capital and
// WorldEvent_MonsterBoss are not named here; CorruptRandomNode has already lost them through
// RemoveNonCorruptable. A caller that skips that filter would keep them.
void CorruptionManager::RemoveAllButBattles(std::vector<UIGauntletNode*>& list) const {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](UIGauntletNode* n) {
                              return In(n->NodeType(), {T::MonsterElite, T::Forge, T::Event, T::LootCache, T::Camp,
                                                        T::CustomMonster, T::CustomEliteMonster, T::Shrine, T::Mentor,
                                                        T::Trader, T::Outpost, T::Oracle, T::Alchemist, T::Trainer}) ||
                                     n->Used();
                            }),
             list.end());
  // The node the squad is heading for is spared. With no map or no next node there is nothing to
  // spare, and the list stands as filtered.
  UIGauntletWorldMap* w = World();
  if (!w || !w->NextNode()) GameLog::Write("No Current Province or Next Node", Log::EntryType::Normal);
  else Erase(list, w->NextNode());
}

void CorruptionManager::RemoveAllButUsed(std::vector<UIGauntletNode*>& list) const {
  list.erase(std::remove_if(list.begin(), list.end(), [](UIGauntletNode* n) { return !n->Used(); }), list.end());
  UIGauntletWorldMap* w = World();
  if (!w || !w->NextNode()) GameLog::Write("No Current Province or Next Node", Log::EntryType::Normal);
  else Erase(list, w->NextNode());
}

// The random draw is left to the caller; this returns all eligible nodes in their map order.
std::vector<UIGauntletNode*> CorruptionManager::GetRandomNodesToCorrupt() const {
  std::vector<UIGauntletNode*> list = ProvinceNodes(::Province::None);
  RemoveNonCorruptable(list);
  return list;
}

std::vector<UIGauntletNode*> CorruptionManager::GetRandomNodesToRift(::Province prov) const {
  std::vector<UIGauntletNode*> list = ProvinceNodes(prov);
  RemoveNonRiftable(list);
  return list;
}

void CorruptionManager::CorruptRandomNode(bool showPopup, bool dayCycleSpread, bool nightCycleSpread) {
  std::vector<UIGauntletNode*> list = GetRandomNodesToCorrupt();
  // The two spreads exclude each other: the day filter removes used nodes and the night filter
  // keeps nothing else. With both flags set the list ends up empty and no node is corrupted; with
  // neither, any corruptable node can be drawn.
  if (dayCycleSpread) RemoveAllButBattles(list);
  if (nightCycleSpread) RemoveAllButUsed(list);
  GameLog::Write("Corrupting from Corrpution Manager", Log::EntryType::Normal);
  if (UIGauntletNode* n = Pick(list)) n->Corrupt(showPopup, false);
}

void CorruptionManager::CorruptedRandomUsedNode(bool showPopup, ::Province prov) {
  std::vector<UIGauntletNode*> list = ProvinceNodes(prov);
  // With Province::None the list spans the whole map, so the capitals of all provinces are taken
  // out, not just one.
  if (UIGauntletWorldMap* w = World())
    for (UIGauntletProvince* p : w->AllProvinces()) Erase(list, p->CapitalNode());
  GameLog::Write("Corrupting from Corrpution Manager", Log::EntryType::Normal);
  if (UIGauntletNode* n = Pick(list)) n->Corrupt(showPopup, false);
}

bool CorruptionManager::RiftRandomNode(::Province prov) {
  std::vector<UIGauntletNode*> list = GetRandomNodesToRift(prov);
  GameLog::Write("Corrupting from Corrpution Manager", Log::EntryType::Normal);
  UIGauntletNode* n = Pick(list);
  // False tells the caller that no node in the province could become a rift and nothing changed.
  if (!n) return false;
  n->ToRift();
  return true;
}

void CorruptionManager::CorruptPreviousNode(bool showPopup) {
  UIGauntletWorldMap* w = World();
  if (!w || !w->PreviousNode()) return;
  UIGauntletNode* prev = w->PreviousNode();
  UIGauntletNode* current = w->CurrentNode();
  // Leaving a capital for another node of the same province does not corrupt the capital.
  if (current && current->Province && current->Province->CapitalNode() == prev) return;
  GameLog::Write("Corrupting from Corrpution Manager", Log::EntryType::Normal);
  prev->Corrupt(showPopup, false);
}

// Puts the clock back to the start of the current act: with 30 turns per act and an act value of
// 4, to 30 * 3 = 90. The flag is cleared after that, so a step change handled during SetTurns
// still sees the cataclysm as triggered. The two shard flags are kept, so those reveals do not
// repeat.
void CorruptionManager::ResetCataclysm() {
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    run->SetTurns(run->TurnsPerAct * (static_cast<int>(run->CurrentAct()) - 1));
  CataclysmTriggered = false;
}
