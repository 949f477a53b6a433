#include "persistence/save_game.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/placeholders/run_xp_placeholder.h"
#include "campaign/placeholders/store_sources_placeholder.h"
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

namespace {

std::shared_ptr<SaveGame>& Cache() {
  static std::shared_ptr<SaveGame> cached;
  return cached;
}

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
        .Enum("LootCacheRarity", &SaveNode::LootCacheRarity, "Rarity")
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

HeroDeck* LocalDeck(int i) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->decks) return nullptr;
  const auto& list = local->decks->List();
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

std::string SlotName(SaveGameSlot slot) {
  static const char* names[] = {"One", "Two", "Three", "Four", "Five"};
  int i = static_cast<int>(slot);
  return i >= 0 && i < 5 ? names[i] : std::to_string(i);
}

db::DateTime Now() { return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()); }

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
        .Text("Quest2JSON", &SaveEntry::Quest2JSON).Text("Quest3JSON", &SaveEntry::Quest3JSON);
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
  for (const std::string& id : *ids) {
    if (id.empty()) continue;
    if (auto a = ArtifactCollection::Instance().FromID(id)) {
      out.push_back(a->Clone());
      continue;
    }
    bool found = false;
    for (const auto& f : fragments)
      if (f && f->ID == id) out.push_back(f->Clone()), found = true;
    if (found) continue;
    for (const auto& b : boons)
      if (b && b->ID == id) {
        out.push_back(b);
        break;
      }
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

SaveGame::SaveGame(SaveGameSlot slot) : DatabaseManager("the campaign save of save slot " + SlotName(slot)), _slot(slot) {
  _entry.Slot = slot;
  if (!Open()) return;
  CreateTable(SaveEntry::Map());
  for (int attempt = 0; attempt < 2 && _db; ++attempt) {
    try {
      if (auto row = _db->FindByKey(SaveEntry::Map(), db::Value{int64_t{static_cast<int>(slot)}})) {
        _entry = std::move(*row);
        _exists = true;
      }
      break;
    } catch (const std::exception& e) {
      if (!Report(e, "reading the save")) break;
    }
  }
  Close();
}

SaveGame::~SaveGame() = default;

std::shared_ptr<SaveGame> SaveGame::Get(SaveGameSlot slot) {
  if (Cache() && Cache()->_slot == slot) return Cache();
  auto save = std::shared_ptr<SaveGame>(new SaveGame(slot));
  if (!Cache() && slot == Settings::CurrentSaveSlot) Cache() = save;
  return save;
}

void SaveGame::Clear() { Cache().reset(); }

bool SaveGame::Save(bool gameover) {
  if (Settings::GameMode == GameModeID::Arena) return false;
  std::shared_ptr<SaveGame> save =
      Cache() && Cache()->_slot == Settings::CurrentSaveSlot ? Cache() : std::shared_ptr<SaveGame>(new SaveGame(Settings::CurrentSaveSlot));
  try {
    return save->Snapshot(gameover);
  } catch (const std::exception& e) {
    // An autosave that fails must not stop the map or the battle that asked for it.
    save->Report(e, "saving the run");
    if (save->_db) save->Close();
    return false;
  }
}

void SaveGame::Delete(SaveGameSlot slot) {
  std::shared_ptr<SaveGame> save;
  if (Cache() && Cache()->_slot == slot) {
    save = std::move(Cache());
    Cache().reset();
  } else {
    save = Get(slot);
  }
  if (save->_entry.RunID && !save->_entry.RunID->empty()) RunHistory::Instance().SetInprogress(*save->_entry.RunID, false);
  save->DeleteRow();
  Cache().reset();
}

void SaveGame::DeleteRow() {
  if (!Open()) return;
  try {
    _db->Delete(SaveEntry::Map(), _entry);
  } catch (const std::exception& e) {
    Report(e, "deleting the save");
  }
  _entry = SaveEntry{};
  _entry.Slot = _slot;
  _exists = false;
  Close();
}

std::string SaveGame::RunID() {
  if (!_entry.RunID || _entry.RunID->empty()) _entry.RunID = ::NewGuid();
  return *_entry.RunID;
}

bool SaveGame::Snapshot(bool gameover) {
  using namespace save_snapshot;
  const float started = engine::Time::realtimeSinceStartup();
  GameLog::Write("Game saving to slot " + SlotName(_slot), Log::EntryType::Normal);
  auto timing = [&] {
    GameLog::Write("Save took " + engine::ToString(engine::Time::realtimeSinceStartup() - started), Log::EntryType::Normal);
  };
  if (!Open()) {
    timing();
    return false;
  }
  if (!_entry.RunID || _entry.RunID->empty()) {
    _entry.RunID = ::NewGuid();
    _entry.Difficulty = Settings::Difficulty;
  }
  _entry.LastSave = Now();
  _entry.Seed = Settings::LastSeed;
  if (auto team = Settings::CurrentTeam()) _entry.SquadJSON = team->ToJson();
  _entry.GameOver = gameover;

  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (run && run->CanSave) {
    _entry.RunXP = RunXPPlaceholder::Total ? RunXPPlaceholder::Total() : 0;
    _entry.RunSeconds = run->GameTime;
    _entry.Gold = run->TotalGold();
    _entry.Turns = run->Turns();
    _entry.BossStones = run->BossStones();
    _entry.Hearts = run->Hearts();
    _entry.CurrentActNum = static_cast<int>(run->CurrentAct());
    _entry.Essence = run->Essence();
    _entry.BackpackAritfactsBytes = ArtifactListToBytes(run->BackpackArtifacts);
    _entry.BackpackNewAritfactsBytes = ArtifactListToBytes(run->NewArtifacts);
    _entry.DayTime = run->DayCounter();
    _entry.ConsecutiveDayCounter = run->ConsecutiveDayCounter();
    _entry.IsDay = run->IsDay;
    if (StoreSourcesPlaceholder::TeamEffectsJSON) _entry.TeamEffectsJSON = StoreSourcesPlaceholder::TeamEffectsJSON();
    _entry.EssenceCommon = run->EssenceCommon();
    _entry.EssenceRare = run->EssenceRare();
    _entry.EssenceEpic = run->EssenceEpic();
    _entry.Act1SuperEliteID = run->Act1SuperEliteID();
    _entry.Act2SuperEliteID = run->Act2SuperEliteID();
    _entry.Act3SuperEliteID = run->Act3SuperEliteID();
    _entry.Act4SuperEliteID = run->Act4SuperEliteID();
    _entry.Hero1ShrinesUsesLeft = run->Hero1ShrinesUsesLeft;
    _entry.Hero2ShrinesUsesLeft = run->Hero2ShrinesUsesLeft;
    _entry.Hero3ShrinesUsesLeft = run->Hero3ShrinesUsesLeft;
    _entry.VekorsPrimaryType = run->VekorsPrimaryType();
    if (StoreSourcesPlaceholder::NextCorruptedNodeMilestone)
      _entry.NextCorruptedNodeMilestone = StoreSourcesPlaceholder::NextCorruptedNodeMilestone();
    _entry.ExtraBossHealth = run->ExtraBossHealth;
    _entry.UsedArtifactsBytes = engine::nrbf::WriteStringList(ArtifactCollection::Instance().UsedArtifactIDs());
    _entry.FragmentsCount = run->Fragments();
    _entry.TeleportCharges = run->TeleportCharges();
    _entry.CataclysmDamage = run->CataclysmDamage();
    _entry.CompletedShardBattles = run->CompletedShardBattles();
    _entry.CampCharges = run->CampCharges();
    if (GameManager* gm = GameManager::Instance; gm && gm->LocalPlayer()) {
      _entry.StartingAP = RoundHalfEven(gm->LocalPlayer()->StartingAP());
      _entry.RefreshAP = RoundHalfEven(gm->LocalPlayer()->RefreshAP());
    }
    int* health[] = {&_entry.Hero1_Health, &_entry.Hero2_Health, &_entry.Hero3_Health};
    int* wounded[] = {&_entry.Hero1_WoundedHealth, &_entry.Hero2_WoundedHealth, &_entry.Hero3_WoundedHealth};
    for (int i = 0; i < 3; ++i)
      if (HeroVisual* hero = LocalHero(i)) {
        *health[i] = hero->Health();
        if (::HealthHistory* history = hero->HealthHistory()) *wounded[i] = history->WoundedHealth();
      }
    if (StoreSourcesPlaceholder::ShardFlags)
      if (auto flags = StoreSourcesPlaceholder::ShardFlags()) {
        _entry.EasyShardsSpawned = (*flags)[0];
        _entry.NormalShardsSpawned = (*flags)[1];
        _entry.HardShardsSpawned = (*flags)[2];
        _entry.BossShardsSpawned = (*flags)[3];
        _entry.CataclysmShardsSpawned = (*flags)[4];
      }

    bool failed = false;
    try {  // guarded part 1: what the heroes carry
      std::optional<db::Bytes>* equipped[] = {&_entry.Hero1_EquipedArtifactsBytes, &_entry.Hero2_EquipedArtifactsBytes,
                                              &_entry.Hero3_EquipedArtifactsBytes};
      for (int i = 0; i < 3; ++i)
        if (HeroDeck* deck = LocalDeck(i)) *equipped[i] = ArtifactListToBytes(deck->Artifacts());
    } catch (const std::exception& e) {
      GameLog::Error(e);
      failed = true;
    }
    try {  // guarded part 2: the consumables
      if (StoreSourcesPlaceholder::PotionTypes) {
        using P = StoreSourcesPlaceholder::Potions;
        _entry.BackpackPotionsBytes = PotionListToBytes(StoreSourcesPlaceholder::PotionTypes(P::Backpack));
        _entry.EquipedPotionsBytes = PotionListToBytes(StoreSourcesPlaceholder::PotionTypes(P::Equipped));
        _entry.PotionsNewBytes = PotionListToBytes(StoreSourcesPlaceholder::PotionTypes(P::New));
      }
    } catch (const std::exception& e) {
      GameLog::Error(e);
      failed = true;
    }
    try {  // guarded part 3: the shard difficulty of the current node's province
      const bool node = StoreSourcesPlaceholder::CurrentNodeID && StoreSourcesPlaceholder::CurrentNodeID().has_value();
      _entry.ShardDifficulty = node && StoreSourcesPlaceholder::CurrentShardDifficulty
                                   ? StoreSourcesPlaceholder::CurrentShardDifficulty()
                                   : Milestone::VeryEasy;
    } catch (const std::exception& e) {
      GameLog::Error(e);
      failed = true;
    }
    if (StoreSourcesPlaceholder::NodeCount && StoreSourcesPlaceholder::FillNode) {
      NodeStates();  // the records read so far are refilled in place
      const int count = StoreSourcesPlaceholder::NodeCount();
      if (static_cast<int>(_saveNodes.size()) < count) _saveNodes.assign(static_cast<size_t>(count), SaveNode::Fresh());
      for (int i = 0; i < count; ++i) StoreSourcesPlaceholder::FillNode(i, _saveNodes[static_cast<size_t>(i)]);
      _entry.NodeStateBytes = SaveNode::Encode(_saveNodes);
    }
    int* slots[] = {&_entry.Hero1UnlockedSlots, &_entry.Hero2UnlockedSlots, &_entry.Hero3UnlockedSlots};
    for (int i = 0; i < 3; ++i)
      if (HeroVisual* hero = LocalHero(i)) *slots[i] = static_cast<int>(run->UnlockedAbilitiySlot(hero));
    _entry.BanesBytes = BanesToBytes(BaneAsset::ActiveBanes);
    std::vector<std::string> quests;
    if (StoreSourcesPlaceholder::ActiveQuestJSON) quests = StoreSourcesPlaceholder::ActiveQuestJSON();
    _entry.Quest1JSON = quests.size() > 0 ? quests[0] : std::string();
    _entry.Quest2JSON = quests.size() > 1 ? quests[1] : std::string();
    _entry.Quest3JSON = quests.size() > 2 ? quests[2] : std::string();
    try {  // guarded part 4: the boons
      if (StoreSourcesPlaceholder::ActiveBoonIDs) _entry.BoonBytes = engine::nrbf::WriteStringList(StoreSourcesPlaceholder::ActiveBoonIDs());
    } catch (const std::exception&) {
      GameLog::Error("Error saving acting boons!");
      failed = true;
    }
    _entry.SaveError = failed;
  }
  _db->InsertOrReplace(SaveEntry::Map(), _entry);
  _exists = true;
  Close();
  timing();
  return true;
}

// ---- read accessors ----

std::vector<std::shared_ptr<ArtifactAsset>> SaveGame::BackpackAritfacts() const {
  return _reader.Artifacts(_entry.BackpackAritfactsBytes, "BackpackAritfactsBytes");
}
std::vector<std::shared_ptr<ArtifactAsset>> SaveGame::BackpackNewAritfacts() const {
  return _reader.Artifacts(_entry.BackpackNewAritfactsBytes, "BackpackNewAritfactsBytes");
}
std::vector<std::shared_ptr<ArtifactAsset>> SaveGame::EquipedArtifacts(int hero) const {
  static const char* columns[] = {"Hero1_EquipedArtifactsBytes", "Hero2_EquipedArtifactsBytes", "Hero3_EquipedArtifactsBytes"};
  const std::optional<db::Bytes>* lists[] = {&_entry.Hero1_EquipedArtifactsBytes, &_entry.Hero2_EquipedArtifactsBytes,
                                             &_entry.Hero3_EquipedArtifactsBytes};
  if (hero < 0 || hero > 2) return {};
  return _reader.Artifacts(*lists[hero], columns[hero]);
}
std::vector<std::shared_ptr<ArtifactAsset>> SaveGame::ActiveBoons() const { return _reader.Artifacts(_entry.BoonBytes, "BoonBytes"); }
std::vector<SavedPotion> SaveGame::BackpackPotions() const { return _reader.Potions(_entry.BackpackPotionsBytes, "BackpackPotionsBytes"); }
std::vector<SavedPotion> SaveGame::BackpackNewPotions() const { return _reader.Potions(_entry.PotionsNewBytes, "PotionsNewBytes"); }
std::vector<SavedPotion> SaveGame::EquipedPotions() const { return _reader.Potions(_entry.EquipedPotionsBytes, "EquipedPotionsBytes"); }
std::vector<std::string> SaveGame::UsedArtifactIDList() const { return _reader.Strings(_entry.UsedArtifactsBytes, "UsedArtifactsBytes"); }
std::optional<std::vector<std::shared_ptr<BaneAsset>>> SaveGame::Banes() const { return _reader.Banes(_entry.BanesBytes, "BanesBytes"); }
std::shared_ptr<Squad> SaveGame::Team() const { return _reader.Team(_entry.SquadJSON); }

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

std::shared_ptr<RunSaveRecord> SaveGame::ToRunSaveRecord() {
  auto r = std::make_shared<RunSaveRecord>();
  const SaveEntry& e = _entry;
  r->GameOver = e.GameOver;
  r->RunID = e.RunID.value_or("");
  r->Difficulty = e.Difficulty;
  r->Gold = e.Gold;
  r->Shards = e.Essence;
  r->BossStones = e.BossStones;
  r->Hearts = e.Hearts;
  r->RunXP = e.RunXP;
  r->UnlockedSlots = {e.Hero1UnlockedSlots, e.Hero2UnlockedSlots, e.Hero3UnlockedSlots};
  r->TeamEffectsJSON = e.TeamEffectsJSON.value_or("");
  r->EssenceCommon = e.EssenceCommon;
  r->EssenceRare = e.EssenceRare;
  r->EssenceEpic = e.EssenceEpic;
  r->ActSuperEliteID = {e.Act1SuperEliteID.value_or(""), e.Act2SuperEliteID.value_or(""), e.Act3SuperEliteID.value_or(""),
                        e.Act4SuperEliteID.value_or("")};
  r->ShrinesUsesLeft = {e.Hero1ShrinesUsesLeft, e.Hero2ShrinesUsesLeft, e.Hero3ShrinesUsesLeft};
  r->VekorsPrimaryType = e.VekorsPrimaryType;
  r->NextCorruptedNodeMilestone = e.NextCorruptedNodeMilestone;
  r->ExtraBossHealth = e.ExtraBossHealth;
  r->TeleportCharges = e.TeleportCharges;
  r->CataclysmDamage = e.CataclysmDamage;
  r->CompletedShardBattles = e.CompletedShardBattles;
  r->CampCharges = e.CampCharges;
  r->StartingAP = static_cast<float>(e.StartingAP);
  r->RefreshAP = static_cast<float>(e.RefreshAP);
  r->Health = {e.Hero1_Health, e.Hero2_Health, e.Hero3_Health};
  r->WoundedHealth = {e.Hero1_WoundedHealth, e.Hero2_WoundedHealth, e.Hero3_WoundedHealth};
  r->Fragments = e.FragmentsCount;
  r->RunSeconds = e.RunSeconds;
  r->BackpackPotions = BackpackPotions();
  r->BackpackNewPotions = BackpackNewPotions();
  r->EquipedPotions = EquipedPotions();
  r->UsedArtifactIDList = UsedArtifactIDList();
  r->BackpackAritfacts = BackpackAritfacts();
  for (int i = 0; i < 3; ++i) r->EquipedArtifacts[static_cast<size_t>(i)] = EquipedArtifacts(i);
  r->BackpackNewAritfacts = BackpackNewAritfacts();
  r->QuestJSON = {e.Quest1JSON.value_or(""), e.Quest2JSON.value_or(""), e.Quest3JSON.value_or("")};
  r->Turns = e.Turns;
  r->DayTime = e.DayTime;
  r->IsDay = e.IsDay;
  return r;
}
