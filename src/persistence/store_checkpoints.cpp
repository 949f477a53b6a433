#include "persistence/store_checkpoints.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/application.h"

namespace db {

namespace {

// The thread and the files waiting for it. Made once and never freed: a forked child (a test's
// writer) gets a fresh one, as the one it inherited may be locked by a thread it does not have.
struct Checkpointer {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::string> waiting;  // files asked for, each once
  std::thread thread;
  bool stopping = false;
  bool finishing = false;  // FinishCheckpoints waits for the thread: no other one starts meanwhile
  uint64_t done = 0;
};

Checkpointer* g_checkpointer = nullptr;

void BeforeFork() {
  if (g_checkpointer) g_checkpointer->mutex.lock();
}
void AfterForkInParent() {
  if (g_checkpointer) g_checkpointer->mutex.unlock();
}
void AfterForkInChild() { g_checkpointer = nullptr; }  // the child's old one stays, locked and unused

Checkpointer& Get() {
  static const bool hooked = [] {
    ::pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild);
    // The application's close (and the tests' reset after each test) waits for the checkpoints,
    // so nothing holds a store file open after it.
    engine::Application::AddResetHook([] { FinishCheckpoints(); });
    // A process that ends without closing its application still lets the thread finish.
    std::atexit([] { FinishCheckpoints(); });
    return true;
  }();
  (void)hooked;
  if (!g_checkpointer) g_checkpointer = new Checkpointer();
  return *g_checkpointer;
}

// Copies the file's log into it, on a connection of the thread's own, opened for this one
// checkpoint: a file moved or replaced since is never written through a connection to the old one.
void Checkpoint(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return;  // gone or moved meanwhile: its next commit asks again
  }
  sqlite3_busy_timeout(db, 2000);
  int logged = 0, copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    engine::Debug::LogWarning("Store: the checkpoint of " + std::filesystem::path(path).filename().string() +
                              " failed (" + sqlite3_errmsg(db) + "); the next commit tries again");
  sqlite3_close(db);
}

void Run(Checkpointer* c) {
  std::unique_lock<std::mutex> lock(c->mutex);
  for (;;) {
    c->wake.wait(lock, [c] { return !c->waiting.empty() || c->stopping; });
    if (c->waiting.empty()) return;  // stopping, with nothing left
    std::string path = std::move(c->waiting.front());
    c->waiting.pop_front();
    lock.unlock();
    Checkpoint(path);
    lock.lock();
    ++c->done;
  }
}

void Ask(const std::string& path) {
  Checkpointer& c = Get();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (std::find(c.waiting.begin(), c.waiting.end(), path) == c.waiting.end()) c.waiting.push_back(path);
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
  Ask(*static_cast<const std::string*>(path));
  return SQLITE_OK;
}

}  // namespace

void UseWriteAheadLog(sqlite3* db, const std::string& path) {
  sqlite3_stmt* st = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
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

void FinishCheckpoints() {
  Checkpointer* c = g_checkpointer;
  if (!c) return;
  std::thread running;
  {
    std::lock_guard<std::mutex> lock(c->mutex);
    if (!c->thread.joinable() || c->finishing) return;
    c->stopping = true;
    c->finishing = true;
    running = std::move(c->thread);
    c->wake.notify_one();
  }
  running.join();  // it stops once nothing waits, what was asked meanwhile included
  std::lock_guard<std::mutex> lock(c->mutex);
  c->stopping = false;
  c->finishing = false;
}

uint64_t CheckpointsDone() {
  Checkpointer* c = g_checkpointer;
  if (!c) return 0;
  std::lock_guard<std::mutex> lock(c->mutex);
  return c->done;
}

}  // namespace db
