#pragma once
// The save of an Arena run: one row of the table ArenaSaveEntry in the current profile slot's
// database, keyed by save slot. It has the campaign save's shape (the cache, the shared columns
// and their encodings, the typed readers) with the Arena's own columns first: the battle pairs
// on offer, the completed counts, the round and level, the shop's flags and the achievement
// counters. It keeps no world-map node records and writes none of the map's columns.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_game.h"
#include "status/effect_id.h"

// One Arena battle on offer: its three enemy heroes, their mutations and the node mutation.
struct ArenaBattleInfo {
  std::string LeftID, MidID, RightID;
  std::vector<EffectID> EnemyMutations;
  int Mutation = 0;  // NodeMutations flags

  // A pair blob: the first two battles of a kind (fewer when the Arena has fewer).
  static db::Bytes EncodePair(const std::vector<ArenaBattleInfo>& battles);
  static std::optional<std::vector<ArenaBattleInfo>> Decode(const db::Bytes& bytes, std::string* error);
};

class ArenaSaveEntry : public SaveEntry {
 public:
  std::optional<db::Bytes> NormalBattlesBytes, EliteBattlesBytes, SuperEliteBattlesBytes, BossBattlesBytes;
  int NormalBattlesCompleted = 0, SuperEliteBattlesCompleted = 0, ProvinceBattlesCompleted = 0,
      TotalBattlesCompleted = 0;
  bool FirstBattles = false;
  float EventChance = 0;
  int CurrentRound = 0;  // the Arena's battle type: None 0 .. LootCache 6
  int NormalRound = 0;   // the Arena's normal rounds: None -1 .. EliteElite 4
  int CurrentLevel = 0;
  std::optional<db::Bytes> ShopOptionsBytes, ShopButtonsBytes, UsedShopOptionsBytes, FateOptionsBytes;
  bool StartBattle = false;
  int QuarterMasterRerollCost = 0, QuartermasterHealCost = 0;
  bool MoneyOwed = false;
  int GladiatorsFateCount = 0;
  bool InjuryTaken = false;
  int CorruptedEnemiesKilled = 0, HazardBattles = 0, GoldSpentOnHealing = 0, GoldSpentOnPerks = 0,
      GoldSpentAtQuartermaster = 0, CurrentInjuryCount = 0;
  // FragmentsCount is the Arena's own column (30th), standing in for the campaign one.

  static const db::RecordMap<ArenaSaveEntry>& Map();
};

class ArenaSaveGame : public DatabaseManager {
 public:
  static std::shared_ptr<ArenaSaveGame> Get(SaveGameSlot slot);
  // Snapshots the Arena run into the current slot's save (nothing outside the Arena); answers
  // whether the row was written. A failure is reported and the game goes on.
  static bool Save(bool gameover);
  static void Delete(SaveGameSlot slot);
  static void Clear();

  ~ArenaSaveGame() override;
  void ChangeProfile() override {}

  void DeleteRow();
  std::string RunID();
  const ArenaSaveEntry& Entry() const { return _entry; }
  ArenaSaveEntry& MutableEntry() { return _entry; }
  bool SaveError() const { return _entry.SaveError; }
  bool Exists() const { return _exists; }

  std::vector<std::shared_ptr<ArtifactAsset>> BackpackAritfacts() const;
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackNewAritfacts() const;
  std::vector<std::shared_ptr<ArtifactAsset>> EquipedArtifacts(int hero) const;
  std::vector<std::shared_ptr<ArtifactAsset>> ActiveBoons() const;
  std::vector<SavedPotion> BackpackPotions() const;
  std::vector<SavedPotion> BackpackNewPotions() const;
  std::vector<SavedPotion> EquipedPotions() const;
  std::vector<std::string> UsedArtifactIDList() const;
  std::optional<std::vector<std::shared_ptr<BaneAsset>>> Banes() const;
  std::shared_ptr<Squad> Team() const;

  // None when the column is absent (or cannot be read: reported).
  std::optional<std::vector<ArenaBattleInfo>> NormalBattles() const;
  std::optional<std::vector<ArenaBattleInfo>> EliteBattles() const;
  std::optional<std::vector<ArenaBattleInfo>> SuperEliteBattles() const;
  std::optional<std::vector<ArenaBattleInfo>> BossBattles() const;
  std::optional<std::vector<bool>> ShopOptions() const;
  std::optional<std::vector<bool>> ShopButtons() const;
  std::optional<std::vector<bool>> UsedShopButtons() const;
  std::optional<std::vector<bool>> FateOptions() const;

  // The stored run as the run's restore reads it.
  std::shared_ptr<RunSaveRecord> ToRunSaveRecord() const;

 private:
  explicit ArenaSaveGame(SaveGameSlot slot);
  bool Snapshot(bool gameover);
  std::optional<std::vector<ArenaBattleInfo>> Battles(const std::optional<db::Bytes>& bytes, const char* column) const;
  std::optional<std::vector<bool>> Flags(const std::optional<db::Bytes>& bytes, const char* column) const;

  SaveGameSlot _slot;
  ArenaSaveEntry _entry;
  bool _exists = false;
  SaveReader _reader{this, "ArenaSaveEntry"};
};
