#include "persistence/database_manager.h"

#include <sys/stat.h>

#include <optional>
#include <set>

#include "engine/core/application.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "persistence/store_checkpoints.h"

namespace {

std::set<std::string>& CopiedFiles() {
  static std::set<std::string> files;
  return files;
}

// Keeps a copy of the file beside it the first time its damage is told; answers what to add to
// the message (nothing once a copy was kept).
std::string KeepCopyOnce(const std::string& path) {
  if (path.empty() || !CopiedFiles().insert(path).second) return "";
  std::string why;
  if (auto copy = store_paths::KeepAside(path, true, &why))
    return "; a copy of the file is kept as " + copy->filename().string();
  return "; keeping a copy of the file failed: " + why;
}

// The places in files whose damage was told (said once each).
std::set<std::string>& ToldDamage() {
  static std::set<std::string> told;
  return told;
}

// Damage inside a readable file, said once for each place it was found in.
void ReportDamage(const std::string& label, const std::string& path, const db::Damage& d) {
  if (!ToldDamage().insert(path + '\n' + d.table + '\n' + d.column + '\n' + d.row).second) return;
  std::string where = "table " + d.table;
  if (!d.column.empty()) where += ", column " + d.column;
  if (!d.row.empty()) where += ", row " + d.row;
  GameLog::Error(label + ": " + store_paths::Describe(path) + ": " + where + " " + d.what + KeepCopyOnce(path));
}

// An empty slot file where the profile has played: what it held is gone.
bool EmptyWhereAProfilePlayed(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return false;
  return ProfilesManager::Get(ProfilesManager::CurrentProfileID()).has_value();
}

// The stores there are, so a batch can lend each one of the file its connection.
std::vector<DatabaseManager*>& LiveStores() {
  static std::vector<DatabaseManager*> stores;
  return stores;
}

// The batch that stands, if any: its connection (inside its transaction), its file, and the
// account and slot the file was worked out for.
struct Batch {
  std::shared_ptr<db::Connection> db;
  std::string path, what;
  std::string account;
  ProfileSlotID slot{};
  int depth = 0;
};

Batch& CurrentBatch() {
  static Batch batch;
  return batch;
}

// The file a path names now (db::StampOf): a file replaced under the same name (moved aside,
// deleted and made again), written by anything but the kept connection since, or given other
// permissions (a file made read-only) reads as another stamp. The inode's change time moves with
// its text and with its permissions alike; the file's log is stamped with it, as another
// connection's commits go there.
using db::FileStamp;
using db::StampOf;

// The connection last opened on the slot's file, kept while the slot stays the current one: a
// store that opens the file for one operation (a save) takes it instead of opening the file and
// reading its schema again. It holds no transaction and no lock between operations. It is taken
// only while the file is the one it opened, and unchanged since a store last gave it back unless
// the connection itself wrote rows since (another SQLite connection's writes SQLite itself reads
// again), or the store's checkpoints alone changed it since (they copy in what its log held); else
// the file is opened anew, as it would be without it.
struct KeptConnection {
  std::shared_ptr<db::Connection> db;
  std::string path;
  FileStamp stamp;
  int changes = 0;  // the rows the connection had written when the stamp was taken
};

KeptConnection& Kept() {
  static KeptConnection kept;
  return kept;
}

// Taken by value: the kept connection itself may be what is kept again.
void Keep(std::shared_ptr<db::Connection> db, std::string path) {
  KeptConnection& kept = Kept();
  kept = KeptConnection{};
  if (!db) return;
  if (auto stamp = StampOf(path)) {
    const int changes = sqlite3_total_changes(db->handle());
    kept = KeptConnection{std::move(db), std::move(path), *stamp, changes};
  }
}

// Whether the kept connection may serve the file at the path now.
bool StillTheFile(const KeptConnection& kept, const std::string& path) {
  const std::optional<FileStamp> now = StampOf(path);
  if (!now || now->dev != kept.stamp.dev || now->ino != kept.stamp.ino) return false;
  return *now == kept.stamp || sqlite3_total_changes(kept.db->handle()) != kept.changes ||
         db::ChangedOnlyByCheckpoints(path, kept.stamp, *now);
}

}  // namespace

