#pragma once
// Small components the content puts on effect templates, buttons and cameras: button sounds, the
// map icons' panned sound, a random clip on activation, a burn that ends itself, a rotator, the
// animation-finished relay, a scrolling picture and a free-look camera for looking around a scene. No game code calls
// them: buttons and animation events call their operations, the engine their lifecycle.

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
}

// The interface buttons' sounds, each played once at the world origin.
class UISoundButtons : public engine::Component {
 public:
  static constexpr const char* HOVER = "event:/SFX/ui/generic/ui_menu_hover";
  static constexpr const char* CLICK = "event:/SFX/ui/generic/ui_menu_click";
  static constexpr const char* BACK = "event:/SFX/ui/generic/ui_menu_back";
  static constexpr const char* CARD_CLICK = "event:/SFX/ui/generic/ui_cardClick";
  static constexpr const char* MAP_TILE = "event:/SFX/ui/map/ui_hoverOverTile";
  static constexpr const char* ENERGY_HOVER = "event:/SFX/ui/generic/ui_hover_energy";
  static constexpr const char* PICK_HERO_CARD = "event:/SFX/ui/pregame/ui_pickUpRosterCard";
  static constexpr const char* DROP_HERO_CARD = "event:/SFX/ui/pregame/ui_dropHeroToRoster";

  void PlayHoverSound() { engine::Audio::PlayOneShot(HOVER); }
  void PlayGenericClickSound() { engine::Audio::PlayOneShot(CLICK); }
  void PlayBackSound() { engine::Audio::PlayOneShot(BACK); }
  void PlayCardClickSound() { engine::Audio::PlayOneShot(CARD_CLICK); }
  // A click and a hover on a map tile sound the same.
  void PlayMapClickSound() { engine::Audio::PlayOneShot(MAP_TILE); }
  void PlayMapHoverSound() { engine::Audio::PlayOneShot(MAP_TILE); }
  void PlayEnergyHoverSound() { engine::Audio::PlayOneShot(ENERGY_HOVER); }
  void PlayPickHeroCardSound() { engine::Audio::PlayOneShot(PICK_HERO_CARD); }
  void PlayDropHeroCardSound() { engine::Audio::PlayOneShot(DROP_HERO_CARD); }
};

// The map icons' appearing sound, panned centre, right, left, three-quarters right, then again.
class ProvinceAppearSound : public engine::Component {
 public:
  static constexpr const char* EVENT = "event:/SFX/ui/map/ui_overworldMapIconsAppear";
  static constexpr const char* PAN = "parameter:/ overworldMapIconPan";
  engine::EventInstance overworldIcons;  // the last instance made (an earlier one plays on)
  float panFloat = 0;
  int timesPlayed = 0;

  void PlaySound();
};

// Plays one of its clips (event paths), chosen at random, each time its object becomes active.
class PlayRandomSound : public engine::Component {
 public:
  std::vector<std::string> clips;
  // The last clip played, "" before the first.
  const std::string& lastPlayed() const { return _last; }

 protected:
  void OnEnable() override;

 private:
  std::string _last;
};

// A burnt hero's effect: after BurnDuration seconds it sets its animator's "Finished"; disabled,
// it destroys its object.
class FX_Anim_BurnedHero : public engine::Component {
 public:
  float BurnDuration = 1;
  engine::Animator* anim = nullptr;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine BurnForSeconds();
};

// Turns its object about the axes whose flags are set, in degrees per second; a speed may be
// drawn at random between its minimum and maximum when it starts.
class FX_RotateMe : public engine::Component {
 public:
  bool useLocal = false, RotateInUpdate = true, SetRotationAtAStart = false;
  bool RotateX = false, RandomizeX = false;
  float RotateSpeedX = 10, RotateSpeedMinX = 10;
  bool RotateY = false, RandomizeY = false;
  float RotateSpeedY = 10, RotateSpeedMinY = 10;
  bool RotateZ = false, RandomizeZ = false;
  float RotateSpeedZ = 10, RotateSpeedMinZ = 10;
  float _rotX = 0, _rotY = 0, _rotZ = 0;

 protected:
  void Start() override;
  void Update() override;
};

// Lets an animation event finish one of the listed animators.
class FX_Script_FinishedAnimationEvent : public engine::Component {
 public:
  std::vector<engine::Animator*> animators;
  // Sets "Finished" on entry i; an index outside the list is logged.
  void FinishAnimationEvent(int i);
};

// Scrolls the picture of the sprite on its object: ScrollX and ScrollY picture widths a second of
// game time, wrapping round.
class UW : public engine::Component {
 public:
  float ScrollX = 0.5f, ScrollY = 0.5f;

 protected:
  void Update() override;
};

// A free camera: keys move it along its own axes (shift ten times faster), the wheel moves it
// forward, and while the right mouse button is held the mouse turns it.
class FlyCam : public engine::Component {
 public:
  float movementSpeed = 10, fastMovementSpeed = 100, freeLookSensitivity = 3, zoomSensitivity = 10,
        fastZoomSensitivity = 50;
  bool looking = false;
  // Looking around hides the cursor and holds it in the window, so the mouse can turn the camera
  // as far as it likes; stopping shows it again and lets it go.
  void StartLooking();
  void StopLooking();

 protected:
  void Update() override;
  void OnDisable() override { StopLooking(); }
};
