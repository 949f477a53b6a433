#pragma once
// What the campaign save and the Arena save share: one row per save slot in the current profile
// slot's database, the cached save of the slot in play, the short pre-save and the full snapshot
// with its guarded parts, the deletion that ends the run in the history, and the typed readers of
// the shared columns.
//
// The run hands a save its record (RunSaveRecord); the save writes it into the row and reads the
// row back into a record for the restore.
//
// Self (SaveGame or ArenaSaveGame) gives its mode, its log and what only it writes and reads:
//   static constexpr bool kArena;                    the game mode whose saves it keeps
//   static constexpr const char* kTable;             its table, for messages
//   static constexpr const char* kWhat;              "the campaign save", for messages
//   static constexpr const char* kSaving;            "saving the run", for messages
//   static void LogLine(const std::string&);         its timing lines
//   void FillOwn(RunSaveRecord&) const;              its own values for the restore
// E is the row's record (SaveEntry or a record derived from it) with its static Map().

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/settings/settings.h"
#include "persistence/database_manager.h"
#include "persistence/run_save_record.h"

class ArtifactAsset;
class BaneAsset;
class Squad;

// The values of a save as typed lists, shared by the campaign and the Arena save; each reader
// reports a column it cannot read (with the file kept aside) and answers an empty list.
class SaveReader {
 public:
  SaveReader(DatabaseManager* owner, std::string table) : _owner(owner), _table(std::move(table)) {}
  std::vector<std::shared_ptr<ArtifactAsset>> Artifacts(const std::optional<db::Bytes>& bytes,
                                                        const char* column) const;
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
db::Bytes PotionListToBytes(const std::vector<SavedPotion>& potions);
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
  // Reports a failure of the run while it filled its record for the current slot's save.
  static void ReportSaveFailure(const std::exception& e);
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
  // Writes the record into the current slot's save (nothing outside this save's mode), with
  // `own(save)` writing the columns only this save has. A failure is reported and the game goes
  // on; answers whether the row was written.
  template <class Own>
  static bool SaveRecord(const RunSaveRecord& record, Own&& own);
  template <class Own>
  bool Write(const RunSaveRecord& record, Own&& own);
  // The columns the two saves share.
  void WriteShared(const RunSaveRecord& record);

  SaveGameSlot _slot;
  E _entry{};
  bool _exists = false;
  SaveReader _reader{this, Self::kTable};

 private:
  static std::shared_ptr<Self>& Cache();
  // The save a write goes to: the cached one when it is the current slot's, else a new one.
  static std::shared_ptr<Self> Current();
};
