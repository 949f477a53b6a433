/*
 * Writes timed entries to a CSV file in the save folder, which the caller sets or which is worked
 * out when first needed. The constructor reads the clock and opens the file; Write then turns the
 * clock's progress into a running count of seconds, builds one line and hands it to WriteOut,
 * which flushes it. The flag _opened governs the order of calls: while it is false Write throws
 * and Close does nothing. The clock and the folder are shared by all logs, the other state belongs
 * to one.
 */
#include "foundation/log/log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "engine/core/application.h"

namespace fs = std::filesystem;

namespace {

// One tick is 100 nanoseconds, so a second of 1,000,000,000 ns gives 10,000,000 ticks, the figure
// kTicksPerSecond divides by.
int64_t SystemTicks() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

Log::Clock g_clock = &SystemTicks;

constexpr int64_t kTicksPerSecond = 10000000;

std::string LocalDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
  return buf;
}

}  // namespace

std::string& Log::SaveFolderRef() {
  static std::string folder;
  return folder;
}

void Log::SetSaveFolder(const std::string& folder) { SaveFolderRef() = folder; }

// An empty folder means "not set": the default is worked out at the next call and kept. The reset
// hook is added once, at the first call, and empties the folder again, whether it was set by hand
// or by default.
std::string Log::SaveFolder() {
  static bool resetRegistered = false;
  if (!resetRegistered) {
    resetRegistered = true;
    // Each application run may use another data folder.
    engine::Application::AddResetHook([] { SaveFolderRef().clear(); });
  }
  std::string& folder = SaveFolderRef();
  if (folder.empty()) folder = (fs::path(engine::Application::persistentDataPath()) / "logs").string();
  return folder;
}

// Null brings the system clock back. An open log still holds a _previousTime from the old clock,
// so its next write counts the difference between two clocks; set the clock before the log is
// made.
void Log::SetClock(Clock clock) { g_clock = clock ? clock : &SystemTicks; }

// 93784 seconds are 1 day and 7384 left over, which is 2 hours, 3 minutes and 4 seconds:
// "1.02:03:04". Without the day the same rest gives "02:03:04".
std::string Log::FormatSeconds(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  char buf[48];
  if (days > 0)
    std::snprintf(buf, sizeof buf, "%lld.%02lld:%02lld:%02lld", static_cast<long long>(days),
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  return buf;
}

Log::Log(const std::string& name) {
  _previousTime = g_clock();
  std::string fileName = name;
  if (engine::Application::isEditor()) fileName += "Editor";
  fileName += ".csv";
  Open(SaveFolder(), fileName);
}

Log::~Log() { Close(); }

void Log::ReportOnce(const std::string& problem) {
  if (_reported) return;
  _reported = true;
  std::fprintf(stderr, "error: log: %s; its entries are not kept\n", problem.c_str());
}

// Called with _mutex held by Open or Write; it must not lock, since std::mutex cannot be taken
// twice by one thread. The flush pushes the text out here, so a failure shows in the stream's
// state before the check below.
void Log::WriteOut(std::string_view text) {
  if (!_file) return;
  _file->write(text.data(), static_cast<std::streamsize>(text.size()));
  _file->flush();
  if (!*_file) {
    ReportOnce("cannot write to " + _path + " (" + std::strerror(errno) + ")");
    _file->clear();  // a later line may fit again
  }
}

bool Log::Open(const std::string& folder, const std::string& fileName) {
  std::lock_guard<std::mutex> lock(_mutex);
  try {
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
    _path = (fs::path(folder) / fileName).string();
    auto file = std::make_unique<std::ofstream>(_path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!*file) {
      _opened = false;
      // ec tells why the folder could not be made; when the folder was there ec is clear, and
      // errno from the failed open gives the reason.
      ReportOnce("cannot open " + _path + ": " + (ec ? ec.message() : std::string(std::strerror(errno))));
      return false;
    }
    _file = std::move(file);
    _opened = true;
    WriteOut(LocalDateTime() + "\n");
    return true;
  } catch (const std::exception& e) {
    _file.reset();
    _opened = false;
    ReportOnce("cannot open " + _path + ": " + e.what());
    return false;
  }
}

// The count moves on before the type is looked at, so a blank line or an unknown type uses up
// elapsed time too. With 25,000,000 ticks since the last write the count grows by 2.
void Log::Write(std::string_view entry, EntryType type) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_opened) throw std::runtime_error("Open() must be called first!");
  // The whole seconds since the previous write are counted and the rest is dropped; the clock is
  // read again for the next write.
  _count += (g_clock() - _previousTime) / kTicksPerSecond;
  _previousTime = g_clock();
  // Many lines are written within one second: its text is made once and kept for the next line
  // at the same count.
  if (_formattedCount != _count) {
    _formattedTime = FormatSeconds(_count);
    _formattedCount = _count;
  }
  // An error stands between blank lines; an entry of no known type makes no line.
  std::string_view kind;
  switch (type) {
    case EntryType::Normal: kind = ",NORMAL,"; break;
    case EntryType::Warning: kind = ",*WANRING*,"; break;
    case EntryType::Error: kind = ",***ERROR***,"; break;
    case EntryType::Blank: WriteOut("\n"); return;
    default: return;
  }
  _line.clear();
  if (type == EntryType::Error) _line += '\n';
  _line.append(_formattedTime).append(kind).append(entry) += '\n';
  if (type == EntryType::Error) _line += '\n';
  WriteOut(_line);
}

void Log::WriteBlankLine() { Write("", EntryType::Blank); }

std::string Log::Read() {
  std::string path;
  {
    // The lock covers only the copy of the path; the file is read through a stream of its own. As
    // _path outlives Close, a closed log can still be read.
    std::lock_guard<std::mutex> lock(_mutex);
    path = _path;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Could not read log file " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Log::Close() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_opened) return;
  _file->close();
  _file.reset();
  _opened = false;
}

void Log::OpenFolder() {
  try {
    engine::Application::OpenURL("file://" + SaveFolder());
  } catch (const std::exception& e) {
    engine::Application::LogMessage(e.what(), engine::LogType::Exception);
  }
}
