#pragma once
// The spells whose work centres on the travel: three fly the travelling visual themselves in a
// straight line (the ricochet then bounces on from the lane's minion to the lane's hero), one
// flies it along a curve bent to a random side, one picks its own target before it flies, and
// two land at the travel's end. A flown visual needs the custom travel style; with another style
// it travels by itself and the class only lands the effects when it arrives.
//
//   class                       flight                                 lands
//   SpellEffect_ArcaneBolt      straight to the destination            at the impact's start: 1; 3 if filled
//   SpellEffect_OrbOfAnihilation straight to the destination           at the travel's end: 1; 2 if filled
//   SpellEffect_Ricochet        straight towards the lane's opposing   at the travel's end: 1; 3 if named;
//                               summon, arriving at nine tenths        then the bounce (extra 0 from the
//                                                                      summon to the hero, extra 1 there)
//   SpellEffect_ArcaneVolley    a curve bent to a random side          at the travel's end: 1, with its own
//                                                                      crit roll
//   SpellEffect_HighNoon        at the remote side's healthiest hero   at the travel's end: 1 on that hero
//   SpellEffect_Shatter         the template's own                     at the travel's end: 1; 3 if filled
//   SpellEffect_MurkyBog        the template's own                     at the travel's end: 1

#include "spells/spell_family.h"

class HeroVisual;

// A projectile flown straight from the start slot by its spell; the progress belongs to the
// spell and is never set back, so a spell run again arrives on its first frame.
class StraightFlightSpellEffect : public FamilySpellEffect {
 public:
  void OnTravel_Start(FXShoot* fx) override;
  float _travelProgress = 0;

 protected:
  virtual engine::Vector3 Goal() { return PositionOf(DestinationSlot()); }
  virtual float FinishAt() const { return 1.0f; }
};

class SpellEffect_ArcaneBolt : public StraightFlightSpellEffect {
 public:
  void OnImpact_Start(FXShoot*) override { LandSlots({S1, S3Filled}); }
};

class SpellEffect_OrbOfAnihilation : public StraightFlightSpellEffect {
 public:
  void OnTravel_End() override { LandSlots({S1, S2Filled}); }
};

// A shot at the summon slot of the destination's lane on the side facing the caster (its empty
// slot's placeholder when no minion stands there), arriving at nine tenths of the way, that
// bounces on to the lane's hero: extra template 0 from the summon to the hero, extra 1 there.
class LaneShotSpellEffect : public StraightFlightSpellEffect {
 protected:
  engine::Vector3 Goal() override;
  float FinishAt() const override { return 0.9f; }
  // The lane's summon slot on the opposing side; null without one.
  BoardSlot* LaneSummon() const;
  void Bounce();
};

class SpellEffect_Ricochet : public LaneShotSpellEffect {
 public:
  void OnTravel_End() override;
};

class SpellEffect_ArcaneVolley : public FamilySpellEffect {
 public:
  void OnTravel_Start(FXShoot* fx) override;
  void OnTravel_End() override;
  // The side the next flight bends to: true towards negative x.
  bool _left = false;

 protected:
  void Start() override;
};

class SpellEffect_HighNoon : public FamilySpellEffect {
 public:
  void OnFire_Start(FXShoot* fx) override;
  void OnTravel_End() override;
  HeroVisual* EnemyTarget() const;

 private:
  engine::Ref<HeroVisual> _enemyTarget;
};

SHARDLANE_LANDING_SPELL(SpellEffect_Shatter, Travel_End, S1, S3Filled)
SHARDLANE_LANDING_SPELL(SpellEffect_MurkyBog, Travel_End, S1)

void RegisterTravelSpellEffects();
