#include "engine/core/resources.h"

#include "engine/core/application.h"
#include "engine/core/json_reader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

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

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::optional<std::string> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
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

std::shared_ptr<Asset> Resources::load(std::string_view path) {
  std::string key, reason;
  if (!NormalizePath(path, key, reason) || key.empty()) {
    Debug::LogError("Resources: refused asset path " + Quoted(path) + ": " +
                    (key.empty() && reason.empty() ? std::string("is empty") : reason));
    return nullptr;
  }
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;

  const fs::path file = fs::path(root_) / (key + ".json");
  const std::string fileName = file.string();
  if (!IsRegularFile(file)) {
    Debug::LogError("Resources: no asset " + Quoted(key) + " (" + fileName + " not found)");
    return nullptr;
  }
  auto text = ReadFile(file);
  if (!text) {
    Debug::LogError("Resources: cannot read " + fileName);
    return nullptr;
  }

  JsonProblems problems;
  JsonReader reader = JsonReader::Parse(*text, fileName, problems);
  if (!reader.valid()) {
    for (const auto& p : problems.all()) Debug::LogError(p.ToString());
    return nullptr;
  }
  if (!reader.isObject()) {
    Debug::LogError(fileName + ": a data asset must be a JSON object");
    return nullptr;
  }
  std::string typeName;
  if (!reader.Require("type", typeName)) {
    for (const auto& p : problems.all()) Debug::LogError(p.ToString());
    return nullptr;
  }
  std::unique_ptr<Asset> made = AssetTypes::Make(typeName);
  if (!made) {
    Debug::LogError(fileName + ": type: unknown asset type " + Quoted(typeName));
    return nullptr;
  }
  made->name = StemOf(key);
  made->resourcePath = key;
  try {
    made->Read(reader);
  } catch (const std::exception& e) {
    for (const auto& p : problems.all()) Debug::LogError(p.ToString());
    Debug::LogError(fileName + ": reading the " + typeName + " asset failed: " + e.what());
    return nullptr;
  }
  // Field problems leave their fields at the defaults; the asset is still usable.
  for (const auto& p : problems.all()) Debug::LogError(p.ToString());

  std::shared_ptr<Asset> asset(std::move(made));
  cache_.emplace(key, asset);
  return asset;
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
  for (const auto& p : paths)
    if (auto asset = load(p)) out.push_back(std::move(asset));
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
    if (!IsRegularFile(file)) continue;
    auto text = ReadFile(file);
    if (!text) {
      Debug::LogError("Resources: cannot read " + file.string());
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
  if (!IsRegularFile(file)) {
    Debug::LogError("Resources: no file " + Quoted(key) + " (" + file.string() + " not found)");
    return std::nullopt;
  }
  auto data = ReadFile(file);
  if (!data) {
    Debug::LogError("Resources: cannot read " + file.string());
    return std::nullopt;
  }
  return std::vector<unsigned char>(data->begin(), data->end());
}

bool Resources::exists(std::string_view path) const {
  std::string key, reason;
  if (!NormalizePath(path, key, reason) || key.empty()) return false;
  const fs::path base = fs::path(root_);
  if (IsRegularFile(base / key)) return true;  // a path given with its extension
  const fs::path asPath = base / key;
  const fs::path dir = asPath.parent_path();
  const std::string stem = asPath.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && it->path().stem().string() == stem && it->path().has_extension())
      return true;
  }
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
  fs::path base = root_;
  const std::size_t slash = key.find('/');
  if (slash != std::string::npos) {
    if (auto it = mounts_.find(std::string_view(key).substr(0, slash)); it != mounts_.end()) {
      base = it->second;
      key = key.substr(slash + 1);
    }
  }
  const fs::path file = base / key;
  if (!IsRegularFile(file)) return refuse("not found (" + file.string() + ")");
  return file.string();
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

void Resources::UnloadUnusedAssets() {
  if (auto* r = Current()) r->unloadUnused();
}

}  // namespace engine
