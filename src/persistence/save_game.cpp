#include "persistence/save_game.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/map/corruption_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_start.h"
#include "campaign/squad.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "persistence/artifact_collection.h"
#include "persistence/blob_records.h"
#include "persistence/run_history.h"
#include "persistence/slot_save_impl.h"
#include "ui/map/corruption_overlay.h"

namespace {

const BlobShape<SaveNode>& NodeShape() {
  static const BlobShape<SaveNode> s = [] {
    BlobShape<SaveNode> b("SaveGame+SaveNode");
    b.Int("ID", &SaveNode::ID).Int("ProvinceID", &SaveNode::ProvinceID).Bool("Used", &SaveNode::Used)
        .Bool("StoreUsed", &SaveNode::StoreUsed).Bool("Corrupted", &SaveNode::Corrupted)
        .Bool("IsStartNode", &SaveNode::IsStartNode).Bool("CorruptNext", &SaveNode::CorruptNext)
        .Bool("Discovered", &SaveNode::Discovered).Bool("Previewing", &SaveNode::Previewing)
        .Bool("Blocked", &SaveNode::Blocked).Bool("BossUnlocked", &SaveNode::BossUnlocked)
        .Bool("ShopUnlocked", &SaveNode::ShopUnlocked)
        .Enum("ShardDifficulty", &SaveNode::ShardDifficulty, "Milestone")
        .Enum("Type", &SaveNode::Type, "GauntletNodeType")
        .Enum("NodeState", &SaveNode::NodeState, "GauntletNodeState")
        .Str("InventoryJSON", &SaveNode::InventoryJSON)
        .Enum("Mutations", &SaveNode::Mutations, "NodeMutations")
        .Bool("IsCorruptionRift", &SaveNode::IsCorruptionRift).Int("TeleportCooldown", &SaveNode::TeleportCooldown)
        .Bool("ChestBattle", &SaveNode::ChestBattle).Bool("ShrineBattle", &SaveNode::ShrineBattle)
        .Enum("BattleID", &SaveNode::BattleID, "NodeBattleID")
        .Enum("ComboColor", &SaveNode::ComboColor, "ComboType")
        .Str("QuestJSON", &SaveNode::QuestJSON)
        .Enum("LootCacheRarity", &SaveNode::LootCacheRarity, "Artifact.Rarity")
        .Str("ShardBattleID", &SaveNode::ShardBattleID);
    return b;
  }();
  return s;
}

std::vector<std::shared_ptr<ArtifactAsset>> CollectionStarters(const char* path) {
  auto c = engine::Resources::Load<CollectionAsset>(path);
  return c ? c->Artifact_Starters() : std::vector<std::shared_ptr<ArtifactAsset>>{};
}

HeroVisual* LocalHero(int i) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return nullptr;
  auto list = local->heroes->List();
  return i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

std::string BaneToJson(const BaneAsset& b) {
  nlohmann::json j{{"_unlockLevel", b._unlockLevel}, {"_maxRanks", b._maxRanks},     {"_currentRank", b._currentRank},
                   {"_costPerRank", b._costPerRank}, {"_bonusXPPerRank", b._bonusXPPerRank},
                   {"_valuePerRank", b._valuePerRank}, {"_effect", static_cast<int>(b._effect)}, {"Icon", b.Icon}};
  return j.dump();
}

std::shared_ptr<BaneAsset> BaneFromJson(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("a bane is not a JSON object");
  auto bane = std::make_shared<BaneAsset>();
  auto num = [&](const char* key, int& out) {
    if (j.contains(key) && j[key].is_number_integer()) out = j[key].get<int>();
  };
  num("_unlockLevel", bane->_unlockLevel);
  num("_maxRanks", bane->_maxRanks);
  num("_currentRank", bane->_currentRank);
  num("_costPerRank", bane->_costPerRank);
  num("_bonusXPPerRank", bane->_bonusXPPerRank);
  num("_valuePerRank", bane->_valuePerRank);
  int effect = 0;
  num("_effect", effect);
  bane->_effect = static_cast<BaneAsset::ID>(effect);
  if (j.contains("Icon") && j["Icon"].is_string()) bane->Icon = j["Icon"].get<std::string>();
  return bane;
}

}  // namespace

// ---------------------------------------------------------------- SaveNode

SaveNode SaveNode::Fresh() {
  SaveNode n;
  if (auto economy = EconomyAsset::Get()) n.TeleportCooldown = economy->CapitalTeleportStepMax;
  return n;
}

