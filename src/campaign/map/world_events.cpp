#include "campaign/map/world_events.h"

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "devtools/console/console.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
#include "ui/battle/battle_overlays.h"

namespace {

WorldEvents*& Shared() {
  static WorldEvents* instance = nullptr;
  return instance;
}

const char* EventName(WorldEventID id) {
  switch (id) {
    case WorldEventID::None: return "None";
    case WorldEventID::BossBattle: return "BossBattle";
    case WorldEventID::HeroBattle: return "HeroBattle";
    case WorldEventID::HoldTheLine: return "HoldTheLine";
    case WorldEventID::Assault: return "Assault";
    case WorldEventID::Breach: return "Breach";
    case WorldEventID::SuperElite: return "SuperElite";
  }
  return "unknown";
}

// The run's shard objective panel, or null outside a run scene that has one.
UIGauntletWorldQuestBattleOverlay* Panel() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->WorldQuestBattleInfoView.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the super elite's battle

WorldEvent_SuperElite::WorldEvent_SuperElite(GameManager_Gauntlet* /*gm*/) {
  // No super-elite quest exists in the campaign: the enemy's middle hero is the super elite.
  GameManager* battle = GameManager::Instance;
  Player* enemy = battle ? battle->RemotePlayer() : nullptr;
  HeroVisual* middle = enemy && enemy->heroes ? enemy->heroes->GetInLane(2) : nullptr;
  if (middle) _superEliteID = middle->ID();
  else GameLog::Error("WorldEvent_SuperElite: the enemy has no middle hero to be the super elite");
  EventHeroDied::Subcribe(this, &WorldEvent_SuperElite::OnHeroDied);
  EventHealthChanged::Subcribe(this, &WorldEvent_SuperElite::OnHealthChanged);
  if (UIGauntletWorldQuestBattleOverlay* panel = Panel(); panel && middle) {
    panel->gameObject()->SetActive(true);
    if (middle->heroAsset) panel->SetSuperEliteBattle(*middle->heroAsset);
    ShowHealth();
  }
}

void WorldEvent_SuperElite::ShowHealth() {
  UIGauntletWorldQuestBattleOverlay* panel = Panel();
  HeroVisual* superElite = _superEliteID < 0 ? nullptr : hero_rules::HeroWithID(_superEliteID);
  if (panel && superElite) panel->UpdateRemainingSuperEliteHealth(static_cast<float>(superElite->Health()), superElite->MaxHealth());
}

void WorldEvent_SuperElite::OnHealthChanged(void*, EventHealthChanged& e) {
  if (_disposed || !e.Character || _superEliteID < 0) return;
  HeroVisual* superElite = hero_rules::HeroWithID(_superEliteID);
  if (superElite && e.Character == static_cast<ICharacter*>(superElite)) ShowHealth();
}

WorldEvent_SuperElite::~WorldEvent_SuperElite() { Dispose(); }

void WorldEvent_SuperElite::Dispose() {
  if (_disposed) return;
  _disposed = true;
  EventHeroDied::Unsubcribe(this, &WorldEvent_SuperElite::OnHeroDied);
  EventHealthChanged::Unsubcribe(this, &WorldEvent_SuperElite::OnHealthChanged);
  if (UIGauntletWorldQuestBattleOverlay* panel = Panel()) panel->gameObject()->SetActive(false);
}

void WorldEvent_SuperElite::OnHeroDied(void*, EventHeroDied& e) {
  if (_won || _disposed || !e.HeroKilled || _superEliteID < 0 || e.HeroKilled->ID() != _superEliteID) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  _won = true;
  run->BattleComplete(BattleCompleteReason::Victory);
}

// ---------------------------------------------------------------- the component

WorldEvents* WorldEvents::Instance() { return Shared(); }

void WorldEvents::Awake() { Shared() = this; }

void WorldEvents::LoadStories() {
  if (_storiesLoaded) return;
  _storiesLoaded = true;
  std::vector<std::shared_ptr<GauntletStory>>* acts[] = {&_act1, &_act2, &_act3, &_act4};
  for (size_t a = 0; a < ACT_SHARD_PATHS.size(); ++a) {
    const std::string path = ACT_SHARD_PATHS[a];
    auto pack = engine::Resources::Load<ExtraDataAsset>(path);
    if (!pack) {
      GameLog::Error("WorldEvents: no shard stories at \"" + path + "\": the act has none");
      continue;
    }
    for (size_t i = 0; i < pack->Objects.size(); ++i) {
      auto story = std::dynamic_pointer_cast<GauntletStory>(pack->Objects[i].get());
      if (!story) {
        GameLog::Error("WorldEvents: " + path + " object " + std::to_string(i) + " (\"" + pack->Objects[i].path() +
                       "\") is no story; it is left out");
        continue;
      }
      acts[a]->push_back(std::move(story));
    }
  }
}

const std::vector<std::shared_ptr<GauntletStory>>& WorldEvents::CurrentActList() {
  LoadStories();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  switch (run ? run->CurrentAct() : ActID::One) {
    case ActID::Two: return _act2;
    case ActID::Three: return _act3;
    case ActID::Four: return _act4;
    default: return _act1;
  }
}

namespace {
std::vector<std::shared_ptr<GauntletStory>> OfProvince(const std::vector<std::shared_ptr<GauntletStory>>& act,
                                                       Province province) {
  std::vector<std::shared_ptr<GauntletStory>> out;
  for (const auto& s : act)
    if (s->Province() == province) out.push_back(s);
  return out;
}
}  // namespace

std::vector<std::shared_ptr<GauntletStory>> WorldEvents::ActStories(Province province) {
  const auto& act = CurrentActList();
  return province == Province::Arena ? act : OfProvince(act, province);
}

std::shared_ptr<GauntletStory> WorldEvents::ActStoryFromID(const std::string& id) {
  if (id.empty()) return nullptr;
  LoadStories();
  for (const auto* act : {&_act1, &_act2, &_act3, &_act4})
    for (const auto& s : *act)
      if (s->ID == id) return s;
  return nullptr;
}

std::shared_ptr<GauntletStory> WorldEvents::PickStory() {
  const auto& act = CurrentActList();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletNode* here = run ? run->CurrentMapNode() : nullptr;
  const Province province = here && here->Province ? here->Province->Map() : Province::None;
  std::vector<std::shared_ptr<GauntletStory>> candidates = OfProvince(act, province);
  if (candidates.empty()) candidates = act;
  if (candidates.empty()) {
    GameLog::Error("WorldEvents.PickStory: the current act has no shard stories");
    return nullptr;
  }
  Conclusion = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]->Clone();
  return Conclusion;
}

