#pragma once
// The cards that fire a series of shots. A start twin plays the card's own cast and lands its
// slots as the firing starts; a repeat class is one shot: it plays with the shot asset (the first
// entry of the card's spell asset's Objects) and, as the shot's impact starts, queues the shot's
// damage itself, bypassing the card's effect slots. A channel, or a status that fires on its
// own, keeps one repeat spell and runs it again for every shot.
//
//   class                           hook              does
//   SpellEffect_MechCannonStart     OnFire_Start      lands 1, 3
//   SpellEffect_TriggerHappyStart,  OnFire_Start      lands 1
//   SpellEffect_StarcallStart
//   SpellEffect_AutoTurret          OnImpact_Start    lands 1 (its own asset, no switch)
//   SpellEffect_MechCannon          OnImpact_Start    the card's Attack, of the card's school,
//                                                     critical by its own roll
//   SpellEffect_Starcall            OnImpact_Start    the same, of no school
//   SpellEffect_TriggerHappy        OnImpact_Start    the caster's damage formula on the card's
//                                                     Attack with the cast's crit; sent as no crit

#include <memory>

#include "spells/spell_family.h"

enum class ComboType : int;

SHARDLANE_LANDING_SPELL(SpellEffect_MechCannonStart, Fire_Start, S1, S3Until)
SHARDLANE_LANDING_SPELL(SpellEffect_TriggerHappyStart, Fire_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_StarcallStart, Fire_Start, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_AutoTurret, Impact_Start, S1)

// One shot: the spell's asset becomes the shot asset when it starts, for all its runs.
class RepeatShotSpellEffect : public FamilySpellEffect {
 public:
  // The shot asset of a card's spell asset: its first Objects entry, loaded as a spell asset;
  // null (logged, naming the card and the entry) when there is none or it is not one.
  static std::shared_ptr<SpellEffectAsset> ShotAsset(const SpellEffectAsset* cardAsset, const std::string& cardName);
  // The same without the log, for a caller that has a way of its own without one.
  static std::shared_ptr<SpellEffectAsset> ShotAssetOf(const SpellEffectAsset* cardAsset);

 protected:
  void Start() override;
};

class SpellEffect_MechCannon : public RepeatShotSpellEffect {
 public:
  void OnImpact_Start(FXShoot*) override { Shoot(true); }

 protected:
  void Shoot(bool ofTheCardsSchool);
};

class SpellEffect_Starcall : public SpellEffect_MechCannon {
 public:
  void OnImpact_Start(FXShoot*) override { Shoot(false); }
};

class SpellEffect_TriggerHappy : public RepeatShotSpellEffect {
 public:
  void OnImpact_Start(FXShoot*) override;
};

void RegisterTurretSpellEffects();
