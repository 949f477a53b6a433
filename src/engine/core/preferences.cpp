#include "engine/core/preferences.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Outside an application the facade answers from memory only; saving then has no file to write.
Preferences& Shared() {
  static Preferences memoryOnly("");
  Application* app = Application::Instance();
  return app ? app->prefs() : memoryOnly;
}

// Writes the whole text and flushes it to the disk before answering.
bool WriteDurably(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      ::close(fd);
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}
}  // namespace

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {}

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

void Preferences::set(const std::string& key, std::variant<int, float, std::string> value) {
  values_[key] = std::move(value);
}
bool Preferences::has(const std::string& key) const { return values_.count(key) != 0; }
void Preferences::erase(const std::string& key) { values_.erase(key); }
void Preferences::clear() { values_.clear(); }

bool Preferences::save() {
  if (path_.empty()) {
    Debug::LogError("Preferences: no data folder to save to");
    return false;
  }
  nlohmann::json doc = nlohmann::json::object();
  nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                 strings = nlohmann::json::object();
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
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmp = path_ + ".tmp";
  if (!WriteDurably(tmp, text)) {
    Debug::LogError("Preferences: could not write " + tmp);
    return false;
  }
  if (beforeRename && !beforeRename()) return false;
  if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
    Debug::LogError("Preferences: could not replace " + path_);
    return false;
  }
  return true;
}

bool Preferences::load() {
  values_.clear();
  std::error_code ec;
  if (!fs::exists(path_, ec)) return true;
  std::ifstream in(path_, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  std::string problem;
  nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problem = "not a preferences file";
  } else {
    for (const char* section : {"int", "float", "string"}) {
      auto it = doc.find(section);
      if (it == doc.end()) continue;
      if (!it->is_object()) { problem = std::string("section \"") + section + "\" is not an object"; break; }
      for (auto& [k, v] : it->items()) {
        std::string s = section;
        if (s == "int" && v.is_number_integer()) values_[k] = v.get<int>();
        else if (s == "float" && v.is_number()) values_[k] = v.get<float>();
        else if (s == "string" && v.is_string()) values_[k] = v.get<std::string>();
        else { problem = "key \"" + k + "\" in \"" + s + "\" has the wrong type"; break; }
      }
      if (!problem.empty()) break;
    }
  }
  if (problem.empty()) return true;
  // Keep the unreadable file for inspection and start with defaults, rather than overwrite it
  // on the next save.
  values_.clear();
  std::string aside = path_ + ".corrupt";
  fs::rename(path_, aside, ec);
  Debug::LogError("Preferences: " + path_ + " is unreadable (" + problem + "); kept as " + aside +
                  ", starting with defaults");
  return false;
}

int Preferences::GetInt(const std::string& key, int d) { return Shared().getInt(key, d); }
float Preferences::GetFloat(const std::string& key, float d) { return Shared().getFloat(key, d); }
std::string Preferences::GetString(const std::string& key, const std::string& d) { return Shared().getString(key, d); }
void Preferences::SetInt(const std::string& key, int v) { Shared().set(key, v); }
void Preferences::SetFloat(const std::string& key, float v) { Shared().set(key, v); }
void Preferences::SetString(const std::string& key, const std::string& v) { Shared().set(key, v); }
bool Preferences::HasKey(const std::string& key) { return Shared().has(key); }
void Preferences::DeleteKey(const std::string& key) { Shared().erase(key); }
void Preferences::DeleteAll() { Shared().clear(); }
void Preferences::Save() { Shared().save(); }

}  // namespace engine
