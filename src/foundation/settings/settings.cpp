/*
 * Reads and writes the player's options and keeps the selections of the current run. An option
 * getter takes the loaded profile's field when the option is mirrored there, and otherwise the
 * stored preference; mirrored setters write both. Volumes, language, display mode and AI
 * difficulty are checked on reading, so a bad stored number is replaced in the answer and
 * reported, while the stored number stays as it is. Selections sit in static memory and are
 * cleared by ResetSelections, which a hook registered during static initialisation calls on an
 * application reset. Changed options need a later Save() to reach storage.
 */
#include "foundation/settings/settings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"

using engine::Preferences;

namespace {
// The run's selections (profile, squad, game mode, seed, save slot) belong to one application
// run: the reset hooks put them back to their start values.
[[maybe_unused]] const bool kSelectionsResetHooked =
    (engine::Application::AddResetHook([] { Settings::ResetSelections(); }), true);
}  // namespace

namespace {

// A function-local static is built on first use, so code that runs during static initialisation
// can reach the id without depending on the order in which source files are initialised. TeamSlot
// works the same way.
std::string& ProfileIDSlot() {
  static std::string id;
  return id;
}

std::shared_ptr<Squad>& TeamSlot() {
  static std::shared_ptr<Squad> team;
  return team;
}

// An option the loaded profile also holds: the profile's field once loaded, else the preference.
float ReadMirrored(const char* key, float def, float SettingsProfile::*field) {
  // The profile is looked up again on each call and the pointer is not kept, so loading or
  // unloading a profile takes effect at the next read. Once one is loaded, its field wins even
  // where the preference holds another value.
  if (SettingsProfile* p = Settings::Profile()) return p->*field;
  return Preferences::GetFloat(key, def);
}
int ReadMirrored(const char* key, int def, int SettingsProfile::*field) {
  if (SettingsProfile* p = Settings::Profile()) return p->*field;
  return Preferences::GetInt(key, def);
}
// Booleans go through Settings::GetBool because the preferences keep them as integers; the type of
// the member pointer selects the overload.
bool ReadMirrored(const char* key, bool def, bool SettingsProfile::*field) {
  if (SettingsProfile* p = Settings::Profile()) return p->*field;
  return Settings::GetBool(key, def);
}
// The preference is written even with a profile loaded, so reads made while no profile is loaded
// still find the last chosen value. Without a profile only the preference changes, and a profile
// loaded later answers with its own field.
void WriteMirrored(const char* key, float v, float SettingsProfile::*field) {
  if (SettingsProfile* p = Settings::Profile()) p->*field = v;
  Preferences::SetFloat(key, v);
}
void WriteMirrored(const char* key, int v, int SettingsProfile::*field) {
  if (SettingsProfile* p = Settings::Profile()) p->*field = v;
  Preferences::SetInt(key, v);
}
void WriteMirrored(const char* key, bool v, bool SettingsProfile::*field) {
  if (SettingsProfile* p = Settings::Profile()) p->*field = v;
  Settings::SetBool(key, v);
}

// A stored value the game cannot use (a hand-edited or damaged preferences file, or a profile row
// written by something else) is replaced by a usable one; the first such read of a key in a run is
// reported with the key and the file.
void ReportUnusable(const char* key, const std::string& stored, const std::string& used) {
  static std::set<std::string> reported;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // The flag stays true after a reset, so the hook is registered once per process. The hook
    // empties the set, and each key can then be reported again in the next run.
    engine::Application::AddResetHook([] { reported.clear(); });
  }
  // The insert both tests and records the key: a repeated key gives false and ends the call here.
  // Getters may be called often, and this keeps one bad value from filling the log.
  if (!reported.insert(key).second) return;
  // A read can happen while there is no application instance; the message then carries an empty
  // file name.
  std::string file = engine::Application::Instance() ? engine::Application::Instance()->prefs().filePath() : "";
  GameLog::Warning("Preference \"" + std::string(key) + "\" (" + file + ") holds " + stored +
                   ", which is not usable; using " + used);
}

