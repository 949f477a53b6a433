#pragma once
// The store files keep a write-ahead log (SQLite's WAL journal, synchronous NORMAL): a commit
// appends its pages to the file's log and waits on no disk. The checkpoints, which copy the log
// into the file and wait for the disk to hold both, run on one thread of their own, asked for
// after every commit, so the frame that saves never waits on the disk.
//
// A save stays whole or absent: the log's frames carry checksums and a commit counts only once
// all of it is there, so a reader finds the last whole commit. A killed process loses nothing it
// committed (the log is in the system's hands by then). A power cut can lose the commits that
// had not reached the disk, those since the last checkpoint began: normally only the last save
// (its checkpoint follows it within milliseconds, tens of them when the disk is busy), leaving
// the one before it.

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace db {

// Puts the connection on the file at path into the log mode and has each of its commits
// checkpointed by the thread. A file whose system has no room for the log's shared index keeps
// its rollback journal (and its commits wait on the disk as before).
void UseWriteAheadLog(sqlite3* db, const std::string& path);
// A log and its index beside a file that is not there (or empty) belong to no file any more: a
// new file of the name would take them for its own, so they are removed first.
void DropOrphanedLog(const std::string& path);
// Waits for the checkpoints asked for so far and stops the thread; the next commit starts it
// again. The application's close and the tests' reset run it, so no file is held after them.
void FinishCheckpoints();
// The checkpoints the thread has finished, in this process.
uint64_t CheckpointsDone();

}  // namespace db
