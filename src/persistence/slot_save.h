#pragma once
// What the campaign save and the Arena save share: one row per save slot in the current profile
// slot's database, the cached save of the slot in play, the short pre-save and the full snapshot
// with its guarded parts, the deletion that ends the run in the history, and the typed readers of
// the shared columns.
//
// Self (SaveGame or ArenaSaveGame) gives its mode, its log and what only it writes and reads:
//   static constexpr bool kArena;                    the game mode whose saves it keeps
//   static constexpr const char* kTable;             its table, for messages
//   static constexpr const char* kWhat;              "the campaign save", for messages
//   static constexpr const char* kSaving;            "saving the run", for messages
//   static void LogLine(const std::string&);         its timing lines
//   static void LogPartFailure(const std::exception&), LogPartFailure(const std::string&);
//   void SnapshotOwn(GameManager_Gauntlet&, bool& failed);   its own columns of a full snapshot
//   void FillOwn(RunSaveRecord&) const;              its own values for the restore
// E is the row's record (SaveEntry or a record derived from it) with its static Map().

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/settings/settings.h"
#include "persistence/database_manager.h"

class ArtifactAsset;
class BaneAsset;
class GameManager_Gauntlet;
class Squad;
struct RunSaveRecord;
struct SavedPotion;

// The values of a save as typed lists, shared by the campaign and the Arena save; each reader
// reports a column it cannot read (with the file kept aside) and answers an empty list.
class SaveReader {
 public:
  SaveReader(DatabaseManager* owner, std::string table) : _owner(owner), _table(std::move(table)) {}
  std::vector<std::shared_ptr<ArtifactAsset>> Artifacts(const std::optional<db::Bytes>& bytes, const char* column) const;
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
// "One" .. "Five".
std::string SlotName(SaveGameSlot slot);
}  // namespace save_snapshot

template <class Self, class E>
class SlotSave : public DatabaseManager {
 public:
  // The cached save when it belongs to the slot; else, with no cache and the slot current, a new
  // save that becomes the cached one; else a new, uncached save.
  static std::shared_ptr<Self> Get(SaveGameSlot slot);
  // Snapshots the run into the current slot's save (nothing outside this save's mode). A failure
  // is reported and the game goes on; answers whether the row was written.
  static bool Save(bool gameover);
  // Ends the slot's run in the run history and deletes its row; the cache is emptied.
  static void Delete(SaveGameSlot slot);
  static void Clear();

  ~SlotSave() override = default;
  // The saves keep no connection: the profile switch drops their cache (Clear) instead.
  void ChangeProfile() override {}

  // Deletes this save's row; the record becomes a fresh one with the same slot.
  void DeleteRow();
  // The run id, made (in memory) when empty.
  std::string RunID();
  const E& Entry() const { return _entry; }
  E& MutableEntry() { return _entry; }
  bool SaveError() const { return _entry.SaveError; }
  SaveGameSlot SlotOf() const { return _slot; }
  // The row was read from the file (false for a slot without a save).
  bool Exists() const { return _exists; }

  // ---- the shared lists ----
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackAritfacts() const;
  std::vector<std::shared_ptr<ArtifactAsset>> BackpackNewAritfacts() const;
  std::vector<std::shared_ptr<ArtifactAsset>> EquipedArtifacts(int hero) const;  // 0..2
  std::vector<std::shared_ptr<ArtifactAsset>> ActiveBoons() const;
  std::vector<SavedPotion> BackpackPotions() const;
  std::vector<SavedPotion> BackpackNewPotions() const;
  std::vector<SavedPotion> EquipedPotions() const;
  std::vector<std::string> UsedArtifactIDList() const;
  std::optional<std::vector<std::shared_ptr<BaneAsset>>> Banes() const;
  std::shared_ptr<Squad> Team() const;
  int Shards() const { return _entry.Essence; }
  int Fragments() const { return _entry.FragmentsCount; }

  // The stored run as the run's restore reads it.
  std::shared_ptr<RunSaveRecord> ToRunSaveRecord() const;

 protected:
  explicit SlotSave(SaveGameSlot slot);
  bool Snapshot(bool gameover);
  // Runs one guarded part of a snapshot: a failure is logged and reported as false.
  template <class F>
  static bool Guarded(F&& part) {
    try {
      part();
      return true;
    } catch (const std::exception& e) {
      Self::LogPartFailure(e);
      return false;
    }
  }

  SaveGameSlot _slot;
  E _entry{};
  bool _exists = false;
  SaveReader _reader{this, Self::kTable};

 private:
  static std::shared_ptr<Self>& Cache();
};
