#pragma once
// The game's start-up. A bridge object that lives for the whole application run carries the
// publisher library's bridge and the account handler: the library (on the desktop, its stand-in)
// reports the signed-in account, the handler binds the account's data folder, loads its remembered
// profile slot and (re)loads the start scene.
//
// Until the start and home screens are built, the start scene runs the part of the start sequence
// the profiles need: the overlay menu hidden, the "Loading" scene once per application run, then
// the profile list, which loads the remembered slot and hands over to the home screen; the first
// battle stands for the home screen.

#include "engine/core/object.h"

class LudavoxHandler;

class StartUp {
 public:
  StartUp() = delete;

  static constexpr const char* FIRST_BATTLE_SCENE = "First Battle";
  static constexpr const char* BRIDGE_OBJECT = "LudavoxSdkBridge";

  // Registers "Start", "Loading" and the first battle, and the first battle as the home screen.
  static void RegisterScenes();
  // Makes the bridge object (account handler, library bridge, the handler's error panel).
  static LudavoxHandler* CreateSdkBridge();
  // The whole start: the bridge, then the start scene.
  static void Boot();
};

// The start scene's sequence until the start screen exists.
class StartSequence : public engine::Component {
 protected:
  void Start() override;
};
