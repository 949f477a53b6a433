#include "engine/core/resources.h"

#include "engine/core/application.h"
#include "engine/core/json_parse.h"
#include "engine/core/json_reader.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

// ---- asset types ----
//
// The registry is filled by static code (each asset type registers itself once), so it is not
// cleared between tests: a cleared registration would never be made again.

namespace {

struct TypeRegistry {
  std::mutex mutex;
  std::map<std::string, AssetTypes::Factory, std::less<>> factories;
};

TypeRegistry& Registry() {
  static TypeRegistry registry;
  return registry;
}

}  // namespace

void AssetTypes::Register(std::string typeName, Factory make) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  r.factories[std::move(typeName)] = std::move(make);
}

bool AssetTypes::IsRegistered(std::string_view typeName) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  return r.factories.find(typeName) != r.factories.end();
}

std::unique_ptr<Asset> AssetTypes::Make(std::string_view typeName) {
  Factory make;
  {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.factories.find(typeName);
    if (it == r.factories.end()) return nullptr;
    make = it->second;
  }
  return make ? make() : nullptr;
}

// ---- paths ----

// clang-format off
namespace {

// A resource path as the cache keys it: "/"-separated segments, no empty or "." segments.
// Content names these paths, so anything that could reach outside the content folder (an absolute
// path, a ".." segment, a drive or backslash form) is refused rather than resolved.
bool NormalizePath(std::string_view path, std::string& out, std::string& reason) {
  out.clear();
  if (path.find('\0') != std::string_view::npos) { reason = "contains a NUL character"; return false; }
  if (path.find('\\') != std::string_view::npos) { reason = "uses '\\' (resource paths use '/')"; return false; }
  if (!path.empty() && path.front() == '/') { reason = "is absolute"; return false; }
  if (path.size() >= 2 && path[1] == ':') { reason = "is absolute"; return false; }
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment == "..") { reason = "climbs out of the content folder"; return false; }
    if (!segment.empty() && segment != ".") {
      if (!out.empty()) out += '/';
      out += segment;
    }
    start = end + 1;
  }
  return true;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

enum class Found { File, Missing, Outside };
// clang-format on

// ---- what is known of content files, for the whole process ----
//
// Checking that a file lies inside its folder (every link on its way followed) takes a system
// call per folder of its path, and reading a data asset means parsing it; a process plays many
// scenes and battles (and the benches and tests make an application for each) from content that
// does not change meanwhile. So the answer for a file and the parse of a data asset are kept for
// the process, keyed by the file's path and stamped with its identity (device, inode, size and
// modification time): a file that changed in any of these, or a link that now leads to another
// file, is checked again. A file rewritten in place within one tick of the clock keeps its stamp,
// so a data asset's kept parse is used only when the text read again is the one it was parsed
// from; once the file was last changed well before its text was read (kSettledNs), a later write
// can no longer leave its modification time as it was, and its parse answers while the stamp
// holds without the file being read. Each application still builds its own assets from the
// parse, so no asset is shared between applications.

struct Stamp {
  uint64_t device = 0, inode = 0;
  int64_t size = 0, modifiedNs = 0;
  bool operator==(const Stamp&) const = default;
};

// The stamp of what is at p, links followed, when it is of the kind asked for (a regular file or
// a folder).
bool StampOf(const char* p, bool folder, Stamp& out) {
  struct stat st {};
  if (::stat(p, &st) != 0) return false;
  if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) return false;
  out = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
         static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
  return true;
}

bool StampOf(const fs::path& p, bool folder, Stamp& out) { return StampOf(p.c_str(), folder, out); }

// The text of fs::path(root) / key, without building the path (which splits both into their
// parts): a key is never absolute, and a root that ends in a separator gets none added.
std::string JoinedPath(const std::string& root, const std::string& key) {
  if (root.empty() || root.back() == '/') return root + key;
  std::string joined;
  joined.reserve(root.size() + 1 + key.size());
  joined.append(root).push_back('/');
  joined.append(key);
  return joined;
}

