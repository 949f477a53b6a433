#pragma once
// The authored description of one battle challenge: an optional goal set for a single battle.

#include <string>

#include "engine/core/resources.h"

enum class BattleChallengeID : int { NoHeroSwap = 0, NoHeroDeaths = 1, ComboGoal = 2, MatchTimeGoal = 3 };

class BattleChallengeAsset : public engine::Asset {
 public:
  // The text shown for the challenge.
  const std::string& Title() const { return _title; }
  BattleChallengeID Type() const { return _typeID; }
  // The target number of the challenge; seconds for a match-time goal.
  int Goal() const { return _goal; }

  void Read(engine::JsonReader& reader) override;

  // For records made in code (tests, developer tools).
  void Set(std::string title, BattleChallengeID type, int goal) {
    _title = std::move(title);
    _typeID = type;
    _goal = goal;
  }

 private:
  std::string _title;
  BattleChallengeID _typeID = BattleChallengeID::NoHeroSwap;
  int _goal = 0;
};

// Registers the challenge asset type with the engine's asset types.
void RegisterBattleChallengeAssetTypes();
