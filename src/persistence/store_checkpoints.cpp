#include "persistence/store_checkpoints.h"

#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "persistence/store_paths.h"

namespace db {

namespace {

// The thread's two connections on one file: one holds the read snapshot that keeps commits from
// restarting the log, the other checkpoints; they swap at each checkpoint, the new snapshot taken
// before the old one ends, so the file is never without one.
struct FileLog {
  sqlite3* conn[2] = {nullptr, nullptr};
  int pin = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  bool failing = false;  // its last checkpoint failed, and that was told
};

struct Asked {
  std::string path, label;  // the label names it in messages without the account
};

// The thread and the files waiting for it. Made once and never freed: a forked child (a test's
// writer) gets a fresh one, as the one it inherited may be locked by a thread it does not have.
struct Checkpointer {
  std::mutex mutex;
  // Held by the thread while it is inside SQLite: a fork waits for it, so a child never inherits
  // a lock of SQLite's that no thread of its own will let go.
  std::mutex work;
  std::condition_variable wake, idle;
  std::deque<Asked> waiting;  // files asked for, each once: commits coming faster than the disk coalesce
  bool busy = false;          // a checkpoint runs
  std::thread thread;
  bool stopping = false;
  bool finishing = false;  // FinishCheckpoints waits for the thread: no other one starts meanwhile
  uint64_t done = 0, commits = 0;
  // The stamps each file went through by checkpoints alone, oldest first (a few).
  std::map<std::string, std::vector<FileStamp>> checkpointed;
  // The thread's alone while it runs; FinishCheckpoints' once it stopped.
  std::map<std::string, FileLog> files;
};

Checkpointer* g_checkpointer = nullptr;

// A log shorter than its header and one page of the smallest size holds no commit.
constexpr off_t kLogWithAFrame = 32 + 24 + 512;

void BeforeFork() {
  if (!g_checkpointer) return;
  g_checkpointer->work.lock();  // first, as the thread takes the other one while working
  g_checkpointer->mutex.lock();
}
void AfterForkInParent() {
  if (!g_checkpointer) return;
  g_checkpointer->mutex.unlock();
  g_checkpointer->work.unlock();
}
void AfterForkInChild() { g_checkpointer = nullptr; }  // the child's old one stays, locked and unused

Checkpointer& Get() {
  static const bool hooked = [] {
    ::pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild);
    // The application's close (and the tests' reset after each test) waits for the checkpoints,
    // so no save is left in a log and nothing holds a store file open after it.
    engine::Application::AddResetHook([] { FinishCheckpoints(); });
    // A process that ends without closing its application still lets the thread finish.
    std::atexit([] { FinishCheckpoints(); });
    return true;
  }();
  (void)hooked;
  if (!g_checkpointer) g_checkpointer = new Checkpointer();
  return *g_checkpointer;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void EndRead(sqlite3* db) {
  if (db && !sqlite3_get_autocommit(db)) Exec(db, "COMMIT");
}

void Close(FileLog& f) {
  for (sqlite3*& db : f.conn) {
    EndRead(db);
    sqlite3_close_v2(db);
    db = nullptr;
  }
}

// The thread's connections on the file, on the file the name is now: a file moved or replaced
// since is never written through a connection to the old one.
bool Open(const std::string& path, const FileStamp& stamp, FileLog& f) {
  for (sqlite3*& db : f.conn) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
      Close(f);
      return false;  // gone or moved meanwhile: its next commit asks again
    }
    sqlite3_busy_timeout(db, 2000);
    // The checkpoint makes the log durable before it copies it, and the file after; a restart of
    // the log makes its new header durable. The log keeps no more than a megabyte once restarted.
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, "PRAGMA journal_size_limit=1048576");
  }
  // A read snapshot held on a file in the rollback journal's mode would keep its writers out.
  sqlite3_stmt* st = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(f.conn[0], "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* mode = sqlite3_column_text(st, 0);
    wal = mode && std::string(reinterpret_cast<const char*>(mode)) == "wal";
  }
  sqlite3_finalize(st);
  if (!wal) {
    Close(f);
    return false;
  }
  f.dev = stamp.dev;
  f.ino = stamp.ino;
  f.pin = 0;
  return Exec(f.conn[0], "BEGIN; select count(*) from sqlite_master");
}

// Takes a new read snapshot, of everything committed so far, on the free connection, then ends
// the old one: the checkpoint on the freed connection can copy the whole log, and no commit finds
// the log without a reader meanwhile.
bool Repin(FileLog& f) {
  const int next = 1 - f.pin;
  if (!Exec(f.conn[next], "BEGIN; select count(*) from sqlite_master")) {
    EndRead(f.conn[next]);
    return false;
  }
  EndRead(f.conn[f.pin]);
  f.pin = next;
  return true;
}

