#pragma once
// The forge and item cards' spells. Most keep the pipeline and land fixed slots at one hook;
// IronWall and GiantMagnetoBomb throw their impact target by target (one impact visual from the
// caster to each slot of the first effect, each slot hit when its own visual arrives, the first
// arrival completing the impact). A fixed second or third slot the card lacks ends the hook there.
//
//   class                            hook             slots
//   SpellEffect_IronWall             impact, per target   1
//   SpellEffect_ForgeSpirit          OnImpact_Start   1
//   SpellEffect_MasterCrafter        OnImpact_Start   1, 3
//   SpellEffect_RunicSmash           OnImpact_Start   1
//   SpellEffect_GiantMagnetoBomb     impact, per target   1; 2 at the first arrival
//   SpellEffect_AncestralBulwark, _ArcaneLasso, _OblivionStaff, _RestorationFlask, _SpectralCloak,
//   _VenomStinger, _WhisperingShard  OnImpact_End     1
//   SpellEffect_Blunderbuster, _DragonbreathPotion, _SharpenedWoodaxe
//                                    OnImpact_End     1, 3
//   SpellEffect_MedusasGaze, _PocketMagnetoBomb, _SunshatterBlade, _VampiricStaff
//                                    OnImpact_End     1, 2
//   SpellEffect_SindrasDevourer      OnImpact_End     1, 2, 3
//   SpellEffect_MeteorStoneplate     OnImpact_Start   1
//   SpellEffect_PhantomBlades        OnImpact_Start   1, 3

#include "spells/spell_effect_per_target_impact.h"

class SpellEffect_IronWall : public PerTargetImpactSpellEffect {};

class SpellEffect_GiantMagnetoBomb : public PerTargetImpactSpellEffect {
 public:
  void OnImpact_End() override { LandSlots({S2Until}); }
};

SHARDLANE_LANDING_SPELL(SpellEffect_ForgeSpirit, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_MasterCrafter, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_RunicSmash, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_AncestralBulwark, Impact_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_ArcaneLasso, Impact_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_Blunderbuster, Impact_End, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_DragonbreathPotion, Impact_End, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_MedusasGaze, Impact_End, S1, S2Until)
SHARDLANE_LANDING_SPELL(SpellEffect_MeteorStoneplate, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_OblivionStaff, Impact_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_PhantomBlades, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_PocketMagnetoBomb, Impact_End, S1, S2Until)
SHARDLANE_LANDING_SPELL(SpellEffect_RestorationFlask, Impact_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_SharpenedWoodaxe, Impact_End, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_SindrasDevourer, Impact_End, S1, S2Until, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_SpectralCloak, Impact_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_SunshatterBlade, Impact_End, S1, S2Until)
SHARDLANE_LANDING_SPELL(SpellEffect_VampiricStaff, Impact_End, S1, S2Until)
SHARDLANE_LANDING_SPELL(SpellEffect_VenomStinger, Impact_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_WhisperingShard, Impact_End, S1)

void RegisterForgeAndItemSpellEffects();
