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
//     the file is kept aside before anything is written over it.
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
  // Creates the record's table and adds missing columns; a failure is reported and swallowed.
  // The table is made again after a damaged file was replaced.
  template <class R>
  void CreateTable(const db::RecordMap<R>& map) {
    tables_.push_back([this, &map] { _db->CreateTable(map); });
    CreateLast();
  }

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
