/*
 * Keeps typed values in a map and moves them to and from a JSON file with one section per type.
 * Saving writes a temporary file beside the real one, flushes it and renames it into place.
 * Loading empties the map, reads the file under a size cap, checks each value against its section,
 * and sets aside a file it could not take in full. The static functions pick an instance through
 * Shared() at each call and pass straight on to its methods.
 */
#include "engine/core/preferences.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Outside an application the facade answers from memory only; saving then has no file to write.
Preferences& Shared() {
  static Preferences memoryOnly("");
  // Asked at each call, so values set while no application exists stay in memoryOnly.
  Application* app = Application::Instance();
  return app ? app->prefs() : memoryOnly;
}

// Writes the whole text and flushes it to the disk before answering; on failure, error says why
// and no partial file is left.
bool WriteDurably(const std::string& path, const std::string& text, std::string& error) {
  // O_TRUNC empties a temporary file left by a save that stopped before its rename.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const char* p = text.data();
  size_t left = text.size();
  bool ok = true;
  // write may take only part of the text, so p and left move on by what it took until nothing is
  // left.
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 counts as a failure too: it sets no errno, and retrying it could loop for
    // ever.
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing written";
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Flushed before the caller renames: otherwise a power cut could leave the real name on a file
  // whose contents never reached the disk.
  if (ok && ::fsync(fd) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  // Closed even after a failure, so the descriptor is not leaked; its own error is reported only
  // when no earlier one is.
  if (::close(fd) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(path.c_str());
  return ok;
}

// Unusable: no regular file could be read there (nothing of ours to keep); TooLarge: a regular
// file beyond the cap, kept aside like any unreadable file.
enum class Read { Text, Absent, Unusable, TooLarge };

// The file's text, when it is a regular file of at most the cap. Opened without blocking, so a
// FIFO in its place cannot hold up the start.
Read ReadSmallRegularFile(const std::string& path, std::size_t cap, std::string& text, std::string& problem) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Read::Absent;
    problem = std::string("cannot be opened: ") + std::strerror(errno);
    return Read::Unusable;
  }
  struct stat st {};
  // Checked on the open descriptor, so the answer is about the very file that is read below, even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    problem = "is not a regular file";
    return Read::Unusable;
  }
  text.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return Read::Unusable;
    }
    if (n == 0) break;
    // Counts the bytes really read, not the size the file claims, and does so before appending. A
    // file of exactly cap bytes passes; one byte more is TooLarge.
    if (text.size() + static_cast<std::size_t>(n) > cap) {
      problem = "larger than " + std::to_string(cap) + " bytes";
      ::close(fd);
      return Read::TooLarge;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return Read::Text;
}

bool Finite(float f) { return std::isfinite(f); }

// A stored value from the file's section, or a reason it is refused.
bool ValueOf(const std::string& section, const nlohmann::json& v, std::variant<int, float, std::string>& out,
             std::string& problem) {
  if (section == "int") {
    // Unsigned comes first because is_number_integer is true for unsigned values as well, and
    // reading a huge one as int64_t would wrap: 18446744073709551615 would turn into -1 and pass
    // the range check.
    if (v.is_number_unsigned()) {
      if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        problem = "the integer " + v.dump() + " is out of range";
        return false;
      }
      out = static_cast<int>(v.get<uint64_t>());
      return true;
    }
    if (v.is_number_integer()) {
      const int64_t n = v.get<int64_t>();
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        problem = "the integer " + v.dump() + " is out of range";
        return false;
      }
      out = static_cast<int>(n);
      return true;
    }
    problem = "is not an integer";
    return false;
  }
  if (section == "float") {
    // Integers are numbers too, so a 3 written by hand in this section loads as 3.0f.
    if (!v.is_number()) {
      problem = "is not a number";
      return false;
    }
    const double d = v.get<double>();
    // Tested as a double, before narrowing: 1e39 is a finite double but beyond the largest float
    // (about 3.4e38), and converting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      problem = "the number " + v.dump() + " is not a finite float";
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }
  if (!v.is_string()) {
    problem = "is not a string";
    return false;
  }
  out = v.get<std::string>();
  return true;
}

}  // namespace

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {}

// The three getters never convert: a key that holds another type answers def, just as a missing
// key does. After set("hp", 3), getFloat("hp", 1.0f) gives 1.0f.
int Preferences::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float Preferences::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string Preferences::getString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

bool Preferences::set(const std::string& key, std::variant<int, float, std::string> value) {
  if (auto* f = std::get_if<float>(&value); f && !Finite(*f)) {
    Debug::LogError("Preferences: \"" + key + "\": refused " + std::to_string(*f) +
                    " (not a finite number); the key keeps its value");
    return false;
  }
  // Replaces the old value whatever its type, so a key holds one type at a time.
  values_[key] = std::move(value);
  return true;
}
bool Preferences::has(const std::string& key) const { return values_.count(key) != 0; }
void Preferences::erase(const std::string& key) { values_.erase(key); }
void Preferences::clear() { values_.clear(); }