std::unique_ptr<db::Connection> OpenStoreFile(const std::filesystem::path& file, const std::string& what) {
  std::string why;
  if (!store_paths::InsideDataFolder(file, &why)) {
    GameLog::Error(what + ": refused to open " + store_paths::Describe(file) + ": " + why);
    return nullptr;
  }
  try {
    return std::make_unique<db::Connection>(file.string());
  } catch (const db::DbError& e) {
    if (!e.Unreadable()) {
      GameLog::Error(what + ": " + store_paths::Describe(file) + " cannot be opened (" + e.what() +
                     "); nothing was changed and the game goes on without it");
      return nullptr;
    }
    std::string keptWhy;
    auto kept = store_paths::KeepAside(file, false, &keptWhy);
    if (!kept) {
      GameLog::Error(what + ": " + store_paths::Describe(file) + " cannot be read (" + e.what() + ") and " + keptWhy +
                     "; the game goes on without it");
      return nullptr;
    }
    GameLog::Error(what + ": " + store_paths::Describe(file) + " cannot be read (" + e.what() + "); it is kept as " +
                   kept->filename().string() + " and a new file is started");
    try {
      return std::make_unique<db::Connection>(file.string());
    } catch (const std::exception& again) {
      GameLog::Error(what + ": a new " + store_paths::Describe(file) + " cannot be made either (" + again.what() + ")");
      return nullptr;
    }
  }
}

void DatabaseManager::DropKeptConnection() { Kept() = KeptConnection{}; }

namespace {
uint64_t& Saves() {
  static uint64_t saves = 0;
  return saves;
}
}  // namespace

uint64_t DatabaseManager::SaveCount() { return Saves(); }
void DatabaseManager::CountSave() { ++Saves(); }

DatabaseManager::DatabaseManager(std::string what) : _what(std::move(what)) {
  ProfilesManager::HookReset();
  static const bool hooked = (engine::Application::AddResetHook([] {
                                CopiedFiles().clear();
                                ToldDamage().clear();
                              }),
                              true);
  (void)hooked;
  LiveStores().push_back(this);
}

DatabaseManager::~DatabaseManager() {
  std::erase(LiveStores(), this);
  _db.reset();
}

void DatabaseManager::ChangeProfile() { Close(); }

std::string DatabaseManager::USER_DB() {
  auto path = store_paths::SlotDatabase(Settings::Ludavox_ProfileID(), ProfilesManager::CurrentProfileID());
  return path ? path->string() : std::string();
}

std::string DatabaseManager::SlotLabel() {
  return "Profile slot " + store_paths::SlotName(ProfilesManager::CurrentProfileID());
}

