#pragma once
// The base of every store that lives in a profile slot's database file: the campaign and Arena
// saves, the hero roster, the run and battle histories and the achievement progress.
//
// Open() makes the account's slot folders and opens the current slot's "dataDB.db" (the path is
// worked out anew on every open, so a store made after a profile switch reads the new slot's
// file). A store either opens per operation (the saves) or keeps its connection for the profile's
// lifetime (the roster and the histories; their ChangeProfile closes it).
//
// A file that cannot be used never stops the game:
//   - a file SQLite cannot read (damaged, truncated, not a database, made by a newer library) is
//     moved aside under a new name and a fresh file takes its place, with a message naming the
//     profile slot and the kept file;
//   - a locked or read-only file is reported and left where it is; the store answers as an empty
//     one until it can open the file;
//   - a column that holds an unreadable blob or text is reported with its column, and a copy of
//     the file is kept aside before anything is written over it;
//   - damage inside a file SQLite reads well is found as each store opens its tables and reads
//     its rows: a value of another type than its column's, a column taken out of a table, and a
//     table gone from a file that shows it held rows (a store names what shows it) are each
//     reported once, naming the profile slot, the table, the column and the row, with a copy of
//     the file kept aside the same way; the rows and values that read stay in use;
//   - an empty file in the slot of a profile that has played in it (the profile has a row) is
//     kept aside and replaced, as an unreadable one is.
//
// While a SlotWriteBatch stands, every store of the slot's file works on the batch's one
// connection and inside its one transaction (see below).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/sqlite_table.h"
#include "persistence/store_paths.h"

class DatabaseManager {
 public:
  virtual ~DatabaseManager();
  DatabaseManager(const DatabaseManager&) = delete;
  DatabaseManager& operator=(const DatabaseManager&) = delete;

  // The profile switch calls it on each long-lived store; the base closes the connection.
  virtual void ChangeProfile();

  // The current account's current slot's database file; empty while the account id is not set
  // or not a safe folder name.
  static std::string USER_DB();

  // For messages: "Profile slot One".
  static std::string SlotLabel();

  // Closes the connection kept on the slot's file for the next store that opens it (a store that
  // holds it open keeps it); the profile switch and the application's reset call it.
  static void DropKeptConnection();

  bool IsOpen() const { return _db != nullptr; }

  // How many saves of the slot's file were asked for so far: a store that could not open the
  // file tries again once the count moves (a save may have mended what stood in the way).
  static uint64_t SaveCount();
  static void CountSave();

  // Reports a stored column that cannot be read and keeps a copy of the file, once per file.
  void ReportUnreadableColumn(const std::string& table, const std::string& column, const std::string& why);

 protected:
  friend class SlotWriteBatch;
  // A write batch this store took part in stored nothing: what the store keeps of its rows in
  // memory is read from the file again.
  virtual void WritesLost() {}

  explicit DatabaseManager(std::string what);

  // Makes the folders and opens the slot's file; false (reported) when it cannot be opened.
  bool Open();
  void Close();
  // What in the file shows that a table held rows when it is not there, in words ("the run
  // history has a run in progress"); none when nothing does. Asked with the file open.
  using HeldRows = std::function<std::optional<std::string>(db::Connection&)>;

  // Creates the record's table and adds missing columns; a failure is reported and swallowed.
  // The table is made again after a damaged file was replaced. With heldRows, a table the file
  // lacks though it shows the table held rows is reported as lost before it is made again.
  template <class R>
  void CreateTable(const db::RecordMap<R>& map, HeldRows heldRows = {}) {
    tables_.push_back([this, &map, heldRows] {
      if (heldRows && !_db->HasTable(map.table())) ReportLostTable(map.table(), heldRows);
      _db->CreateTable(map);
    });
    CreateLast();
  }
  // The first row of the select, if any, as a yes; an error (no such table) as a no.
  static bool AnyRow(db::Connection& db, const std::string& select);

  // Reports a failed operation on the slot's file ("doing" says what was done). A file SQLite
  // cannot read is kept aside and replaced by a fresh one with the store's tables; answers
  // whether that happened (so the caller may try once more).
  bool Report(const std::exception& e, const std::string& doing);
  std::shared_ptr<db::Connection> _db;
  std::string connection;  // the file last opened

 private:
  std::shared_ptr<db::Connection> _ownDb;  // its own connection, put aside while a batch lends it one
  void CreateLast();
  bool ReplaceUnreadable(const std::string& why);
  void ReportLostTable(const std::string& table, const HeldRows& heldRows);
  // Hands the connection the store's damage reporter.
  void WatchDamage();

  std::string _what;  // "the campaign save"
  std::vector<std::function<void()>> tables_;
};

// Gathers what the stores of the current slot's file write while it stands into one transaction
// on one connection: the end of a battle writes the roster's experience, the battle's record and
// a lost run's save, and they reach the disk with one commit instead of one each (and without a
// save opening the file anew). A write that fails inside the batch fails as it would alone: its
// store reports it and nothing of its row is stored, the other writes stand. A commit that fails
// is reported, stores nothing of the batch and makes the stores read their rows from the file
// again. With no store holding the file open there is nothing to gather: the stores write as
// they would without a batch. A batch made while another stands joins it. Not across frames.
class SlotWriteBatch {
 public:
  explicit SlotWriteBatch(std::string what);  // "the battle's end", for messages
  ~SlotWriteBatch();
  SlotWriteBatch(const SlotWriteBatch&) = delete;
  SlotWriteBatch& operator=(const SlotWriteBatch&) = delete;

  // Commits now (the destructor does otherwise): false, reported, when the batch stored nothing.
  // A batch that joined another, or gathered nothing, answers true.
  bool Commit();

 private:
  bool _owner = false;  // began the transaction (not joined to another batch)
  bool _done = false;
};

// The same rules for a file outside the slot folders (the account's "profiles.db"): opens it,
// moving an unreadable file aside; null (reported) when it cannot be opened.
std::unique_ptr<db::Connection> OpenStoreFile(const std::filesystem::path& file, const std::string& what);
