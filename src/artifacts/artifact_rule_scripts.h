#pragma once
// Artifacts whose work is done where another rule asks for it: they set a hero flag (recording
// themselves where the rule reads their numbers), change a hero number while they live, or offer
// an operation the rule calls.
//
// What reads each one:
//   damage formula:    ChampionsChain (BonusDamage below TargetHealth), HuntingRifle (ActivePreview
//                      for a preview, ActiveOnPlay for a hit)
//   damage command:    HuntingRifle (ActiveOnPlay)
//   hero damage:       FengsRazorshard (LifestealPercent of a critical direct hit on a hero)
//   resolution phase:  ArmorofKings (KeepArmor of the shield survives)
//   shock status:      ArcaneOrb (TriggeredShock while IsActive: that shock is critical)
//   played cards:      BoonofFury (ExtraFury after an ultimate)
//   hero heal:         HolyLocket (every heal of the owner is 0 while a battle runs)
//   nothing:           VekorsWrath, HungeringPendant (their numbers are kept, no rule reads them)

#include "artifacts/listening_artifact_script.h"
#include "battle/hero_effects.h"

class ArtifactScriptRegistry;
class EventTurnStarted;
class HeroStatus;

class Artifact_ChampionsChain : public ListeningArtifactScript {
 public:
  Artifact_ChampionsChain(HeroVisual* owner, ArtifactAsset* artifact);
  int TargetHealth() const { return _targetHealth; }  // entry 1
  int BonusDamage() const { return _bonusDamage; }    // entry 2
  static Artifact_ChampionsChain* Of(const HeroStatus* sheet);

 private:
  int _targetHealth = 0, _bonusDamage = 0;
};

class Artifact_ArmorofKings : public ListeningArtifactScript {
 public:
  Artifact_ArmorofKings(HeroVisual* owner, ArtifactAsset* artifact);
  int KeepArmor() const { return _keepArmor; }  // entry 1
  static Artifact_ArmorofKings* Of(const HeroStatus* sheet);

 private:
  int _keepArmor = 0;
};

class Artifact_FengsRazorshard : public ListeningArtifactScript {
 public:
  Artifact_FengsRazorshard(HeroVisual* owner, ArtifactAsset* artifact);
  float LifestealPercent() const { return _lifestealPercent; }  // entry 2 (fraction)
  static Artifact_FengsRazorshard* Of(const HeroStatus* sheet);

 private:
  float _lifestealPercent = 0;
};

// Needs four entries; with fewer it logs and sets nothing.
class Artifact_VekorsWrath : public ListeningArtifactScript {
 public:
  Artifact_VekorsWrath(HeroVisual* owner, ArtifactAsset* artifact);
  float GainPowerPercent() const { return _gainPowerPercent; }      // entry 2 (fraction)
  float BelowHealthPercent() const { return _belowHealthPercent; }  // entry 3 (fraction)

 private:
  bool _set = false;
  float _gainPowerPercent = 0, _belowHealthPercent = 0;
};

// Needs three entries; with fewer it logs and sets nothing.
class Artifact_HungeringPendant : public ListeningArtifactScript {
 public:
  Artifact_HungeringPendant(HeroVisual* owner, ArtifactAsset* artifact);
  float PowerPercent() const { return _powerPercent; }    // entry 1 (fraction)
  float HealthPercent() const { return _healthPercent; }  // entry 2 (fraction)

 private:
  bool _set = false;
  float _powerPercent = 0, _healthPercent = 0;
};

// The owner's first entry-1 shocks of each turn of its side are critical (at least the first).
class Artifact_ArcaneOrb : public ListeningArtifactScript {
 public:
  Artifact_ArcaneOrb(HeroVisual* owner, ArtifactAsset* artifact);
  // Counts a boosted shock: below the limit the orb flashes; the one that reaches it spends the
  // orb until the owner's next turn start.
  void TriggeredShock();
  static Artifact_ArcaneOrb* Of(const HeroStatus* sheet);
  bool IsActive = true;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e);
  int _limit = 0, _limitCount = 0;
};

// The last card played from the owner's hand hits critically, and its preview shows it so.
class Artifact_HuntingRifle : public ListeningArtifactScript {
 public:
  Artifact_HuntingRifle(HeroVisual* owner, ArtifactAsset* artifact);
  // The owner's hand holds exactly one card / none, read from the hand at every call.
  bool ActivePreview() const;
  bool ActiveOnPlay() const;
  static Artifact_HuntingRifle* Of(const HeroStatus* sheet);
};

class Artifact_BoonofFury : public ListeningArtifactScript {
 public:
  Artifact_BoonofFury(HeroVisual* owner, ArtifactAsset* artifact);
  int ExtraFury() const { return _extraFury; }  // entry 1
  static Artifact_BoonofFury* Of(const HeroStatus* sheet);

 private:
  int _extraFury = 0;
};

class Artifact_EchoingTome : public ListeningArtifactScript {
 public:
  Artifact_EchoingTome(HeroVisual* owner, ArtifactAsset* artifact);
  int EchoedCostReduction() const { return _reduction; }  // entry 1

 private:
  int _reduction = 0;
};

void RegisterArtifactRuleScripts(ArtifactScriptRegistry& registry);

// ---- flags read by the status base, the damage rules, the minion and the preview ----

class Artifact_JorasVengance : public ListeningArtifactScript {
 public:
  Artifact_JorasVengance(HeroVisual* owner, ArtifactAsset* artifact);
  float BelowHealthPercent() const { return _belowHealthPercent; }  // entry 2 (fraction)
  static Artifact_JorasVengance* Of(const HeroStatus* sheet);

 private:
  float _belowHealthPercent = 0;
};

class Artifact_OblivionStaff : public ListeningArtifactScript {
 public:
  Artifact_OblivionStaff(HeroVisual* owner, ArtifactAsset* artifact);
  int Multiplier() const { return _multiplier; }  // entry 1
  static Artifact_OblivionStaff* Of(const HeroStatus* sheet);

 private:
  int _multiplier = 0;
};

class Artifact_PrecisionScope : public ListeningArtifactScript {
 public:
  Artifact_PrecisionScope(HeroVisual* owner, ArtifactAsset* artifact);
  float BonusDamage() const { return _bonusDamage; }  // entry 1 (fraction)
  static Artifact_PrecisionScope* Of(const HeroStatus* sheet);

 private:
  float _bonusDamage = 0;
};

class Artifact_SunCirclet : public ListeningArtifactScript {
 public:
  Artifact_SunCirclet(HeroVisual* owner, ArtifactAsset* artifact);
  int ReduceCap = 0;  // entry 1
  static Artifact_SunCirclet* Of(const HeroStatus* sheet);
};

class Artifact_SunshardStaff : public ListeningArtifactScript {
 public:
  Artifact_SunshardStaff(HeroVisual* owner, ArtifactAsset* artifact);
  int Shock_Multiplier() const { return _multiplier; }  // entry 1
  static Artifact_SunshardStaff* Of(const HeroStatus* sheet);

 private:
  int _multiplier = 0;
};
