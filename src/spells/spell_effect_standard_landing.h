#pragma once
// The spells that land their slots at one hook, most at the impact's start; a few add a small
// visual touch and one draws its own crit. "if filled" lands a slot only when the card has an
// effect in it; "if named" only when the card's asset names an effect class for it.
//
//   class                        hook              slots
//   SpellEffect_BattleCry, _CrushingBlow, _FrothingPotion, _MoreToLove, _NoodleCart,
//   _ReptarianEgg, _ShieldWall, _Skullbash, _SoothingSpirits, _VodooRitual
//                                OnImpact_Start    1
//   SpellEffect_CrusaderStrike, _ExplodingPaw, _OxCharge, _SnackTime, _VoidTempest
//                                OnImpact_Start    1; 3 if filled
//   SpellEffect_Intercept        OnImpact_Start    1; 3 if filled; the lingering visual snaps home
//   SpellEffect_Retribution      OnImpact_Start    1; 3 if filled; the lingering visual starts at
//                                                  its parent's origin
//   SpellEffect_Earthquake, _Headshot, _PowerSurge, _QuickDraw, _Riposte, _ThunderKick,
//   _VoraciousBite               OnImpact_Start    1; 3 if named
//   SpellEffect_Obliterate       OnImpact_Start    1; 3 if filled, on the caster
//   SpellEffect_BellyFlop        OnImpact_Start    1; 2 if filled
//   SpellEffect_Bladestorm       OnImpact_Start    1; 2 and 3 if filled; an impact visual from the
//                                                  caster to every slot slot 1 reached
//   SpellEffect_ThousandFist     OnFire_Start      the firing visual turned to the destination
//                                OnImpact_Start    the impact's first child scattered; 1 with its
//                                                  own crit roll; 3 if named
//   SpellEffect_AcaneVolleyStart OnFire_Start      1
//   SpellEffect_Pounce           OnImpact_End      1; 2 and 3 if named

#include "spells/spell_family.h"

SHARDLANE_LANDING_SPELL(SpellEffect_BattleCry, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_CrushingBlow, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_FrothingPotion, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_MoreToLove, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_NoodleCart, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_ReptarianEgg, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_ShieldWall, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_Skullbash, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_SoothingSpirits, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_VodooRitual, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_CrusaderStrike, Impact_Start, S1, S3Filled)
SHARDLANE_LANDING_SPELL(SpellEffect_ExplodingPaw, Impact_Start, S1, S3Filled)
SHARDLANE_LANDING_SPELL(SpellEffect_OxCharge, Impact_Start, S1, S3Filled)
SHARDLANE_LANDING_SPELL(SpellEffect_SnackTime, Impact_Start, S1, S3Filled)
SHARDLANE_LANDING_SPELL(SpellEffect_VoidTempest, Impact_Start, S1, S3Filled)
SHARDLANE_LANDING_SPELL(SpellEffect_Earthquake, Impact_Start, S1, S3Named)
SHARDLANE_LANDING_SPELL(SpellEffect_Headshot, Impact_Start, S1, S3Named)
SHARDLANE_LANDING_SPELL(SpellEffect_PowerSurge, Impact_Start, S1, S3Named)
SHARDLANE_LANDING_SPELL(SpellEffect_QuickDraw, Impact_Start, S1, S3Named)
SHARDLANE_LANDING_SPELL(SpellEffect_Riposte, Impact_Start, S1, S3Named)
SHARDLANE_LANDING_SPELL(SpellEffect_ThunderKick, Impact_Start, S1, S3Named)
SHARDLANE_LANDING_SPELL(SpellEffect_VoraciousBite, Impact_Start, S1, S3Named)
SHARDLANE_LANDING_SPELL(SpellEffect_Obliterate, Impact_Start, S1, (SlotStep{3, SlotTest::IfFilled, true}))
SHARDLANE_LANDING_SPELL(SpellEffect_BellyFlop, Impact_Start, S1, S2Filled)
SHARDLANE_LANDING_SPELL(SpellEffect_AcaneVolleyStart, Fire_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_Pounce, Impact_End, S1, S2Named, S3Named)

class SpellEffect_Intercept : public SlotLandingSpellEffect {
 public:
  SpellEffect_Intercept() : SlotLandingSpellEffect(SpellHook::Impact_Start, {S1, S3Filled}) {}
  void OnLinger_Start(FXShoot* fx) override;
};

class SpellEffect_Retribution : public SlotLandingSpellEffect {
 public:
  SpellEffect_Retribution() : SlotLandingSpellEffect(SpellHook::Impact_Start, {S1, S3Filled}) {}
  void OnLinger_Start(FXShoot* fx) override;
};

class SpellEffect_Bladestorm : public FamilySpellEffect {
 public:
  void OnImpact_Start(FXShoot* fx) override;
};

class SpellEffect_ThousandFist : public FamilySpellEffect {
 public:
  void OnFire_Start(FXShoot* fx) override;
  void OnImpact_Start(FXShoot* fx) override;
};

void RegisterStandardLandingSpellEffects();
