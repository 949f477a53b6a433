#pragma once
// The store files keep a write-ahead log (SQLite's WAL journal, synchronous NORMAL): a commit
// appends its pages to the file's log and waits on no disk. What waits on the disk runs on one
// thread of the store's own, asked for after every commit: the checkpoint, which makes the log
// durable, copies it into the file and makes the file durable. So the frame that saves never
// waits on the disk.
//
// No commit in the frame starts a log (the commit that writes a log's first page waits for the
// disk to hold the log's header): the thread does. A file opened over a log that holds no commit
// (the first session after a quit emptied it) has the thread start its log with a write of its
// own, ahead of the first save; the thread then keeps a read snapshot open on each file it
// checkpoints, which keeps commits appending rather than restarting a log that is all in the file.
// Once the log passes kRestartFrames pages and all of it is in the file, the thread restarts it
// itself, so the log stays bounded. A profile's folder about to be removed is let go of alone, so
// the other files' logs stay started.
//
// What a save can lose:
//   - a save stays whole or absent: the log's pages carry checksums and a commit counts only once
//     all of it is there, so a reader finds the last whole commit;
//   - a killed process loses nothing it committed (the log is in the system's hands by then);
//   - a power cut loses the commits the disk did not hold yet: those since the last checkpoint
//     began, normally only the last save (its checkpoint follows it within milliseconds, tens of
//     them when the disk is busy), leaving the one before it whole; the thread's own write that
//     starts a log changes nothing in the file, so losing it loses nothing;
//   - the application's close waits for the checkpoints and empties each log into its file, so
//     after a quit the file alone holds every save.

#include <sqlite3.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace db {

// After this many pages in a file's log, all of them copied into the file, the thread restarts
// the log (about 4 MB of 4 KB pages).
inline constexpr int kRestartFrames = 1000;

// Puts the connection on the file at path into the log mode and has each of its commits
// checkpointed by the thread. A file whose system has no room for the log's shared index keeps
// its rollback journal (and its commits wait on the disk as before).
void UseWriteAheadLog(sqlite3* db, const std::string& path);
// A log and its index beside a file that is not there (or empty) belong to no file any more: a
// new file of the name would take them for its own, so they are removed first.
void DropOrphanedLog(const std::string& path);
// Waits for the checkpoints asked for so far; the thread goes on.
void WaitForCheckpoints();
// Waits for the checkpoints, empties each file's log into the file, closes the thread's
// connections and stops it; the next commit starts it again. The application's close (and so the
// tests' reset) runs it: after it the file alone holds every commit.
void FinishCheckpoints();
// Waits for the checkpoints and has the thread let go of the files inside the folder (a folder
// about to be removed): it closes its connections on them, their logs left as they are. The other
// files keep their logs started and their snapshots, so their next commits append as before.
void LetGoOfFolder(const std::string& folder);
// The checkpoints the thread has finished, and the commits the store's connections made, in this
// process.
uint64_t CheckpointsDone();
uint64_t CommitsLogged();

// A store file and its log as the system shows them now: which file the name is, its size and
// when its text or permissions last changed. A file replaced, written from outside or given other
// permissions reads as another stamp.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t changedNs = 0;
  ino_t logIno = 0;  // 0: no log
  off_t logSize = 0;
  int64_t logChangedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
// None when the name is no regular file.
std::optional<FileStamp> StampOf(const std::string& path);
// Whether the thread's checkpoints alone made the file go from one stamp to the other: they copy
// into the file what its log held already, so a connection that knew the one knows the other.
bool ChangedOnlyByCheckpoints(const std::string& path, const FileStamp& then, const FileStamp& now);

}  // namespace db
