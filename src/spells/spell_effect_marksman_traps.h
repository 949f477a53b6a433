#pragma once
// The marksman shots, flown straight from the caster's slot to the destination slot by the spell
// itself and turned along the way, and the trap cards, which land or arm when the thrown visual
// arrives or when the impact visual starts.
//
//   class                        hook              lands
//   SpellEffect_SniperShot       OnTravel_End      1, then 2 and 3 each when filled
//   SpellEffect_Bullseye         OnTravel_End      1
//   SpellEffect_ObsidianArrow    OnTravel_End      1; 3 if named
//   SpellEffect_ExplosiveTrap,   OnTravel_End      arms the card as a trap: the first effect with
//   SpellEffect_IceTrap                            the second and third as its payload
//   SpellEffect_ArcaneTrap       OnImpact_Start    1, 3
//   SpellEffect_TrapMastery      OnTravel_End      1

#include "spells/spell_family.h"

class GuidedShotSpellEffect : public FamilySpellEffect {
 public:
  void OnTravel_Start(FXShoot* fx) override;
  float _travelProgress = 0;
};

class SpellEffect_SniperShot : public GuidedShotSpellEffect {
 public:
  void OnTravel_End() override { StandardEffectActivation(); }
};

class SpellEffect_Bullseye : public GuidedShotSpellEffect {
 public:
  void OnTravel_End() override { LandSlots({S1}); }
};

class SpellEffect_ObsidianArrow : public GuidedShotSpellEffect {
 public:
  void OnTravel_End() override { LandSlots({S1, S3Named}); }
};

// Arms the card as a trap on the destination: the payload travels with the first effect.
class TrapArmingSpellEffect : public FamilySpellEffect {
 public:
  void OnTravel_End() override;
};
class SpellEffect_ExplosiveTrap : public TrapArmingSpellEffect {};
class SpellEffect_IceTrap : public TrapArmingSpellEffect {};

SHARDLANE_LANDING_SPELL(SpellEffect_ArcaneTrap, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_TrapMastery, Travel_End, S1)

void RegisterMarksmanAndTrapSpellEffects();
