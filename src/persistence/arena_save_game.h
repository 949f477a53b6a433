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

// The Arena's own columns of its save, as the Arena fills them for a save.
struct ArenaColumns {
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
};

class ArenaSaveEntry : public SaveEntry, public ArenaColumns {
 public:
  // FragmentsCount is the Arena's own column (30th), standing in for the campaign one.

  static const db::RecordMap<ArenaSaveEntry>& Map();
};

class ArenaSaveGame : public SlotSave<ArenaSaveGame, ArenaSaveEntry> {
 public:
  static constexpr bool kArena = true;
  static constexpr const char* kTable = "ArenaSaveEntry";
  static constexpr const char* kWhat = "the Arena save";
  static constexpr const char* kSaving = "saving the Arena run";

  ~ArenaSaveGame() override;

  // Writes the run's record and, when given, the Arena's own columns into the current slot's
  // Arena save; see SlotSave.
  static bool Save(const RunSaveRecord& record, const ArenaColumns* arena);

  // None when the column is absent (or cannot be read: reported).
  std::optional<std::vector<ArenaBattleInfo>> NormalBattles() const;
  std::optional<std::vector<ArenaBattleInfo>> EliteBattles() const;
  std::optional<std::vector<ArenaBattleInfo>> SuperEliteBattles() const;
  std::optional<std::vector<ArenaBattleInfo>> BossBattles() const;
  std::optional<std::vector<bool>> ShopOptions() const;
  std::optional<std::vector<bool>> ShopButtons() const;
  std::optional<std::vector<bool>> UsedShopButtons() const;
  std::optional<std::vector<bool>> FateOptions() const;

 private:
  friend class SlotSave<ArenaSaveGame, ArenaSaveEntry>;
  explicit ArenaSaveGame(SaveGameSlot slot) : SlotSave(slot) {}
  // The Arena's timing lines go to the platform log.
  static void LogLine(const std::string& text);
  // The Arena restores only the shared values.
  void FillOwn(RunSaveRecord&) const {}
  std::optional<std::vector<ArenaBattleInfo>> Battles(const std::optional<db::Bytes>& bytes, const char* column) const;
  std::optional<std::vector<bool>> Flags(const std::optional<db::Bytes>& bytes, const char* column) const;
};
