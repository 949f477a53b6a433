#pragma once
// The shared base of the statuses that hold rule flags on their bearer's sheet: a hero's
// HeroStatus or a minion's MinionStatus. A flag is one bit, and several live statuses may hold
// the same bit (a status and its channelled twin, silence and polymorph): a status that ends
// clears its bit only when no other live status on the same character still holds it, so the
// one that stays keeps its effect.

#include <vector>

#include "battle/hero_effects.h"
#include "battle/minion_effects.h"
#include "status/base_status_effect.h"

class FlagStatusEffect : public BaseStatusEffect {
 protected:
  // The hero flags and minion flags this class holds while it lives (ints of HeroEffects and
  // MinionEffects). Most classes hold one of each or none; a class with more lists them all.
  virtual std::vector<int> HeroFlags() const {
    return HeroFlag() >= 0 ? std::vector<int>{HeroFlag()} : std::vector<int>{};
  }
  virtual std::vector<int> MinionFlags() const {
    return MinionFlag() >= 0 ? std::vector<int>{MinionFlag()} : std::vector<int>{};
  }
  // The single flag of a class that holds one (below 0 for none).
  virtual int HeroFlag() const { return -1; }
  virtual int MinionFlag() const { return -1; }

  void SetFlag();
  // Clears each flag unless another live status on the character still holds it.
  void UnsetFlag();
  // The target this status was put on, for the twins resolved from their own scene object.
  ICharacter* FlagTarget() const;
  // The character on the status's own object: the status goes with it.
  ICharacter* _flagTarget = nullptr;
};

// A flag as the flag lists hold it.
constexpr int Flag(HeroEffects f) { return static_cast<int>(f); }
constexpr int Flag(MinionEffects f) { return static_cast<int>(f); }
