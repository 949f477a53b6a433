#pragma once
// Beams, rays and the drain: spells that steer their own visuals.
//
//   SpellEffect_LifeSyphon   the travelling visual runs from the destination back to the caster
//                            along a path bent to a random side; 1 lands as the drain starts, with
//                            its own crit roll, 2 (if filled) when it arrives
//   SpellEffect_FocusedBeam  lands no slot: every hit deals the beam's running damage itself, one
//                            step more each hit (amount / (ticks - 1) over half the duration)
//   SpellEffect_PyroBurst    the projectile flown straight to the destination; 1 and 3 (if
//                            filled) land as the impact starts
//   SpellEffect_PulseRay     the ray flown to the lane's opposing summon; 1 lands when it
//                            arrives, then the ray flashes there and chains on to the lane's hero
//
// A channel runs one spell for all its hits: the drain's bend, the beam's growing damage and the
// flights' progress carry over from hit to hit.

#include "spells/spell_effect_travel.h"

class SpellEffect_LifeSyphon : public FamilySpellEffect {
 public:
  void OnFire_Start(FXShoot* fx) override;
  void OnTravel_Start(FXShoot* fx) override;
  void OnTravel_End() override { LandSlots({S2Filled}); }
  // The side the next drain bends to: true towards negative x.
  bool _left = false;

 protected:
  void Start() override;
  void Travel_Start() override;
};

class SpellEffect_FocusedBeam : public FamilySpellEffect {
 public:
  // The shortest duration a beam can spread its damage over.
  static constexpr int MIN_DURATION = 2;
  void OnFire_Start(FXShoot* fx) override;
  void OnTravel_End() override;

  float _totalDamageAmount = 0, _totalDuration = 0, _tickFrequency = 1;
  int _totalTicks = 0;
  float _middleDamage = 0, _damagePerTick = 0, _realDamage = 0;
  int _currentDamageRoundedToInt = 0;

 protected:
  void Start() override;
};

class SpellEffect_PyroBurst : public StraightFlightSpellEffect {
 public:
  void OnImpact_Start(FXShoot*) override { LandSlots({S1, S3Filled}); }
};

class SpellEffect_PulseRay : public LaneShotSpellEffect {
 public:
  void OnTravel_End() override;
};

void RegisterBeamSpellEffects();
