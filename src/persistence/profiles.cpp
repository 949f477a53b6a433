/*
 * Stores player profiles as rows keyed by slot and keeps the loaded one in memory as the current
 * profile. Changes to XP or stones go through Profile::Save, which recomputes the derived columns
 * from the per-slot stores, writes the row and is followed by a change notice. ProfilesManager
 * opens the shared connection for an operation and closes it before returning, so one operation
 * must not rely on it after calling another. LoadProfile ties the parts together: it drops the old
 * slot's stores, remembers the new slot, reads or makes the row, and then applies the language.
 * MigrateToProfiles moves an older database file into slot One and loads that slot.
 */
#include "persistence/profiles.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/achievement_db.h"
#include "persistence/arena_save_game.h"
#include "persistence/artifact_collection.h"
#include "persistence/battle_history.h"
#include "persistence/database_manager.h"
#include "persistence/hero_collection.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"
#include "persistence/store_checkpoints.h"

namespace fs = std::filesystem;

namespace {

// Owns the loaded profile. Pointers handed out by CurrentProfile() point into it and dangle after
// the next LoadProfile or Reset, so callers should fetch the pointer again instead of keeping it.
std::unique_ptr<Profile>& CurrentSlot() {
  static std::unique_ptr<Profile> current;
  return current;
}

// The connection to "profiles.db" while an operation runs.
std::unique_ptr<db::Connection>& ProfilesDb() {
  static std::unique_ptr<db::Connection> connection;
  return connection;
}

std::string SlotWord(ProfileSlotID slot) { return store_paths::SlotName(slot); }

// Opens "profiles.db" (making the account's "profiles" folder and the table first); false when
// that fails (reported).
bool OpenProfiles() {
  ProfilesManager::HookReset();
  std::string why;
  auto file = store_paths::ProfilesDatabase(Settings::Ludavox_ProfileID(), &why);
  if (!file) {
    GameLog::Error("Profiles: the profiles file cannot be opened: " + why);
    return false;
  }
  auto folder = store_paths::ProfilesFolder(Settings::Ludavox_ProfileID(), &why);
  // The error code is not examined here: an existing folder is fine, and a folder that could not
  // be made shows up as a failed open just below.
  std::error_code ec;
  if (folder) fs::create_directories(*folder, ec);
  ProfilesDb() = OpenStoreFile(*file, "Profiles");
  if (!ProfilesDb()) return false;
  try {
    // Runs at every open, so the table is there before any read or write, also in a file that was
    // just created.
    ProfilesDb()->CreateTable(Profile::Map());
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Profiles: the Profile table cannot be made: ") + e.what());
    // Clears the half-prepared connection, so that a false result from here leaves nothing open
    // behind it.
    ProfilesDb().reset();
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- Profile

const db::RecordMap<Profile>& Profile::Map() {
  // Built once, on the first call, and shared afterwards. Slot is the key that FindByKey looks up
  // and InsertOrReplace matches on, so a slot has at most one row. The strings are the column
  // names in players' existing files; renaming a member is harmless, renaming its string is not.
  static const db::RecordMap<Profile> map = [] {
    db::RecordMap<Profile> m("Profile");
    m.Enum("Slot", &Profile::Slot)
        .Key()
        .Unique()
        .Date("LastPlayed", &Profile::LastPlayed)
        .Text("Name", &Profile::Name)
        .Int("RunsCompleted", &Profile::RunsCompleted)
        .Int("MasteryLevel", &Profile::MasteryLevel)
        .Float("Volume_Master", &Profile::Volume_Master)
        .Float("Volume_FX", &Profile::Volume_FX)
        .Float("Volume_Ambience", &Profile::Volume_Ambience)
        .Float("Volume_Music", &Profile::Volume_Music)
        .Bool("TravelSpeed_Teleport", &Profile::TravelSpeed_Teleport)
        .Int("Resolution_X", &Profile::Resolution_X)
        .Int("Resolution_Y", &Profile::Resolution_Y)
        .Bool("ShowTips", &Profile::ShowTips)
        .Bool("FPSMode", &Profile::FPSMode)
        .Bool("SetHeroPositions", &Profile::SetHeroPositions)
        .Bool("HideCharacterDialogues", &Profile::HideCharacterDialogues)
        .Bool("SpeedUpEnemyTurnCycle", &Profile::SpeedUpEnemyTurnCycle)
        .Int("VaviruXP", &Profile::VaviruXP)
        .Enum("HighestDifficultyBeaten", &Profile::HighestDifficultyBeaten)
        .Bool("Tutorial_Backpack", &Profile::Tutorial_Backpack)
        .Bool("Tutorial_BattleBasics", &Profile::Tutorial_BattleBasics)
        .Bool("Tutorial_Consumables", &Profile::Tutorial_Consumables)
        .Bool("Tutorial_DayNightCycle", &Profile::Tutorial_DayNightCycle)
        .Bool("Tutorial_EliteBattle", &Profile::Tutorial_EliteBattle)
        .Bool("Tutorial_Elusives", &Profile::Tutorial_Elusives)
        .Bool("Tutorial_Minions", &Profile::Tutorial_Minions)
        .Bool("Tutorial_Shrines", &Profile::Tutorial_Shrines)
        .Bool("Tutorial_Ultimates", &Profile::Tutorial_Ultimates)
        .Int("MaxApexLevels", &Profile::MaxApexLevels)
        .Int("UzirXP", &Profile::UzirXP)
        .Int("ScorchedLandsXP", &Profile::ScorchedLandsXP)
        .Int("Stones_Arcana", &Profile::Stones_Arcana)
        .Int("Stones_Nature", &Profile::Stones_Nature)
        .Int("Stones_Elemental", &Profile::Stones_Elemental)
        .Int("Stones_Void", &Profile::Stones_Void)
        .Int("Stones_Light", &Profile::Stones_Light)
        .Int("Stones_Shock", &Profile::Stones_Shock)
        .Int("Language", &Profile::Language)
        .Bool("FPSModeUserSet", &Profile::FPSModeUserSet)
        .Bool("SetCustomLanguage", &Profile::SetCustomLanguage);
    return m;
  }();
  return map;
}

Profile* Profile::Current() { return ProfilesManager::CurrentProfile(); }

void Profile::Save() {
  Update();
  ProfilesManager::Save(*this);
}

// The counts come from the shared stores, which belong to the current slot and not to this
// object's Slot. Calling it on a profile of another slot would give that profile the current
// slot's numbers.
void Profile::Update() {
  LastPlayed = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  RunsCompleted = RunHistory::Instance().CompletedCount();
  RefreshMastery();
  ArtifactCollection::Instance().UpdateLocked();
}

// Recomputes the sum from nothing, so repeated calls cannot drift. Unlocked heroes at levels 3 and
// 5 give 8; null entries are skipped.
void Profile::RefreshMastery() {
  int mastery = 0;
  for (const auto& hero : HeroCollection::Instance().All(HeroCollection::Source::Unlocked))
    if (hero) mastery += static_cast<int>(hero->Level());
  MasteryLevel = mastery;
}

// Adds up what the active banes cost at present; AvailableApexLevels subtracts this from the
// maximum. With a maximum of 10 and banes costing 3 and 4, 7 are assigned and 3 remain.
int Profile::AssignedApexLevels() const {
  int sum = 0;
  for (const auto& bane : BaneAsset::ActiveBanes)
    if (bane) sum += bane->CurrentCost();
  return sum;
}

// The one place that ties a province to its counter. Provinces without a counter give null, so
// callers must test the result before using it.
int* Profile::XPField(Province p) {
  switch (p) {
    case Province::Vaviru: return &VaviruXP;
    case Province::Scorched_Lands: return &ScorchedLandsXP;
    case Province::Uzir: return &UzirXP;
    default: return nullptr;
  }
}

int Profile::GetXP_Province(Province p) const {
  // The cast lets const readers share the lookup; the pointer is only read through here, so the
  // object stays unchanged.
  int* f = const_cast<Profile*>(this)->XPField(p);
  return f ? *f : 0;
}

void Profile::AddXP_Province(Province p, int xp) {
  // The sum is made in 64 bits so that it cannot overflow before the clamp. At 19990 XP, adding 50
  // stores 20000, while the notice below still carries the 50 that was passed in.
  if (int* f = XPField(p)) *f = static_cast<int>(std::clamp<int64_t>(int64_t{*f} + xp, 0, MAX_PROVINCE_XP));
  else GameLog::Warning("Province XP not supported for " + std::to_string(static_cast<int>(p)));
  Save();
  EventProvinceXPChanged::Trigger(this, EventProvinceXPChanged(p, xp));
}

void Profile::SetXP_Province(Province p, int xp) {
  if (int* f = XPField(p)) *f = std::clamp(xp, 0, MAX_PROVINCE_XP);
  else GameLog::Warning("Province XP not supported for " + std::to_string(static_cast<int>(p)));
  Save();
  EventProvinceXPChanged::Trigger(this, EventProvinceXPChanged(p, xp));
}

float Profile::GetProvinceProgress(Province p) const {
  const int* f = const_cast<Profile*>(this)->XPField(p);
  if (!f) return 0;
  if (*f < 1) return static_cast<float>(*f);
  // The fraction is capped at 1, which also covers a stored value above the maximum; 5000 of 20000
  // gives 0.25.
  return std::min(1.0f, static_cast<float>(*f) / static_cast<float>(MAX_PROVINCE_XP));
}

int* Profile::StonesField(ComboType school) {
  switch (school) {
    case ComboType::Elemental: return &Stones_Elemental;
    case ComboType::Arcana: return &Stones_Arcana;
    case ComboType::Nature: return &Stones_Nature;
    case ComboType::Void: return &Stones_Void;
    case ComboType::Light: return &Stones_Light;
    default: return nullptr;
  }
}

int Profile::GetStones(ComboType school) const {
  int* f = const_cast<Profile*>(this)->StonesField(school);
  return f ? *f : 0;
}

// Saves before raising the notice, so listeners run after the write has been attempted. A failed
// write is only logged, and the notice goes out regardless.
void Profile::SaveAndRaiseStones(ComboType school, int amount) {
  Save();
  EventStonesChanged::Trigger(this, EventStonesChanged(school, amount));
}

void Profile::AddStones(ComboType school, int amount) {
  if (int* f = StonesField(school)) *f += amount;
  SaveAndRaiseStones(school, amount);
}

void Profile::SetStones(ComboType school, int amount) {
  int change = 0;
  if (int* f = StonesField(school)) {
    // Taken before the field is overwritten: going from 30 to 12 raises the notice with -18. A
    // school without a field leaves the change at 0.
    change = amount - *f;
    *f = amount;
  }
  SaveAndRaiseStones(school, change);
}

bool Profile::SpendStones(ComboType school, int stones) {
  // Refuses before anything is touched: no save and no notice. With 10 stones, spending 4 leaves 6
  // and raises -4, while spending 11 returns false. A school without a field counts as 0 stones.
  if (GetStones(school) < stones) return false;
  if (int* f = StonesField(school)) *f -= stones;
  SaveAndRaiseStones(school, -stones);
  return true;
}

// ---------------------------------------------------------------- ProfilesManager

ProfileSlotID ProfilesManager::CurrentProfileID() {
  // The account id is part of the key, so accounts on the same machine remember their slots
  // separately.
  int v = engine::Preferences::GetInt(CURRENT_PROFILE_KEY + Settings::Ludavox_ProfileID(), 1);
  // Checked before the cast, since a preference can hold any integer. A stored 7 yields slot One;
  // the stored value itself is not corrected here.
  if (v < 0 || v > 5) {
    GameLog::Warning("Profiles: the remembered profile slot " + std::to_string(v) + " is not a slot; slot One is used");
    return ProfileSlotID::One;
  }
  return static_cast<ProfileSlotID>(v);
}

void ProfilesManager::SetCurrentProfileID(ProfileSlotID slot) {
  engine::Preferences::SetInt(CURRENT_PROFILE_KEY + Settings::Ludavox_ProfileID(), static_cast<int>(slot));
  engine::Preferences::Save();
}

Profile* ProfilesManager::CurrentProfile() { return CurrentSlot().get(); }

// LoadProfile calls this before it remembers the new slot, so a store that asks for the current
// slot ID while being dropped still gets the old one.
void ProfilesManager::DropSlotStores() {
  ArtifactCollection::ChangeProfile();
  HeroCollection::ChangeProfileOfInstance();
  RunHistory::ChangeProfileOfInstance();
  BattleHistory::ChangeProfileOfInstance();
  AchievementDB::ChangeProfileOfInstance();
  SaveGame::Clear();
  ArenaSaveGame::Clear();
  DatabaseManager::DropKeptConnection();
}

Profile* ProfilesManager::LoadProfile(ProfileSlotID slot) {
  // From here until the new profile is installed, CurrentProfile() is null, also for code reached
  // through Update() below.
  CurrentSlot().reset();
  std::string why;
  if (!store_paths::MakeSlotFolders(Settings::Ludavox_ProfileID(), &why))
    engine::Debug::LogError("ProfilesManager: the profile folders cannot be made: " + why);
  // The comparison has to come before the new slot is remembered; afterwards both sides would be
  // equal and the old slot's stores would stay in use.
  if (slot != CurrentProfileID()) DropSlotStores();
  SetCurrentProfileID(slot);

  std::unique_ptr<Profile> profile;
  if (OpenProfiles()) {
    std::optional<Profile> row;
    try {
      row = ProfilesDb()->FindByKey(Profile::Map(), db::Value{int64_t{static_cast<int>(slot)}});
    } catch (const std::exception& e) {
      GameLog::Error("Profiles: the row of profile slot " + SlotWord(slot) + " cannot be read (" + e.what() +
                     "); a new profile is made in its place");
    }
    if (row) {
      profile = std::make_unique<Profile>(std::move(*row));
    } else {
      profile = std::make_unique<Profile>();
      profile->Slot = slot;
      engine::Debug::Log("ProfilesManages Making new Profile");
    }
    // Save below opens and closes the same shared connection itself, so this one is finished with
    // first.
    ProfilesDb().reset();
    // Must follow the dropping of the old stores and the change of slot, because it reads run and
    // hero counts from whatever stores are current.
    profile->Update();
    // Writes the row directly, since Profile::Save would repeat the Update just done. If the write
    // fails, the profile still becomes current in memory.
    Save(*profile);
    CurrentSlot() = std::move(profile);
  }

  if (Profile* current = CurrentSlot().get()) {
    // An account without a locale (the desktop's local one) leaves the language as it is.
    std::string locale = AccountLocale ? AccountLocale() : std::string();
    // The account's locale counts only while the profile has no language of its own; a language
    // already chosen wins.
    if (!locale.empty() && current->Language == static_cast<int>(Localizer::Languages::None)) {
      // The unsigned char parameter matters: std::tolower is undefined for negative values, which
      // a plain char may hold. "EN-US" becomes "en-us".
      std::transform(locale.begin(), locale.end(), locale.begin(), [](unsigned char c) { return std::tolower(c); });
      Localizer::ChangeLanguageViaLanguageCode(locale);
    }
    // Read after the locale step, so a language stored on the profile by that step would be picked
    // up here. None leaves the localizer alone.
    const auto language = static_cast<Localizer::Languages>(current->Language);
    engine::Debug::Log("LoadProfile1 - Current Language = " + Localizer::MemberName(language));
    if (language != Localizer::Languages::None) Localizer::ChangeLanguage(language);
  }
  ProfilesDb().reset();
  // Also runs when no profile could be loaded, so whatever is set here must cope with
  // CurrentProfile() being null.
  if (ProfileLoaded) ProfileLoaded();
  return CurrentSlot().get();
}

// Writes the entry as it stands, replacing the row with the same slot. Callers get no result:
// failures appear only in the log.
void ProfilesManager::Save(Profile& entry) {
  if (!OpenProfiles()) return;
  try {
    ProfilesDb()->InsertOrReplace(Profile::Map(), entry);
  } catch (const std::exception& e) {
    GameLog::Error("Profiles: profile slot " + SlotWord(entry.Slot) + " cannot be saved: " + e.what());
  }
  ProfilesDb().reset();
}

// An empty result can mean that the file did not open, that the row could not be read or that
// there is no row; only the log tells these apart.
std::optional<Profile> ProfilesManager::Get(ProfileSlotID slot) {
  if (!OpenProfiles()) return std::nullopt;
  std::optional<Profile> row;
  try {
    row = ProfilesDb()->FindByKey(Profile::Map(), db::Value{int64_t{static_cast<int>(slot)}});
  } catch (const std::exception& e) {
    GameLog::Error("Profiles: the row of profile slot " + SlotWord(slot) + " cannot be read: " + e.what());
  }
  ProfilesDb().reset();
  return row;
}

bool ProfilesManager::Delete(ProfileSlotID slot) {
  std::optional<Profile> row = Get(slot);
  if (!row) return true;
  if (!OpenProfiles()) return false;
  try {
    ProfilesDb()->Delete(Profile::Map(), *row);
  } catch (const std::exception& e) {
    GameLog::Error("Profiles: profile slot " + SlotWord(slot) + " cannot be deleted: " + e.what());
    ProfilesDb().reset();
    return false;
  }
  ProfilesDb().reset();
  std::string why;
  auto folder = store_paths::SlotFolder(Settings::Ludavox_ProfileID(), slot, &why);
  std::error_code ec;
  if (folder && slot != ProfileSlotID::None && fs::exists(*folder, ec)) {
    // The slot folder is resolved and checked to lie inside the data folder before anything in it
    // is removed; a link in its place is removed itself, never followed. The store's checkpoint
    // thread lets go of the slot's files first, so it neither holds them nor makes a log anew.
    db::LetGoOfFolder(folder->string());
    fs::remove_all(*folder, ec);
    if (!ec) return true;
    why = ec.message();
  } else if (folder) {
    // The folder's path is known but there is nothing to remove, so deleting the row was all the
    // work.
    return true;
  }
  // Reached when the slot folder could not be resolved or could not be removed completely; why
  // holds the matching reason.
  GameLog::Error("Error occured trying to delete profile " + SlotWord(slot) + " files!");
  GameLog::Error(why);
  return false;
}

void ProfilesManager::Close() {
  if (!ProfilesDb()) {
    GameLog::Error("Profiles: closing a connection that is not open");
    return;
  }
  ProfilesDb().reset();
}

void ProfilesManager::HookReset() {
  // Initialising a local static runs once, so the hook is registered a single time however often
  // this is called. The comma expression discards the call's result and yields true to initialise
  // the flag.
  static const bool hooked = (engine::Application::AddResetHook([] {
                                DropSlotStores();
                                Reset();
                              }),
                              true);
  (void)hooked;
}

void ProfilesManager::Reset() {
  CurrentSlot().reset();
  ProfilesDb().reset();
}

// ---------------------------------------------------------------- MigrateToProfiles

void MigrateToProfiles::Run() {
  std::string why;
  auto target = store_paths::SlotDatabase(Settings::Ludavox_ProfileID(), ProfileSlotID::One, &why);
  if (!target) return;  // no account yet: the files wait where they are
  const fs::path data = store_paths::DataFolder();
  // The order decides which file wins when both exist: the one directly in the data folder is
  // moved, and the one under "One" then finds the target taken and stays.
  const fs::path sources[] = {data / store_paths::SLOT_DB,
                              data / store_paths::PROFILES_FOLDER / "One" / store_paths::SLOT_DB};
  std::error_code ec;
  for (const fs::path& source : sources) {
    if (!fs::is_regular_file(source, ec)) continue;
    // The try block is inside the loop, so a failure with one source is logged and the next source
    // still gets its turn.
    try {
      if (!store_paths::MakeSlotFolders(Settings::Ludavox_ProfileID(), &why)) throw std::runtime_error(why);
      // Checked explicitly because a rename may silently replace an existing file, which would
      // destroy the slot's saves.
      if (fs::exists(*target, ec))
        throw std::runtime_error(store_paths::Describe(*target) + " exists already; " + store_paths::Describe(source) +
                                 " stays where it is");
      fs::rename(source, *target, ec);
      if (ec) throw std::runtime_error(ec.message());
      // The file's log goes with it: it holds commits the file does not have yet.
      for (const char* side : {"-wal", "-shm"}) {
        fs::path from = source, to = *target;
        // Appends to the file name itself; the / operator would make the suffix a separate path
        // component.
        from += side;
        to += side;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
      }
      engine::Debug::Log("MigrateToProfiles: " + store_paths::Describe(source) + " moved into profile slot One");
      // Makes slot One the remembered slot, even if another was remembered before, and creates its
      // row if there is none.
      ProfilesManager::LoadProfile(ProfileSlotID::One);
    } catch (const std::exception& e) {
      GameLog::Error("Error occured in MigrateToProfiles");
      GameLog::Error(e.what());
    }
  }
}

void MigrateToProfiles::Awake() {
  Run();
  // The component's work is done after one run, so its game object is removed.
  engine::Destroy(gameObject());
}