struct KnownFile {
  Stamp stamp;
  std::string realRoot;  // the folder the answer was given for, links followed
  Found found = Found::Missing;
  std::string detail;  // where a file outside its folder leads
  std::string text;    // its text and JSON, once read as a data asset
  std::shared_ptr<const nlohmann::json> parsed;
  size_t parsedBytes = 0;
  bool settled = false;  // changed well before its text was read: the stamp alone vouches for it
};

// The names in a folder that share a stem and have an extension, as the folder was when listed.
struct KnownListing {
  Stamp folder;
  std::vector<std::string> names;
};

// The parses kept are bounded by the size of their files' text: past it they are all dropped
// (and read again as they are asked for), so loading a whole content tree cannot keep it all.
constexpr size_t kParsedTextBudget = 2u << 20;

// How long before its text was read a file must have been changed last for its stamp to vouch
// for its text: more than the coarsest clock tick a file system keeps modification times in.
constexpr int64_t kSettledNs = 3'000'000'000;

int64_t WallClockNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

bool SettledAt(const Stamp& stamp, int64_t readNs) { return stamp.modifiedNs < readNs - kSettledNs; }

struct KnownFiles {
  std::mutex mutex;
  std::unordered_map<std::string, KnownFile> files;
  std::unordered_map<std::string, KnownListing> listings;  // key: folder + '\n' + stem
  size_t parsedBytes = 0;
};

KnownFiles& Known() {
  static KnownFiles known;
  return known;
}

// Whether root/key is a regular file inside root, links followed: a link in the content folder
// that leads elsewhere is refused like a ".." path. realRoot is root with its links followed (null
// when it cannot be resolved); detail names where the file leads. stamp, when given, receives the
// file's stamp.
Found FindInside(const std::string& root, const std::string* realRoot, const std::string& key, std::string& detail,
                 Stamp* stamp = nullptr) {
  const std::string name = JoinedPath(root, key);
  Stamp now;
  if (!StampOf(name.c_str(), false, now)) return Found::Missing;
  if (stamp) *stamp = now;
  if (!realRoot) return Found::Missing;
  KnownFiles& known = Known();
  {
    std::lock_guard lock(known.mutex);
    if (auto it = known.files.find(name);
        it != known.files.end() && it->second.stamp == now && it->second.realRoot == *realRoot) {
      if (it->second.found == Found::Outside) detail = it->second.detail;
      return it->second.found;
    }
  }
  std::error_code ec;
  const fs::path real = fs::canonical(fs::path(name), ec);
  if (ec) return Found::Missing;
  const fs::path rel = real.lexically_relative(*realRoot);
  Found found = Found::File;
  std::string where;
  if (rel.empty() || *rel.begin() == "..") {
    where = real.string();
    found = Found::Outside;
  }
  {
    std::lock_guard lock(known.mutex);
    KnownFile& entry = known.files[name];
    known.parsedBytes -= entry.parsedBytes;
    entry = KnownFile{now, *realRoot, found, where, {}, nullptr, 0, false};
  }
  if (found == Found::Outside) detail = std::move(where);
  return found;
}

// The parse kept for the file at name, stamped so, when it has settled; else null (and the file
// is read).
std::shared_ptr<const nlohmann::json> SettledParse(const std::string& name, const Stamp& stamp) {
  KnownFiles& known = Known();
  std::lock_guard lock(known.mutex);
  auto it = known.files.find(name);
  if (it == known.files.end() || !(it->second.stamp == stamp) || !it->second.settled) return nullptr;
  return it->second.parsed;
}

// The parse kept for the file at name, stamped so, when it was parsed from this text (read at
// readNs); else null.
std::shared_ptr<const nlohmann::json> KeptParse(const std::string& name, const Stamp& stamp, const std::string& text,
                                                int64_t readNs) {
  KnownFiles& known = Known();
  std::lock_guard lock(known.mutex);
  auto it = known.files.find(name);
  if (it == known.files.end() || !(it->second.stamp == stamp) || !it->second.parsed || it->second.text != text)
    return nullptr;
  if (SettledAt(stamp, readNs)) it->second.settled = true;
  return it->second.parsed;
}

