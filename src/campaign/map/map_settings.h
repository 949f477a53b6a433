#pragma once
// The battle scene's developer switches, one object per scene, reached through
// Instance while it lives. CardTesting lets the enemy side play without AI, its
// cards shown and its board controls on; UseAssignedCards makes a battle load
// the decks assigned in the scene instead of the team's. Both are off in the
// shipped scene. ShuffleOnStart is kept with the scene's settings and read by
// nothing.

#include "engine/core/object.h"

class MapSettings : public engine::Component {
 public:
  static inline MapSettings* Instance = nullptr;

  bool ShuffleOnStart = false;
  bool UseAssignedCards = false;
  bool CardTesting = false;

 protected:
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