// Starts the log afresh, here rather than in a commit of the frame: the commit that writes a log's
// first page writes its header and waits for the disk to hold it before its pages go in (so that
// no page of the new log can reach the disk ahead of the header naming it). That is a log no
// commit went into yet, and one restarted once all of it is in the file. With no snapshot held,
// the thread's own write (the file's user version, written as it is) is that commit; the new
// snapshot taken after it reads the log, which keeps every commit after appending.
int StartLog(FileLog& f) {
  for (sqlite3* db : f.conn) EndRead(db);
  sqlite3* db = f.conn[0];
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    int version = 0;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    const std::string write = "PRAGMA user_version=" + std::to_string(version);
    rc = sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    EndRead(db);
  }
  f.pin = 1;
  if (!Exec(f.conn[1], "BEGIN; select count(*) from sqlite_master")) EndRead(f.conn[1]);
  return rc;
}

void Checkpoint(Checkpointer& c, const Asked& asked) {
  const std::string& path = asked.path;
  const std::optional<FileStamp> before = StampOf(path);
  FileLog& f = c.files[path];
  if (f.conn[0] && (!before || f.dev != before->dev || f.ino != before->ino)) Close(f);
  if (!before || (!f.conn[0] && !Open(path, *before, f))) {
    c.files.erase(path);
    return;
  }
  // First what the held snapshot lets through, which the last checkpoint copied already (so this
  // waits on no disk): it tells whether the log holds pages the file lacks. Only then is a new
  // snapshot taken. Over a log wholly in the file SQLite reads the file alone, and a snapshot taken
  // so keeps no commit from restarting the log; that happens when a commit asks after its pages
  // went in with the checkpoint before.
  sqlite3* worker = f.conn[1 - f.pin];
  int logged = 0, copied = 0;
  int rc = sqlite3_wal_checkpoint_v2(worker, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
  if (rc == SQLITE_OK && copied < logged) {
    rc = Repin(f) ? SQLITE_OK : sqlite3_errcode(f.conn[1 - f.pin]);
    worker = f.conn[1 - f.pin];  // after a failed repin, the one that failed
    if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(worker, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
  }
  if (rc == SQLITE_OK && (logged == 0 || (logged >= kRestartFrames && copied == logged))) {
    rc = StartLog(f);
    worker = f.conn[0];
  }
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    // Told once until a checkpoint of the file works again: the saves are whole in the log
    // meanwhile, and every commit asks again.
    if (!f.failing)
      engine::Debug::LogError("Store: the checkpoint of " + asked.label + " failed (" + sqlite3_errmsg(worker) +
                              "); its saves stay whole in its log and the next save tries again");
    f.failing = true;
  } else if (rc == SQLITE_OK && f.failing) {
    f.failing = false;
    engine::Debug::Log("Store: the checkpoint of " + asked.label + " works again");
  }
  const std::optional<FileStamp> after = StampOf(path);
  std::lock_guard<std::mutex> lock(c.mutex);
  std::vector<FileStamp>& chain = c.checkpointed[path];
  if (!after) chain.clear();
  else if (!chain.empty() && chain.back() == *before) chain.push_back(*after);
  else chain = {*before, *after};
  if (chain.size() > 8) chain.erase(chain.begin());
}

void Run(Checkpointer* c) {
  std::unique_lock<std::mutex> lock(c->mutex);
  for (;;) {
    c->wake.wait(lock, [c] { return !c->waiting.empty() || c->stopping; });
    if (c->waiting.empty()) return;  // stopping, with nothing left
    Asked asked = std::move(c->waiting.front());
    c->waiting.pop_front();
    c->busy = true;
    lock.unlock();
    {
      std::lock_guard<std::mutex> working(c->work);
      Checkpoint(*c, asked);
    }
    lock.lock();
    c->busy = false;
    ++c->done;
    c->idle.notify_all();
  }
}

// A commit asks for its checkpoint; a file opened over a log that holds no commit asks for the log
// to be started.
void Ask(const std::string& path, bool commit) {
  Checkpointer& c = Get();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (commit) ++c.commits;
  if (std::none_of(c.waiting.begin(), c.waiting.end(), [&](const Asked& a) { return a.path == path; }))
    c.waiting.push_back(Asked{path, store_paths::Describe(path)});
  // While the last thread is being finished it takes this one too before it stops.
  if (!c.thread.joinable() && !c.finishing) {
    c.stopping = false;
    c.thread = std::thread(Run, &c);
  }
  c.wake.notify_one();
}

// SQLite's call after each commit in the log mode, on the committing thread: only the asking is
// done here.
int OnCommit(void* path, sqlite3*, const char*, int) {
  Ask(*static_cast<const std::string*>(path), true);
  return SQLITE_OK;
}

int64_t ChangedNs(const struct stat& st) {
  return static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
}

}  // namespace

