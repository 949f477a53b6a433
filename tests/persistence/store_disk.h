#pragma once
// A disk the tests can hold or break under the store files: SQLite's own file system, wrapped and
// made the default from the first use on (for the rest of the process, as connections opened
// through it may outlive a test), so every connection opened after goes through it. Slowed, each
// wait for the disk (a sync) takes `syncDelayMs`; closed (Close), every sync waits until the test
// opens the disk again (Open); broken, the writes to the store files' logs or to the files
// themselves fail as on a full disk. The thread that made the HeldDisk::Scope is the saver: a sync
// it begins while the disk is closed is counted at once (saverSyncs), so a test knows the frame
// waits on the disk without waiting itself. HoldTheNextOtherThread stops the next other thread to
// lock a file (the store's own, starting a checkpoint) before its lock, until Release. A
// HeldDisk::Scope puts it all back as it was.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace store_test {

class HeldDisk {
 public:
  enum class Break { Nothing, Logs, Files };

  static HeldDisk& Get() {
    static HeldDisk* disk = new HeldDisk();  // never freed: files opened through it may stay open
    return *disk;
  }
  struct Scope {
    Scope() { Get().saver = std::this_thread::get_id(); }
    ~Scope() {
      Get().Release();
      Get().Open();
      Get().syncDelayMs = 0;
      Get().broken = Break::Nothing;
      Get().saver = std::thread::id();
      Get().saverSyncs = 0;
    }
  };

  std::atomic<int> syncDelayMs{0};
  std::atomic<Break> broken{Break::Nothing};
  std::atomic<int> syncs{0};
  // Syncs begun while the disk is closed and not yet let through.
  std::atomic<int> syncsWaiting{0};

  void Close() {
    std::lock_guard<std::mutex> lock(closedMutex_);
    closed_ = true;
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(closedMutex_);
      closed_ = false;
    }
    opened_.notify_all();
  }

  std::atomic<std::thread::id> saver{};
  // Syncs the saver began while the disk was closed.
  std::atomic<int> saverSyncs{0};

  void HoldTheNextOtherThread() {
    std::lock_guard<std::mutex> lock(holdMutex_);
    holdArmed_ = true;
    holding_ = false;
  }
  // Whether a thread is held, waiting at most the time given for one.
  bool WaitUntilHeld(std::chrono::milliseconds most = std::chrono::seconds(20)) {
    std::unique_lock<std::mutex> lock(holdMutex_);
    return holdChanged_.wait_for(lock, most, [this] { return holding_; });
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(holdMutex_);
      holdArmed_ = false;
      holding_ = false;
    }
    holdChanged_.notify_all();
  }

 private:
  std::mutex closedMutex_;
  std::condition_variable opened_;
  bool closed_ = false;
  std::mutex holdMutex_;
  std::condition_variable holdChanged_;
  bool holdArmed_ = false, holding_ = false;

  // Called before every lock: the thread armed for stops here until Release.
  void MaybeHold() {
    if (std::this_thread::get_id() == saver.load()) return;
    std::unique_lock<std::mutex> lock(holdMutex_);
    if (!holdArmed_ || holding_) return;
    holdArmed_ = false;
    holding_ = true;
    holdChanged_.notify_all();
    holdChanged_.wait(lock, [this] { return !holding_; });
  }

  HeldDisk() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "held-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }

  struct File {
    sqlite3_file base;  // our methods
    HeldDisk* disk;
    bool log;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
    auto* disk = static_cast<HeldDisk*>(vfs->pAppData);
    File* f = Of(out);
    std::memset(f, 0, sizeof(File));
    int rc = disk->base_->xOpen(disk->base_, name, f->real(), flags, outFlags);
    if (rc != SQLITE_OK || !f->real()->pMethods) return rc;
    f->disk = disk;
    f->log = (flags & SQLITE_OPEN_WAL) != 0;
    static const sqlite3_io_methods methods = MakeMethods();
    f->base.pMethods = &methods;
    return rc;
  }

  static sqlite3_io_methods MakeMethods() {
    sqlite3_io_methods m{};
    m.iVersion = 3;
    m.xClose = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xClose(Of(f)->real()); };
    m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
      return Of(f)->real()->pMethods->xRead(Of(f)->real(), p, n, at);
    };
    m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
      const Break b = Of(f)->disk->broken.load();
      if ((b == Break::Logs && Of(f)->log) || (b == Break::Files && !Of(f)->log)) return SQLITE_FULL;
      return Of(f)->real()->pMethods->xWrite(Of(f)->real(), p, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
      HeldDisk* disk = Of(f)->disk;
      ++disk->syncs;
      {
        std::unique_lock<std::mutex> lock(disk->closedMutex_);
        if (disk->closed_ && std::this_thread::get_id() == disk->saver.load()) ++disk->saverSyncs;
        ++disk->syncsWaiting;
        disk->opened_.wait(lock, [disk] { return !disk->closed_; });
        --disk->syncsWaiting;
      }
      if (int ms = disk->syncDelayMs.load()) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
    };
    m.xLock = [](sqlite3_file* f, int l) {
      Of(f)->disk->MaybeHold();
      return Of(f)->real()->pMethods->xLock(Of(f)->real(), l);
    };
    m.xUnlock = [](sqlite3_file* f, int l) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
    };
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), page, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      Of(f)->disk->MaybeHold();
      return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { Of(f)->real()->pMethods->xShmBarrier(Of(f)->real()); };
    m.xShmUnmap = [](sqlite3_file* f, int del) { return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), del); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
      return Of(f)->real()->pMethods->xFetch(Of(f)->real(), at, n, p);
    };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
      return Of(f)->real()->pMethods->xUnfetch(Of(f)->real(), at, p);
    };
    return m;
  }

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace store_test
