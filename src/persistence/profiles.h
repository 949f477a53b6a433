#pragma once
// The account's profiles: up to five, one per profile slot, each a row of the table Profile in
// the account's "profiles.db". A profile carries the player's options (mirrored from the
// preferences through Settings), the overall progress (mastery, completed runs, highest difficulty
// won, Apex levels, province XP, stones) and the tips already shown. Each slot also owns its own
// database file with saves and histories (DatabaseManager).
//
// ProfilesManager remembers the account's current slot in the preferences, loads the current
// profile (making its row on first use), switches slots (dropping every per-slot store first),
// saves, reads and deletes rows. "profiles.db" is open only inside those operations.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "foundation/boundary/boundary_answer.h"
#include "foundation/settings/settings_profile.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "persistence/sqlite_table.h"
#include "persistence/store_paths.h"

class Profile : public SettingsProfile {
 public:
  ProfileSlotID Slot = ProfileSlotID::None;
  db::DateTime LastPlayed = db::MinDateTime();
  std::optional<std::string> Name;
  int RunsCompleted = 0;
  int MasteryLevel = 0;
  int VaviruXP = 0;
  GameDifficulty HighestDifficultyBeaten = GameDifficulty::None;
  bool Tutorial_Backpack = false, Tutorial_BattleBasics = false, Tutorial_Consumables = false,
       Tutorial_DayNightCycle = false, Tutorial_EliteBattle = false, Tutorial_Elusives = false,
       Tutorial_Minions = false, Tutorial_Shrines = false, Tutorial_Ultimates = false;
  int MaxApexLevels = 0;
  int UzirXP = 0;
  int ScorchedLandsXP = 0;
  // The stones are SettingsProfile's fields (the screens read them there); their columns keep
  // their names and places in the table.
  bool SetCustomLanguage = false;

  static const db::RecordMap<Profile>& Map();
  static constexpr int MAX_PROVINCE_XP = 20000;

  // The loaded profile, or null.
  static Profile* Current();

  // Refreshes the derived columns and writes the row.
  void Save() override;
  // LastPlayed now, RunsCompleted from the run history, MasteryLevel from the roster's unlocked
  // heroes; then the artifact catalogue re-reads which artifacts are unlocked. Writes nothing.
  void Update();
  // MasteryLevel again from the roster's unlocked heroes (the sum of their levels); a hero's level
  // up calls it, so the home screen and the Arena's lock follow at once. Writes nothing.
  void RefreshMastery();

  int AssignedApexLevels() const;
  int AvailableApexLevels() const { return MaxApexLevels - AssignedApexLevels(); }

  int GetXP_Province(Province p) const;
  void AddXP_Province(Province p, int xp);
  void SetXP_Province(Province p, int xp);
  float GetProvinceProgress(Province p) const;

  int GetStones(ComboType school) const;
  void AddStones(ComboType school, int amount);
  // Sets the count outright. The stones notice carries the change (new count minus old), so that
  // the run history, which adds every notice's amount as stones earned, counts real changes.
  void SetStones(ComboType school, int amount);
  bool SpendStones(ComboType school, int stones);

 private:
  int* XPField(Province p);
  int* StonesField(ComboType school);
  void SaveAndRaiseStones(ComboType school, int amount);
};

class ProfilesManager {
 public:
  ProfilesManager() = delete;

  static constexpr const char* CURRENT_PROFILE_KEY = "ProfilesManager.CurrentProfile_";

  // The account's remembered slot (One when nothing is stored); writing stores and flushes the
  // preferences at once.
  static ProfileSlotID CurrentProfileID();
  static void SetCurrentProfileID(ProfileSlotID slot);
  static Profile* CurrentProfile();

  // Makes `slot` current (dropping every per-slot store when it changes) and loads its profile,
  // making its row on first use; null when "profiles.db" cannot be opened.
  static Profile* LoadProfile(ProfileSlotID slot);
  static void Save(Profile& entry);
  // The slot's row, or none.
  static std::optional<Profile> Get(ProfileSlotID slot);
  // Deletes the row and the slot's folder; false when the file cannot be opened or the folder
  // cannot be deleted (the row stays deleted then).
  static bool Delete(ProfileSlotID slot);
  static void Close();

  // Drops every per-slot store in the fixed order: the artifact catalogue's state, the hero
  // roster, the run history, the battle history, then the two save caches.
  static void DropSlotStores();

  // The signed-in account's locale, lower-cased language code first ("en-us"); unset while no
  // publisher account handler exists. Set by the account handler.
  static inline BoundaryAnswer<std::string()> AccountLocale{"Account.Locale"};
  // What follows a profile load: the achievements count on from the rows of the profile now
  // loaded. Set by the achievements with the stores' answers.
  static inline BoundaryAnswer<void()> ProfileLoaded{"Profiles.ProfileLoaded"};

  // Forgets the loaded profile (tests and a fresh application).
  static void Reset();
  // Makes a fresh application drop every store's shared state (the loaded profile, the per-slot
  // stores and their connections, the card catalogue); called by each store on first use.
  static void HookReset();
};

// Moves the single database of builds without profiles into the account's slot One. Earlier
// builds moved it to "profiles/One" directly in the data folder, where nothing reads it once an
// account is signed in, so a file found there moves on as well. Runs once an account id is known;
// a target that exists already is never overwritten (the move is reported and the file stays).
class MigrateToProfiles : public engine::Component {
 public:
  static void Run();

 protected:
  void Awake() override;
};
