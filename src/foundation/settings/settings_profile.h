#pragma once
// The option fields of the loaded profile that Settings mirrors. The profile store's `Profile`
// derives from this record (its fields are the profile's own columns) and overrides Save; while no
// profile store is wired in, Settings sees no profile and reads the preferences alone.

#include <functional>

class SettingsProfile {
 public:
  virtual ~SettingsProfile() = default;

  // Refreshes the profile's summary fields and writes its row.
  virtual void Save() {}

  // A profile created for a slot that had none starts with these values.
  float Volume_Master = 1.0f;
  float Volume_FX = 1.0f;
  float Volume_Ambience = 1.0f;
  float Volume_Music = 1.0f;
  int Resolution_X = 1920;
  int Resolution_Y = 1080;
  bool ShowTips = true;
  bool FPSMode = false;
  bool FPSModeUserSet = false;
  bool SetHeroPositions = true;
  bool HideCharacterDialogues = false;
  bool SpeedUpEnemyTurnCycle = false;
  bool TravelSpeed_Teleport = false;
  int Language = -1;  // Localizer::Languages; -1 when none was chosen
  // Province stones the player holds, by school (and the shock stones).
  int Stones_Arcana = 0, Stones_Elemental = 0, Stones_Nature = 0, Stones_Light = 0, Stones_Void = 0, Stones_Shock = 0;
};