std::vector<uint8_t> SaveNode::Encode(const std::vector<SaveNode>& nodes) { return NodeShape().WriteList(nodes); }

std::optional<std::vector<SaveNode>> SaveNode::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  return NodeShape().ReadList(bytes, error);
}

// ---------------------------------------------------------------- SaveEntry

const db::RecordMap<SaveEntry>& SaveEntry::Map() {
  static const db::RecordMap<SaveEntry> map = [] {
    db::RecordMap<SaveEntry> m("SaveEntry");
    m.Enum("Slot", &SaveEntry::Slot).Key().Unique()
        .Int("Seed", &SaveEntry::Seed).Date("LastSave", &SaveEntry::LastSave).Int("RunSeconds", &SaveEntry::RunSeconds)
        .Int("Gold", &SaveEntry::Gold).Int("Turns", &SaveEntry::Turns).Int("BossStones", &SaveEntry::BossStones)
        .Float("Hearts", &SaveEntry::Hearts).Int("CurrentActNum", &SaveEntry::CurrentActNum)
        .Text("SquadJSON", &SaveEntry::SquadJSON).Int("Essence", &SaveEntry::Essence)
        .Blob("BackpackAritfactsBytes", &SaveEntry::BackpackAritfactsBytes)
        .Blob("Hero1_EquipedArtifactsBytes", &SaveEntry::Hero1_EquipedArtifactsBytes)
        .Blob("Hero2_EquipedArtifactsBytes", &SaveEntry::Hero2_EquipedArtifactsBytes)
        .Blob("Hero3_EquipedArtifactsBytes", &SaveEntry::Hero3_EquipedArtifactsBytes)
        .Blob("BackpackPotionsBytes", &SaveEntry::BackpackPotionsBytes)
        .Blob("EquipedPotionsBytes", &SaveEntry::EquipedPotionsBytes)
        .Blob("NodeStateBytes", &SaveEntry::NodeStateBytes)
        .Int("DayTime", &SaveEntry::DayTime).Int("ConsecutiveDayCounter", &SaveEntry::ConsecutiveDayCounter)
        .Bool("IsDay", &SaveEntry::IsDay).Bool("GameOver", &SaveEntry::GameOver).Bool("SaveError", &SaveEntry::SaveError)
        .Enum("ShardDifficulty", &SaveEntry::ShardDifficulty).Int("RunXP", &SaveEntry::RunXP)
        .Int("Hero1UnlockedSlots", &SaveEntry::Hero1UnlockedSlots)
        .Int("Hero2UnlockedSlots", &SaveEntry::Hero2UnlockedSlots)
        .Int("Hero3UnlockedSlots", &SaveEntry::Hero3UnlockedSlots)
        .Text("TeamEffectsJSON", &SaveEntry::TeamEffectsJSON).Text("RunID", &SaveEntry::RunID)
        .Blob("BoonBytes", &SaveEntry::BoonBytes)
        .Bool("EssenceCommon", &SaveEntry::EssenceCommon).Bool("EssenceRare", &SaveEntry::EssenceRare)
        .Bool("EssenceEpic", &SaveEntry::EssenceEpic)
        .Text("Act1SuperEliteID", &SaveEntry::Act1SuperEliteID).Text("Act2SuperEliteID", &SaveEntry::Act2SuperEliteID)
        .Text("Act3SuperEliteID", &SaveEntry::Act3SuperEliteID).Text("Act4SuperEliteID", &SaveEntry::Act4SuperEliteID)
        .Bool("EasyShardsSpawned", &SaveEntry::EasyShardsSpawned)
        .Bool("NormalShardsSpawned", &SaveEntry::NormalShardsSpawned)
        .Bool("HardShardsSpawned", &SaveEntry::HardShardsSpawned)
        .Bool("BossShardsSpawned", &SaveEntry::BossShardsSpawned)
        .Bool("CataclysmShardsSpawned", &SaveEntry::CataclysmShardsSpawned)
        .Enum("Difficulty", &SaveEntry::Difficulty)
        .Int("Hero1ShrinesUsesLeft", &SaveEntry::Hero1ShrinesUsesLeft)
        .Int("Hero2ShrinesUsesLeft", &SaveEntry::Hero2ShrinesUsesLeft)
        .Int("Hero3ShrinesUsesLeft", &SaveEntry::Hero3ShrinesUsesLeft)
        .Enum("VekorsPrimaryType", &SaveEntry::VekorsPrimaryType)
        .Int("NextCorruptedNodeMilestone", &SaveEntry::NextCorruptedNodeMilestone)
        .Int("ExtraBossHealth", &SaveEntry::ExtraBossHealth).Int("StorylineProgress", &SaveEntry::StorylineProgress)
        .Text("NextStory", &SaveEntry::NextStory)
        .Int("Hero1_Health", &SaveEntry::Hero1_Health).Int("Hero2_Health", &SaveEntry::Hero2_Health)
        .Int("Hero3_Health", &SaveEntry::Hero3_Health)
        .Int("Hero1_WoundedHealth", &SaveEntry::Hero1_WoundedHealth)
        .Int("Hero2_WoundedHealth", &SaveEntry::Hero2_WoundedHealth)
        .Int("Hero3_WoundedHealth", &SaveEntry::Hero3_WoundedHealth)
        .Blob("BackpackNewAritfactsBytes", &SaveEntry::BackpackNewAritfactsBytes)
        .Blob("PotionsNewBytes", &SaveEntry::PotionsNewBytes).Blob("UsedArtifactsBytes", &SaveEntry::UsedArtifactsBytes)
        .Blob("BanesBytes", &SaveEntry::BanesBytes).Int("FragmentsCount", &SaveEntry::FragmentsCount)
        .Int("TeleportCharges", &SaveEntry::TeleportCharges).Int("CataclysmDamage", &SaveEntry::CataclysmDamage)
        .Int("CompletedShardBattles", &SaveEntry::CompletedShardBattles).Int("CampCharges", &SaveEntry::CampCharges)
        .Int("InnCurrentPrice", &SaveEntry::InnCurrentPrice).Int("TavernBonfirePrice", &SaveEntry::TavernBonfirePrice)
        .Int("TavernUpgradePrice", &SaveEntry::TavernUpgradePrice).Int("StartingAP", &SaveEntry::StartingAP)
        .Int("RefreshAP", &SaveEntry::RefreshAP).Text("Quest1JSON", &SaveEntry::Quest1JSON)
        .Text("Quest2JSON", &SaveEntry::Quest2JSON).Text("Quest3JSON", &SaveEntry::Quest3JSON)
        .Enum("VekorsSecondaryType", &SaveEntry::VekorsSecondaryType);
    return m;
  }();
  return map;
}

