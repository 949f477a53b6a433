#pragma once
// The spells whose impact lands on each target when that target's own visual arrives: the card's
// first effect reaches its slots, each gets an arrival visual from the caster, and the first
// arrival completes the impact (the pipeline's impact visual, sound and start hook are replaced).
// Around it each class adds its own visuals and lands its second or third effect.
//
//   class                           arrival visual   before slot 1            after slot 1
//   SpellEffect_BlazingTail         lingering        extra 0, impact at the   3 if filled
//                                                    destination's character
//   SpellEffect_Trample             extra 0          impact at destination    extra 1 at the caster
//   SpellEffect_ArmyOfTheDead       impact (each led by a lingering visual)    -
//   SpellEffect_GrimFrenzy          impact           -                        3 if filled, at the
//                                                                             impact's completion
//   SpellEffect_BlessingOfVozivu    impact           -                        2 if filled
//   SpellEffect_PrayerOfProtection  impact           -                        3 if filled
//   SpellEffect_GlacialSpike        impact           -                        extra 0 at the lane's
//                                                    opposing summon (turned half round for a caster
//                                                    on the top side), then 3 if filled
//   SpellEffect_SoothingRain        none: each target lands at once; the first completes the
//                                   impact, which makes the rain (extra 0, caster to destination)
//                                   and hands its loop to the caster hero's channel
//
// ArmyOfTheDead, GrimFrenzy, BlessingOfVozivu and PrayerOfProtection start the asset's impact
// sound first, where the destination stands (no visual of the impact exists yet to carry it).

#include "spells/spell_family.h"

// A per-target impact: `Arrival()` names the arrival template; `Before` and `After` are the
// class's work around the slot-1 activation.
class PerTargetImpactSpellEffect : public FamilySpellEffect {
 protected:
  void Impact_Start() override;
  virtual std::string Arrival() const;
  virtual ArrivalOptions Options() const { return {}; }
  virtual bool ImpactSoundFirst() const { return false; }
  virtual void Before() {}
  virtual void After() {}
};

class SpellEffect_BlazingTail : public PerTargetImpactSpellEffect {
 protected:
  std::string Arrival() const override;
  void Before() override;
  void After() override { LandSlots({S3Filled}); }
};

class SpellEffect_Trample : public PerTargetImpactSpellEffect {
 protected:
  std::string Arrival() const override { return OtherTemplate(0); }
  void Before() override;
  void After() override;
};

class SpellEffect_ArmyOfTheDead : public PerTargetImpactSpellEffect {
 protected:
  ArrivalOptions Options() const override;
  bool ImpactSoundFirst() const override { return true; }
};

class SpellEffect_GrimFrenzy : public PerTargetImpactSpellEffect {
 public:
  void OnImpact_End() override { LandSlots({S3Filled}); }

 protected:
  bool ImpactSoundFirst() const override { return true; }
};

class SpellEffect_BlessingOfVozivu : public PerTargetImpactSpellEffect {
 protected:
  bool ImpactSoundFirst() const override { return true; }
  void After() override { LandSlots({S2Filled}); }
};

class SpellEffect_PrayerOfProtection : public PerTargetImpactSpellEffect {
 protected:
  bool ImpactSoundFirst() const override { return true; }
  void After() override { LandSlots({S3Filled}); }
};

class SpellEffect_GlacialSpike : public PerTargetImpactSpellEffect {
 protected:
  void After() override;
};

class SpellEffect_SoothingRain : public FamilySpellEffect {
 public:
  void OnImpact_End() override;

 protected:
  void BeginRun() override { _effectDone = false; }
  void Impact_Start() override;

 private:
  void CompleteOnce();
  bool _effectDone = false;
  // The rain falls once for the spell: a channel's later hits land under the same rain.
  bool _rainMade = false;
};

void RegisterPerTargetImpactSpellEffects();
