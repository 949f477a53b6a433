#pragma once
// The settings screen and the in-game menu.
//
// The settings screen edits the player's options: the four volumes (heard at once while the
// sliders move, stored by OK), tips, the 30-frames-per-second mode, hero positioning, character
// dialogues, the quicker enemy turn, the local AI, the language, the display mode (a window or
// full screen: switched and stored the moment it is picked, like the language) and the quality
// level. In the front
// end it is the window of the screen stack's Settings screen; in a run it is a window of the run
// scene that the in-game menu opens. While either is open the battle board takes no input.
//
// OK stores every toggle as it stands (also the quicker enemy turn, which an earlier layout always
// stored as off), and the frame-rate choice counts as the player's own once it was changed at
// least once (saving it unchanged keeps the choice as it was).
//
// The in-game menu is the pause menu of a run, opened by Escape: close (Escape too), settings,
// save and exit to the title, and quit.
//
// Developer cheats (unlock every hero) show only where the developer console is enabled.

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class Dropdown;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

class UISettings : public engine::Component {
 public:
  // The display modes of the display dropdown, by their stored number
  // (Settings::Display::FullscreenMode).
  enum class DisplayMode : int { Windowed = 0, FullScreen = 1 };
  static constexpr int DISPLAY_MODES = 2;

  // The front end's window (under the screen stack) or, with inRun, the run scene's window.
  static engine::GameObject* Build(engine::Transform* parent, bool inRun = false);

  engine::Slider *_sldMaster = nullptr, *_sldFX = nullptr, *_sldAmbience = nullptr, *_sldMusic = nullptr;
  engine::Text *_masterVolumeText = nullptr, *_fxVolumeText = nullptr, *_ambienceVolumeText = nullptr,
               *_musicVolumeText = nullptr;
  engine::Toggle* _tglLocalAI = nullptr;
  engine::Toggle* _tglShowTips = nullptr;
  engine::Toggle* _tglFPSMode = nullptr;
  engine::Toggle* _tglSetHeroPositions = nullptr;
  engine::Toggle* _tglHideCharacterDialogues = nullptr;
  engine::Toggle* _tglSpeedUpEnemyTurnCycle = nullptr;
  engine::Dropdown* _fullscreenDropdown = nullptr;
  engine::Dropdown* _qualityDropdown = nullptr;
  engine::Dropdown* _languageDropdown = nullptr;
  engine::Text* _currentMemoryText = nullptr;
  engine::GameObject* _unlockAllBtn = nullptr;
  bool InRun = false;

  float MasterVolume = 1, SFXVolume = 1, MusicVolume = 1, AmbienceVolume = 1;

  void SetMasterVolume();
  void SetSFXVolume();
  void SetAmbienceVolume();
  void SetMusicVolume();
  void SaveSettings();
  void OnOK_Clicked();
  void OnCancel_Clicked();
  void OnQuit_Clicked();
  void OnChangeProfile_Clicked();
  void OnLanguage_Changed(int index);
  void OnFullscreenDropdown_Changed(int index);
  void OnQualityDropdown_Changed(int index);
  void OnResetAccount_Clicked();
  void OnUnlockAll_Clicked();

 protected:
  void OnEnable() override;

 private:
  engine::Routine VolumeLevels();
};

class UIInGameMenu : public engine::Component {
 public:
  // The run scene's menu with its settings window, both hidden, under parent; the battle manager
  // shows the menu when Escape goes down in a run.
  static UIInGameMenu* Build(engine::Transform* parent);

  engine::GameObject* _settingsWindow = nullptr;
  engine::Text* _subtext = nullptr;
  engine::Text* _saveBtnLbl = nullptr;

  void OnClose_Clicked();
  void OnSettings_Clicked();
  void OnConcede_Clicked();
  void OnQuit_Clicked();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int _openedFrame = -1, _closedFrame = -1;
};

// Applies the stored volumes to the four buses ("bus:/", "bus:/SFX", "bus:/Music" and
// "bus:/Ambience").
void ApplyStoredVolumes();
// Puts the window in the stored display mode (Settings::Display::FullscreenMode).
void ApplyStoredDisplayMode();
