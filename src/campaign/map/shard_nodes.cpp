// The shard battles on the world map (see world_map.h): shards falling on a province's monster
// nodes, and the shards growing.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"

using engine::Ref;
using engine::Routine;
using T = GauntletNodeType;

namespace {

// Hazards that keep shards off a node; roots, battles and floods do not.
constexpr int kShardBlockingMutations =
    static_cast<int>(NodeMutations::ArcaneWinds) | static_cast<int>(NodeMutations::PoisonousCloud) |
    static_cast<int>(NodeMutations::SandStorm) | static_cast<int>(NodeMutations::ElectricTempest) |
    static_cast<int>(NodeMutations::LavaPit) | static_cast<int>(NodeMutations::VolatileRift) |
    static_cast<int>(NodeMutations::SolarZenith) | static_cast<int>(NodeMutations::SpikedTraps);

}  // namespace

// Returns before all the shards are down, as the coroutine pauses between them. A null targetNode
// means random monster nodes; a given one is used on each pass in their place.
void UIGauntletWorldMap::AssignNewShardNodes(::Province targetProvince, Milestone difficulty,
                                             UIGauntletNode* targetNode, int total) {
  StartCoroutine(AssignNewShardNodesCO(targetProvince, difficulty, targetNode, total));
}

void UIGauntletWorldMap::ReplaceExistingShards(::Province targetProvince, Milestone difficulty) {
  StartCoroutine(ReplaceExistingShardsCO(targetProvince, difficulty));
}

Routine UIGauntletWorldMap::AssignNewShardNodesCO(::Province targetProvince, Milestone difficulty,
                                                  Ref<UIGauntletNode> targetNode, int total) {
  // The map can go away during a pause, so the coroutine keeps a Ref to it and tests it at the
  // start of each pass.
  Ref<UIGauntletWorldMap> self = this;
  UIGauntletProvince* province = ProvinceOf(targetProvince);
  WorldEvents* events = WorldEvents::Instance();
  if (!province || !events || total <= 0) co_return;
  const UIGauntletNode* next = NextNode();
  const UIGauntletNode* capital = province->CapitalNode();
  std::vector<Ref<UIGauntletNode>> candidates;
  // Previewed nodes, the next node and the capital are left alone, as are nodes under a blocking
  // hazard. A monster node with only roots on it still qualifies. None of this is checked for a
  // given targetNode.
  for (UIGauntletNode* n : province->Nodes())
    if (n && n->NodeType() == T::Monster && n->NodeState() != GauntletNodeState::Preview &&
        (n->Mutations() & kShardBlockingMutations) == 0 && n != next && n != capital)
      candidates.emplace_back(n);
  const std::vector<std::shared_ptr<GauntletStory>> stories = events->ActStories(targetProvince);
  // A province without room or stories for shards gets none (a run always has both; a broken
  // content set must not stop the show).
  if ((candidates.empty() && !targetNode) || stories.empty()) {
    GameLog::Warning("Shards falling: " + std::to_string(candidates.size()) + " monster nodes and " +
                     std::to_string(stories.size()) + " shard stories in the province; no shard falls there");
    co_return;
  }
  // With a targetNode the candidate list may be empty, so max keeps the range at 0 to 1 at least.
  // The upper end is exclusive, as the drawn value serves as an index: five candidates give 0 to
  // 4.
  RandomNoRepeat nodeSource(0, std::max<int>(1, static_cast<int>(candidates.size())));
  RandomNoRepeat storySource(0, static_cast<int>(stories.size()));
  for (int i = 0; i < total; ++i) {
    if (!self) co_return;
    UIGauntletNode* node = targetNode ? targetNode.get() : candidates[static_cast<size_t>(nodeSource.Next())].get();
    // A node destroyed during an earlier pause reads as null through its Ref; that pass places
    // nothing but still counts towards total.
    if (node) {
      node->ShardBattle = stories[static_cast<size_t>(storySource.Next())];
      node->CleanseNode(true);
      node->ShardDifficulty = difficulty;
      // SetNodeType runs the kind's set-up, so the story and difficulty are stored first for it to
      // find; the award is drawn once the node is a shard event.
      node->SetNodeType(T::ShardEvent, nullptr);
      // Looked up again, since the pointer fetched at the start may be stale after a pause.
      if (WorldEvents* e = WorldEvents::Instance()) e->SetRandomAward(node);
      node->DiscoverNode();
      // Each pass overwrites this: with total = 3 the third node remains, and that is the one
      // ExplodeCurrentShards starts from.
      province->ShardNode = node;
    }
    co_await engine::Seconds{0.2f};
  }
  co_await engine::EndOfFrame{};
}

