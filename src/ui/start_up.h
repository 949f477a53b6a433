#pragma once
// The game's start-up. A bridge object that lives for the whole application run carries the
// publisher library's bridge and the account handler: the library (on the desktop, its stand-in)
// reports the signed-in account, the handler binds the account's data folder, loads its remembered
// profile slot and (re)loads the start scene.
//
// The start scene "Start" holds the start screen (UIStart), the profile list, the front end's
// shell (its screen stack with the home screen) and the campaign team builder. Each load of it
// first empties the event channels, so every return to the title starts afresh. The start
// sequence then hides the overlay menu, applies the player's frame-rate choice, applies the stored
// volumes three frames later, picks the quality level (and, without a choice of the player's, the
// frame rate) from the device's memory, shows the language picker while no language is chosen,
// loads the "Loading" scene once per application run behind a progress bar, shows the profile
// list (which loads the remembered profile and hands over to the home screen) and starts the
// title music and ambience.
//
// The run scene gets its in-game menu (Escape) with the settings window.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

class LudavoxHandler;
class UIProfiles;
namespace engine {
class Image;
class Text;
}  // namespace engine

class StartUp {
 public:
  StartUp() = delete;

  static constexpr const char* FIRST_BATTLE_SCENE = "First Battle";

  // Registers the logo scene, "Start", "Loading", the run scene (with its menu) and the first battle.
  static void RegisterScenes();
  // Makes the bridge object (sdk/ludavox_bridge.h) with the handler's error panel.
  static LudavoxHandler* CreateSdkBridge();
  // The whole start: the stores' answers, then the logo scene, which hands over to AfterLogos.
  static void Boot();
  // The bridge (the account is signed in and its profile loaded), then the start scene.
  static void AfterLogos();
  // The quality level and the frame rate (30 or 60) for a device with that much memory in MB.
  struct DeviceLevel {
    int quality;
    int frameRate;
  };
  static DeviceLevel LevelForMemory(int megabytes);
};

class UIStart : public engine::Component {
 public:
  // Set once the "Loading" scene has loaded in this application run.
  static bool Loaded();

  engine::Ref<UIProfiles> _profiles;
  engine::GameObject* _loadingLbl = nullptr;
  engine::Image* _progressSld = nullptr;
  engine::GameObject* _langugeSelect = nullptr;
  float MasterVolume = 1, SFXVolume = 1, MusicVolume = 1, AmbienceVolume = 1;
  bool _audioStarted = false;

  // Loads the scene in place of the title behind the loading display.
  void LoadScene(const std::string& sceneName);
  bool SequenceDone() const { return _done; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartSequence();
  engine::Routine SetVolumesCO();
  engine::Routine LoadingScene(std::string sceneName);
  bool _done = false;
};
