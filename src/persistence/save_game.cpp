/*
 * Turns a run's record into the campaign row and the row back into a record. Save passes the
 * record to the shared SlotSave code, which fills the common columns and then calls WriteOwn on
 * the same _entry before the row is stored. On the way back ToRunSaveRecord decodes the shared
 * lists through SaveReader and ends with FillOwn. The save_snapshot writers and the SaveReader
 * methods are two halves of one format, so a change to one needs the same change in the other. The
 * node list also lives decoded in _saveNodes, with _nodesRead telling whether the blob has been
 * looked at.
 */
#include "persistence/save_game.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/log/game_log.h"
#include "persistence/artifact_collection.h"
#include "persistence/blob_records.h"
#include "persistence/run_history.h"
#include "persistence/slot_save_impl.h"
#include "persistence/squad.h"

// clang-format off
namespace {

// The shape is built on the first call and shared from then on. Encode and Decode both go through
// it, so a SaveNode member that has no entry here is not stored and comes back with its default.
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
  // clang-format on
  return s;
}

// A collection that does not load gives an empty list, so callers can loop over the result without
// a null check. The elements themselves may still be null.
std::vector<std::shared_ptr<ArtifactAsset>> CollectionStarters(const char* path) {
  auto c = engine::Resources::Load<CollectionAsset>(path);
  return c ? c->Artifact_Starters() : std::vector<std::shared_ptr<ArtifactAsset>>{};
}

// The keys must match those BaneFromJson looks up. The effect is stored as its enum number, so
// renumbering BaneAsset::ID would change the meaning of banes already saved.
std::string BaneToJson(const BaneAsset& b) {
  nlohmann::json j{{"_unlockLevel", b._unlockLevel},         {"_maxRanks", b._maxRanks},
                   {"_currentRank", b._currentRank},         {"_costPerRank", b._costPerRank},
                   {"_bonusXPPerRank", b._bonusXPPerRank},   {"_valuePerRank", b._valuePerRank},
                   {"_effect", static_cast<int>(b._effect)}, {"Icon", b.Icon}};
  return j.dump();
}

// Throws only when the text as a whole is not a JSON object. A missing or wrongly typed key is
// tolerated, so a bane stored with fewer keys still loads.
std::shared_ptr<BaneAsset> BaneFromJson(const std::string& text) {
  // With exceptions switched off, malformed text gives a discarded value instead of a parse error,
  // and the next line turns both that and a non-object such as [1,2] into one message.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("a bane is not a JSON object");
  auto bane = std::make_shared<BaneAsset>();
  // Copies a value only when it is stored as an integer and otherwise leaves the target alone.
  // With "_maxRanks": 3 the field becomes 3; with 3.0 or "3" it keeps the default BaneAsset gave
  // it.
  auto num = [&](const char* key, int& out) {
    if (j.contains(key) && j[key].is_number_integer()) out = j[key].get<int>();
  };
  num("_unlockLevel", bane->_unlockLevel);
  num("_maxRanks", bane->_maxRanks);
  num("_currentRank", bane->_currentRank);
  num("_costPerRank", bane->_costPerRank);
  num("_bonusXPPerRank", bane->_bonusXPPerRank);
  num("_valuePerRank", bane->_valuePerRank);
  // The effect is read through a plain int because the helper writes to int references. A bane
  // without the key gets the enum value 0.
  int effect = 0;
  num("_effect", effect);
  bane->_effect = static_cast<BaneAsset::ID>(effect);
  if (j.contains("Icon") && j["Icon"].is_string()) bane->Icon = j["Icon"].get<std::string>();
  return bane;
}

}  // namespace

// ---------------------------------------------------------------- SaveNode

SaveNode SaveNode::Fresh() {
  // The teleport cooldown starts at the economy's maximum step count. When no economy asset is
  // available the node keeps its default cooldown.
  SaveNode n;
  if (auto economy = EconomyAsset::Get()) n.TeleportCooldown = economy->CapitalTeleportStepMax;
  return n;
}

std::vector<uint8_t> SaveNode::Encode(const std::vector<SaveNode>& nodes) { return NodeShape().WriteList(nodes); }

// An empty optional means the blob could not be read, with the reason in error. That is different
// from a present but empty list, which is a valid result.
std::optional<std::vector<SaveNode>> SaveNode::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  return NodeShape().ReadList(bytes, error);
}