void KeepParse(const std::string& name, const Stamp& stamp, const std::string& text,
               std::shared_ptr<const nlohmann::json> parsed, int64_t readNs) {
  const size_t textBytes = text.size();
  KnownFiles& known = Known();
  std::lock_guard lock(known.mutex);
  auto it = known.files.find(name);
  if (it == known.files.end() || !(it->second.stamp == stamp)) return;  // changed meanwhile: not kept
  if (known.parsedBytes + textBytes > kParsedTextBudget) {
    for (auto& [path, file] : known.files) {
      file.text.clear();
      file.text.shrink_to_fit();
      file.parsed.reset();
      file.parsedBytes = 0;
      file.settled = false;
    }
    known.parsedBytes = 0;
  }
  it->second.text = text;
  it->second.parsed = std::move(parsed);
  it->second.parsedBytes = textBytes;
  it->second.settled = SettledAt(stamp, readNs);
  known.parsedBytes += textBytes;
}

// The names of the files in folder dir whose stem is stem and which have an extension, sorted.
std::vector<std::string> NamesWithStem(const fs::path& dir, const std::string& stem) {
  Stamp folder;
  if (!StampOf(dir, true, folder)) return {};
  const std::string key = dir.string() + '\n' + stem;
  KnownFiles& known = Known();
  {
    std::lock_guard lock(known.mutex);
    if (auto it = known.listings.find(key); it != known.listings.end() && it->second.folder == folder)
      return it->second.names;
  }
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().stem().string() == stem && it->path().has_extension())
      names.push_back(it->path().filename().string());
  // A listing cut short is not kept, nor one that found nothing: a file made within one tick of
  // the clock after it would leave the folder's stamp as it was.
  if (ec || names.empty()) return names;
  std::sort(names.begin(), names.end());
  std::lock_guard lock(known.mutex);
  known.listings[key] = KnownListing{folder, names};
  return names;
}

std::string OutsideReason(const std::string& detail) { return "leads out of the content folder (to " + detail + ")"; }

std::optional<std::string> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  // In blocks, not a character at a time: every content file and workbook is read whole, each
  // new application reading the language workbook again.
  std::string data;
  char block[1 << 14];
  while (in) {
    in.read(block, sizeof block);
    data.append(block, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return data;
}

// A content text (a data asset, an index, a bank description) is written by hand or by a tool;
// the largest the game ships is under 100 KB. One far larger is a mistake or hostile, and reading
// and parsing it would cost seconds and hundreds of megabytes: it is refused unread.
constexpr int64_t kMaxContentTextBytes = 4 << 20;

std::string TooLargeText(int64_t size) {
  return "is " + std::to_string(size) + " bytes, larger than the " + std::to_string(kMaxContentTextBytes) +
         " a content file may be";
}

// The text of a content file within the size limit; none when it cannot be read, with why set to
// its reason when it is too large.
std::optional<std::string> ReadContentText(const fs::path& p, std::string& why) {
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  if (!ec && static_cast<int64_t>(size) > kMaxContentTextBytes) {
    why = TooLargeText(static_cast<int64_t>(size));
    return std::nullopt;
  }
  auto text = ReadFile(p);
  if (text && static_cast<int64_t>(text->size()) > kMaxContentTextBytes) {  // grew while it was read
    why = TooLargeText(static_cast<int64_t>(text->size()));
    return std::nullopt;
  }
  return text;
}

// The parse of the JSON file at name, stamped so: the one kept for the process while it holds,
// else the file read and parsed (and kept). Null when the file cannot be read (unreadable is then
// set to its reason: "cannot be read", or its size) or its text is not JSON (the syntax error is
// in problems, under the name shown).
std::shared_ptr<const nlohmann::json> KeptOrParsed(const std::string& name, const Stamp& stamp,
                                                   const std::string& shown, JsonProblems& problems,
                                                   std::string& unreadable) {
  if (auto parsed = SettledParse(name, stamp)) return parsed;
  const int64_t readNs = WallClockNs();  // before the read: the text is at least this recent
  std::string tooLarge;
  auto text = ReadContentText(fs::path(name), tooLarge);
  if (!text) {
    unreadable = tooLarge.empty() ? "cannot be read" : tooLarge;
    return nullptr;
  }
  if (auto parsed = KeptParse(name, stamp, *text, readNs)) return parsed;
  std::shared_ptr<const nlohmann::json> parsed = ParseJsonValue(*text, shown, problems);
  if (parsed) KeepParse(name, stamp, *text, parsed, readNs);
  return parsed;
}

std::string StemOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Text resources by preference: a ".txt" first, then the other text forms.
constexpr const char* kTextExtensions[] = {".txt", ".xml", ".json", ".csv"};

Resources* Current() {
  Application* app = Application::Instance();
  if (!app) return nullptr;
  return &app->resources();
}

}  // namespace