bool DatabaseManager::Open() {
  // Inside a batch on the same account's same slot the file is the batch's, open already: its
  // folders and its path are not worked out again for every store that writes in the batch.
  if (const Batch& batch = CurrentBatch();
      batch.db && batch.slot == ProfilesManager::CurrentProfileID() && batch.account == Settings::Ludavox_ProfileID()) {
    _db = batch.db;
    connection = batch.path;
    WatchDamage();
    return true;
  }
  std::string why;
  if (!store_paths::MakeSlotFolders(Settings::Ludavox_ProfileID(), &why))
    GameLog::Error(SlotLabel() + ", " + _what + ": the profile folders cannot be made: " + why);
  auto path = store_paths::SlotDatabase(Settings::Ludavox_ProfileID(), ProfilesManager::CurrentProfileID(), &why);
  if (!path) {
    GameLog::Error(SlotLabel() + ", " + _what + ": no database file can be opened: " + why);
    return false;
  }
  if (const Batch& batch = CurrentBatch(); batch.db && batch.path == path->string()) {
    _db = batch.db;  // the batch's connection, already open on the file and inside its transaction
    connection = batch.path;
    WatchDamage();
    return true;
  }
  const std::string file = path->string();
  if (KeptConnection& kept = Kept(); kept.db && kept.path == file) {
    if (StillTheFile(kept, file)) {
      try {
        // The check a new connection makes, on a schema already read: cheap unless the file
        // changed.
        kept.db->Check();
        _db = kept.db;
        connection = file;
        WatchDamage();
        return true;
      } catch (const db::DbError& e) {
        // Gone bad or locked since: the file is opened anew below, which tells the two apart
        // and reports them as on a first open.
        GameLog::Normal(SlotLabel() + ", " + _what + ": the connection kept on " + store_paths::Describe(*path) +
                        " failed its check (" + e.what() + "); the file is opened anew");
      }
    }
    DropKeptConnection();  // another file under the name now, changed by someone else, or gone bad
  }
  if (EmptyWhereAProfilePlayed(file)) {
    // SQLite reads an empty file as a new database: the stores would start again on it unsaid.
    std::string keptWhy;
    if (auto kept = store_paths::KeepAside(*path, false, &keptWhy))
      GameLog::Error(
          SlotLabel() + ", " + _what + ": " + store_paths::Describe(*path) +
          " is empty, though the profile has played in it (its saves and histories are gone); it is kept as " +
          kept->filename().string() + " and a new file is started");
    else
      GameLog::Error(SlotLabel() + ", " + _what + ": " + store_paths::Describe(*path) +
                     " is empty, though the profile has played in it, and " + keptWhy);
  }
  auto opened = OpenStoreFile(*path, SlotLabel() + ", " + _what);
  if (!opened) return false;
  _db = std::move(opened);
  connection = file;
  Keep(_db, file);
  WatchDamage();
  return true;
}

void DatabaseManager::WatchDamage() {
  if (!_db) return;
  _db->onDamage = [label = SlotLabel() + ", " + _what, path = connection](const db::Damage& d) {
    ReportDamage(label, path, d);
  };
}

bool DatabaseManager::AnyRow(db::Connection& db, const std::string& select) {
  try {
    db::Statement st(db.handle(), select);
    return st.Step();
  } catch (const db::DbError&) {
    return false;  // the table it asks is not there either: nothing shows anything
  }
}

void DatabaseManager::ReportLostTable(const std::string& table, const HeldRows& heldRows) {
  std::optional<std::string> says;
  try {
    says = heldRows(*_db);
  } catch (const std::exception& e) {
    GameLog::Error(SlotLabel() + ", " + _what + ": telling whether the table " + table +
                   " held rows failed: " + e.what());
  }
  if (says)
    ReportDamage(SlotLabel() + ", " + _what, connection,
                 db::Damage{table, "", "",
                            "is missing, though " + *says +
                                ": it was taken out of the file with its rows, and is made "
                                "again, empty"});
}

void DatabaseManager::Close() {
  if (!_db) {
    GameLog::Error(SlotLabel() + ", " + _what + ": closing a connection that is not open");
    return;
  }
  // What this store wrote through the kept connection changed the file: it is the file the
  // connection knows.
  if (KeptConnection& kept = Kept(); kept.db && kept.db == _db) Keep(kept.db, kept.path);
  _db.reset();
}

void DatabaseManager::CreateLast() {
  if (!_db) return;
  try {
    tables_.back()();
  } catch (const std::exception& e) {
    if (Report(e, "making its table")) return;  // the replaced file got every table already
  }
}

bool DatabaseManager::ReplaceUnreadable(const std::string& why) {
  if (connection.empty()) return false;
  _db.reset();
  if (Kept().path == connection) DropKeptConnection();
  std::string keptWhy;
  auto kept = store_paths::KeepAside(connection, false, &keptWhy);
  if (!kept) {
    GameLog::Error(SlotLabel() + ", " + _what + ": " + store_paths::Describe(connection) + " cannot be read (" + why +
                   ") and " + keptWhy + "; the game goes on without it");
    return false;
  }
  GameLog::Error(SlotLabel() + ", " + _what + ": " + store_paths::Describe(connection) + " cannot be read (" + why +
                 "); it is kept as " + kept->filename().string() + " and a new file is started");
  try {
    _db = std::make_unique<db::Connection>(connection);
    Keep(_db, connection);
    WatchDamage();
    for (auto& make : tables_) make();
  } catch (const std::exception& e) {
    GameLog::Error(SlotLabel() + ", " + _what + ": a new database file cannot be made either (" + e.what() + ")");
    _db.reset();
    return false;
  }
  return true;
}