// ---------------------------------------------------------------- SaveEntry

const db::RecordMap<SaveEntry>& SaveEntry::Map() {
  // Built once and then shared by every lookup, insert and delete of this row. A new member of
  // SaveEntry needs a line here as well, or its value stays in memory and never reaches the table.
  static const db::RecordMap<SaveEntry> map = [] {
    db::RecordMap<SaveEntry> m("SaveEntry");
    // Key and Unique apply to the Slot column just added. They are what makes a second save of the
    // same slot replace its row instead of adding another.
    m.Enum("Slot", &SaveEntry::Slot)
        .Key()
        .Unique()
        .Int("Seed", &SaveEntry::Seed)
        .Date("LastSave", &SaveEntry::LastSave)
        .Int("RunSeconds", &SaveEntry::RunSeconds)
        .Int("Gold", &SaveEntry::Gold)
        .Int("Turns", &SaveEntry::Turns)
        .Int("BossStones", &SaveEntry::BossStones)
        .Float("Hearts", &SaveEntry::Hearts)
        .Int("CurrentActNum", &SaveEntry::CurrentActNum)
        .Text("SquadJSON", &SaveEntry::SquadJSON)
        .Int("Essence", &SaveEntry::Essence)
        .Blob("BackpackAritfactsBytes", &SaveEntry::BackpackAritfactsBytes)
        .Blob("Hero1_EquipedArtifactsBytes", &SaveEntry::Hero1_EquipedArtifactsBytes)
        .Blob("Hero2_EquipedArtifactsBytes", &SaveEntry::Hero2_EquipedArtifactsBytes)
        .Blob("Hero3_EquipedArtifactsBytes", &SaveEntry::Hero3_EquipedArtifactsBytes)
        .Blob("BackpackPotionsBytes", &SaveEntry::BackpackPotionsBytes)
        .Blob("EquipedPotionsBytes", &SaveEntry::EquipedPotionsBytes)
        .Blob("NodeStateBytes", &SaveEntry::NodeStateBytes)
        .Int("DayTime", &SaveEntry::DayTime)
        .Int("ConsecutiveDayCounter", &SaveEntry::ConsecutiveDayCounter)
        .Bool("IsDay", &SaveEntry::IsDay)
        .Bool("GameOver", &SaveEntry::GameOver)
        .Bool("SaveError", &SaveEntry::SaveError)
        .Enum("ShardDifficulty", &SaveEntry::ShardDifficulty)
        .Int("RunXP", &SaveEntry::RunXP)
        .Int("Hero1UnlockedSlots", &SaveEntry::Hero1UnlockedSlots)
        .Int("Hero2UnlockedSlots", &SaveEntry::Hero2UnlockedSlots)
        .Int("Hero3UnlockedSlots", &SaveEntry::Hero3UnlockedSlots)
        .Text("TeamEffectsJSON", &SaveEntry::TeamEffectsJSON)
        .Text("RunID", &SaveEntry::RunID)
        .Blob("BoonBytes", &SaveEntry::BoonBytes)
        .Bool("EssenceCommon", &SaveEntry::EssenceCommon)
        .Bool("EssenceRare", &SaveEntry::EssenceRare)
        .Bool("EssenceEpic", &SaveEntry::EssenceEpic)
        .Text("Act1SuperEliteID", &SaveEntry::Act1SuperEliteID)
        .Text("Act2SuperEliteID", &SaveEntry::Act2SuperEliteID)
        .Text("Act3SuperEliteID", &SaveEntry::Act3SuperEliteID)
        .Text("Act4SuperEliteID", &SaveEntry::Act4SuperEliteID)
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
        .Int("ExtraBossHealth", &SaveEntry::ExtraBossHealth)
        .Int("StorylineProgress", &SaveEntry::StorylineProgress)
        .Text("NextStory", &SaveEntry::NextStory)
        .Int("Hero1_Health", &SaveEntry::Hero1_Health)
        .Int("Hero2_Health", &SaveEntry::Hero2_Health)
        .Int("Hero3_Health", &SaveEntry::Hero3_Health)
        .Int("Hero1_WoundedHealth", &SaveEntry::Hero1_WoundedHealth)
        .Int("Hero2_WoundedHealth", &SaveEntry::Hero2_WoundedHealth)
        .Int("Hero3_WoundedHealth", &SaveEntry::Hero3_WoundedHealth)
        .Blob("BackpackNewAritfactsBytes", &SaveEntry::BackpackNewAritfactsBytes)
        .Blob("PotionsNewBytes", &SaveEntry::PotionsNewBytes)
        .Blob("UsedArtifactsBytes", &SaveEntry::UsedArtifactsBytes)
        .Blob("BanesBytes", &SaveEntry::BanesBytes)
        .Int("FragmentsCount", &SaveEntry::FragmentsCount)
        .Int("TeleportCharges", &SaveEntry::TeleportCharges)
        .Int("CataclysmDamage", &SaveEntry::CataclysmDamage)
        .Int("CompletedShardBattles", &SaveEntry::CompletedShardBattles)
        .Int("CampCharges", &SaveEntry::CampCharges)
        .Int("InnCurrentPrice", &SaveEntry::InnCurrentPrice)
        .Int("TavernBonfirePrice", &SaveEntry::TavernBonfirePrice)
        .Int("TavernUpgradePrice", &SaveEntry::TavernUpgradePrice)
        .Int("StartingAP", &SaveEntry::StartingAP)
        .Int("RefreshAP", &SaveEntry::RefreshAP)
        .Text("Quest1JSON", &SaveEntry::Quest1JSON)
        .Text("Quest2JSON", &SaveEntry::Quest2JSON)
        .Text("Quest3JSON", &SaveEntry::Quest3JSON)
        .Enum("VekorsSecondaryType", &SaveEntry::VekorsSecondaryType);
    return m;
  }();
  return map;
}