// ---- instance ----

Resources::Resources(std::string contentRoot) : root_(std::move(contentRoot)) {}

std::size_t Resources::cachedCount() const { return cache_.size(); }

const std::string* Resources::realFolder(const std::string& folder) const {
  if (auto it = realFolders_.find(folder); it != realFolders_.end()) return &it->second;
  std::error_code ec;
  const fs::path real = fs::canonical(folder, ec);
  if (ec) return nullptr;  // not there (yet): asked again next time
  return &realFolders_.emplace(folder, real.string()).first->second;
}

std::shared_ptr<Asset> Resources::load(std::string_view path) {
  std::string key, reason;
  if (!NormalizePath(path, key, reason) || key.empty()) {
    // Said once: the same path refused again fails the same way. (A refused path is never the
    // key of a path that was taken, so the two share the map.)
    const std::string line = "Resources: refused asset path " + Quoted(path) + ": " +
                             (key.empty() && reason.empty() ? std::string("is empty") : reason);
    if (failed_.try_emplace(std::string(path), std::vector<std::string>{line}).second) Debug::LogError(line);
    return nullptr;
  }
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (Application::quitRequested()) {
    if (!quitReported_) Debug::Log("Resources: quitting; assets are no longer loaded (first skipped: " + key + ")");
    quitReported_ = true;
    return nullptr;
  }

  // A reference that comes back to an asset still being read would read it again without end.
  const auto again = std::find(reading_.begin(), reading_.end(), key);
  if (again != reading_.end() || reading_.size() >= static_cast<std::size_t>(kMaxNesting)) {
    std::string chain;
    for (auto it = again == reading_.end() ? reading_.begin() : again; it != reading_.end(); ++it)
      chain += *it + ".json -> ";
    chain += key + ".json";
    const std::string what = again != reading_.end()
                                 ? "reference loop " + chain
                                 : "references nested deeper than " + std::to_string(kMaxNesting) + " assets: " + chain;
    Debug::LogError("Resources: " + (fs::path(root_) / (reading_.front() + ".json")).string() + ": " + what +
                    "; the last reference is left empty");
    return nullptr;
  }
  reading_.push_back(key);
  std::shared_ptr<Asset> asset;
  std::vector<std::string> report;
  try {
    asset = read(key, report);
  } catch (...) {
    reading_.pop_back();
    throw;
  }
  reading_.pop_back();
  if (asset) {
    failed_.erase(key);
    cache_.emplace(key, asset);
  } else {
    // Looked for again at each lookup (the file may be mended or appear), but a failure that
    // reads as the last one did is not reported again.
    auto [it, fresh] = failed_.try_emplace(key, report);
    if (!fresh && it->second == report) return nullptr;
    it->second = report;
  }
  for (const std::string& line : report) Debug::LogError(line);
  return asset;
}