// Places one shard at once, without a coroutine. The caller answers for the choice of node: its
// kind, hazards and state are not checked, and the province's ShardNode is left as it was.
void UIGauntletWorldMap::AssignSpecificShardNode(::Province targetProvince, Milestone difficulty,
                                                 UIGauntletNode* node) {
  WorldEvents* events = WorldEvents::Instance();
  if (!node || !events) return;
  const std::vector<std::shared_ptr<GauntletStory>> stories = events->ActStories(targetProvince);
  if (stories.empty()) {
    GameLog::Warning("Shard on node " + std::to_string(node->ID) +
                     ": the province has no shard stories of the act; no shard falls");
    return;
  }
  RandomNoRepeat storySource(0, static_cast<int>(stories.size()));
  node->ShardBattle = stories[static_cast<size_t>(storySource.Next())];
  node->CleanseNode(true);
  node->ShardDifficulty = difficulty;
  node->SetNodeType(T::ShardEvent, nullptr);
  events->SetRandomAward(node);
  node->DiscoverNode();
}

void UIGauntletWorldMap::ExplodeCurrentShards() {
  const UIGauntletNode* here = CurrentNode();
  auto beside = [here](const UIGauntletNode* n) {
    if (!here) return false;
    const std::vector<UIGauntletNode*> around = here->NeighborNodes();
    return std::find(around.begin(), around.end(), n) != around.end();
  };
  // The node is spent and left without a kind (no kind's set-up runs); beside the squad it can be
  // stepped on.
  auto burst = [&](UIGauntletNode* n) {
    n->UseNode();
    n->SetNodeTypeField(T::None);
    if (beside(n)) n->PreviewNode(true);
  };
  for (::Province p : {::Province::Vaviru, ::Province::Uzir, ::Province::Scorched_Lands}) {
    UIGauntletProvince* province = ProvinceOf(p);
    UIGauntletNode* shard = province ? province->ShardNode.get() : nullptr;
    if (!shard) continue;
    burst(shard);
    // The shard's neighbours go with it, whatever their kind, except a capital. A shard with four
    // neighbours, one of them a capital, spends four nodes: itself and three others.
    for (UIGauntletNode* n : shard->NeighborNodes())
      if (n && n->NodeType() != T::Capital) burst(n);
  }
}

// Boss leaves existing shards as they are and hands one random monster node to PickBoss. Other
// difficulties keep the shard nodes in place and give each a newly drawn story, the new difficulty
// and an award.
Routine UIGauntletWorldMap::ReplaceExistingShardsCO(::Province targetProvince, Milestone difficulty) {
  Ref<UIGauntletWorldMap> self = this;
  UIGauntletProvince* province = ProvinceOf(targetProvince);
  WorldEvents* events = WorldEvents::Instance();
  if (!province || !events) co_return;
  const UIGauntletNode* next = NextNode();
  if (difficulty == Milestone::Boss) {
    GameLog::Write("Picking boss from ReplaceExistingShards", Log::EntryType::Normal);
    std::vector<UIGauntletNode*> candidates;
    // Hazards do not rule a node out here, unlike in AssignNewShardNodesCO.
    for (UIGauntletNode* n : province->Nodes())
      if (n && n->NodeType() == T::Monster && n->NodeState() != GauntletNodeState::Preview && n != next &&
          n != province->CapitalNode())
        candidates.push_back(n);
    if (candidates.empty()) co_return;
    UIGauntletNode* here = CurrentNode();
    UIGauntletProvince* bossProvince = here && here->Province ? here->Province.get() : province;
    events->PickBoss(bossProvince,
                     candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
    co_return;
  }
  // Gathered before the first pause and held as Refs, so nodes lost later are skipped. The next
  // node is left out and keeps its story and difficulty.
  std::vector<Ref<UIGauntletNode>> shards;
  for (UIGauntletNode* n : province->Nodes())
    if (n && n->NodeType() == T::ShardEvent && n != next) shards.emplace_back(n);
  const std::vector<std::shared_ptr<GauntletStory>> stories = events->ActStories(targetProvince);
  if (stories.empty()) {
    if (!shards.empty())
      GameLog::Warning("Shards growing: the province has no shard stories of the act; its shards keep theirs");
    co_return;
  }
  RandomNoRepeat storySource(0, static_cast<int>(stories.size()));
  for (const Ref<UIGauntletNode>& ref : shards) {
    if (!self) co_return;
    if (UIGauntletNode* node = ref.get()) {
      node->ShardBattle = stories[static_cast<size_t>(storySource.Next())];
      node->ShardDifficulty = difficulty;
      node->SetNodeType(T::ShardEvent, nullptr);
      if (WorldEvents* e = WorldEvents::Instance()) e->SetRandomAward(node);
      node->DiscoverNode();
    }
    // Random pauses make the shards change one after another; four of them take between 1.2 and
    // 3.2 seconds.
    co_await engine::Seconds{engine::Random::Range(0.3f, 0.8f)};
  }
  co_await engine::EndOfFrame{};
}