// Brings a volume into 0 to 1 for the caller: 1.5 becomes 1 and -0.2 becomes 0, each with a
// report. The setters store what they are given, so this is where the range is enforced.
float CheckedVolume(const char* key, float v) {
  // NaN needs its own test before the range check: both comparisons below are false for NaN, so it
  // would otherwise be returned as a usable volume.
  if (std::isnan(v)) {
    ReportUnusable(key, "NaN", "1");
    return 1.0f;
  }
  if (v < 0.0f || v > 1.0f) {
    float used = v < 0.0f ? 0.0f : 1.0f;
    ReportUnusable(key, engine::ToString(v), engine::ToString(used));
    return used;
  }
  return v;
}

}  // namespace

// CurrentProfile is tested before it is called, so with no profile store wired in the answer is
// null and the mirrored options fall back to the preferences.
SettingsProfile* Settings::Profile() { return CurrentProfile ? CurrentProfile() : nullptr; }

// ---- account profile id ----

bool Settings::IsValidProfileID(std::string_view id, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (id.empty()) return fail("it is empty");
  if (id.size() > PROFILE_ID_MAX_LENGTH)
    return fail("it is " + std::to_string(id.size()) + " characters long (at most " +
                std::to_string(PROFILE_ID_MAX_LENGTH) + ")");
  for (std::size_t i = 0; i < id.size(); ++i) {
    // The cast matters because std::isalnum is undefined for negative char values. The test
    // against 0x80 keeps the result to ASCII even under a locale that counts higher bytes as
    // letters, so a byte of a UTF-8 multi-byte character is refused.
    unsigned char c = static_cast<unsigned char>(id[i]);
    if (!(std::isalnum(c) && c < 0x80) && c != '-' && c != '_')
      return fail("character " + std::to_string(i + 1) + " is not a letter, digit, '-' or '_'");
  }
  return true;
}

const std::string& Settings::Ludavox_ProfileID() { return ProfileIDSlot(); }

// Validation runs before the slot is touched, so a refusal leaves the earlier id in place. An
// empty id is refused too; clearing the id is done by ResetSelections.
bool Settings::SetLudavox_ProfileID(const std::string& id, std::string* error) {
  std::string why;
  if (!IsValidProfileID(id, &why)) {
    // The id itself stays out of the log: it is the account's, even when it is refused.
    std::string message =
        "Account profile id refused: " + why + "; it names the account's data folder and preference key";
    GameLog::Error(message);
    if (error) *error = message;
    return false;
  }
  ProfileIDSlot() = id;
  return true;
}

// ---- squad ----

std::shared_ptr<Squad> Settings::CurrentTeam() {
  auto& team = TeamSlot();
  // The new squad is stored in the slot through the reference, which is why later reads get the
  // same object. With MakeEmptySquad unset the answer is null and nothing is stored, so the next
  // read tries again. Setting a null team likewise leads to a new empty squad on the next read.
  if (!team && MakeEmptySquad) team = MakeEmptySquad("empty");
  return team;
}

void Settings::SetCurrentTeam(std::shared_ptr<Squad> team) { TeamSlot() = std::move(team); }

// Restores the start values given in the class declaration, so a selection added there needs a
// line here as well, or it carries over into the next run. Preferences, profile fields and the
// CurrentProfile and MakeEmptySquad hooks are left alone.
void Settings::ResetSelections() {
  ProfileIDSlot().clear();
  TeamSlot().reset();
  GameMode = GameModeID::Singleplayer;
  DeveloperMode = false;
  LastSeed = 0;
  Difficulty = static_cast<GameDifficulty>(0);
  CanExit = false;
  CurrentSaveSlot = SaveGameSlot::One;
  LoadSavedGame = false;
  RunID.clear();
  HideBattlePopupTemp = false;
  AI::LocalPlayerAI = false;
}