std::shared_ptr<Asset> Resources::read(const std::string& key, std::vector<std::string>& report) {
  const std::string fileName = JoinedPath(root_, key + ".json");
  std::string where;
  Stamp stamp;
  switch (FindInside(root_, realFolder(root_), key + ".json", where, &stamp)) {
    case Found::Missing:
      report.push_back("Resources: no asset " + Quoted(key) + " (" + fileName + " not found)");
      return nullptr;
    case Found::Outside:
      report.push_back("Resources: refused asset " + Quoted(key) + ": " + fileName + " " + OutsideReason(where));
      return nullptr;
    case Found::File: break;
  }
  JsonProblems problems;
  std::string unreadable;
  std::shared_ptr<const nlohmann::json> parsed = KeptOrParsed(fileName, stamp, fileName, problems, unreadable);
  if (!unreadable.empty()) {
    report.push_back(unreadable == "cannot be read" ? "Resources: cannot read " + fileName
                                                    : "Resources: " + fileName + " " + unreadable);
    return nullptr;
  }
  if (!parsed) {
    for (const auto& p : problems.all()) report.push_back(p.ToString());
    return nullptr;
  }
  JsonReader reader(*parsed, fileName, problems);
  if (!reader.isObject()) {
    report.push_back(fileName + ": a data asset must be a JSON object");
    return nullptr;
  }
  std::string typeName;
  if (!reader.Require("type", typeName)) {
    for (const auto& p : problems.all()) report.push_back(p.ToString());
    return nullptr;
  }
  std::unique_ptr<Asset> made = AssetTypes::Make(typeName);
  if (!made) {
    report.push_back(fileName + ": type: unknown asset type " + Quoted(typeName));
    return nullptr;
  }
  made->name = StemOf(key);
  made->resourcePath = key;
  try {
    made->Read(reader);
  } catch (const std::exception& e) {
    for (const auto& p : problems.all()) report.push_back(p.ToString());
    report.push_back(fileName + ": reading the " + typeName + " asset failed: " + e.what());
    return nullptr;
  }
  // Field problems leave their fields at the defaults; the asset is still usable.
  for (const auto& p : problems.all()) report.push_back(p.ToString());
  return std::shared_ptr<Asset>(std::move(made));
}

std::vector<std::shared_ptr<Asset>> Resources::loadAll(std::string_view folder) {
  std::vector<std::shared_ptr<Asset>> out;
  std::string key, reason;
  if (!NormalizePath(folder, key, reason)) {
    Debug::LogError("Resources: refused folder path " + Quoted(folder) + ": " + reason);
    return out;
  }
  const fs::path base = fs::path(root_);
  const fs::path dir = key.empty() ? base : base / key;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;

  std::vector<std::string> paths;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc) || entry.path().extension() != ".json") continue;
    fs::path rel = entry.path().lexically_relative(dir);
    rel.replace_extension();
    paths.push_back(key.empty() ? rel.generic_string() : key + "/" + rel.generic_string());
  }
  if (ec) Debug::LogError("Resources: cannot list folder " + dir.string() + ": " + ec.message());
  std::sort(paths.begin(), paths.end());
  for (const auto& p : paths) {
    if (Application::quitRequested()) break;  // the rest would only be refused
    if (auto asset = load(p)) out.push_back(std::move(asset));
  }
  return out;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  std::string key, reason;
  if (!NormalizePath(path, key, reason) || key.empty()) {
    Debug::LogError("Resources: refused text path " + Quoted(path) + ": " + (reason.empty() ? "is empty" : reason));
    return std::nullopt;
  }
  for (const char* ext : kTextExtensions) {
    const fs::path file = fs::path(root_) / (key + ext);
    std::string where;
    const Found found = FindInside(root_, realFolder(root_), key + ext, where);
    if (found == Found::Missing) continue;
    if (found == Found::Outside) {
      Debug::LogError("Resources: refused text " + Quoted(key) + ": " + file.string() + " " + OutsideReason(where));
      return std::nullopt;
    }
    std::string tooLarge;
    auto text = ReadContentText(file, tooLarge);
    if (!text) {
      Debug::LogError(tooLarge.empty() ? "Resources: cannot read " + file.string()
                                       : "Resources: " + file.string() + " " + tooLarge);
      return std::nullopt;
    }
    // A byte-order mark is an encoding marker, not part of the text.
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    return text;
  }
  Debug::LogError("Resources: no text resource " + Quoted(key) + " under " + root_);
  return std::nullopt;
}

std::optional<std::vector<unsigned char>> Resources::loadBytes(std::string_view pathWithExtension) {
  std::string key, reason;
  if (!NormalizePath(pathWithExtension, key, reason) || key.empty()) {
    Debug::LogError("Resources: refused file path " + Quoted(pathWithExtension) + ": " +
                    (reason.empty() ? "is empty" : reason));
    return std::nullopt;
  }
  const fs::path file = fs::path(root_) / key;
  std::string where;
  switch (FindInside(root_, realFolder(root_), key, where)) {
    case Found::Missing:
      Debug::LogError("Resources: no file " + Quoted(key) + " (" + file.string() + " not found)");
      return std::nullopt;
    case Found::Outside:
      Debug::LogError("Resources: refused file " + Quoted(key) + ": " + file.string() + " " + OutsideReason(where));
      return std::nullopt;
    case Found::File: break;
  }
  auto data = ReadFile(file);
  if (!data) {
    Debug::LogError("Resources: cannot read " + file.string());
    return std::nullopt;
  }
  return std::vector<unsigned char>(data->begin(), data->end());
}

