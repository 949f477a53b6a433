#pragma once
// The statuses that hurt or heal a character as the turns go by, and the one-turn marks that
// other rules read. Poison, Burn and DOT deal their Amount on each damage-over-time trigger of
// their target's side and then lose one stack, so a poison of 3 deals 3, 2 and 1; poison and burn
// run their hit at once inside the trigger, DOT queues it. HOT heals from a pool: each
// heal-over-time trigger heals at most the target's missing health and takes what it healed from
// the pool. Bleed and Wound mark their target until the first debuff trigger of its side.
//
// Every plain class has a _Channeled twin made for channelled cards: it sets the same flag and
// nothing else (no icon, no hit, no heal).
//
#include <memory>

#include "status/flag_status_effect.h"

class HeroVisual;

// Shared by the classes of this family: the flag handling of FlagStatusEffect.
class OverTimeStatusEffect : public FlagStatusEffect {};

// ---- damage over time ----

class StatusEffect_Poison : public OverTimeStatusEffect {
 public:
  StatusEffect_Poison() { SetIcon(StatusType::Poison); }
  EffectID Effect() const override { return EffectID::Poison; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
  void Begin() override;
  void End() override;
  void Tick(int reduceDuration) override;
  // One poison hit of the current Amount now, without decaying: a heal of that amount instead on
  // a hero carrying the Snake Tooth.
  void Trigger();

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

class StatusEffect_Burn : public OverTimeStatusEffect {
 public:
  StatusEffect_Burn() { SetIcon(StatusType::Burn); }
  EffectID Effect() const override { return EffectID::Burn; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
  void Begin() override;
  void End() override;
  void Tick(int reduceDuration) override;
  // One burn hit now, without decaying and without the icon pop. A hero carrying the Sun Circlet
  // takes the Amount less the artifact's ReduceCap, nothing below 1.
  void BurnDamage();

  std::shared_ptr<CardLogic> _cardLogic;

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

class StatusEffect_DOT : public OverTimeStatusEffect {
 public:
  StatusEffect_DOT() { SetIcon(StatusType::DOT_Physical); }
  EffectID Effect() const override { return EffectID::DOT; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
  void Launch() override;
  void Begin() override;
  void End() override;
  // Queues the hit of the Amount before the decay, so it lands after every handler of the same
  // trigger has run.
  void Tick(int reduceDuration) override;

  std::shared_ptr<CardLogic> _cardLogic;

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

// ---- heal over time ----

class StatusEffect_HOT : public OverTimeStatusEffect {
 public:
  StatusEffect_HOT() { SetIcon(StatusType::Regen); }
  EffectID Effect() const override { return EffectID::Regen; }
  EffectTypeID EffectType() const override { return EffectTypeID::Regen; }
  void Begin() override;
  void End() override;
  // Heals and then takes what was healed from the pool; the trigger's count is not used, so a
  // target at full health keeps its whole pool.
  void Tick(int reduceDuration) override;
  // Queues a heal of the smaller of the pool and the missing health and answers it; with tick it
  // also pops the icon and takes that amount from the pool.
  int TriggerRegen(bool tick);

  std::shared_ptr<CardLogic> _cardLogic;

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

// ---- one-turn marks ----

// Amount is the bleed stack count of the first application; Duration is capped at 1.
class StatusEffect_Bleed : public OverTimeStatusEffect {
 public:
  StatusEffect_Bleed() { SetIcon(StatusType::Bleed); }
  EffectID Effect() const override { return EffectID::Bleed; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
  void Begin() override;
  void End() override;
  // The mark lasts until the first debuff trigger of its side, whatever its duration.
  void Tick(int reduceDuration) override;

  std::shared_ptr<CardLogic> _cardLogic;

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

// While a hero is wounded its heal pipeline halves direct, regeneration and artifact heals.
class StatusEffect_Wound : public OverTimeStatusEffect {
 public:
  StatusEffect_Wound() { SetIcon(StatusType::Wound); }
  EffectID Effect() const override { return EffectID::Wound; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
  void Launch() override;
  void Begin() override;
  void End() override;
  void Tick(int reduceDuration) override;

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

// ---- channelled twins ----

// The Debuff twins: they begin without the base launch (no added event), set the flag and lose
// one Amount on each debuff trigger of their side.
class ChanneledFlagTwin : public OverTimeStatusEffect {
 public:
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
  void Launch() override;
  void Begin() override;
  void End() override;
  // The stat sheets never refresh these; a call is a programming error.
  void Refresh() override;
};

class StatusEffect_Poison_Channeled : public ChanneledFlagTwin {
 public:
  EffectID Effect() const override { return EffectID::Poison_Channeled; }

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

class StatusEffect_Burn_Channeled : public ChanneledFlagTwin {
 public:
  EffectID Effect() const override { return EffectID::Burn_Channeled; }

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

class StatusEffect_Bleed_Channeled : public ChanneledFlagTwin {
 public:
  EffectID Effect() const override { return EffectID::Bleed_Channeled; }

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

// A Channel status: it never decays and lasts until it is removed or its character loses all
// statuses.
class StatusEffect_Wound_Channeled : public OverTimeStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Wound_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Channel; }
  void Launch() override;
  void Begin() override;
  void End() override;
  void Refresh() override;

 protected:
  int HeroFlag() const override;
  int MinionFlag() const override;
};

// A registry entry under HOT_Channeled with no effect of its own.
class StatusEffect_HOT_Channeled : public OverTimeStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::HOT_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Channel; }
  void Refresh() override;
};