std::shared_ptr<GauntletStory> WorldEvents::StoryFor(const UIGauntletNode* node) {
  if (!(node && node->ShardBattle)) return PickStory();
  Conclusion = node->ShardBattle->Clone();
  return Conclusion;
}

std::shared_ptr<GauntletStory> WorldEvents::ConclusionStory() {
  WorldEvents* events = Instance();
  if (events && events->Conclusion) return events->Conclusion;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletNode* here = run ? run->CurrentMapNode() : nullptr;
  return here ? here->ShardBattle : nullptr;
}

std::shared_ptr<HeroAsset> WorldEvents::SuperEliteOf(const GauntletStory& story) {
  std::shared_ptr<ExtraDataAsset> extra = story.ExtraData();
  if (!extra || extra->Objects.empty()) return nullptr;
  auto wave = std::dynamic_pointer_cast<GauntletWave>(extra->Objects[0].get());
  return wave ? wave->Middle : nullptr;
}

void WorldEvents::OnDestroy() {
  _superElite.reset();
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
  if (Shared() == this) Shared() = nullptr;
}

void WorldEvents::Begin(WorldEventID eventID) {
  switch (eventID) {
    case WorldEventID::SuperElite:
      // A second begin of a running kind ends the first: its handler would otherwise stay
      // subscribed for the rest of the run.
      if (_superElite) End(eventID);
      _superElite = std::make_unique<WorldEvent_SuperElite>(GameManager_Gauntlet::Instance);
      return;
    case WorldEventID::HoldTheLine: case WorldEventID::Assault: case WorldEventID::Breach:
      GameLog::Error(std::string("Could not start event ") + EventName(eventID) +
                     ": its quest is not in the game yet");
      return;
    default:
      GameLog::Error(std::string("Could not start event ") + EventName(eventID));
      return;
  }
}

void WorldEvents::End(WorldEventID eventID) {
  if (eventID != WorldEventID::SuperElite && eventID != WorldEventID::HoldTheLine &&
      eventID != WorldEventID::Assault && eventID != WorldEventID::Breach) {
    GameLog::Error(std::string("Could not end event ") + EventName(eventID));
    return;
  }
  if (eventID != WorldEventID::SuperElite || !_superElite) {
    GameLog::Error(EventName(eventID));
    GameLog::Error(std::string("WorldEvents.End: no ") + EventName(eventID) + " objective is running");
    return;
  }
  _superElite->Dispose();
  _superElite.reset();
}

void WorldEvents::PickBoss(UIGauntletProvince* province, UIGauntletNode* /*specificBossNode*/) {
  // The boss quest comes from the quest collection, which is not in the game yet.
  const ::Province p = province ? province->Map() : ::Province::None;
  GameLog::Error("NO boss quest for " + EnumName(p, ProvinceInfo()));
}

ShardEventReward WorldEvents::GetAward(const UIGauntletNode* node) const {
  if (!node) return ShardEventReward::None;
  auto it = _shardEventReward.find(node->ID);
  return it == _shardEventReward.end() ? ShardEventReward::None : it->second;
}

void WorldEvents::ClearAward(const UIGauntletNode* node) {
  if (node) _shardEventReward.erase(node->ID);
}

ShardEventReward WorldEvents::SetRandomAward(const UIGauntletNode* node) {
  const auto reward = static_cast<ShardEventReward>(engine::Random::Range(1, 5));
  if (node) _shardEventReward[node->ID] = reward;
  return reward;
}
