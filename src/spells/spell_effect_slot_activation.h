#pragma once
// The spells whose whole work is to choose the moment at which the card's effect slots land and
// which slots land there; three add fixed extra visuals on the destination's lane or at the
// caster. Slots 2 and 3 land only when the card has an effect in them, and an empty one ends the
// hook there (what comes after it at that hook is not done).
//
//   class                               hook             slots
//   SpellEffect_RampantVines            OnImpact_Start   1, 3
//   SpellEffect_Regenerate              OnTravel_End     1, 3
//   SpellEffect_ThornShield             OnTravel_End     1, 3
//   SpellEffect_WildSprout              OnTravel_End     1
//   SpellEffect_Fireball                OnImpact_Start   1, 3
//   SpellEffect_Ignite                  OnImpact_Start   1, 3
//   SpellEffect_Decimate                OnImpact_Start   1, then two impact visuals to the lane
//   SpellEffect_Execute                 OnImpact_Start   1
//   SpellEffect_PrimalRage              OnImpact_Start   1
//   SpellEffect_FlashGrenade            OnImpact_Start   1, 3
//   SpellEffect_PlasmaBolt              OnImpact_Start   1, 3
//   SpellEffect_DarkSacrafice           OnTravel_End     two travel visuals to the lane, then 1, 2
//   SpellEffect_HulkingAbomination      OnTravel_End     1
//   SpellEffect_HungeringSouls          OnFire_Start     1, 2
//   SpellEffect_BurstOfLight            OnImpact_Start   1, 3
//   SpellEffect_Smite                   OnImpact_Start   1, 3
//   SpellEffect_CurseOfNarak            OnImpact_Start   1
//   SpellEffect_DarkSeed                OnImpact_Start   1
//   SpellEffect_Torment                 OnImpact_Start   1, 3
//   SpellEffect_Overdrive               OnImpact_Start   1
//   SpellEffect_PlasmaShield            OnImpact_Start   1
//   SpellEffect_PowerGrab               OnImpact_Start   1, 3
//   SpellEffect_SonicSmash              OnImpact_Start   1, 2
//   SpellEffect_AcidBomb                OnImpact_Start   1
//   SpellEffect_CorrosiveFumes          OnImpact_Start   1
//   SpellEffect_CripplingPoison         OnImpact_Start   1, 3
//   SpellEffect_UnstableConcoction      OnImpact_Start   1, 2, then extra template 0 at the caster
//   SpellEffect_IceWall                 OnTravel_End     1
//   SpellEffect_RazorWinds              OnTravel_End     1
//
// The lane visuals go to the summon and the hero of the destination's lane on the side facing
// the caster (an empty slot's placeholder when nobody stands there), whichever side the
// destination is on.

#include "spells/spell_family.h"

SHARDLANE_LANDING_SPELL(SpellEffect_RampantVines, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_Regenerate, Travel_End, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_ThornShield, Travel_End, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_WildSprout, Travel_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_Fireball, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_Ignite, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_Execute, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_PrimalRage, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_FlashGrenade, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_PlasmaBolt, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_HulkingAbomination, Travel_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_HungeringSouls, Fire_Start, S1, S2Until)
SHARDLANE_LANDING_SPELL(SpellEffect_BurstOfLight, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_Smite, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_CurseOfNarak, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_DarkSeed, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_Torment, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_Overdrive, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_PlasmaShield, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_PowerGrab, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_SonicSmash, Impact_Start, S1, S2Until)
SHARDLANE_LANDING_SPELL(SpellEffect_AcidBomb, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_CorrosiveFumes, Impact_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_CripplingPoison, Impact_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_IceWall, Travel_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_RazorWinds, Travel_End, S1)

// A family member that adds visuals aimed at the destination's lane on the side facing the caster.
class LaneVisualSpellEffect : public FamilySpellEffect {
 protected:
  // One visual of `templ` from the destination slot to the lane's summon, then one to its hero.
  void LaneVisuals(const std::string& templ);
};

class SpellEffect_DarkSacrafice : public LaneVisualSpellEffect {
 public:
  void OnTravel_End() override;
};

class SpellEffect_Decimate : public LaneVisualSpellEffect {
 public:
  void OnImpact_Start(FXShoot* fx) override;
};

class SpellEffect_UnstableConcoction : public FamilySpellEffect {
 public:
  void OnImpact_Start(FXShoot* fx) override;
};

void RegisterSlotActivationSpellEffects();
