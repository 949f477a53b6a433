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

#include "battle/hero_effects.h"
#include "battle/minion_effects.h"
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
// one Amount on each debuff trigger of their side. Each named twin is one row of its id and the
// flags it holds.
struct TwinRules {
  EffectID id = EffectID::None;
  HeroEffects heroFlag{};
  MinionEffects minionFlag{};
};

class ChanneledFlagTwin : public OverTimeStatusEffect {
 public:
  explicit ChanneledFlagTwin(TwinRules rules) : _rules(rules) {}
  EffectID Effect() const override { return _rules.id; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
  void Launch() override;
  void Begin() override;
  void End() override;
  // The stat sheets never refresh these; a call is a programming error.
  void Refresh() override;

 protected:
  int HeroFlag() const override { return static_cast<int>(_rules.heroFlag); }
  int MinionFlag() const override { return static_cast<int>(_rules.minionFlag); }

 private:
  TwinRules _rules;
};

// A named twin under its own class name: SHARDLANE_FLAG_TWIN(StatusEffect_Burn_Channeled, {...});
#define SHARDLANE_FLAG_TWIN(Class, ...)                   \
  class Class : public ChanneledFlagTwin {                \
   public:                                                \
    Class() : ChanneledFlagTwin(TwinRules __VA_ARGS__) {} \
  }

SHARDLANE_FLAG_TWIN(StatusEffect_Poison_Channeled, {.id = EffectID::Poison_Channeled,
                                                    .heroFlag = HeroEffects::Poison,
                                                    .minionFlag = MinionEffects::Poison});
SHARDLANE_FLAG_TWIN(StatusEffect_Burn_Channeled,
                    {.id = EffectID::Burn_Channeled, .heroFlag = HeroEffects::Burn, .minionFlag = MinionEffects::Burn});
SHARDLANE_FLAG_TWIN(StatusEffect_Bleed_Channeled, {.id = EffectID::Bleed_Channeled,
                                                   .heroFlag = HeroEffects::Bleed,
                                                   .minionFlag = MinionEffects::Bleed});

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