// ---------------------------------------------------------------- snapshot helpers

namespace save_snapshot {

// Only the ids are stored, so SaveReader::Artifacts has to look each one up again. Null entries
// are left out: a list of A, null, B is written as two ids, and positions in the list are not
// kept. An empty list still gives a blob, which differs from an absent column.
db::Bytes ArtifactListToBytes(const std::vector<std::shared_ptr<ArtifactAsset>>& list) {
  std::vector<std::string> ids;
  for (const auto& a : list)
    if (a) ids.push_back(a->ID);
  return engine::nrbf::WriteStringList(ids);
}

// Stores only the ConsumableType of each potion, in list order. Nothing else in SavedPotion
// survives the round trip.
db::Bytes PotionListToBytes(const std::vector<SavedPotion>& potions) {
  std::vector<int32_t> types;
  for (const SavedPotion& p : potions) types.push_back(p.ConsumableType);
  return engine::nrbf::WriteInt32List(types);
}

// Each bane becomes its own JSON text inside a string list, which lets the reader drop one damaged
// bane and keep the others. Null entries are skipped.
db::Bytes BanesToBytes(const std::vector<std::shared_ptr<BaneAsset>>& banes) {
  std::vector<std::string> texts;
  for (const auto& b : banes)
    if (b) texts.push_back(BaneToJson(*b));
  return engine::nrbf::WriteStringList(texts);
}

// nearbyint follows the current floating-point rounding mode, and it is the default mode that
// sends ties to the even side: 2.5 gives 2, 3.5 gives 4. The value must be finite and fit in an
// int, since the cast is undefined otherwise.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }

// Used in messages, so a value outside the table is still printable: 0 gives "One", 4 gives "Five"
// and 7 gives "7".
std::string SlotName(SaveGameSlot slot) {
  static const char* names[] = {"One", "Two", "Three", "Four", "Five"};
  int i = static_cast<int>(slot);
  return i >= 0 && i < 5 ? names[i] : std::to_string(i);
}

}  // namespace save_snapshot

// ---------------------------------------------------------------- SaveReader

void SaveReader::Bad(const char* column, const std::string& why) const {
  // A reader built without an owner stays silent and simply returns its fallback value.
  if (_owner) _owner->ReportUnreadableColumn(_table, column, why);
}