// ---- booleans and dates ----

bool Settings::GetBool(const std::string& name, bool initValue) {
  return Preferences::GetInt(name, initValue ? 1 : 0) != 0;
}

void Settings::SetBool(const std::string& name, bool value) { Preferences::SetInt(name, value ? 1 : 0); }

Settings::DateTime Settings::MinDate() {
  using namespace std::chrono;
  return sys_seconds{sys_days{year{1} / January / 1}.time_since_epoch()};
}

// Reads the text form that SetDateTime writes, month first: "03/07/2024 18:05:09" is 7 March. No
// time zone is stored or applied.
Settings::DateTime Settings::GetDateTime(const std::string& name) {
  using namespace std::chrono;
  if (!Preferences::HasKey(name)) return MinDate();
  std::string text = Preferences::GetString(name, "");
  // The general date-and-time form: "MM/dd/yyyy HH:mm:ss".
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
  // Catches text after the seconds. A complete date fills six fields; one further character fills
  // tail and makes the count seven, which is refused.
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6) return MinDate();
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ymd.ok() refuses days that the month does not have, such as 02/30, before sys_days turns the
  // date into a day count.
  if (y < 1 || y > 9999 || !ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return MinDate();
  return sys_seconds{sys_days{ymd}.time_since_epoch()} + hours{h} + minutes{mi} + seconds{s};
}

void Settings::SetDateTime(const std::string& name, DateTime date) {
  using namespace std::chrono;
  // floor rounds towards the past, which keeps the time of day from going negative before 1970.
  // One hour before the epoch is -3600 seconds: the day becomes 31 December 1969 and the rest
  // 82800 seconds, or 23:00. A plain cast would round towards zero and give the wrong day.
  auto dayPoint = floor<days>(date);
  year_month_day ymd{dayPoint};
  hh_mm_ss<seconds> tod{date - dayPoint};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(tod.hours().count()),
                static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()));
  Preferences::SetString(name, buf);
}

// ---- seed and screen ----

int Settings::SeedFromDateBinary(int64_t binary) {
  int32_t low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(binary) & 0xFFFFFFFFu));
  // Widened first: the absolute value of the smallest 32-bit integer does not fit in 32 bits.
  int64_t magnitude = low < 0 ? -static_cast<int64_t>(low) : static_cast<int64_t>(low);
  std::string text = std::to_string(magnitude);
  // The cut keeps the leading digits. Nine digits are at most 999999999, which fits an int, so the
  // parse below cannot overflow.
  if (text.size() > static_cast<std::size_t>(SEED_LENGTH)) text.resize(SEED_LENGTH);
  int seed = 0;
  // Low bits that are all zero end here as well, so 0 is the answer for "no usable seed" and comes
  // with a warning.
  if (!engine::TryParseInt(text, seed) || seed == 0) {
    GameLog::Warning("Seed parse error! Using 0");
    return 0;
  }
  return seed;
}

int Settings::GetSeed() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Local date and time as 100-nanosecond ticks since the first of January of the year 1, with the
  // "local" kind flag in the top bits.
  int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  // tm_gmtoff is in seconds and one second is 10000000 ticks, so the offset is scaled before it is
  // added to the tick count.
  int64_t ticks = unixTicks + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL + 621355968000000000LL;
  // The flag lands in bit 63, built unsigned to avoid a signed overflow. SeedFromDateBinary looks
  // at the low 32 bits alone, so the flag does not change the seed; those bits wrap about every
  // 429 seconds.
  int64_t binary = static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{2} << 62));
  return SeedFromDateBinary(binary);
}

bool Settings::IsTablet(int width, int height) {
  // Guards the division when no screen size is known. With a valid height, 1280 x 800 gives 1.6
  // and counts as a tablet, while 1920 x 1080 gives about 1.78 and does not.
  if (height <= 0) return false;
  return static_cast<float>(width) / static_cast<float>(height) <= 1.7f;
}