// ---------------------------------------------------------------- snapshot helpers

namespace save_snapshot {

db::Bytes ArtifactListToBytes(const std::vector<std::shared_ptr<ArtifactAsset>>& list) {
  std::vector<std::string> ids;
  for (const auto& a : list)
    if (a) ids.push_back(a->ID);
  return engine::nrbf::WriteStringList(ids);
}

db::Bytes PotionListToBytes(const std::vector<int>& consumableTypes) {
  return engine::nrbf::WriteInt32List(std::vector<int32_t>(consumableTypes.begin(), consumableTypes.end()));
}

db::Bytes BanesToBytes(const std::vector<std::shared_ptr<BaneAsset>>& banes) {
  std::vector<std::string> texts;
  for (const auto& b : banes)
    if (b) texts.push_back(BaneToJson(*b));
  return engine::nrbf::WriteStringList(texts);
}

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }

std::string SlotName(SaveGameSlot slot) {
  static const char* names[] = {"One", "Two", "Three", "Four", "Five"};
  int i = static_cast<int>(slot);
  return i >= 0 && i < 5 ? names[i] : std::to_string(i);
}

}  // namespace save_snapshot

// ---------------------------------------------------------------- SaveReader

void SaveReader::Bad(const char* column, const std::string& why) const {
  if (_owner) _owner->ReportUnreadableColumn(_table, column, why);
}

std::vector<std::shared_ptr<ArtifactAsset>> SaveReader::Artifacts(const std::optional<db::Bytes>& bytes,
                                                                  const char* column) const {
  std::vector<std::shared_ptr<ArtifactAsset>> out;
  if (!bytes) return out;
  std::string why;
  auto ids = engine::nrbf::ReadStringList(*bytes, &why);
  if (!ids) {
    Bad(column, why);
    return out;
  }
  auto fragments = CollectionStarters("Shard Fragments");
  auto boons = CollectionStarters("Boons");
  // Shard fragments and boons first: the catalogue answers any id it does not hold with the
  // default card's artifact, which would stand in for a saved fragment or boon.
  for (const std::string& id : *ids) {
    if (id.empty()) continue;
    bool found = false;
    for (const auto& f : fragments)
      if (f && f->ID == id) out.push_back(f->Clone()), found = true;
    if (found) continue;
    for (const auto& b : boons)
      if (b && b->ID == id) {
        out.push_back(b);
        found = true;
        break;
      }
    if (found) continue;
    if (auto a = ArtifactCollection::Instance().FromID(id)) out.push_back(a->Clone());
  }
  return out;
}

