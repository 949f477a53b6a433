#pragma once
// Spells that send a projectile to every target, fly a volley themselves, or pick their own
// target on each run.
//
//   SpellEffect_GenericMultishot            travel: one travelling visual per slot of the first
//                                           effect; each slot takes the effect when its own
//                                           visual arrives, the first arrival ends the travel
//   SpellEffect_GenericMultiImpact          impact: the same with impact visuals that stick to
//                                           their targets; the first arrival ends the impact
//   SpellEffect_GenSingleBoltThenAllTargets 1 at the travel's end; then a burst on every slot of
//                                           the third effect, the first of which ends the impact
//   SpellEffect_FlysPointsAtEachTarget,     travel: a volley at the destination and its row
//   SpellEffect_GenericMultishotArrows      neighbours, flown together by one shared progress;
//                                           1 at the impact's start
//   SpellEffect_AimedShot                   the travelling visual flown straight to the
//                                           destination; 1 at the travel's end
//   SpellEffect_Skycall                     each run hits the next occupied slot of the opposing
//                                           side, from its last hero back to its first summon
//
// A phase that waits on arrivals never waits for good: when nothing is launched (no slot reached,
// no template to launch, an activation the card refuses) it ends at once. The once-only flags
// belong to one run, so a spell run again (a channel's next hit) ends that run too.

#include <vector>

#include "spells/spell_family.h"

class SpellEffect_GenericMultishot : public FamilySpellEffect {
 protected:
  void Travel_Start() override;
};

class SpellEffect_GenericMultiImpact : public FamilySpellEffect {
 protected:
  void Impact_Start() override;
};

class SpellEffect_GenSingleBoltThenAllTargets : public FamilySpellEffect {
 public:
  void OnTravel_End() override { LandSlots({S1}); }

 protected:
  void BeginRun() override { _effectDone = false; }
  void Impact_Start() override;

 private:
  void FinishImpactOnce();
  bool _effectDone = false;
};

// The volley of FlysPointsAtEachTarget and GenericMultishotArrows.
class VolleySpellEffect : public FamilySpellEffect {
 public:
  void OnTravel_Start(FXShoot* fx) override;
  void OnImpact_Start(FXShoot*) override { LandSlots({S1}); }
  float _travelProgress = 0;

 protected:
  void BeginRun() override { _effectDone = false; }
  void Travel_Start() override;

 private:
  void TravelDoneOnce();
  bool _effectDone = false;
};
class SpellEffect_FlysPointsAtEachTarget : public VolleySpellEffect {};
class SpellEffect_GenericMultishotArrows : public VolleySpellEffect {};

class SpellEffect_AimedShot : public FamilySpellEffect {
 public:
  void OnTravel_Start(FXShoot* fx) override;
  void OnTravel_End() override { LandSlots({S1}); }
  float _travelProgress = 0;
};

class SpellEffect_Skycall : public FamilySpellEffect {
 public:
  void OnTravel_Start(FXShoot* fx) override;
  void OnTravel_End() override;
  // The slot the next run hits; null once every slot has been hit.
  BoardSlot* CurrentTarget() const;

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<BoardSlot>> _possibleTargets;
  int _whichTarget = -1;
};

void RegisterMultiTargetSpellEffects();
