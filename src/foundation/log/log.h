#pragma once
// One CSV log file per application run: the date on the first line, then one typed line per
// entry ("00:00:03,NORMAL,text"). Writes are serialised by a mutex, since the engine's log hook
// may call in from any thread while game code writes on the main thread.
//
// Every entry is written to the file and flushed as it comes, so the file always holds every line
// written so far: a crash loses nothing, and whoever reads the file meanwhile sees it all. A
// flushed line costs about a microsecond, far below what a frame can spare even in a battle's
// busiest frames.
//
// The first column counts whole seconds: each write adds the whole seconds since the previous one
// and drops the rest, so lines always less than a second apart keep the count where it was.

#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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

  const std::string& Path() const { return _path; }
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
  static std::string& SaveFolderRef();
  // Writes the text to the file at once; a write that fails (a full disk) is said once.
  void WriteOut(std::string_view text);
  // The log cannot report its own failures in itself, and the engine's log may be what feeds it;
  // stderr is what is left. Said once per log, so a full disk does not flood it.
  void ReportOnce(const std::string& problem);

  std::mutex _mutex;  // guards everything below
  std::unique_ptr<std::ofstream> _file;
  std::string _path;
  // The line being written, kept so that its room is seldom allocated anew.
  std::string _line;
  int64_t _previousTime = 0;
  int64_t _count = 0;
  // The first column's text of the last line and the count it was made for; no count reaches
  // the lowest int64_t (a clock set back can make the count negative), so it stands for none yet.
  int64_t _formattedCount = std::numeric_limits<int64_t>::min();
  std::string _formattedTime;
  bool _opened = false;
  bool _reported = false;
};
