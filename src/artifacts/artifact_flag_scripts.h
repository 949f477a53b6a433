#pragma once
// Artifacts whose work is done by battle rules that belong elsewhere. Each script sets one hero
// flag on its owner while it lives; the rule tests the flag with HeroStatus::Has and, where the
// script records itself as the flag's script, reads its numbers or calls its operations through
// HeroStatus::Get<T>. A flag set without a recorded script answers Has but Get gives null.
//
// What reads each flag (and the number it reads):
//   damage command:    VoltaBlaster (pierces armour), SilverCanon (pierces a bleeding target),
//                      ExecutionersAxe (CheckHealth, then a lifesteal of the health dealt)
//   damage formula:    Razorblade (always critical), JungleHacker (critical on Weak),
//                      VodooTrinket (critical on Hex), CrusadersBlade (BonusMeleeDamagePercent)
//   stack formula:     WizardHood (Bonus added to damage-over-time stacks)
//   targeting:         ZorasLongsight (every enemy or own position for ranged and melee cards)
//   status base:       SoultrapAmulet (Active; TriggerEffect sends one status back to its caster)
//   thorns status:     TemplarSpauldron (backlash scales with the bearer's CritDamage, critical)
//   burn command:      PhoenixPendant (ExtraBurn added to every burn the owner lays)
//   hex command:       WarlockMantle (a first hex on a target times Multiplier; TriggerEffect)
//   overload status:   ArcanistsStaff (every drop of overload gives that much fury)
//   fully loaded:      BlessedCanon (one more ammunition after the refill)
//   hemorrhage:        BloodChalice (HemorrhageAmount as maximum stacks), CrimsonTalisman (a full
//                      cleanse before each burst)
//   blade dance:       DuelistsRapier (BonusMight), RoyalBreastplate (BonusShield)
//   armour formula:    RoyalBreastplate (flat agility added to base armour)
//   crafted cards:     ForgeHammer (one more crafted card), SteelBelt (TriggerEffect: a shield of
//                      ShieldAmount per crafted card for the receiving hero)
//   resilience:        JuggernautBracers (the tick keeps ResilienceKeepAmt instead of ending)
//   chi:               MistguardBracers (maximum chi 6; ChiBonusPercent on Chi Mastery's heal)
//   faith:             PriestessTunic (FaithCap as maximum faith)
//   bolster keyword:   SacredBastion (one more AP off a bolster card; flashes when one is drawn)
//   ammo status:       ShadowslingerCap (ShieldAmount when the last ammunition is spent)
//   blossom status:    WildRaiment (its heal-over-time times Mult)
//   dodge chance:      VoidHeart (BelowHealthPercent, GainDodgePercent; no rule applies them)
//
// Parameters are the artifact's bonus entries 1.. (see BaseArtifactScript), read once.

#include "artifacts/base_artifact_script.h"
#include "battle/hero_effects.h"
#include "foundation/events/event_subscription.h"

class ArtifactScriptRegistry;
class CardLogic;
class EventCardAddedToHand;
class EventTurnStarted;

// Sets one flag at creation (recording itself as the flag's script when asked) and unsets it at
// Deactivate. A derived constructor reads its parameters, then calls SetOwnFlag, then subscribes.
class ArtifactFlagScript : public BaseArtifactScript {
 public:
  ArtifactFlagScript(HeroVisual* owner, ArtifactAsset* artifact, HeroEffects flag, bool recordSelf);
  ~ArtifactFlagScript() override;
  void Deactivate() override;
  HeroEffects Flag() const { return _flag; }

 protected:
  void SetOwnFlag();

 private:
  HeroEffects _flag;
  bool _recordSelf;
};

// ---- artifacts that are nothing but their flag: the rule that reads it does their work ----

#define SHARDLANE_FLAG_ONLY_ARTIFACT(ClassName, Flag, RecordSelf)              \
  class ClassName : public ArtifactFlagScript {                                \
   public:                                                                     \
    ClassName(HeroVisual* owner, ArtifactAsset* artifact)                      \
        : ArtifactFlagScript(owner, artifact, HeroEffects::Flag, RecordSelf) { \
      SetOwnFlag();                                                            \
    }                                                                          \
  };

SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_VoltaBlaster, VoltaBlaster, true)
SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_ZorasLongsight, ZorasLongsight, true)
SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_JungleHacker, JungleHacker, true)
SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_SilverCanon, SilverCanon, true)
SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_TemplarSpauldron, TemplarSpauldron, false)
SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_VodooTrinket, VodooTrinket, false)
SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_ArcanistsStaff, ArcanistsStaff, true)
SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_BlessedCanon, BlessedCanon, false)
SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_CrimsonTalisman, CrimsonTalisman, false)
SHARDLANE_FLAG_ONLY_ARTIFACT(Artifact_ForgeHammer, ForgeHammer, false)

#undef SHARDLANE_FLAG_ONLY_ARTIFACT

// ---- flags read by the damage, targeting and status rules ----

class Artifact_VoidHeart : public ArtifactFlagScript {
 public:
  Artifact_VoidHeart(HeroVisual* owner, ArtifactAsset* artifact);
  float BelowHealthPercent() const { return _belowHealthPercent; }  // entry 2
  float GainDodgePercent() const { return _gainDodgePercent; }      // entry 3

 private:
  float _belowHealthPercent = 0;
  float _gainDodgePercent = 0;
};

class Artifact_WizardHood : public ArtifactFlagScript {
 public:
  Artifact_WizardHood(HeroVisual* owner, ArtifactAsset* artifact);
  int Bonus() const { return _bonus; }  // entry 1
  // The hood recorded under the sheet's flag; null without one (another script under the flag is
  // logged and read as none).
  static Artifact_WizardHood* Of(const HeroStatus* sheet);

 private:
  int _bonus = 0;
};

class Artifact_CrusadersBlade : public ArtifactFlagScript {
 public:
  Artifact_CrusadersBlade(HeroVisual* owner, ArtifactAsset* artifact);
  // max(0, entry 1 x the number of enemy heroes whose pending cast is aimed at the owner),
  // counted anew at every read.
  float BonusMeleeDamagePercent() const;
  // The blade recorded under the sheet's flag; null without one (as for the hood).
  static Artifact_CrusadersBlade* Of(const HeroStatus* sheet);

 private:
  float _damageBonus = 0;
};

class Artifact_ExecutionersAxe : public ArtifactFlagScript {
 public:
  Artifact_ExecutionersAxe(HeroVisual* owner, ArtifactAsset* artifact);
  // True, raising EventArtifactTriggered (no owner), while the owner's health is below entry 1.
  bool CheckHealth();
  // The axe recorded under the hero's flag; null without one (another script under the flag is
  // logged and read as none).
  static Artifact_ExecutionersAxe* Of(const HeroVisual* hero);

 private:
  int _amount = 0;
};

class Artifact_PhoenixPendant : public ArtifactFlagScript {
 public:
  Artifact_PhoenixPendant(HeroVisual* owner, ArtifactAsset* artifact);
  int ExtraBurn() const { return _extraBurn; }  // entry 1

 private:
  int _extraBurn = 0;
};

// Reflects one status effect laid by an enemy hero between two of the owner's turn starts.
class Artifact_SoultrapAmulet : public ArtifactFlagScript {
 public:
  Artifact_SoultrapAmulet(HeroVisual* owner, ArtifactAsset* artifact);
  ~Artifact_SoultrapAmulet() override;
  void Deactivate() override;
  // Disarms the amulet and raises EventArtifactTriggered (no owner), then EventArtifactUsed. It
  // does not test Active; its caller does.
  void TriggerEffect();
  // The amulet recorded under the hero's flag; null without one (another script under the flag is
  // logged and read as none).
  static Artifact_SoultrapAmulet* Of(const HeroVisual* hero);

  bool Active = true;

 private:
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  EventSubscription<EventTurnStarted> _onTurnStarted;
};

class Artifact_WarlockMantle : public ArtifactFlagScript {
 public:
  Artifact_WarlockMantle(HeroVisual* owner, ArtifactAsset* artifact);
  int Multiplier() const { return _multiplier; }  // entry 1
  // Raises EventArtifactTriggered (no owner).
  void TriggerEffect();

