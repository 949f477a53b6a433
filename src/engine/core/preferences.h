#pragma once
// Persistent key-value preferences (int, float, string), kept in "prefs.json" in the data folder.
// Set* changes memory only; Save() writes the file atomically (temporary file, flush, rename), so
// a crash mid-write leaves the old or the new values, never a torn file. An unreadable file is
// moved aside to "prefs.json.corrupt", reported through the log hook, and the game starts with
// defaults.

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
  void set(const std::string& key, std::variant<int, float, std::string> value);
  bool has(const std::string& key) const;
  void erase(const std::string& key);
  void clear();
  bool save();   // false (and an error logged) when the file could not be written
  bool load();   // false when the file existed but could not be read; defaults are then in force

  const std::string& filePath() const { return path_; }

  // Called between writing the temporary file and renaming it over the real one; answering false
  // stops the save there, as a crash at that moment would. For tests of the atomic write.
  std::function<bool()> beforeRename;

 private:
  std::string path_;
  std::map<std::string, std::variant<int, float, std::string>> values_;
};

}  // namespace engine
