#pragma once
// The spell-effect classes that many cards share. Each keeps the whole pipeline of
// SpellEffectBase (the asset's templates, sounds and flags) and only chooses the hook at which
// the card's effect slots land, and which slots land there, each by plain slot activation on the
// character in the destination slot with the cast's crit flag. The other seven hooks do nothing.
//
//   class                     hook             slots
//   SpellEffect_Instant       OnImpact_Start   1, then 2 and 3 each when filled
//   SpellEffect_BasicAttack   OnImpact_End     1
//   SpellEffect_Minion        OnImpact_End     1
//   SpellEffect_Trap          OnImpact_Start   1
//   SpellEffect_Arrow         OnTravel_End     1
//   SpellEffect_Bomb          OnTravel_End     1
//   SpellEffect_BroadSword    OnImpact_End     1
//   SpellEffect_Dagger        OnImpact_End     1
//   SpellEffect_Heal          OnTravel_End     1
//   SpellEffect_Assassinate   OnImpact_Start   1, 3
//   SpellEffect_Backstab      OnImpact_Start   1, 3
//   SpellEffect_Hemorrage     OnImpact_Start   1, 3
//   SpellEffect_Vanish        OnImpact_Start   1
//   SpellEffect_SilkCocoon    OnImpact_End     1, 2
//   SpellEffect_Testing       OnTravel_Start   none: plays with the flight's speed
//
// A fixed second or third slot is activated without looking: on a card that lacks it the hook
// fails there (the failure is logged), after the slots before it have landed.

#include <initializer_list>
#include <vector>

#include "spells/spell_effect_base.h"

// The hook at which a generic class lands its slots.
// clang-format off
enum class SpellHook : int {
  Fire_Start = 0, Fire_End = 1, Travel_Start = 2, Travel_End = 3,
  Impact_Start = 4, Impact_End = 5, Linger_Start = 6, Linger_End = 7
};
// clang-format on

// One working hook; the others do nothing.
class SingleHookSpellEffect : public SpellEffectBase {
 public:
  void OnFire_Start(FXShoot* fx) override;
  void OnFire_End() override;
  void OnTravel_Start(FXShoot* fx) override;
  void OnTravel_End() override;
  void OnImpact_Start(FXShoot* fx) override;
  void OnImpact_End() override;
  void OnLinger_Start(FXShoot* fx) override;
  void OnLinger_End() override;

 protected:
  explicit SingleHookSpellEffect(SpellHook hook) : _hook(hook) {}
  // The work of the hook; `fx` is the phase's visual for a start hook (null without one).
  virtual void Land(FXShoot* fx) = 0;

 private:
  void Run(SpellHook hook, FXShoot* fx);
  SpellHook _hook;
};

// Lands the listed slots, in order, by plain slot activation.
class FixedSlotsSpellEffect : public SingleHookSpellEffect {
 protected:
  FixedSlotsSpellEffect(SpellHook hook, std::initializer_list<int> slots)
      : SingleHookSpellEffect(hook), _slots(slots) {}
  void Land(FXShoot* fx) override;

 private:
  std::vector<int> _slots;
};

class SpellEffect_Instant : public SingleHookSpellEffect {
 public:
  SpellEffect_Instant() : SingleHookSpellEffect(SpellHook::Impact_Start) {}

 protected:
  void Land(FXShoot* fx) override;
};

// clang-format off
#define SHARDLANE_FIXED_SLOTS_SPELL(NAME, HOOK, ...)                                      \
  class NAME : public FixedSlotsSpellEffect {                                             \
   public:                                                                                \
    NAME() : FixedSlotsSpellEffect(SpellHook::HOOK, {__VA_ARGS__}) {}                     \
  };
// clang-format on
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_BasicAttack, Impact_End, 1)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Minion, Impact_End, 1)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Trap, Impact_Start, 1)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Arrow, Travel_End, 1)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Bomb, Travel_End, 1)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_BroadSword, Impact_End, 1)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Dagger, Impact_End, 1)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Heal, Travel_End, 1)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Assassinate, Impact_Start, 1, 3)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Backstab, Impact_Start, 1, 3)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Hemorrage, Impact_Start, 1, 3)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_Vanish, Impact_Start, 1)
SHARDLANE_FIXED_SLOTS_SPELL(SpellEffect_SilkCocoon, Impact_End, 1, 2)
#undef SHARDLANE_FIXED_SLOTS_SPELL

// At the travel start, with the travelling visual: its flight tween runs at normal speed for a
// second, speeds up to ten times over half a second, then slows to a quarter over a second until
// it arrives. A visual without a running tween keeps its speed. Lands nothing.
class SpellEffect_Testing : public SingleHookSpellEffect {
 public:
  SpellEffect_Testing() : SingleHookSpellEffect(SpellHook::Travel_Start) {}

 protected:
  void Land(FXShoot* fx) override;
};

// Registers the fifteen classes above under their class names.
void RegisterGenericSpellEffects();
