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

int64_t SystemTicks() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

Log::Clock g_clock = &SystemTicks;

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

void Log::SetClock(Clock clock) { g_clock = clock ? clock : &SystemTicks; }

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

bool Log::Open(const std::string& folder, const std::string& fileName) {
  std::lock_guard<std::mutex> lock(_mutex);
  try {
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
    Path_ = (fs::path(folder) / fileName).string();
    auto file = std::make_unique<std::ofstream>(Path_, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!*file) {
      _opened = false;
      ReportOnce("cannot open " + Path_ + ": " + (ec ? ec.message() : std::string(std::strerror(errno))));
      return false;
    }
    _file = std::move(file);
    _opened = true;
    WriteLine(LocalDateTime());
    return true;
  } catch (const std::exception& e) {
    _file.reset();
    _opened = false;
    ReportOnce("cannot open " + Path_ + ": " + e.what());
    return false;
  }
}

// The log cannot report its own failures in itself, and the engine's log may be what feeds it;
// stderr is what is left. Said once per log, so a full disk does not flood it.
void Log::ReportOnce(const std::string& problem) {
  if (_reported) return;
  _reported = true;
  std::fprintf(stderr, "error: log: %s; its entries are not kept\n", problem.c_str());
}

void Log::WriteLine(const std::string& line) {
  *_file << line << '\n';
  _file->flush();
  if (!*_file) {
    ReportOnce("cannot write to " + Path_ + " (" + std::strerror(errno) + ")");
    _file->clear();  // a later line may fit again
  }
}

void Log::Write(const std::string& entry, EntryType type) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_opened) throw std::runtime_error("Open() must be called first!");
  // The column counts whole seconds since the log was made: the seconds counted are taken off the
  // gap and its fraction is kept, so lines less than a second apart still add up to a second.
  constexpr int64_t kTicksPerSecond = 10000000;
  const int64_t seconds = (g_clock() - _previousTime) / kTicksPerSecond;
  _count += seconds;
  _previousTime += seconds * kTicksPerSecond;
  // Many lines are written within one second: its text is made once and kept for the next line
  // at the same count.
  if (_formattedCount != _count) {
    _formattedTime = FormatSeconds(_count);
    _formattedCount = _count;
  }
  const std::string& time = _formattedTime;
  switch (type) {
    case EntryType::Normal: WriteLine(time + ",NORMAL," + entry); break;
    case EntryType::Warning: WriteLine(time + ",*WANRING*," + entry); break;
    case EntryType::Error:
      WriteLine("");
      WriteLine(time + ",***ERROR***," + entry);
      WriteLine("");
      break;
    case EntryType::Blank: WriteLine(""); break;
  }
}

void Log::WriteBlankLine() { Write("", EntryType::Blank); }

std::string Log::Read() {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_opened) _file->flush();
    path = Path_;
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
