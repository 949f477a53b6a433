#pragma once
// The run's save as one record, the same both ways: the run fills it and hands it to its slot's
// store (SaveGame or ArenaSaveGame), and the store hands it back, read from the slot's file, to
// the run's restore. The stores know the run only through it.
//
// A record without the run's values (HasRun false) is the short pre-save made before the run can
// save (a new run's team and seed): the store writes its header and keeps the rest of the row.
// The parts a running run may lack (no battle manager yet, no inventory, no map) are marked in
// Has; for a part the record lacks the row keeps what it held. A record read from a save has
// every part.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/assets/asset_enums.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

class ArtifactAsset;
class BaneAsset;

// A consumable of the backpack as the save holds it.
struct SavedPotion {
  std::string ID;
  // The consumable type: two potions of one type fill two slots with two different items.
  int ConsumableType = 0;
};

// One world-map node's state inside a save.
struct SaveNode {
  int ID = -1;
  int ProvinceID = 0;
  bool Used = false, StoreUsed = false, Corrupted = false, IsStartNode = false, CorruptNext = false, Discovered = false,
       Previewing = false, Blocked = false, BossUnlocked = false, ShopUnlocked = false;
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

// The campaign's shard-fall milestones that have fallen on the map.
struct ShardFalls {
  bool Easy = false, Normal = false, Hard = false, Boss = false, Cataclysm = false;
  bool operator==(const ShardFalls&) const = default;
};

struct RunSaveRecord {
  // ---- every save
  // Set on an Arena save whose run has ended; such a save restores nothing.
  bool GameOver = false;
  // The save's run id; a store writing a record keeps the id its row has, or makes one.
  std::string RunID;
  // The run's difficulty; a store keeps the one its run started with.
  GameDifficulty Difficulty = GameDifficulty::Normal;
  int Seed = 0;
  // The squad's JSON text; none leaves the row's.
  std::optional<std::string> SquadJSON;

  // ---- the run's values (HasRun)
  bool HasRun = false;
  // Set when a part of the run could not be read: the save is written, marked as made with an error.
  bool SaveError = false;
  int Gold = 0;
  int Shards = 0;
  int BossStones = 0;
  float Hearts = 5;
  int RunXP = 0;
  int CurrentAct = 0;
  int ConsecutiveDayCounter = 0;
  // The shard difficulty of the current node's province.
  Milestone ShardDifficulty = Milestone::VeryEasy;
  // The card-slot unlock of each hero (0 none .. 3 three).
  std::array<int, 3> UnlockedSlots{};
  std::string TeamEffectsJSON;
  bool EssenceCommon = false, EssenceRare = false, EssenceEpic = false;
  std::array<std::string, 4> ActSuperEliteID;
  std::array<int, 3> ShrinesUsesLeft{};
  ComboType VekorsPrimaryType{};
  // Kept beside the primary school so that a restored final boss keeps both its forms; a save
  // without it (None) has a second school rolled that differs from the first.
  ComboType VekorsSecondaryType{};
  int NextCorruptedNodeMilestone = 0;
  int ExtraBossHealth = 0;
  int TeleportCharges = 0;
  int CataclysmDamage = 0;
  int CompletedShardBattles = 0;
  int CampCharges = 0;
  float StartingAP = 6;
  float RefreshAP = 6;
  std::array<int, 3> Health{};
  std::array<int, 3> WoundedHealth{};
  int Fragments = 0;
  int RunSeconds = 0;
  std::vector<SavedPotion> BackpackPotions;
  std::vector<SavedPotion> BackpackNewPotions;
  std::vector<SavedPotion> EquipedPotions;
  std::vector<std::string> UsedArtifactIDList;
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackAritfacts;
  std::array<std::vector<std::shared_ptr<ArtifactAsset>>, 3> EquipedArtifacts;
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackNewAritfacts;
  // The first three active quests, in the order they began.
  std::array<std::string, 3> QuestJSON;
  int Turns = 0;
  int DayTime = 0;
  bool IsDay = true;
  ShardFalls ShardsFallen;
  // The difficulty's bane ranks; none in a save made without them (its level keeps its own ranks),
  // and none handed to a store keeps the row's.
  std::optional<std::vector<std::shared_ptr<BaneAsset>>> Banes;
  std::vector<std::string> BoonIDs;
  // The world map's nodes, in the map's order.
  std::vector<SaveNode> Nodes;

  // The parts a running run may lack; for each one missing the row keeps its own.
  struct Parts {
    std::array<bool, 3> Health{}, WoundedHealth{}, EquipedArtifacts{}, UnlockedSlots{};
    bool AP = false, Potions = false, TeamEffects = false, Corruption = false, ShardsFallen = false,
         ShardDifficulty = false, Nodes = false, Boons = false;
  };
  Parts Has;
};