bool Settings::IsTablet() { return IsTablet(engine::Screen::width(), engine::Screen::height()); }

// ---- save ----

void Settings::Save() {
  if (SettingsProfile* p = Profile()) p->Save();
  Preferences::Save();
  EventEmpty::Trigger(nullptr, EventEmpty{});
}

// ---- options of Settings itself ----

bool Settings::ShowTips() { return ReadMirrored(TIPS, true, &SettingsProfile::ShowTips); }
void Settings::SetShowTips(bool v) { WriteMirrored(TIPS, v, &SettingsProfile::ShowTips); }
bool Settings::FPSMode30() { return ReadMirrored(FPSMODE, true, &SettingsProfile::FPSMode); }
void Settings::SetFPSMode30(bool v) { WriteMirrored(FPSMODE, v, &SettingsProfile::FPSMode); }
bool Settings::FPSModeUserSet() { return ReadMirrored(FPSMODE_USE_SET, false, &SettingsProfile::FPSModeUserSet); }
void Settings::SetFPSModeUserSet(bool v) { WriteMirrored(FPSMODE_USE_SET, v, &SettingsProfile::FPSModeUserSet); }
bool Settings::SetHeroPositions() { return ReadMirrored(SETHEROPOSITIONS, true, &SettingsProfile::SetHeroPositions); }
void Settings::SetSetHeroPositions(bool v) { WriteMirrored(SETHEROPOSITIONS, v, &SettingsProfile::SetHeroPositions); }
// Kept in the preferences alone, like the other options here that use GetBool and SetBool
// directly: SettingsProfile has no field for them, so they do not change with the loaded profile.
bool Settings::HideEventRewardsOdds() { return GetBool(HIDEEVENTREWARDSODDS, false); }
void Settings::SetHideEventRewardsOdds(bool v) { SetBool(HIDEEVENTREWARDSODDS, v); }
bool Settings::HideCharacterDialogues() {
  return ReadMirrored(HIDECHARACTERDIALOGUES, false, &SettingsProfile::HideCharacterDialogues);
}
void Settings::SetHideCharacterDialogues(bool v) {
  WriteMirrored(HIDECHARACTERDIALOGUES, v, &SettingsProfile::HideCharacterDialogues);
}
bool Settings::SpeedUpEnemyTurnCycle() {
  return ReadMirrored(SPEEDUPENEMYTURNCYCLE, true, &SettingsProfile::SpeedUpEnemyTurnCycle);
}
void Settings::SetSpeedUpEnemyTurnCycle(bool v) {
  WriteMirrored(SPEEDUPENEMYTURNCYCLE, v, &SettingsProfile::SpeedUpEnemyTurnCycle);
}
bool Settings::HidePassFailWheel() { return GetBool(HIDEPASSFAILWHEEL, false); }
void Settings::SetHidePassFailWheel(bool v) { SetBool(HIDEPASSFAILWHEEL, v); }
bool Settings::HideBattleWheel() { return GetBool(HIDEBATTLEWHEEL, false); }
void Settings::SetHideBattleWheel(bool v) { SetBool(HIDEBATTLEWHEEL, v); }
bool Settings::ShowEnemyCastingCard() { return GetBool(SHOWENEMYCASTINGCARD, false); }
void Settings::SetShowEnemyCastingCard(bool v) { SetBool(SHOWENEMYCASTINGCARD, v); }
bool Settings::HideBattlePopup() { return GetBool(HIDEBATTLEPOPUP, false); }
void Settings::SetHideBattlePopup(bool v) { SetBool(HIDEBATTLEPOPUP, v); }
bool Settings::TravelSpeedTeleport() {
  return ReadMirrored(TRAVELSPEEDTELEPORT, false, &SettingsProfile::TravelSpeed_Teleport);
}
void Settings::SetTravelSpeedTeleport(bool v) {
  WriteMirrored(TRAVELSPEEDTELEPORT, v, &SettingsProfile::TravelSpeed_Teleport);
}