void UseWriteAheadLog(sqlite3* db, const std::string& path) {
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  // The mode the file is in, whether or not it could be changed now (a lock).
  sqlite3_stmt* st = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* mode = sqlite3_column_text(st, 0);
    wal = mode && std::string(reinterpret_cast<const char*>(mode)) == "wal";
  }
  sqlite3_finalize(st);
  if (!wal) return;
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  // Closing the last connection would checkpoint on the closing thread: the thread does it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The hook stands in for SQLite's own checkpoints after a commit, which would run here.
  sqlite3_wal_hook(db, &OnCommit, const_cast<std::string*>(&path));
  // A file with no commit in its log (the first session since a quit emptied it) would have its
  // first commit, the first save, start the log and wait on the disk: the thread starts it now.
  // A new file's first commit is its tables, made as it opens.
  if (const std::optional<FileStamp> stamp = StampOf(path); stamp && stamp->size > 0 && stamp->logSize < kLogWithAFrame)
    Ask(path, false);
}

void DropOrphanedLog(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file(path);
  const bool there = fs::exists(file, ec) && fs::file_size(file, ec) > 0;
  if (there || ec) return;
  for (const char* side : {"-wal", "-shm"}) {
    fs::path p = file;
    p += side;
    if (fs::exists(p, ec)) fs::remove(p, ec);
  }
}

void WaitForCheckpoints() {
  Checkpointer* c = g_checkpointer;
  if (!c) return;
  std::unique_lock<std::mutex> lock(c->mutex);
  c->idle.wait(lock, [c] { return (c->waiting.empty() && !c->busy) || !c->thread.joinable(); });
}

void FinishCheckpoints() {
  Checkpointer* c = g_checkpointer;
  if (!c) return;
  std::thread running;
  {
    std::lock_guard<std::mutex> lock(c->mutex);
    if (c->finishing) return;
    c->stopping = true;
    c->finishing = true;
    running = std::move(c->thread);
    c->wake.notify_one();
  }
  if (running.joinable()) running.join();  // it stops once nothing waits, what was asked meanwhile included
  // Each log into its file, and emptied: the file alone is the whole database now.
  for (auto& [path, f] : c->files) {
    for (sqlite3* db : f.conn) EndRead(db);
    const std::optional<FileStamp> now = StampOf(path);
    if (f.conn[0] && now && now->dev == f.dev && now->ino == f.ino) {
      const int rc = sqlite3_wal_checkpoint_v2(f.conn[0], nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      if (rc != SQLITE_OK && !f.failing)
        engine::Debug::LogError("Store: the last checkpoint of " + store_paths::Describe(path) + " failed (" +
                                sqlite3_errmsg(f.conn[0]) + "); its saves stay whole in its log beside it");
    }
    Close(f);
  }
  c->files.clear();
  std::lock_guard<std::mutex> lock(c->mutex);
  c->checkpointed.clear();
  c->stopping = false;
  c->finishing = false;
  c->idle.notify_all();
}

void LetGoOfFolder(const std::string& folder) {
  Checkpointer* c = g_checkpointer;
  if (!c) return;
  WaitForCheckpoints();
  const std::string inside = (std::filesystem::path(folder) / "").string();
  // The thread is inside SQLite for none of the files meanwhile, and nothing is asked for them:
  // only this thread commits.
  std::lock_guard<std::mutex> working(c->work);
  std::lock_guard<std::mutex> lock(c->mutex);
  for (auto it = c->files.begin(); it != c->files.end();) {
    if (it->first.rfind(inside, 0) != 0) {
      ++it;
      continue;
    }
    // Closing the file's last connection would copy its log into it first, for files going away.
    for (sqlite3* db : it->second.conn)
      if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close(it->second);
    c->checkpointed.erase(it->first);
    it = c->files.erase(it);
  }
}

uint64_t CheckpointsDone() {
  Checkpointer* c = g_checkpointer;
  if (!c) return 0;
  std::lock_guard<std::mutex> lock(c->mutex);
  return c->done;
}

uint64_t CommitsLogged() {
  Checkpointer* c = g_checkpointer;
  if (!c) return 0;
  std::lock_guard<std::mutex> lock(c->mutex);
  return c->commits;
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileStamp stamp{st.st_dev, st.st_ino, st.st_size, ChangedNs(st)};
  struct stat log {};
  if (::stat((path + "-wal").c_str(), &log) == 0) {
    stamp.logIno = log.st_ino;
    stamp.logSize = log.st_size;
    stamp.logChangedNs = ChangedNs(log);
  }
  return stamp;
}

bool ChangedOnlyByCheckpoints(const std::string& path, const FileStamp& then, const FileStamp& now) {
  Checkpointer* c = g_checkpointer;
  if (!c) return false;
  std::lock_guard<std::mutex> lock(c->mutex);
  auto it = c->checkpointed.find(path);
  if (it == c->checkpointed.end() || it->second.empty() || !(it->second.back() == now)) return false;
  return std::find(it->second.begin(), it->second.end(), then) != it->second.end();
}

}  // namespace db
