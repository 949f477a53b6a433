#include "foundation/log/log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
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

constexpr int64_t kTicksPerSecond = 10000000;
// The last write-out's time before any entry was written out: the date line is written with the
// file and starts no second, so the first entry goes out at once.
constexpr int64_t kNever = std::numeric_limits<int64_t>::min();

// Whether lines held since a write-out at `last` may go out at `now`: a second or more after it,
// or before it (a clock set back must not keep them for as long as it went back).
bool DueSince(int64_t last, int64_t now) { return last == kNever || now < last || now - last >= kTicksPerSecond; }

// A new second's text for the first column; out of the way of the many lines within a second.
[[gnu::noinline]] void Reformat(std::string& text, int64_t seconds) { text = Log::FormatSeconds(seconds); }

// The text of the lines held for a log. Every entry of the game is copied in here: the room for a
// whole line is checked once and its parts copied in after one another, a short stretch of code
// with the growing kept out of line.
class HeldLines {
 public:
  bool empty() const { return size_ == 0; }
  const char* data() const { return data_.get(); }
  size_t size() const { return size_; }
  void clear() { size_ = 0; }
  // Room for n more characters at the end, to be written at once.
  char* Room(size_t n) {
    if (capacity_ - size_ < n) Grow(n);
    char* at = data_.get() + size_;
    size_ += n;
    return at;
  }

 private:
  [[gnu::noinline]] void Grow(size_t n) {
    const size_t capacity = std::max({size_ + n, capacity_ * 2, size_t{256}});
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Copies the part to `at` and answers the end of the copy.
char* Put(char* at, std::string_view part) {
  if (!part.empty()) std::memcpy(at, part.data(), part.size());
  return at + part.size();
}

std::string LocalDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
  return buf;
}

}  // namespace

struct Log::Output {
  std::mutex mutex;  // also guards the Log's own fields
  std::unique_ptr<std::ofstream> file;
  std::string path;
  // Whole lines, each with its '\n', not yet written out. Cleared, never shrunk: its room stays
  // for the next second's lines, so holding a line seldom allocates.
  HeldLines held;
  int64_t writtenOutAt = kNever;
  bool reported = false;

  bool Due(int64_t now) const { return DueSince(writtenOutAt, now); }

  void Hold(std::string_view time, std::string_view kind, std::string_view entry) {
    char* at = held.Room(time.size() + kind.size() + entry.size() + 1);
    at = Put(at, time);
    at = Put(at, kind);
    at = Put(at, entry);
    *at = '\n';
  }
  void HoldBlank() { *held.Room(1) = '\n'; }

  // The log cannot report its own failures in itself, and the engine's log may be what feeds it;
  // stderr is what is left. Said once per log, so a full disk does not flood it.
  void ReportOnce(const std::string& problem) {
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "error: log: %s; its entries are not kept\n", problem.c_str());
  }

  // One write for all the lines held; lines that do not fit (a full disk) are dropped.
  void WriteOut() {
    if (held.empty() || !file) return;
    file->write(held.data(), static_cast<std::streamsize>(held.size()));
    file->flush();
    held.clear();
    if (!*file) {
      ReportOnce("cannot write to " + path + " (" + std::strerror(errno) + ")");
      file->clear();  // a later line may fit again
    }
  }
};

struct Log::OpenLogs {
  std::mutex mutex;
  std::vector<std::weak_ptr<Output>> outputs;
};

Log::OpenLogs& Log::Opened() {
  static OpenLogs opened;
  return opened;
}

void Log::WriteOutDueNow() {
  const int64_t now = g_clock();
  const int64_t due = nextDue_.load(std::memory_order_relaxed);
  // The earliest log's lines are due a second after its last write-out. Most frames end before
  // that, so the write-out itself is kept out of line.
  if (due == kNoneDue || !DueSince(due - kTicksPerSecond, now)) return;
  WriteOutHeld(now);
}

void Log::WriteOutHeld(int64_t at) {
  std::vector<std::shared_ptr<Output>> outputs;
  {
    OpenLogs& opened = Opened();
    std::lock_guard<std::mutex> lock(opened.mutex);
    outputs.reserve(opened.outputs.size());
    for (const std::weak_ptr<Output>& weak : opened.outputs)
      if (std::shared_ptr<Output> out = weak.lock()) outputs.push_back(std::move(out));
  }
  // Cleared first: a line held from here on lowers it again itself, and one held before is seen
  // in its log below.
  nextDue_.store(kNoneDue, std::memory_order_relaxed);
  for (const std::shared_ptr<Output>& out : outputs) {
    std::lock_guard<std::mutex> lock(out->mutex);
    if (out->held.empty()) continue;
    if (out->Due(at)) {
      out->WriteOut();
      out->writtenOutAt = at;
    } else {
      LowerNextDue(out->writtenOutAt + kTicksPerSecond);
    }
  }
}