bool DatabaseManager::Report(const std::exception& e, const std::string& doing) {
  if (auto* dbe = dynamic_cast<const db::DbError*>(&e); dbe && dbe->Unreadable()) return ReplaceUnreadable(e.what());
  GameLog::Error(SlotLabel() + ", " + _what + ": " + doing + " failed: " + e.what());
  return false;
}

void DatabaseManager::ReportUnreadableColumn(const std::string& table, const std::string& column,
                                             const std::string& why) {
  const std::string kept = KeepCopyOnce(connection);
  GameLog::Error(SlotLabel() + ", " + _what + ": the column " + table + "." + column + " cannot be read (" + why +
                 "); it is taken as empty" + kept);
}

// ---- SlotWriteBatch ----

SlotWriteBatch::SlotWriteBatch(std::string what) {
  Batch& batch = CurrentBatch();
  if (batch.depth++ > 0) return;  // joins the batch that stands
  const std::string account = Settings::Ludavox_ProfileID();
  const ProfileSlotID slot = ProfilesManager::CurrentProfileID();
  const std::string path = DatabaseManager::USER_DB();
  if (path.empty()) return;
  // The batch works on a connection a store already holds open on the file; with none there is
  // nothing to gather and no file is opened for it.
  std::shared_ptr<db::Connection> shared;
  for (DatabaseManager* store : LiveStores())
    if (store->_db && store->connection == path) {
      shared = store->_db;
      break;
    }
  if (!shared) return;
  try {
    shared->Begin();
  } catch (const std::exception& e) {
    GameLog::Error(DatabaseManager::SlotLabel() + ", " + what + ": the writes cannot be gathered (" + e.what() +
                   "); each store writes on its own");
    return;
  }
  batch.db = std::move(shared);
  batch.path = path;
  batch.what = std::move(what);
  batch.account = account;
  batch.slot = slot;
  for (DatabaseManager* store : LiveStores())
    if (store->_db && store->connection == path && store->_db != batch.db) {
      store->_ownDb = std::move(store->_db);
      store->_db = batch.db;
    }
  _owner = true;
}

SlotWriteBatch::~SlotWriteBatch() { Commit(); }

bool SlotWriteBatch::Commit() {
  if (_done) return true;
  _done = true;
  Batch& batch = CurrentBatch();
  --batch.depth;
  if (!_owner) return true;
  std::string lost;
  if (sqlite3_get_autocommit(batch.db->handle())) {
    // An error SQLite answers by rolling the whole transaction back (a full disk, an I/O error)
    // took the writes before it along: what came after was stored on its own.
    lost = "the transaction was rolled back by a failed write";
  } else {
    try {
      batch.db->Commit();
    } catch (const std::exception& e) {
      lost = e.what();
      batch.db->Rollback();
    }
  }
  std::vector<DatabaseManager*> lent;
  for (DatabaseManager* store : LiveStores()) {
    if (store->_db == batch.db || store->_ownDb) lent.push_back(store);
    if (!store->_ownDb) continue;
    if (store->_db == batch.db) store->_db = std::move(store->_ownDb);
    store->_ownDb.reset();  // a store that closed or replaced its file meanwhile keeps what it has now
  }
  if (!lost.empty()) {
    GameLog::Error(DatabaseManager::SlotLabel() + ", " + batch.what + ": the writes were not stored (" + lost +
                   "); the file keeps what it held before");
    for (DatabaseManager* store : lent) store->WritesLost();
  }
  const int joined = batch.depth;  // batches that joined this one and still stand
  batch = Batch{};
  batch.depth = joined;
  return lost.empty();
}
