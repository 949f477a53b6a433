#pragma once
// A hero's in-battle level and the power steps that come with it, and the scaling of enemy
// heroes by level. Held by the battle hero; for any other character the hero-only steps are
// skipped (the level itself still counts).

#include "foundation/assets/asset_enums.h"

class ICharacter;

class CharacterLevel {
 public:
  // The power step added by each level increase is this times the level's number of increases.
  static constexpr float POWER_STEP = 0.1f;
  // The hero-card power bonus per run milestone, in percent.
  static constexpr float MILESTONE_CARD_BONUS = 0.25f * 100.0f;

  explicit CharacterLevel(ICharacter* owner) : Owner(owner) {}

  int Current() const { return _level; }
  float LastPowerPercent() const { return _lastPowerPercent; }

  // Back to level 1, taking back the latest power step of a hero at level 2 or more.
  void Reset();
  // Reset, then the hero-card bonus of the run's current milestone.
  void HeroSet();
  void HeroIncrease();
  void HeroDecrease();
  // Scales an enemy hero to the level; answers its scaled health value (0 for non-heroes).
  float EnemySet(int level);

  static int HeroLevelHealth(HeroClass heroClass);
  static float HeroLevelPowerPercent(HeroClass heroClass);

  ICharacter* Owner = nullptr;

 private:
  int _level = 1;
  float _lastPowerPercent = 0.0f;
};
