#pragma once
// The channel markers: a hero that a channelling card aims at carries one while the channel
// lasts. The repeated hits and heals come from the hero's channel, which replays the card once
// per hit; the markers themselves deal and heal nothing. They show no icon, take no turn trigger
// (their kind is Unknown, so they never decay) and end only when they are removed (a hero's death
// removes all its statuses) or the battle ends. A second channel of the same class stacks onto
// the first: its amount adds, its duration stays the first one's.

#include "status/base_status_effect.h"

// The figures of a timed channel, filled when the marker begins; no rule reads them. A channel
// of no ticks has no interval and its whole amount as its per-tick amount.
struct ChannelFigures {
  float tickInterval = 0;
  float amountPerTick = 0;
  float timer = 0;
  void Fill(int duration, int amount, int numTicks);
};

class StatusEffect_Channel : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Generic_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Unknown; }
  void Begin() override;

  int numTicks = 0;  // never set for the generic channel
  ChannelFigures figures;
};

class StatusEffect_ChanneledDamage : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Damage_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Unknown; }
  void Begin() override;

  int numTicks = 0;  // the channel's ticks, stored by the command that applies it
  ChannelFigures figures;
};

class StatusEffect_ChanneledHeal : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return EffectID::Heal_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Unknown; }
  void Begin() override;

  int numTicks = 0;
  ChannelFigures figures;
};
