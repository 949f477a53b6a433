#pragma once
// Where the stores keep their files, and the checks every path passes before a store opens,
// moves or deletes it.
//
//   <data folder>/<account id>/profiles.db                 the account's profile table
//   <data folder>/<account id>/profiles/<slot>/dataDB.db   one database per profile slot
//   <data folder>/dataDB.db                                the single database of builds before
//                                                          profiles, moved once into slot One
//
// The account id comes from the publisher account and becomes a folder name, so it is checked
// by the settings' rule (1 to 64 letters, digits, '-' and '_') before any path is made from it,
// and every path is checked to lie inside the data folder. Paths are joined, never concatenated.

#include <filesystem>
#include <optional>
#include <string>

// The profile slots of an account; the member names are the slot folders' names.
enum class ProfileSlotID : int { None = 0, One = 1, Two = 2, Three = 3, Four = 4, Five = 5 };

namespace store_paths {

namespace fs = std::filesystem;

inline constexpr const char* PROFILES_DB = "profiles.db";
inline constexpr const char* PROFILES_FOLDER = "profiles";
inline constexpr const char* SLOT_DB = "dataDB.db";

// "None", "One" .. "Five".
std::string SlotName(ProfileSlotID slot);

fs::path DataFolder();
// The account's folder, or none (with the reason) when the id is not a safe folder name.
std::optional<fs::path> AccountFolder(const std::string& accountId, std::string* error = nullptr);
std::optional<fs::path> ProfilesFolder(const std::string& accountId, std::string* error = nullptr);
std::optional<fs::path> SlotFolder(const std::string& accountId, ProfileSlotID slot, std::string* error = nullptr);
std::optional<fs::path> SlotDatabase(const std::string& accountId, ProfileSlotID slot, std::string* error = nullptr);
std::optional<fs::path> ProfilesDatabase(const std::string& accountId, std::string* error = nullptr);

// Whether the path lies inside the data folder (symbolic links resolved), the data folder itself
// excluded.
bool InsideDataFolder(const fs::path& p, std::string* error = nullptr);

// Makes the account's "profiles" folder and one folder per slot (None included).
bool MakeSlotFolders(const std::string& accountId, std::string* error = nullptr);

// The path relative to the data folder with the account's folder left out ("profiles/One/dataDB.db"):
// what a message may name without naming the account.
std::string Describe(const fs::path& p);

// Keeps a file that cannot be used: moves it (or, with copy, copies it) to a new name beside it,
// "<name>.unreadable-<yyyyMMdd-HHmmss>" with a counter when that is taken; its log and journal go
// (or, with copy, its log is copied) beside it under the new name. Answers the new path.
std::optional<fs::path> KeepAside(const fs::path& file, bool copy, std::string* error = nullptr);

}  // namespace store_paths
