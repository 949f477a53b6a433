#pragma once
// The battle scene's developer switches, one object per scene, reached through
// Instance while it lives. CardTesting lets the enemy side play without AI, its
// cards shown and its board controls on; UseAssignedCards makes a battle load
// the decks assigned in the scene instead of the team's. Both are off in the
// shipped scene. ShuffleOnStart is kept with the scene's settings and read by
// nothing.
//
// The minion card of each of the four minion levels is the scene's own when it
// sets one, else the presentation registry's default of that level.

#include <array>
#include <memory>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"

class CardAsset;

class MapSettings : public engine::Component {
 public:
  static inline engine::KeptRef<MapSettings> Instance;

  bool ShuffleOnStart = false;
  bool UseAssignedCards = false;
  bool CardTesting = false;
  // The scene's minion cards of levels 1 to 4 (index 0 to 3); empty in the shipped scene.
  std::array<std::shared_ptr<CardAsset>, 4> _minion_Level{};

  std::shared_ptr<CardAsset> Minion_Level1() const { return MinionOfLevel(1); }
  std::shared_ptr<CardAsset> Minion_Level2() const { return MinionOfLevel(2); }
  std::shared_ptr<CardAsset> Minion_Level3() const { return MinionOfLevel(3); }
  std::shared_ptr<CardAsset> Minion_Level4() const { return MinionOfLevel(4); }
  // Level 1 to 4; none for another level.
  std::shared_ptr<CardAsset> MinionOfLevel(int level) const;

 protected:
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