// Resolves each stored id in the order it was saved, trying fragments, then boons, then the
// catalogue, and stops at the first source that knows it. An id stored twice gives two entries.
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
  // Loaded only once the blob has proved readable, and once per call instead of once per id.
  auto fragments = CollectionStarters("Shard Fragments");
  auto boons = CollectionStarters("Boons");
  // Shard fragments and boons first: the catalogue answers any id it does not hold with the
  // default card's artifact, which would stand in for a saved fragment or boon.
  for (const std::string& id : *ids) {
    // An empty id must not reach the catalogue, which would answer it with the default card's
    // artifact.
    if (id.empty()) continue;
    bool found = false;
    for (const auto& f : fragments)
      if (f && f->ID == id) out.push_back(f->Clone()), found = true;
    if (found) continue;
    for (const auto& b : boons)
      if (b && b->ID == id) {
        // Unlike fragments and catalogue artifacts, a boon is handed out as the shared asset
        // itself. A change made through this pointer is seen by every other holder of that boon.
        out.push_back(b);
        found = true;
        break;
      }
    if (found) continue;
    // A null answer from the catalogue drops the id without a report, so the result can be shorter
    // than the stored list.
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
  // Only the type was written, so the first field is left blank here.
  for (int32_t t : *types) out.push_back(SavedPotion{"", t});
  return out;
}

// An absent column and an unreadable one both give an empty list; only the unreadable one is
// reported.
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

// Keeps three outcomes apart: no column gives nullopt, an unreadable blob gives an empty list
// after Strings has reported it, and a readable blob gives the banes that parse.
std::optional<std::vector<std::shared_ptr<BaneAsset>>> SaveReader::Banes(const std::optional<db::Bytes>& bytes,
                                                                         const char* column) const {
  if (!bytes) return std::nullopt;
  std::vector<std::shared_ptr<BaneAsset>> banes;
  for (const std::string& text : Strings(bytes, column)) {
    try {
      // The try sits inside the loop so that one bad text costs one bane. With three texts of
      // which the second is damaged, the first and third are returned and the column is reported
      // once.
      banes.push_back(BaneFromJson(text));
    } catch (const std::exception& e) {
      Bad(column, e.what());
    }
  }
  return banes;
}

// An absent column and a text that fails to parse lead to the same result, the squad FromJson
// builds from empty text. The failure is reported first, so only the damaged case leaves a trace.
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
// The lambda receives the save as an argument because SaveRecord chooses the object, cached or
// newly loaded. It runs only when the record has HasRun set, so a short pre-save leaves the
// campaign columns as they were.
bool SaveGame::Save(const RunSaveRecord& record) {
  return SaveRecord(record, [&](SaveGame& save) { save.WriteOwn(record); });
}

// Changes _entry in memory only; the caller stores the row afterwards. Columns without a Has test
// are overwritten on every full save, so the record must carry real values for them. Those under a
// Has test keep what the row held when the run could not supply that part.
void SaveGame::WriteOwn(const RunSaveRecord& r) {
  _entry.BossStones = r.BossStones;
  _entry.Hearts = r.Hearts;
  _entry.CurrentActNum = r.CurrentAct;
  _entry.DayTime = r.DayTime;
  _entry.ConsecutiveDayCounter = r.ConsecutiveDayCounter;
  _entry.IsDay = r.IsDay;
  _entry.EssenceCommon = r.EssenceCommon;
  _entry.EssenceRare = r.EssenceRare;
  _entry.EssenceEpic = r.EssenceEpic;
  // Index 0 of the array belongs to act 1, and FillOwn builds the array in the same order.
  _entry.Act1SuperEliteID = r.ActSuperEliteID[0];
  _entry.Act2SuperEliteID = r.ActSuperEliteID[1];
  _entry.Act3SuperEliteID = r.ActSuperEliteID[2];
  _entry.Act4SuperEliteID = r.ActSuperEliteID[3];
  _entry.Hero1ShrinesUsesLeft = r.ShrinesUsesLeft[0];
  _entry.Hero2ShrinesUsesLeft = r.ShrinesUsesLeft[1];
  _entry.Hero3ShrinesUsesLeft = r.ShrinesUsesLeft[2];
  _entry.VekorsPrimaryType = r.VekorsPrimaryType;
  _entry.VekorsSecondaryType = r.VekorsSecondaryType;
  if (r.Has.Corruption) _entry.NextCorruptedNodeMilestone = r.NextCorruptedNodeMilestone;
  _entry.ExtraBossHealth = r.ExtraBossHealth;
  _entry.TeleportCharges = r.TeleportCharges;
  _entry.CataclysmDamage = r.CataclysmDamage;
  _entry.CompletedShardBattles = r.CompletedShardBattles;
  _entry.CampCharges = r.CampCharges;
  // One flag covers all five values, so they are replaced together or not at all.
  if (r.Has.ShardsFallen) {
    _entry.EasyShardsSpawned = r.ShardsFallen.Easy;
    _entry.NormalShardsSpawned = r.ShardsFallen.Normal;
    _entry.HardShardsSpawned = r.ShardsFallen.Hard;
    _entry.BossShardsSpawned = r.ShardsFallen.Boss;
    _entry.CataclysmShardsSpawned = r.ShardsFallen.Cataclysm;
  }
  if (r.Has.ShardDifficulty) _entry.ShardDifficulty = r.ShardDifficulty;
  // The decoded list and the blob are updated together. Setting _nodesRead stops a later
  // NodeStates call from decoding a blob over the list just taken from the record.
  if (r.Has.Nodes) {
    _saveNodes = r.Nodes;
    _nodesRead = true;
    _entry.NodeStateBytes = SaveNode::Encode(_saveNodes);
  }
  // The pointer table lets each hero be tested by index. With flags true, false, true, heroes 1
  // and 3 get new slot counts and hero 2 keeps the stored one.
  int* slots[] = {&_entry.Hero1UnlockedSlots, &_entry.Hero2UnlockedSlots, &_entry.Hero3UnlockedSlots};
  for (size_t i = 0; i < 3; ++i)
    if (r.Has.UnlockedSlots[i]) *slots[i] = r.UnlockedSlots[i];
  _entry.Quest1JSON = r.QuestJSON[0];
  _entry.Quest2JSON = r.QuestJSON[1];
  _entry.Quest3JSON = r.QuestJSON[2];
}