std::vector<SavedPotion> SaveReader::Potions(const std::optional<db::Bytes>& bytes, const char* column) const {
  std::vector<SavedPotion> out;
  if (!bytes) return out;
  std::string why;
  auto types = engine::nrbf::ReadInt32List(*bytes, &why);
  if (!types) {
    Bad(column, why);
    return out;
  }
  for (int32_t t : *types) out.push_back(SavedPotion{"", t});
  return out;
}

std::vector<std::string> SaveReader::Strings(const std::optional<db::Bytes>& bytes, const char* column) const {
  if (!bytes) return {};
  std::string why;
  auto list = engine::nrbf::ReadStringList(*bytes, &why);
  if (!list) {
    Bad(column, why);
    return {};
  }
  return *list;
}

std::optional<std::vector<std::shared_ptr<BaneAsset>>> SaveReader::Banes(const std::optional<db::Bytes>& bytes,
                                                                        const char* column) const {
  if (!bytes) return std::nullopt;
  std::vector<std::shared_ptr<BaneAsset>> banes;
  for (const std::string& text : Strings(bytes, column)) {
    try {
      banes.push_back(BaneFromJson(text));
    } catch (const std::exception& e) {
      Bad(column, e.what());
    }
  }
  return banes;
}

std::shared_ptr<Squad> SaveReader::Team(const std::optional<std::string>& json) const {
  try {
    return Squad::FromJson("Team", json.value_or(""));
  } catch (const std::exception& e) {
    Bad("SquadJSON", e.what());
    return Squad::FromJson("Team", "");
  }
}

// ---------------------------------------------------------------- SaveGame

template class SlotSave<SaveGame, SaveEntry>;

SaveGame::~SaveGame() = default;

void SaveGame::LogLine(const std::string& text) { GameLog::Write(text, Log::EntryType::Normal); }
void SaveGame::LogPartFailure(const std::exception& e) { GameLog::Error(e); }
void SaveGame::LogPartFailure(const std::string& text) { GameLog::Error(text); }

