#pragma once
// The campaign save of one save slot: one row of the table SaveEntry in the current profile
// slot's database, with the run's values, its lists as binary blobs, its squad, team effects and
// quests as JSON, and one record per world-map node (SaveNode) in a blob.
//
// SaveGame keeps the save of the slot in play cached, takes a snapshot of the running campaign
// into the row whenever the game saves, deletes a slot's save when a run is abandoned, and hands
// the stored values back to the run's restore. It opens its connection per operation. A save is
// one statement: a crash leaves the old row or the new one, never a mix.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/assets/asset_enums.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "persistence/database_manager.h"

class ArtifactAsset;
class BaneAsset;
class Squad;
struct RunSaveRecord;
struct SavedPotion;

// One world-map node's state inside a save.
struct SaveNode {
  int ID = -1;
  int ProvinceID = 0;
  bool Used = false, StoreUsed = false, Corrupted = false, IsStartNode = false, CorruptNext = false,
       Discovered = false, Previewing = false, Blocked = false, BossUnlocked = false, ShopUnlocked = false;
  Milestone ShardDifficulty = Milestone::VeryEasy;
  GauntletNodeType Type{};
  int NodeState = 0;
  std::string InventoryJSON;
  int Mutations = 0;  // NodeMutations flags
  bool IsCorruptionRift = false;
  int TeleportCooldown = 0;
  bool ChestBattle = false, ShrineBattle = false;
  NodeBattleID BattleID{};
  ComboType ComboColor = ComboType::None;
  std::string QuestJSON;
  Artifact::Rarity LootCacheRarity = Artifact::Rarity::Common;
  std::string ShardBattleID;

  // A record made without a node: the economy's capital teleport cooldown.
  static SaveNode Fresh();
  static std::vector<uint8_t> Encode(const std::vector<SaveNode>& nodes);
  static std::optional<std::vector<SaveNode>> Decode(const std::vector<uint8_t>& bytes, std::string* error);
};

class SaveEntry {
 public:
  SaveGameSlot Slot = SaveGameSlot::One;
  int Seed = 0;
  db::DateTime LastSave = db::MinDateTime();
  int RunSeconds = 0, Gold = 0, Turns = 0, BossStones = 0;
  float Hearts = 0;
  int CurrentActNum = 0;
  std::optional<std::string> SquadJSON;
  int Essence = 0;
  std::optional<db::Bytes> BackpackAritfactsBytes, Hero1_EquipedArtifactsBytes, Hero2_EquipedArtifactsBytes,
      Hero3_EquipedArtifactsBytes, BackpackPotionsBytes, EquipedPotionsBytes, NodeStateBytes;
  int DayTime = 0, ConsecutiveDayCounter = 0;
  bool IsDay = false, GameOver = false, SaveError = false;
  Milestone ShardDifficulty = Milestone::VeryEasy;
  int RunXP = 0;
  int Hero1UnlockedSlots = 0, Hero2UnlockedSlots = 0, Hero3UnlockedSlots = 0;
  std::optional<std::string> TeamEffectsJSON, RunID;
  std::optional<db::Bytes> BoonBytes;
  bool EssenceCommon = false, EssenceRare = false, EssenceEpic = false;
  std::optional<std::string> Act1SuperEliteID, Act2SuperEliteID, Act3SuperEliteID, Act4SuperEliteID;
  bool EasyShardsSpawned = false, NormalShardsSpawned = false, HardShardsSpawned = false, BossShardsSpawned = false,
       CataclysmShardsSpawned = false;
  GameDifficulty Difficulty = GameDifficulty::Tutorial;
  int Hero1ShrinesUsesLeft = 0, Hero2ShrinesUsesLeft = 0, Hero3ShrinesUsesLeft = 0;
  ComboType VekorsPrimaryType = ComboType::None;
  int NextCorruptedNodeMilestone = 0, ExtraBossHealth = 0;
  int StorylineProgress = 0;
  std::optional<std::string> NextStory;
  int Hero1_Health = 0, Hero2_Health = 0, Hero3_Health = 0;
  int Hero1_WoundedHealth = 0, Hero2_WoundedHealth = 0, Hero3_WoundedHealth = 0;
  std::optional<db::Bytes> BackpackNewAritfactsBytes, PotionsNewBytes, UsedArtifactsBytes, BanesBytes;
  int FragmentsCount = 0, TeleportCharges = 0, CataclysmDamage = 0, CompletedShardBattles = 0, CampCharges = 0;
  int InnCurrentPrice = 0, TavernBonfirePrice = 0, TavernUpgradePrice = 0;
  int StartingAP = 0, RefreshAP = 0;
  std::optional<std::string> Quest1JSON, Quest2JSON, Quest3JSON;

