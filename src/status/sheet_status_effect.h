#pragma once
// A status whose whole effect on its bearer is held on the bearer's sheet while it lives: rule
// flags and counters of a hero's HeroStatus or a minion's MinionStatus, set in Begin and taken
// back in End, with an icon and a floating text when it launches. Each class says what it is (its
// id and type) and what it holds in its SheetRules; a class with a rule of its own overrides Begin,
// End or Tick around these. A class that is nothing but its rules is one row: its header names it
// with SHARDLANE_SHEET_STATUS and its source gives its rules with SHARDLANE_SHEET_ROW.
//
// A counter rises by the status's stake when it begins (its Amount times the per-stack share,
// or one share whatever the Amount); a class that follows its Amount carries every later change
// of the Amount into the counter as well. End takes back exactly what the status added: a counter
// that its setter held at a bound when it rose gives back only what it gained, so the bearer's
// numbers after the status are what they were before it.

#include <vector>

#include "battle/hero_effects.h"
#include "battle/minion_effects.h"
#include "status/flag_status_effect.h"

class HeroStatus;
class MinionStatus;

using HeroCounter = float (*)(HeroStatus&, float delta);      // answers the change made
using MinionCounter = float (*)(MinionStatus&, float delta);  // answers the change made

struct SheetRules {
  EffectID id = EffectID::None;
  EffectTypeID type = EffectTypeID::Unknown;
  StatusType icon = StatusType::None;  // put up at launch; None: no icon
  bool hideNumber = false;
  const char* text = "";  // the floating text at launch; empty: none
  int textColour = 3;
  std::vector<int> heroFlags{};
  std::vector<int> minionFlags{};
  HeroCounter heroCounter = nullptr;
  MinionCounter minionCounter = nullptr;
  float heroPerStack = 1;
  float minionPerStack = 1;
  bool heroOneStake = false;     // a hero's counters rise by one share whatever the Amount
  bool minionOneStake = false;   // the same for a minion's
  bool followsAmount = false;    // later changes of the Amount reach the counters
  bool endsAtFirstTick = false;  // the first decay step ends it whatever its stacks
  bool neverExpires = false;     // it never decays (set when it launches)
};

class SheetStatusEffect : public FlagStatusEffect {
 public:
  explicit SheetStatusEffect(SheetRules rules);
  EffectID Effect() const override { return _rules.id; }
  EffectTypeID EffectType() const override { return _rules.type; }
  void Launch() override;
  void Begin() override;
  void End() override;
  void Tick(int reduceDuration) override;
  void UpdateEffectStacks(int change) override;

  const SheetRules& Rules() const { return _rules; }

 protected:
  std::vector<int> HeroFlags() const override { return _rules.heroFlags; }
  std::vector<int> MinionFlags() const override { return _rules.minionFlags; }
  // Adds stacks' worth to the bearer's counters and keeps what was actually added; a one-stake
  // counter rises once, when the status begins.
  void AddStacks(float stacks, bool atBegin);

 private:
  SheetRules _rules;
  bool _begun = false;
  float _added = 0;
};

// A named status that is nothing but its rules: the class carries its name as content spells it,
// so it is made, found and logged under that name like any other status class.
#define SHARDLANE_SHEET_STATUS(Class)      \
  class Class : public SheetStatusEffect { \
   public:                                 \
    Class();                               \
  }
// Its rules, in its source file: SHARDLANE_SHEET_ROW(StatusEffect_Ward, {.id = ..., .type = ...});
// clang-format off
#define SHARDLANE_SHEET_ROW(Class, ...)                         \
  Class::Class() : SheetStatusEffect(SheetRules __VA_ARGS__) {} \
  static_assert(true)
// clang-format on

// Counter helpers for the rules: raise a sheet value through its setter (or a plain field) and
// answer what it actually rose by.
template <class S, class T>
float RaiseBy(S& sheet, T (S::*get)() const, void (S::*set)(T), float delta) {
  const T before = (sheet.*get)();
  (sheet.*set)(static_cast<T>(before + delta));
  return static_cast<float>((sheet.*get)() - before);
}
template <class T>
float RaiseBy(T& field, float delta) {
  const T before = field;
  field = static_cast<T>(before + delta);
  return static_cast<float>(field - before);
}
