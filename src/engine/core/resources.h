#pragma once
// Resources by path from the content folder, as the engine's Resources.Load does: a path has no
// extension and "/" separators ("Economy", "Difficulties/Casual").
//   - data assets: "<path>.json", one object {"type": "<AssetType>", ...fields}, built through the
//     registry of asset types and read with the checked JSON reader;
//   - text: "<path>.txt" (or any file with that stem); bytes: the raw file.
// Loaded assets are cached by path; UnloadUnusedAssets drops what nobody holds any more.
// A missing or malformed asset is a clear error naming the file and the field, answered with null.
//
// Besides the content folder, a folder elsewhere on the system can be known by a name (Mount): a
// path whose first segment is that name ("Library/data/core/images/x.png") is looked up inside
// that folder, with the same checks as a content path (relative, no "..", no way out of it).
//
// A path that failed is looked for again at its next lookup (the file may have been mended), but
// the same failure is reported only once.
//
// Every path is checked the one same way (relative, "/"-separated, no "..", and the file it names
// inside the content folder or its mounted folder, links followed): content names these paths, and
// a path from content must never open a file elsewhere. The engine's other readers (sounds, images,
// fonts, videos) get their files through FileOnDisk for the same reason.
//
// An asset being read may load the assets it names. A chain that comes back to an asset still
// being read (a wave naming itself, two assets naming each other) is broken there with an error
// naming the files; so is a chain nested deeper than kMaxNesting. Once the application is asked to
// quit, loads answer null, so a long load ends within a frame.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader;

// Base of every data asset.
class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;          // file stem, as the engine names an asset
  std::string resourcePath;  // path it was loaded from
  // Reads the asset's own fields; problems are collected in the reader, not thrown.
  virtual void Read(JsonReader& reader) = 0;
};

class AssetTypes {
 public:
  using Factory = std::function<std::unique_ptr<Asset>()>;
  static void Register(std::string typeName, Factory make);
  static bool IsRegistered(std::string_view typeName);
  static std::unique_ptr<Asset> Make(std::string_view typeName);
};

class Resources {
 public:
  explicit Resources(std::string contentRoot);

  // Static facade over the application's resources.
  static std::shared_ptr<Asset> Load(std::string_view path);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path));
  }
  // Every data asset under a folder (recursively), sorted by path; bad files are logged and skipped.
  static std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view folder);
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAll(folder))
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
    return out;
  }
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<unsigned char>> LoadBytes(std::string_view pathWithExtension);
  static bool Exists(std::string_view path);
  static void UnloadUnusedAssets();
  // Makes folder known by name (a single path segment); an empty folder forgets the name.
  static void Mount(const std::string& name, const std::string& folder);
  // The file on disk for a path given with its extension, in the content folder or a mounted one,
  // when the path is acceptable and a regular file is there; otherwise nullopt, and reason (when
  // given) says why.
  static std::optional<std::string> FileOnDisk(std::string_view pathWithExtension, std::string* reason = nullptr);

  static constexpr int kMaxNesting = 64;

  const std::string& root() const { return root_; }
  std::size_t cachedCount() const;

  // Instance side used by the facade.
  std::shared_ptr<Asset> load(std::string_view path);
  std::vector<std::shared_ptr<Asset>> loadAll(std::string_view folder);
  std::optional<std::string> loadText(std::string_view path);
  std::optional<std::vector<unsigned char>> loadBytes(std::string_view pathWithExtension);
  bool exists(std::string_view path) const;
  void unloadUnused();
  void mount(const std::string& name, const std::string& folder);
  std::optional<std::string> fileOnDisk(std::string_view pathWithExtension, std::string* reason) const;

 private:
  // Reads the asset at key; what is wrong with the file goes to report.
  std::shared_ptr<Asset> read(const std::string& key, std::vector<std::string>& report);
  // The folder with its links followed, or null when it cannot be resolved. Worked out once per
  // folder: every file check compares against it, and a content folder does not move while the
  // game runs.
  const std::string* realFolder(const std::string& folder) const;

  std::string root_;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache_;
  std::map<std::string, std::string, std::less<>> mounts_;               // name -> folder
  mutable std::map<std::string, std::string, std::less<>> realFolders_;  // folder -> resolved
  // The report of each path whose load failed, so that the same failure is reported once rather
  // than at every lookup.
  std::map<std::string, std::vector<std::string>, std::less<>> failed_;
  // The assets being read, outermost first: the chain a reference loop is reported with.
  std::vector<std::string> reading_;
  bool quitReported_ = false;
};

}  // namespace engine