// Decodes the blob on the first call and answers from _saveNodes afterwards. It is const for its
// callers, which is why the list and the flag are mutable. A row without the blob gives an empty
// list.
std::vector<SaveNode> SaveGame::NodeStates() const {
  if (!_nodesRead) {
    // Set before decoding, so an unreadable blob is reported once and not again on each call.
    _nodesRead = true;
    if (_entry.NodeStateBytes) {
      std::string why;
      if (auto nodes = SaveNode::Decode(*_entry.NodeStateBytes, &why)) _saveNodes = std::move(*nodes);
      else const_cast<SaveGame*>(this)->ReportUnreadableColumn("SaveEntry", "NodeStateBytes", why);
    }
  }
  return _saveNodes;
}

// Counterpart of WriteOwn: a column added there needs its line here, or the restored run gets the
// record's default. Absent texts become empty strings, because the record holds plain strings for
// them.
void SaveGame::FillOwn(RunSaveRecord& r) const {
  const SaveEntry& e = _entry;
  r.BossStones = e.BossStones;
  r.Hearts = e.Hearts;
  r.UnlockedSlots = {e.Hero1UnlockedSlots, e.Hero2UnlockedSlots, e.Hero3UnlockedSlots};
  r.EssenceCommon = e.EssenceCommon;
  r.EssenceRare = e.EssenceRare;
  r.EssenceEpic = e.EssenceEpic;
  r.ActSuperEliteID = {e.Act1SuperEliteID.value_or(""), e.Act2SuperEliteID.value_or(""),
                       e.Act3SuperEliteID.value_or(""), e.Act4SuperEliteID.value_or("")};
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
  r.CurrentAct = e.CurrentActNum;
  r.ConsecutiveDayCounter = e.ConsecutiveDayCounter;
  r.ShardDifficulty = e.ShardDifficulty;
  // The values are matched by position, and all five are bools, so a changed member order in the
  // record would swap them without a compile error.
  r.ShardsFallen = {e.EasyShardsSpawned, e.NormalShardsSpawned, e.HardShardsSpawned, e.BossShardsSpawned,
                    e.CataclysmShardsSpawned};
  // This may be the first use of the node blob, in which case it is decoded here.
  r.Nodes = NodeStates();
  // With these flags set, writing the restored record again passes every Has test in WriteOwn.
  r.Has.UnlockedSlots = {true, true, true};
  r.Has.Corruption = r.Has.ShardsFallen = r.Has.ShardDifficulty = r.Has.Nodes = true;
}