 private:
  int _multiplier = 0;
};

// Every damage of the owner is critical; at each owner's turn start the owner is sundered and
// wounded by 1.
class Artifact_Razorblade : public ArtifactFlagScript {
 public:
  Artifact_Razorblade(HeroVisual* owner, ArtifactAsset* artifact);
  ~Artifact_Razorblade() override;
  void Deactivate() override;

 private:
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  EventSubscription<EventTurnStarted> _onTurnStarted;
};

// ---- flags read by status effects, chi, crafted cards and card costs ----

class Artifact_BloodChalice : public ArtifactFlagScript {
 public:
  Artifact_BloodChalice(HeroVisual* owner, ArtifactAsset* artifact);
  int HemorrhageAmount = 0;  // entry 1
};

class Artifact_DuelistsRapier : public ArtifactFlagScript {
 public:
  Artifact_DuelistsRapier(HeroVisual* owner, ArtifactAsset* artifact);
  int BonusMight() const { return _bonusMight; }  // entry 1

 private:
  int _bonusMight = 0;
};

class Artifact_JuggernautBracers : public ArtifactFlagScript {
 public:
  Artifact_JuggernautBracers(HeroVisual* owner, ArtifactAsset* artifact);
  int ResilienceKeepAmt() const { return _keep; }  // entry 1

 private:
  int _keep = 0;
};

// Sets its flag only when it has an owner hero.
class Artifact_MistguardBracers : public ArtifactFlagScript {
 public:
  Artifact_MistguardBracers(HeroVisual* owner, ArtifactAsset* artifact);
  float ChiBonusPercent() const { return _chiBonusPercent; }  // entry 1 (fraction)

 private:
  float _chiBonusPercent = 0;
};

class Artifact_PriestessTunic : public ArtifactFlagScript {
 public:
  Artifact_PriestessTunic(HeroVisual* owner, ArtifactAsset* artifact);
  int FaithCap() const { return _faithCap; }  // entry 1

 private:
  int _faithCap = 0;
};

class Artifact_RoyalBreastplate : public ArtifactFlagScript {
 public:
  Artifact_RoyalBreastplate(HeroVisual* owner, ArtifactAsset* artifact);
  int BonusShield() const { return _bonusShield; }  // entry 1

 private:
  int _bonusShield = 0;
};

// Flashes its icon for every bolster card that enters the owner's hand, turn draws included.
class Artifact_SacredBastion : public ArtifactFlagScript {
 public:
  Artifact_SacredBastion(HeroVisual* owner, ArtifactAsset* artifact);
  ~Artifact_SacredBastion() override;
  void Deactivate() override;

 private:
  void OnCardAddedToHand(void* sender, EventCardAddedToHand& e);
  EventSubscription<EventCardAddedToHand> _onCardAddedToHand;
};

class Artifact_ShadowslingerCap : public ArtifactFlagScript {
 public:
  Artifact_ShadowslingerCap(HeroVisual* owner, ArtifactAsset* artifact);
  // The cap the hero holds, or null.
  static Artifact_ShadowslingerCap* Of(const HeroVisual* hero);
  int ShieldAmount = 0;  // entry 1
};

class Artifact_SteelBelt : public ArtifactFlagScript {
 public:
  Artifact_SteelBelt(HeroVisual* owner, ArtifactAsset* artifact);
  ~Artifact_SteelBelt() override;
  void Deactivate() override;
  int ShieldAmount() const { return _shieldAmount; }  // entry 1
  // Queues a shield of ShieldAmount (school None, caster the owner, no card, no intellect scaling)
  // for the hero, then raises EventArtifactTriggered (no owner); nothing for no hero.
  void TriggerEffect(HeroVisual* shieldTarget);

 private:
  int _shieldAmount = 0;
};

class Artifact_WildRaiment : public ArtifactFlagScript {
 public:
  Artifact_WildRaiment(HeroVisual* owner, ArtifactAsset* artifact);
  int Mult() const { return _mult; }  // entry 1

 private:
  int _mult = 0;
};

// Lists the classes above into the registry.
void RegisterArtifactFlagScripts(ArtifactScriptRegistry& registry);
