/*
 * Works out a marker's per-tick figures once, as it begins.
 */
#include "status/channel_status_effects.h"

void ChannelFigures::Fill(int duration, int amount, int numTicks) {
  timer = 0;
  // Dividing as floats keeps fractions: duration 3, amount 10 and 4 ticks give an interval of 0.75
  // and 2.5 per tick.
  if (numTicks > 0) {
    tickInterval = static_cast<float>(duration) / static_cast<float>(numTicks);
    amountPerTick = static_cast<float>(amount) / static_cast<float>(numTicks);
  } else {
    tickInterval = 0;
    amountPerTick = static_cast<float>(amount);
  }
}

void StatusEffect_Channel::Begin() { figures.Fill(Duration(), Amount(), numTicks); }
void StatusEffect_ChanneledDamage::Begin() { figures.Fill(Duration(), Amount(), numTicks); }
void StatusEffect_ChanneledHeal::Begin() { figures.Fill(Duration(), Amount(), numTicks); }