  static const db::RecordMap<SaveEntry>& Map();
};

// The values of a save as typed lists, shared by the campaign and the Arena save; each reader
// reports a column it cannot read (with the file kept aside) and answers an empty list.
class SaveReader {
 public:
  SaveReader(DatabaseManager* owner, std::string table) : _owner(owner), _table(std::move(table)) {}
  std::vector<std::shared_ptr<ArtifactAsset>> Artifacts(const std::optional<db::Bytes>& bytes, const char* column) const;
  // clone false: the consumable templates themselves (the equipped list).
  std::vector<SavedPotion> Potions(const std::optional<db::Bytes>& bytes, const char* column) const;
  std::vector<std::string> Strings(const std::optional<db::Bytes>& bytes, const char* column) const;
  // None when the column is absent.
  std::optional<std::vector<std::shared_ptr<BaneAsset>>> Banes(const std::optional<db::Bytes>& bytes,
                                                              const char* column) const;
  std::shared_ptr<Squad> Team(const std::optional<std::string>& json) const;

 private:
  void Bad(const char* column, const std::string& why) const;
  DatabaseManager* _owner;
  std::string _table;
};

// The snapshot helpers shared by the two saves.
namespace save_snapshot {
db::Bytes ArtifactListToBytes(const std::vector<std::shared_ptr<ArtifactAsset>>& list);
db::Bytes PotionListToBytes(const std::vector<int>& consumableTypes);
db::Bytes BanesToBytes(const std::vector<std::shared_ptr<BaneAsset>>& banes);
// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(float v);
}  // namespace save_snapshot

class SaveGame : public DatabaseManager {
 public:
  // The cached save when it belongs to the slot; else, with no cache and the slot current, a new
  // save that becomes the cached one; else a new, uncached save.
  static std::shared_ptr<SaveGame> Get(SaveGameSlot slot);
  // Snapshots the campaign into the current slot's save (nothing in the Arena). A failure is
  // reported and the game goes on; answers whether the row was written.
  static bool Save(bool gameover);
  static void Delete(SaveGameSlot slot);
  static void Clear();

  ~SaveGame() override;
  void ChangeProfile() override {}

  // Deletes this save's row; the record becomes a fresh one with the same slot.
  void DeleteRow();
  // The run id, made (in memory) when empty.
  std::string RunID();
  const SaveEntry& Entry() const { return _entry; }
  SaveEntry& MutableEntry() { return _entry; }
  bool SaveError() const { return _entry.SaveError; }
  SaveGameSlot SlotOf() const { return _slot; }
  // The row was read from the file (false for a slot without a save).
  bool Exists() const { return _exists; }

  // ---- lists ----
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackAritfacts() const;
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackNewAritfacts() const;
  std::vector<std::shared_ptr<ArtifactAsset>> EquipedArtifacts(int hero) const;  // 0..2
  std::vector<std::shared_ptr<ArtifactAsset>> ActiveBoons() const;
  std::vector<SavedPotion> BackpackPotions() const;
  std::vector<SavedPotion> BackpackNewPotions() const;
  std::vector<SavedPotion> EquipedPotions() const;
  std::vector<std::string> UsedArtifactIDList() const;
  std::vector<SaveNode> NodeStates();
  std::optional<std::vector<std::shared_ptr<BaneAsset>>> Banes() const;
  std::shared_ptr<Squad> Team() const;
  int Shards() const { return _entry.Essence; }
  int Fragments() const { return _entry.FragmentsCount; }

  // The stored run as the run's restore reads it.
  std::shared_ptr<RunSaveRecord> ToRunSaveRecord();

 private:
  explicit SaveGame(SaveGameSlot slot);
  bool Snapshot(bool gameover);

  SaveGameSlot _slot;
  SaveEntry _entry;
  std::vector<SaveNode> _saveNodes;
  bool _nodesRead = false;
  bool _exists = false;
  SaveReader _reader{this, "SaveEntry"};
};