Localizer::Languages Settings::Language() {
  int v = ReadMirrored(CURRENT_LANGUAGE, -1, &SettingsProfile::Language);
  // The check comes before the cast and covers both sources, the profile field and the preference,
  // so callers get a value between None and W.
  if (v < static_cast<int>(Localizer::Languages::None) || v > static_cast<int>(Localizer::Languages::W)) {
    ReportUnusable(CURRENT_LANGUAGE, std::to_string(v), "none chosen (-1)");
    return Localizer::Languages::None;
  }
  return static_cast<Localizer::Languages>(v);
}

void Settings::SetLanguage(Localizer::Languages lang) {
  if (SettingsProfile* p = Profile()) {
    p->Language = static_cast<int>(lang);
    engine::Debug::Log("Settings Language Change to - " + Localizer::MemberName(lang));
  }
  // Runs with or without a profile. The save that follows covers the preferences; the profile's
  // field waits for Settings::Save().
  Preferences::SetInt(CURRENT_LANGUAGE, static_cast<int>(lang));
  Preferences::Save();
}

// An import that was never recorded reads as MinDate(), so it compares as older than any real
// date.
Settings::DateTime Settings::LastArtifactImport() { return GetDateTime("LastArtifactImport"); }
void Settings::SetLastArtifactImport(DateTime d) { SetDateTime("LastArtifactImport", d); }
Settings::DateTime Settings::LastCardImport() { return GetDateTime("LastCardImport"); }
void Settings::SetLastCardImport(DateTime d) { SetDateTime("LastCardImport", d); }
Settings::DateTime Settings::LastItemImport() { return GetDateTime("LastItemImport"); }
void Settings::SetLastItemImport(DateTime d) { SetDateTime("LastItemImport", d); }

// ---- groups ----

float Settings::Audio::MasterVolume() {
  return CheckedVolume(MASTER_VOLUME, ReadMirrored(MASTER_VOLUME, 1.0f, &SettingsProfile::Volume_Master));
}
void Settings::Audio::SetMasterVolume(float v) { WriteMirrored(MASTER_VOLUME, v, &SettingsProfile::Volume_Master); }
float Settings::Audio::FXVolume() {
  return CheckedVolume(FX_VOLUME, ReadMirrored(FX_VOLUME, 1.0f, &SettingsProfile::Volume_FX));
}
void Settings::Audio::SetFXVolume(float v) { WriteMirrored(FX_VOLUME, v, &SettingsProfile::Volume_FX); }
float Settings::Audio::AmbienceVolume() {
  return CheckedVolume(AMBIENCE_VOLUME, ReadMirrored(AMBIENCE_VOLUME, 1.0f, &SettingsProfile::Volume_Ambience));
}
void Settings::Audio::SetAmbienceVolume(float v) {
  WriteMirrored(AMBIENCE_VOLUME, v, &SettingsProfile::Volume_Ambience);
}
float Settings::Audio::MusicVolume() {
  return CheckedVolume(MUSIC_VOLUME, ReadMirrored(MUSIC_VOLUME, 1.0f, &SettingsProfile::Volume_Music));
}
void Settings::Audio::SetMusicVolume(float v) { WriteMirrored(MUSIC_VOLUME, v, &SettingsProfile::Volume_Music); }