bool Preferences::save() {
  if (path_.empty()) {
    Debug::LogError("Preferences: no data folder to save to");
    return false;
  }
  // The section a key is written in records its type, which is how load() tells the int 2 from the
  // float 2.0.
  nlohmann::json doc = nlohmann::json::object();
  nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(), strings = nlohmann::json::object();
  for (const auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) ints[k] = *i;
    else if (auto* f = std::get_if<float>(&v)) floats[k] = *f;
    else strings[k] = std::get<std::string>(v);
  }
  doc["int"] = std::move(ints);
  doc["float"] = std::move(floats);
  doc["string"] = std::move(strings);
  std::string text = doc.dump(1);

  std::error_code ec;
  fs::path target(path_);
  // An error here is not reported on its own; it shows when WriteDurably cannot open the temporary
  // file.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // In the same folder as the real file, hence normally on the same file system, which rename
  // needs to swap the file in one step.
  std::string tmp = path_ + ".tmp";
  std::string error;
  if (!WriteDurably(tmp, text, error)) {
    Debug::LogError("Preferences: could not write " + tmp + ": " + error + "; " + path_ + " is unchanged");
    return false;
  }
  // Leaves the temporary file where it is; the next save overwrites it.
  if (beforeRename && !beforeRename()) return false;
  if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    ::unlink(tmp.c_str());
    Debug::LogError("Preferences: could not replace " + path_ + ": " + error);
    return false;
  }
  return true;
}

bool Preferences::load() {
  values_.clear();
  std::string text, problem;
  // From here on problem tells the cases apart: Text leaves it empty, while TooLarge has set it
  // and so skips the parsing and goes to the move aside at the end.
  switch (ReadSmallRegularFile(path_, kMaxFileBytes, text, problem)) {
    case Read::Absent: return true;
    case Read::Unusable:
      // Nothing of ours to keep: a save puts a regular file in its place.
      Debug::LogError("Preferences: " + path_ + " " + problem + "; starting with defaults");
      return false;
    case Read::TooLarge:
    case Read::Text: break;
  }

  std::vector<std::string> refused;
  if (problem.empty()) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      problem = "not a preferences file";
    } else {
      // Read in this order, so a key found in several sections keeps its last accepted value: "a"
      // as 1 under "int" and as "x" under "string" ends up as "x". Sections with other names are
      // ignored.
      for (const char* section : {"int", "float", "string"}) {
        auto it = doc.find(section);
        // A section that is missing is no error; it just adds no keys.
        if (it == doc.end()) continue;
        if (!it->is_object()) {
          refused.push_back(std::string("section \"") + section + "\" is not an object; its keys are ignored");
          continue;
        }
        for (auto& [k, v] : it->items()) {
          std::variant<int, float, std::string> value;
          std::string why;
          if (ValueOf(section, v, value, why)) values_[k] = std::move(value);
          else refused.push_back("\"" + std::string(section) + "\".\"" + k + "\": " + why + "; the key is ignored");
        }
      }
    }
  }

  std::error_code ec;
  const std::string aside = path_ + ".corrupt";
  if (problem.empty()) {
    // True only when nothing was refused; one bad key makes the result false although the others
    // are loaded.
    if (refused.empty()) return true;
    // The good keys are in force; the file as it was is kept, since the next save drops the rest.
    fs::copy_file(path_, aside, fs::copy_options::overwrite_existing, ec);
    const std::string kept =
        ec ? "could not keep a copy as " + aside + ": " + ec.message() : "a copy is kept as " + aside;
    for (const std::string& r : refused) Debug::LogError("Preferences: " + path_ + ": " + r + " (" + kept + ")");
    return false;
  }
  // Keep the unreadable file for inspection and start with defaults, rather than overwrite it
  // on the next save.
  values_.clear();
  // Moved, not copied as above, so the path is free and the next load finds no file and succeeds
  // with defaults. An earlier file of that name is replaced; only the latest is kept.
  fs::rename(path_, aside, ec);
  if (ec)
    Debug::LogError("Preferences: " + path_ + " is unreadable (" + problem + ") and could not be moved to " + aside +
                    " (" + ec.message() + "); starting with defaults, and the next save replaces it");
  else
    Debug::LogError("Preferences: " + path_ + " is unreadable (" + problem + "); kept as " + aside +
                    ", starting with defaults");
  return false;
}

int Preferences::GetInt(const std::string& key, int d) { return Shared().getInt(key, d); }
float Preferences::GetFloat(const std::string& key, float d) { return Shared().getFloat(key, d); }
std::string Preferences::GetString(const std::string& key, const std::string& d) { return Shared().getString(key, d); }
// The setters drop the answer of set(), so a refused float shows only in the log.
void Preferences::SetInt(const std::string& key, int v) { Shared().set(key, v); }
void Preferences::SetFloat(const std::string& key, float v) { Shared().set(key, v); }
void Preferences::SetString(const std::string& key, const std::string& v) { Shared().set(key, v); }
bool Preferences::HasKey(const std::string& key) { return Shared().has(key); }
void Preferences::DeleteKey(const std::string& key) { Shared().erase(key); }
void Preferences::DeleteAll() { Shared().clear(); }
// The result is dropped here as well: a caller that must know whether the file was written needs
// save() on the instance.
void Preferences::Save() { Shared().save(); }

}  // namespace engine
