#pragma once
// Persistent key-value preferences (int, float, string), kept in "prefs.json" in the data folder.
// Set* changes memory only; Save() writes the file atomically (temporary file, flush, rename), so
// a crash mid-write leaves the old or the new values, never a torn file, and a failed write leaves
// no temporary file behind.
//
// The file is outside input. Only a regular file of at most kMaxFileBytes is read (a FIFO would
// block the start, a link to a device would never end). A file that is not a preferences file at
// all is moved aside to "prefs.json.corrupt" and the game starts with defaults; a single key of the
// wrong type, an integer beyond int or a float that is not finite is refused on its own, with the
// key named, and the other keys load (a copy of the file is kept as "prefs.json.corrupt"). A float
// that is not finite is refused by Set as well: the file could not hold it.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
 public:
  explicit Preferences(std::string filePath);

  // Static facade over the application's preferences.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // The same, on this instance.
  int getInt(const std::string& key, int def) const;
  float getFloat(const std::string& key, float def) const;
  std::string getString(const std::string& key, const std::string& def) const;
  // False (and an error logged) when the value is refused: a float that is not finite.
  bool set(const std::string& key, std::variant<int, float, std::string> value);
  bool has(const std::string& key) const;
  void erase(const std::string& key);
  void clear();
  bool save();  // false (and an error logged) when the file could not be written
  bool load();  // false when the file existed but could not be read; defaults are then in force

  const std::string& filePath() const { return path_; }

  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // Called between writing the temporary file and renaming it over the real one; answering false
  // stops the save there, as a crash at that moment would. For tests of the atomic write.
  std::function<bool()> beforeRename;

 private:
  std::string path_;
  std::map<std::string, std::variant<int, float, std::string>> values_;
};

}  // namespace engine
