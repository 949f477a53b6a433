#pragma once
// Shared pieces of the authored data assets: ids, references between assets, enumeration names
// and the readers that turn JSON fields into them.
//
// A reference to another asset is written in the content as that asset's resource path
// ("Card Importer/Mage/Fireball/Card/Fireball"). It is resolved on first use, not while the file
// is read: cards and artifacts point at each other, and reading eagerly would recurse forever.
// Once resolved, a reference keeps only a weak handle to the shared (cached) asset, so two assets
// that name each other do not keep each other alive. A reference can also hold an object made at
// run time (a copy), which it then owns.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/resources.h"

// A new GUID in its 36-character text form (lowercase hexadecimal, groups 8-4-4-4-12). It does not
// draw from the engine's shared generator, so making ids never changes a seeded run.
std::string NewGuid();
// Fills an empty id with a new GUID; an id already set is kept.
void EnsureId(std::string& id);

// Names of an enumeration's members, with their values when they are not 0, 1, 2, ...
struct EnumInfo {
  EnumInfo(std::vector<std::string_view> memberNames, std::vector<int> memberValues = {})
      : names(std::move(memberNames)), values(std::move(memberValues)) {}
  std::vector<std::string_view> names;
  std::vector<int> values;
  // The member name of a value, or the number as text when no member has it.
  std::string Name(int value) const;
};

template <class E>
std::string EnumName(E value, const EnumInfo& info) {
  return info.Name(static_cast<int>(value));
}

template <class E>
bool ReadEnum(const engine::JsonReader& r, std::string_view key, E& out, const EnumInfo& info) {
  return r.ReadEnum(key, out, info.names, info.values);
}

// A flag set read either as a number or as a list of member names (OR-ed together).
bool ReadFlags(const engine::JsonReader& r, std::string_view key, int& out, const EnumInfo& info);

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::nullptr_t) {}
  AssetRef(std::shared_ptr<T> held) : held_(std::move(held)) {}  // NOLINT: set from code

  // The referenced asset, loading it on first use; null when none is named or it cannot be loaded.
  std::shared_ptr<T> get() const {
    if (held_) return held_;
    if (path_.empty()) return nullptr;
    if (auto c = cached_.lock()) return c;
    auto loaded = engine::Resources::Load<T>(path_);
    cached_ = loaded;
    return loaded;
  }
  T* operator->() const { return get().get(); }
  explicit operator bool() const { return get() != nullptr; }

  const std::string& path() const { return path_; }
  void SetPath(std::string path) {
    path_ = std::move(path);
    held_.reset();
    cached_.reset();
  }
  void Set(std::shared_ptr<T> asset) {
    held_ = std::move(asset);
    path_.clear();
    cached_.reset();
  }
  bool empty() const { return !held_ && path_.empty(); }

 private:
  std::string path_;
  std::shared_ptr<T> held_;
  mutable std::weak_ptr<T> cached_;
};

// A reference field: a resource path (string) or null. Anything else is a problem of that field.
template <class T>
void ReadRef(const engine::JsonReader& r, std::string_view key, AssetRef<T>& out) {
  std::string path;
  if (r.Read(key, path)) out.SetPath(path);
}

// The resource paths of an array field; a null element gives the empty path, anything else that
// is not a string is a problem of that element.
std::vector<std::string> ReadPathList(const engine::JsonReader& r, std::string_view key);

// A list of references: an array of resource paths (null entries stay as empty references).
template <class T>
void ReadRefList(const engine::JsonReader& r, std::string_view key, std::vector<AssetRef<T>>& out) {
  if (!r.Has(key)) return;
  std::vector<AssetRef<T>> list;
  for (auto& p : ReadPathList(r, key)) {
    AssetRef<T> ref;
    ref.SetPath(std::move(p));
    list.push_back(std::move(ref));
  }
  out = std::move(list);
}

// A string read from an array element (the element itself, not a member of it).
bool ReadElement(const engine::JsonReader& element, std::string& out);

// Resolves a list of references, dropping the ones that name nothing.
template <class T>
std::vector<std::shared_ptr<T>> Resolve(const std::vector<AssetRef<T>>& refs) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& r : refs)
    if (auto a = r.get()) out.push_back(std::move(a));
  return out;
}
