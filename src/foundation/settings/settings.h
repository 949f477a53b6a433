#pragma once
// The player's options and the selections that carry a choice from one screen or scene to the next.
//
// Options live in the persistent preferences; those the profile also holds are read from the loaded
// profile once there is one and written to both (the profile only when loaded). Nothing is durable
// until Save(), except the language, whose setter saves the preferences at once. Booleans are the
// integers 1 and 0 in the preferences, and any non-zero value reads as true.
// Selections live in memory for the application run.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/boundary/boundary_answer.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings_profile.h"

class Squad;
// The campaign's difficulty enumeration (0 Tutorial, 1 Casual ... 9 Apex, -3 and below the Arena).
enum class GameDifficulty;

// The save slots of a profile; the save-game store names this `SaveGame::Slot`.
enum class SaveGameSlot { One = 0, Two = 1, Three = 2, Four = 3, Five = 4 };

enum class GameModeID { Singleplayer = 0, Multiplayer = 1, Training = 2, Gauntlet = 3, Arena = 4 };

class Settings {
 public:
  Settings() = delete;

  using DateTime = std::chrono::sys_seconds;
  // The smallest date (the first of January of the year 1), answered for a missing or unreadable date.
  static DateTime MinDate();

  static constexpr int SEED_LENGTH = 9;

  // ---- preference keys ----
  static constexpr const char* TIPS = "ShowTips";
  static constexpr const char* FPSMODE = "FPSMode";
  static constexpr const char* FPSMODE_USE_SET = "FPSModeUserSet";
  static constexpr const char* SETHEROPOSITIONS = "SetHeroPositions";
  static constexpr const char* HIDEEVENTREWARDSODDS = "HideEventRewardsOdds";
  static constexpr const char* HIDECHARACTERDIALOGUES = "HideCharacterDialogues";
  static constexpr const char* SPEEDUPENEMYTURNCYCLE = "SpeedUpEnemyTurnCycle";
  static constexpr const char* HIDEPASSFAILWHEEL = "HidePassFailWheel";
  static constexpr const char* HIDEBATTLEWHEEL = "HideBattleWheel";
  static constexpr const char* SHOWENEMYCASTINGCARD = "ShowEnemyCastingCard";
  static constexpr const char* HIDEBATTLEPOPUP = "HideBattlePopup";
  static constexpr const char* TRAVELSPEEDTELEPORT = "TravelSpeedTeleport";
  static constexpr const char* CURRENT_LANGUAGE = "GameLanguage";

  // ---- the loaded profile ----
  // Answers the loaded profile, or null before one is loaded. Set by the profile store; while it is
  // unset, no profile is ever loaded.
  static inline BoundaryAnswer<SettingsProfile*()> CurrentProfile{"Settings.CurrentProfile"};
  static SettingsProfile* Profile();

  // ---- selections (memory only) ----
  // The signed-in account's profile id. It becomes part of a folder name and of a preference key,
  // so only 1 to 64 characters from A-Z, a-z, 0-9, '-' and '_' are accepted.
  static const std::string& Ludavox_ProfileID();
  // Stores the id when it is safe; otherwise logs the refusal, keeps the previous id and answers
  // false (with the reason in *error when given).
  static bool SetLudavox_ProfileID(const std::string& id, std::string* error = nullptr);
  static bool IsValidProfileID(std::string_view id, std::string* error = nullptr);
  static constexpr std::size_t PROFILE_ID_MAX_LENGTH = 64;

  // The squad of the coming or current run: made on first read as an empty squad named "empty"
  // (through MakeEmptySquad, set by the campaign code), the same object on every later read.
  static std::shared_ptr<Squad> CurrentTeam();
  static void SetCurrentTeam(std::shared_ptr<Squad> team);
  static inline BoundaryAnswer<std::shared_ptr<Squad>(const std::string& name)> MakeEmptySquad{
      "Settings.MakeEmptySquad"};

  static inline GameModeID GameMode = GameModeID::Singleplayer;
  static inline bool DeveloperMode = false;
  static inline int LastSeed = 0;
  static inline GameDifficulty Difficulty = static_cast<GameDifficulty>(0);
  static inline bool CanExit = false;
  static inline SaveGameSlot CurrentSaveSlot = SaveGameSlot::One;
  static inline bool LoadSavedGame = false;
  static inline std::string RunID;
  // Set when the player leaves a shard story: the next battle popup starts its fight at once,
  // without its preview, and clears it.
  static inline bool HideBattlePopupTemp = false;

  // ---- options kept in Settings itself ----
  static bool ShowTips();
  static void SetShowTips(bool v);
  static bool FPSMode30();
  static void SetFPSMode30(bool v);
  static bool FPSModeUserSet();
  static void SetFPSModeUserSet(bool v);
  static bool SetHeroPositions();
  static void SetSetHeroPositions(bool v);
  static bool HideEventRewardsOdds();
  static void SetHideEventRewardsOdds(bool v);
  static bool HideCharacterDialogues();
  static void SetHideCharacterDialogues(bool v);
  static bool SpeedUpEnemyTurnCycle();
  static void SetSpeedUpEnemyTurnCycle(bool v);
  static bool HidePassFailWheel();
  static void SetHidePassFailWheel(bool v);
  static bool HideBattleWheel();
  static void SetHideBattleWheel(bool v);
  static bool ShowEnemyCastingCard();
  static void SetShowEnemyCastingCard(bool v);
  static bool HideBattlePopup();
  static void SetHideBattlePopup(bool v);
  static bool TravelSpeedTeleport();
  static void SetTravelSpeedTeleport(bool v);
  // Localizer::Languages; None (-1) while nothing was chosen.
  static Localizer::Languages Language();
  static void SetLanguage(Localizer::Languages lang);