void SaveGame::SnapshotOwn(GameManager_Gauntlet& run, bool& failed) {
  _entry.BossStones = run.BossStones();
  _entry.Hearts = run.Hearts();
  _entry.CurrentActNum = static_cast<int>(run.CurrentAct());
  _entry.DayTime = run.DayCounter();
  _entry.ConsecutiveDayCounter = run.ConsecutiveDayCounter();
  _entry.IsDay = run.IsDay;
  _entry.EssenceCommon = run.EssenceCommon();
  _entry.EssenceRare = run.EssenceRare();
  _entry.EssenceEpic = run.EssenceEpic();
  _entry.Act1SuperEliteID = run.Act1SuperEliteID();
  _entry.Act2SuperEliteID = run.Act2SuperEliteID();
  _entry.Act3SuperEliteID = run.Act3SuperEliteID();
  _entry.Act4SuperEliteID = run.Act4SuperEliteID();
  _entry.Hero1ShrinesUsesLeft = run.Hero1ShrinesUsesLeft;
  _entry.Hero2ShrinesUsesLeft = run.Hero2ShrinesUsesLeft;
  _entry.Hero3ShrinesUsesLeft = run.Hero3ShrinesUsesLeft;
  _entry.VekorsPrimaryType = run.VekorsPrimaryType();
  _entry.VekorsSecondaryType = run.VekorsSecondaryType();
  if (CorruptionManager* corruption = CorruptionManager::Instance()) {
    _entry.NextCorruptedNodeMilestone = corruption->NextCorruptedNodeMilestone;
  }
  _entry.ExtraBossHealth = run.ExtraBossHealth;
  _entry.TeleportCharges = run.TeleportCharges();
  _entry.CataclysmDamage = run.CataclysmDamage();
  _entry.CompletedShardBattles = run.CompletedShardBattles();
  _entry.CampCharges = run.CampCharges();
  // The shard-fall schedule's milestones, only when the run has its overlay (else as they were).
  if (const UIGauntletCorruptionOverlay* overlay = UIGauntletCorruptionOverlay::Instance()) {
    // Easy shards whose show still waits have not landed on the map: saved as not yet fallen.
    _entry.EasyShardsSpawned = overlay->EasyActivated() && !overlay->EasyFallWaiting();
    _entry.NormalShardsSpawned = overlay->NormalActivated();
    _entry.HardShardsSpawned = overlay->HardActivated();
    _entry.BossShardsSpawned = overlay->BossActivated();
    _entry.CataclysmShardsSpawned = overlay->CataclysmActivted();
  }
  UIGauntletWorldMap* world = run.WorldMapController();
  failed |= !Guarded([&] {  // the shard difficulty of the current node's province
    UIGauntletNode* node = world ? world->CurrentNode() : nullptr;
    _entry.ShardDifficulty = node && node->Province ? node->Province->CurrentShardDifficulty : Milestone::VeryEasy;
  });
  if (world) {
    NodeStates();  // the records read so far are refilled in place
    const std::vector<UIGauntletNode*> nodes = world->AllNodes();
    if (_saveNodes.size() < nodes.size()) _saveNodes.assign(nodes.size(), SaveNode::Fresh());
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->FillRecord(_saveNodes[i]);
    _entry.NodeStateBytes = SaveNode::Encode(_saveNodes);
  }
  int* slots[] = {&_entry.Hero1UnlockedSlots, &_entry.Hero2UnlockedSlots, &_entry.Hero3UnlockedSlots};
  for (int i = 0; i < 3; ++i)
    if (HeroVisual* hero = LocalHero(i)) *slots[i] = static_cast<int>(run.UnlockedAbilitiySlot(hero));
  // The first three active quests, in the order they began; later ones are not kept.
  std::vector<std::string> quests;
  if (QuestCollection* collection = QuestCollection::Existing())
    for (const auto& q : collection->ActiveQuests())
      if (quests.size() < 3) quests.push_back(q->ToJSON());
  _entry.Quest1JSON = quests.size() > 0 ? quests[0] : std::string();
  _entry.Quest2JSON = quests.size() > 1 ? quests[1] : std::string();
  _entry.Quest3JSON = quests.size() > 2 ? quests[2] : std::string();
}

std::vector<SaveNode> SaveGame::NodeStates() {
  if (!_nodesRead) {
    _nodesRead = true;
    if (_entry.NodeStateBytes) {
      std::string why;
      if (auto nodes = SaveNode::Decode(*_entry.NodeStateBytes, &why)) _saveNodes = std::move(*nodes);
      else ReportUnreadableColumn("SaveEntry", "NodeStateBytes", why);
    }
  }
  return _saveNodes;
}

void SaveGame::FillOwn(RunSaveRecord& r) const {
  const SaveEntry& e = _entry;
  r.BossStones = e.BossStones;
  r.Hearts = e.Hearts;
  r.UnlockedSlots = {e.Hero1UnlockedSlots, e.Hero2UnlockedSlots, e.Hero3UnlockedSlots};
  r.EssenceCommon = e.EssenceCommon;
  r.EssenceRare = e.EssenceRare;
  r.EssenceEpic = e.EssenceEpic;
  r.ActSuperEliteID = {e.Act1SuperEliteID.value_or(""), e.Act2SuperEliteID.value_or(""), e.Act3SuperEliteID.value_or(""),
                       e.Act4SuperEliteID.value_or("")};
  r.ShrinesUsesLeft = {e.Hero1ShrinesUsesLeft, e.Hero2ShrinesUsesLeft, e.Hero3ShrinesUsesLeft};
  r.VekorsPrimaryType = e.VekorsPrimaryType;
  r.VekorsSecondaryType = e.VekorsSecondaryType;
  r.NextCorruptedNodeMilestone = e.NextCorruptedNodeMilestone;
  r.ExtraBossHealth = e.ExtraBossHealth;
  r.TeleportCharges = e.TeleportCharges;
  r.CataclysmDamage = e.CataclysmDamage;
  r.CompletedShardBattles = e.CompletedShardBattles;
  r.CampCharges = e.CampCharges;
  r.QuestJSON = {e.Quest1JSON.value_or(""), e.Quest2JSON.value_or(""), e.Quest3JSON.value_or("")};
  r.DayTime = e.DayTime;
  r.IsDay = e.IsDay;
}
