#pragma once
// One CSV log file per application run: the date on the first line, then one typed line per
// entry ("00:00:03,NORMAL,text"). Writes are serialised by a mutex, since the engine's log hook
// may call in from any thread while game code writes on the main thread.
//
// Lines are held in memory and written out several at a time, since each write to the file is a
// system call and a battle writes hundreds of lines. A Warning or Error entry is written out at
// once, with the lines held before it: those are what one reads after a failure. A Normal or blank
// line goes out at once when the last write-out is a second old or more, else it waits for
// WriteOutDue() (run at the end of every frame) or the next line to find the second passed, so no
// line waits much more than a second. Read() and Close() write out everything held.

#include <atomic>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Log {
 public:
  enum class EntryType : int { Normal = 0, Warning = 1, Error = 2, Blank = 3 };

  explicit Log(const std::string& name);
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Creates the folder when missing and the file anew; false when that fails. A log that cannot
  // be opened or written says so once on stderr; the game goes on without its entries.
  bool Open(const std::string& folder, const std::string& fileName);
  // Throws std::runtime_error("Open() must be called first!") when the file is not open.
  void Write(std::string_view entry, EntryType type);
  void WriteBlankLine();
  // The whole file text; throws when the file cannot be read.
  std::string Read();
  void Close();
  static void OpenFolder();

  // Writes out the lines every open log has held for a second or more. The game log runs it at the
  // end of each frame, so a game idling on a screen keeps no line unwritten for long.
  static void WriteOutDue() {
    if (nextDue_.load(std::memory_order_relaxed) != kNoneDue) WriteOutDueNow();
  }

  const std::string& Path() const;
  bool opened() const { return _opened; }

  // The folder of every log file; set before the first Log is made (defaults to the
  // application's persistent data folder joined with "logs").
  static void SetSaveFolder(const std::string& folder);
  static std::string SaveFolder();

  // The clock the first column counts with, in 100-nanosecond ticks; replaceable for tests.
  using Clock = int64_t (*)();
  static void SetClock(Clock clock);

  // The first column's text for a count of whole seconds: "hh:mm:ss", "d.hh:mm:ss" from a day on.
  static std::string FormatSeconds(int64_t seconds);

 private:
  // The file and the lines held for it; shared with the list of open logs that WriteOutDue()
  // walks, so a log destroyed meanwhile is skipped rather than reached.
  struct Output;
  static constexpr int64_t kNoneDue = std::numeric_limits<int64_t>::max();
  // The earliest clock time at which some log's held lines are due; kNoneDue when none are held.
  static inline std::atomic<int64_t> nextDue_{kNoneDue};
  struct OpenLogs;
  static OpenLogs& Opened();
  static void WriteOutDueNow();
  [[gnu::noinline]] static void WriteOutHeld(int64_t at);
  static void LowerNextDue(int64_t due);

  static std::string& SaveFolderRef();

  std::shared_ptr<Output> _out;
  int64_t _previousTime = 0;
  int64_t _count = 0;
  // The first column's text of the last line and the count it was made for; no count reaches
  // the lowest int64_t (a clock set back can make the count negative), so it stands for none yet.
  int64_t _formattedCount = std::numeric_limits<int64_t>::min();
  std::string _formattedTime;
  bool _opened = false;
};