  static DateTime LastArtifactImport();
  static void SetLastArtifactImport(DateTime d);
  static DateTime LastCardImport();
  static void SetLastCardImport(DateTime d);
  static DateTime LastItemImport();
  static void SetLastItemImport(DateTime d);

  // ---- helpers ----
  static bool GetBool(const std::string& name, bool initValue);
  static void SetBool(const std::string& name, bool value);
  static DateTime GetDateTime(const std::string& name);
  static void SetDateTime(const std::string& name, DateTime date);
  // A fresh run seed from the local date and time.
  static int GetSeed();
  // The seed rule on a given 64-bit date value: its low 32 bits, made positive, cut to SEED_LENGTH
  // decimal digits.
  static int SeedFromDateBinary(int64_t binary);
  // True when the screen is a 16:10 or squarer shape (width / height at most 1.7).
  static bool IsTablet();
  static bool IsTablet(int width, int height);
  // Saves the loaded profile, makes the preferences durable and raises EventEmpty.
  static void Save();

  class Audio {
   public:
    static constexpr const char* MASTER_VOLUME = "Audio.MasterVolume";
    static constexpr const char* FX_VOLUME = "Audio.FXVolume";
    static constexpr const char* AMBIENCE_VOLUME = "Audio.AmbienceVolume";
    static constexpr const char* MUSIC_VOLUME = "Audio.MusicVolume";
    static float MasterVolume();
    static void SetMasterVolume(float v);
    static float FXVolume();
    static void SetFXVolume(float v);
    static float AmbienceVolume();
    static void SetAmbienceVolume(float v);
    static float MusicVolume();
    static void SetMusicVolume(float v);
  };

  class Display {
   public:
    static constexpr const char* DISPLAY = "Display.Fullscreen";
    static constexpr const char* DISPLAY_MODE = "Display.FullscreenMode";
    static constexpr const char* RESOLUTION_X = "Display.ResolutionX";
    static constexpr const char* RESOLUTION_Y = "Display.ResolutionY";
    static bool Fullscreen();
    static void SetFullscreen(bool v);
    static int FullscreenMode();
    static void SetFullscreenMode(int v);
    static int ResolutionX();
    static void SetResolutionX(int v);
    static int ResolutionY();
    static void SetResolutionY(int v);
  };

  class AI {
   public:
    enum class AI_Difficulty { Off = 0, Easy = 1, Medium = 2, Hard = 3, Impossible = 4, Gauntlet = 5 };
    static constexpr const char* DIFFICULTY = "AI.Difficulty";
    static AI_Difficulty Difficulty();
    static void SetDifficulty(AI_Difficulty v);
    // In memory: the local side gets an AI controller as well.
    static inline bool LocalPlayerAI = false;
  };

  class Emote {
   public:
    enum class Spot { One = 0, Two = 1, Three = 2, Four = 3, Five = 4 };
    static constexpr const char* DefaultOne = "f6b5593b-3fff-4d6a-9f17-b03a09da4fa5";
    static constexpr const char* DefaultTwo = "76c0e70e-0073-4282-886b-5523a7257ffa";
    static constexpr const char* DefaultThree = "0ee7173a-55e2-40ed-830d-dde3d10fdbe2";
    static constexpr const char* DefaultFour = "24159d06-dba0-4450-91b0-7d0916aa9dd0";
    static constexpr const char* DefaultFive = "f74ae54e-4390-4e7c-ad04-a4d8f87949c0";
    static std::string One();
    static void SetOne(const std::string& id);
    static std::string Two();
    static void SetTwo(const std::string& id);
    static std::string Three();
    static void SetThree(const std::string& id);
    static std::string Four();
    static void SetFour(const std::string& id);
    static std::string Five();
    static void SetFive(const std::string& id);
  };

  class Scenes {
   public:
    static constexpr const char* MATCH_READY_SCENE = "MainGame";
    static constexpr const char* MATCH_ENDED_SCENE = "Start";
    static constexpr const char* TESTING_SCENE = "Testing_MainGame";
    static constexpr const char* TRAINING_GROUND = "TrainingGround";
    static constexpr const char* TUTORIAL_SCENE = "MainGame_Tutorial";
    static constexpr const char* ARENA_SCENE = "Arena";
    static constexpr const char* LOGO_SCENE = "LogoScene";
    // Each sets the time scale back to 1 and loads its scene.
    static void GoToMatchEnded();
    static void GoToMainGame();
    static void GoToLogoScene();
  };

  // Forgets the in-memory selections (for a fresh application run in tests).
  static void ResetSelections();
};