bool Resources::exists(std::string_view path) const {
  std::string key, reason, where;
  if (!NormalizePath(path, key, reason) || key.empty()) return false;
  if (FindInside(root_, realFolder(root_), key, where) == Found::File) return true;  // a path given with its extension
  const fs::path asPath = fs::path(root_) / key;
  const std::string stem = asPath.filename().string();
  const std::string folder = fs::path(key).parent_path().generic_string();
  for (const std::string& name : NamesWithStem(asPath.parent_path(), stem))
    if (FindInside(root_, realFolder(root_), folder.empty() ? name : folder + "/" + name, where) == Found::File)
      return true;
  return false;
}

void Resources::mount(const std::string& name, const std::string& folder) {
  if (folder.empty()) mounts_.erase(name);
  else mounts_[name] = folder;
}

std::optional<std::string> Resources::fileOnDisk(std::string_view pathWithExtension, std::string* reason) const {
  std::string key, why;
  auto refuse = [&](std::string r) -> std::optional<std::string> {
    if (reason) *reason = std::move(r);
    return std::nullopt;
  };
  if (!NormalizePath(pathWithExtension, key, why)) return refuse(why);
  if (key.empty()) return refuse("is empty");
  std::string base = root_, mount;
  const std::size_t slash = key.find('/');
  if (slash != std::string::npos) {
    if (auto it = mounts_.find(std::string_view(key).substr(0, slash)); it != mounts_.end()) {
      base = it->second;
      mount = it->first;
      key = key.substr(slash + 1);
    }
  }
  std::string file = JoinedPath(base, key);
  std::string where;
  switch (FindInside(base, realFolder(base), key, where)) {
    case Found::Missing: return refuse("not found (" + file + ")");
    case Found::Outside:
      return refuse(mount.empty() ? OutsideReason(where)
                                  : "leads out of the folder known as " + mount + " (to " + where + ")");
    case Found::File: break;
  }
  return file;
}

void Resources::unloadUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.use_count() == 1) it = cache_.erase(it);
    else ++it;
  }
}

// ---- static facade ----

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
  auto* r = Current();
  return r ? r->load(path) : nullptr;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAll(std::string_view folder) {
  auto* r = Current();
  return r ? r->loadAll(folder) : std::vector<std::shared_ptr<Asset>>{};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto* r = Current();
  return r ? r->loadText(path) : std::nullopt;
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(std::string_view pathWithExtension) {
  auto* r = Current();
  return r ? r->loadBytes(pathWithExtension) : std::nullopt;
}

bool Resources::Exists(std::string_view path) {
  auto* r = Current();
  return r && r->exists(path);
}

void Resources::Mount(const std::string& name, const std::string& folder) {
  if (auto* r = Current()) r->mount(name, folder);
}

std::optional<std::string> Resources::FileOnDisk(std::string_view pathWithExtension, std::string* reason) {
  auto* r = Current();
  if (!r) {
    if (reason) *reason = "no application is running";
    return std::nullopt;
  }
  return r->fileOnDisk(pathWithExtension, reason);
}

std::shared_ptr<const nlohmann::json> LoadContentJson(std::string_view pathWithExtension, const std::string& shown,
                                                      JsonProblems& problems, std::string* reason) {
  const std::optional<std::string> file = Resources::FileOnDisk(pathWithExtension, reason);
  if (!file) return nullptr;
  Stamp stamp;
  std::string unreadable = StampOf(file->c_str(), false, stamp) ? "" : "cannot be read";
  std::shared_ptr<const nlohmann::json> parsed;
  if (unreadable.empty()) parsed = KeptOrParsed(*file, stamp, shown, problems, unreadable);
  if (!unreadable.empty() && reason) *reason = unreadable;
  return parsed;
}

void Resources::UnloadUnusedAssets() {
  if (auto* r = Current()) r->unloadUnused();
}

}  // namespace engine
