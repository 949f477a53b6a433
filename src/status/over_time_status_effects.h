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

// What a status of this family is: its id and type, its icon (put up when it begins; None: no
// icon) and the flags it holds on a hero and on a minion while it lives (below 0: none).
struct OverTimeRules {
  EffectID id = EffectID::None;
  EffectTypeID type = EffectTypeID::Unknown;
  StatusType icon = StatusType::None;
  int heroFlag = -1;
  int minionFlag = -1;
  bool holdsCard = false;  // it keeps its card from its begin (the card's hits and heals name it)
};

// Shared by the classes of this family: it begins by keeping its card (when it holds one), putting
// up its icon and setting its flags, and ends by clearing them. A class with a rule of its own
// overrides Tick, Launch or Refresh around these; a twin that is nothing but its rules is one row
// (SHARDLANE_FLAG_TWIN).
class OverTimeStatusEffect : public FlagStatusEffect {
 public:
  explicit OverTimeStatusEffect(OverTimeRules rules);
  EffectID Effect() const override { return _rules.id; }
  EffectTypeID EffectType() const override { return _rules.type; }
  void Begin() override;
  void End() override;

  std::shared_ptr<CardLogic> _cardLogic;

 protected:
  int HeroFlag() const override { return _rules.heroFlag; }
  int MinionFlag() const override { return _rules.minionFlag; }

 private:
  OverTimeRules _rules;
};

// ---- damage over time ----

class StatusEffect_Poison : public OverTimeStatusEffect {
 public:
  StatusEffect_Poison();
  void Tick(int reduceDuration) override;
  // One poison hit of the current Amount now, without decaying: a heal of that amount instead on
  // a hero carrying the Snake Tooth.
  void Trigger();
};

class StatusEffect_Burn : public OverTimeStatusEffect {
 public:
  StatusEffect_Burn();
  void Tick(int reduceDuration) override;
  // One burn hit now, without decaying and without the icon pop. A hero carrying the Sun Circlet
  // takes the Amount less the artifact's ReduceCap, nothing below 1.
  void BurnDamage();
};

// Its card is kept when it launches, before it begins.
class StatusEffect_DOT : public OverTimeStatusEffect {
 public:
  StatusEffect_DOT();
  void Launch() override;
  // Queues the hit of the Amount before the decay, so it lands after every handler of the same
  // trigger has run.
  void Tick(int reduceDuration) override;
};

// ---- heal over time ----

class StatusEffect_HOT : public OverTimeStatusEffect {
 public:
  StatusEffect_HOT();
  // Heals and then takes what was healed from the pool; the trigger's count is not used, so a
  // target at full health keeps its whole pool.
  void Tick(int reduceDuration) override;
  // Queues a heal of the smaller of the pool and the missing health and answers it; with tick it
  // also pops the icon and takes that amount from the pool.
  int TriggerRegen(bool tick);
};

// ---- one-turn marks ----

// Amount is the bleed stack count of the first application; Duration is capped at 1.
class StatusEffect_Bleed : public OverTimeStatusEffect {
 public:
  StatusEffect_Bleed();
  // The mark lasts until the first debuff trigger of its side, whatever its duration.
  void Tick(int reduceDuration) override;
};

// While a hero is wounded its heal pipeline halves direct, regeneration and artifact heals.
class StatusEffect_Wound : public OverTimeStatusEffect {
 public:
  StatusEffect_Wound();
  void Launch() override;
  void Tick(int reduceDuration) override;
};

// ---- channelled twins ----

// The Debuff twins: they begin without the base launch (no added event), set the flag and lose
// one Amount on each debuff trigger of their side. Each named twin is one row of its id and the
// flags it holds.
class ChanneledFlagTwin : public OverTimeStatusEffect {
 public:
  using OverTimeStatusEffect::OverTimeStatusEffect;
  void Launch() override;
  // The stat sheets never refresh these; a call is a programming error.
  void Refresh() override;
};

// A named twin under its own class name: SHARDLANE_FLAG_TWIN(StatusEffect_Burn_Channeled, {...});
// clang-format off
#define SHARDLANE_FLAG_TWIN(Class, ...)                       \
  class Class : public ChanneledFlagTwin {                    \
   public:                                                    \
    Class() : ChanneledFlagTwin(OverTimeRules __VA_ARGS__) {} \
  }
// clang-format on

SHARDLANE_FLAG_TWIN(StatusEffect_Poison_Channeled, {.id = EffectID::Poison_Channeled,
                                                    .type = EffectTypeID::Debuff,
                                                    .heroFlag = Flag(HeroEffects::Poison),
                                                    .minionFlag = Flag(MinionEffects::Poison)});
SHARDLANE_FLAG_TWIN(StatusEffect_Burn_Channeled, {.id = EffectID::Burn_Channeled,
                                                  .type = EffectTypeID::Debuff,
                                                  .heroFlag = Flag(HeroEffects::Burn),
                                                  .minionFlag = Flag(MinionEffects::Burn)});
SHARDLANE_FLAG_TWIN(StatusEffect_Bleed_Channeled, {.id = EffectID::Bleed_Channeled,
                                                   .type = EffectTypeID::Debuff,
                                                   .heroFlag = Flag(HeroEffects::Bleed),
                                                   .minionFlag = Flag(MinionEffects::Bleed)});

// A Channel status: it never decays and lasts until it is removed or its character loses all
// statuses.
class StatusEffect_Wound_Channeled : public OverTimeStatusEffect {
 public:
  StatusEffect_Wound_Channeled();
  void Launch() override;
  void Refresh() override;
};

// A registry entry under HOT_Channeled with no effect of its own.
class StatusEffect_HOT_Channeled : public OverTimeStatusEffect {
 public:
  StatusEffect_HOT_Channeled();
  void Refresh() override;
};