bool Settings::Display::Fullscreen() { return GetBool(DISPLAY, true); }
void Settings::Display::SetFullscreen(bool v) { SetBool(DISPLAY, v); }
// The settings screen's display modes: 0 a window, 1 full screen. A stored number that is neither
// (a hand-edited preferences file) reads as the window.
int Settings::Display::FullscreenMode() {
  constexpr int MODES = 2;
  const int v = Preferences::GetInt(DISPLAY_MODE, 0);
  // The setter stores any number, so the range is checked on reading. DISPLAY_MODE is a separate
  // key from DISPLAY, and changing one does not update the other.
  if (v < 0 || v >= MODES) {
    ReportUnusable(DISPLAY_MODE, std::to_string(v), "0 (a window)");
    return 0;
  }
  return v;
}
void Settings::Display::SetFullscreenMode(int v) { Preferences::SetInt(DISPLAY_MODE, v); }
int Settings::Display::ResolutionX() { return ReadMirrored(RESOLUTION_X, 1920, &SettingsProfile::Resolution_X); }
void Settings::Display::SetResolutionX(int v) { WriteMirrored(RESOLUTION_X, v, &SettingsProfile::Resolution_X); }
int Settings::Display::ResolutionY() { return ReadMirrored(RESOLUTION_Y, 1080, &SettingsProfile::Resolution_Y); }
void Settings::Display::SetResolutionY(int v) { WriteMirrored(RESOLUTION_Y, v, &SettingsProfile::Resolution_Y); }

// A stored preference, separate from Settings::Difficulty, which is a selection held in memory and
// cleared by ResetSelections.
Settings::AI::AI_Difficulty Settings::AI::Difficulty() {
  int v = Preferences::GetInt(DIFFICULTY, 1);
  if (v < static_cast<int>(AI_Difficulty::Off) || v > static_cast<int>(AI_Difficulty::Gauntlet)) {
    ReportUnusable(DIFFICULTY, std::to_string(v), "1 (Easy)");
    return AI_Difficulty::Easy;
  }
  return static_cast<AI_Difficulty>(v);
}
void Settings::AI::SetDifficulty(AI_Difficulty v) { Preferences::SetInt(DIFFICULTY, static_cast<int>(v)); }

// The five emote spots are plain preferences holding an id string. The default id answers until
// the player picks one, and ids are returned without a check.
std::string Settings::Emote::One() { return Preferences::GetString("Emote.One", DefaultOne); }
void Settings::Emote::SetOne(const std::string& id) { Preferences::SetString("Emote.One", id); }
std::string Settings::Emote::Two() { return Preferences::GetString("Emote.Two", DefaultTwo); }
void Settings::Emote::SetTwo(const std::string& id) { Preferences::SetString("Emote.Two", id); }
std::string Settings::Emote::Three() { return Preferences::GetString("Emote.Three", DefaultThree); }
void Settings::Emote::SetThree(const std::string& id) { Preferences::SetString("Emote.Three", id); }
std::string Settings::Emote::Four() { return Preferences::GetString("Emote.Four", DefaultFour); }
void Settings::Emote::SetFour(const std::string& id) { Preferences::SetString("Emote.Four", id); }
std::string Settings::Emote::Five() { return Preferences::GetString("Emote.Five", DefaultFive); }
void Settings::Emote::SetFive(const std::string& id) { Preferences::SetString("Emote.Five", id); }

namespace {
void LoadSceneAtNormalSpeed(const char* scene) {
  // Set before the load so that a changed time scale, such as a pause or a speed-up, is not still
  // in force when the next scene starts.
  engine::Time::SetTimeScale(1.0f);
  engine::SceneManager::LoadScene(scene);
}
}  // namespace

// The scene names differ from the method names: the end of a match leads to "Start", and
// GoToMainGame uses MATCH_READY_SCENE, which is "MainGame".
void Settings::Scenes::GoToMatchEnded() { LoadSceneAtNormalSpeed(MATCH_ENDED_SCENE); }
void Settings::Scenes::GoToMainGame() { LoadSceneAtNormalSpeed(MATCH_READY_SCENE); }
void Settings::Scenes::GoToLogoScene() { LoadSceneAtNormalSpeed(LOGO_SCENE); }