void Log::LowerNextDue(int64_t due) {
  int64_t seen = nextDue_.load(std::memory_order_relaxed);
  while (due < seen && !nextDue_.compare_exchange_weak(seen, due, std::memory_order_relaxed)) {
  }
}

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

Log::Log(const std::string& name) : _out(std::make_shared<Output>()) {
  {
    OpenLogs& opened = Opened();
    std::lock_guard<std::mutex> lock(opened.mutex);
    std::erase_if(opened.outputs, [](const std::weak_ptr<Output>& weak) { return weak.expired(); });
    opened.outputs.push_back(_out);
  }
  _previousTime = g_clock();
  std::string fileName = name;
  if (engine::Application::isEditor()) fileName += "Editor";
  fileName += ".csv";
  Open(SaveFolder(), fileName);
}

Log::~Log() { Close(); }

const std::string& Log::Path() const { return _out->path; }

bool Log::Open(const std::string& folder, const std::string& fileName) {
  Output& out = *_out;
  std::lock_guard<std::mutex> lock(out.mutex);
  out.WriteOut();  // the lines held for a file opened before go to it
  out.writtenOutAt = kNever;
  try {
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
    out.path = (fs::path(folder) / fileName).string();
    auto file = std::make_unique<std::ofstream>(out.path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!*file) {
      _opened = false;
      out.ReportOnce("cannot open " + out.path + ": " + (ec ? ec.message() : std::string(std::strerror(errno))));
      return false;
    }
    out.file = std::move(file);
    _opened = true;
    out.Hold(LocalDateTime(), {}, {});
    out.WriteOut();
    return true;
  } catch (const std::exception& e) {
    out.file.reset();
    _opened = false;
    out.ReportOnce("cannot open " + out.path + ": " + e.what());
    return false;
  }
}

void Log::Write(std::string_view entry, EntryType type) {
  Output& out = *_out;
  std::lock_guard<std::mutex> lock(out.mutex);
  if (!_opened) throw std::runtime_error("Open() must be called first!");
  const int64_t now = g_clock();
  // The column counts whole seconds since the log was made: the seconds counted are taken off the
  // gap and its fraction is kept, so lines less than a second apart still add up to a second.
  const int64_t seconds = (now - _previousTime) / kTicksPerSecond;
  _count += seconds;
  _previousTime += seconds * kTicksPerSecond;
  // Many lines are written within one second: its text is made once and kept for the next line
  // at the same count.
  if (_formattedCount != _count) {
    Reformat(_formattedTime, _count);
    _formattedCount = _count;
  }
  // A warning or an error is what one reads after a failure: it goes out at once. An error stands
  // between blank lines; an entry of no known type makes no line.
  std::string_view kind;
  bool atOnce = false;
  switch (type) {
    case EntryType::Normal: kind = ",NORMAL,"; break;
    case EntryType::Warning:
      kind = ",*WANRING*,";
      atOnce = true;
      break;
    case EntryType::Error:
      kind = ",***ERROR***,";
      atOnce = true;
      out.HoldBlank();
      break;
    case EntryType::Blank: out.HoldBlank(); break;
  }
  if (!kind.empty()) out.Hold(_formattedTime, kind, entry);
  if (type == EntryType::Error) out.HoldBlank();
  if (atOnce || out.Due(now)) {
    out.WriteOut();
    out.writtenOutAt = now;
  } else {
    LowerNextDue(out.writtenOutAt + kTicksPerSecond);
  }
}

void Log::WriteBlankLine() { Write("", EntryType::Blank); }

std::string Log::Read() {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(_out->mutex);
    if (_opened) _out->WriteOut();
    path = _out->path;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Could not read log file " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Log::Close() {
  std::lock_guard<std::mutex> lock(_out->mutex);
  if (!_opened) return;
  _out->WriteOut();
  _out->file->close();
  _out->file.reset();
  _opened = false;
}

void Log::OpenFolder() {
  try {
    engine::Application::OpenURL("file://" + SaveFolder());
  } catch (const std::exception& e) {
    engine::Application::LogMessage(e.what(), engine::LogType::Exception);
  }
}
