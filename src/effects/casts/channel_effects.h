#pragma once
// The card effects that start a channel on the slot's character: each queues its channel command
// with Value1 as the amount and Value2 as the duration; the damage and heal channels also pass
// Value3 as the number of ticks.
//
//   Channel            the generic channel; it passes no tick count, so its marker spreads
//                      nothing over time (see status/channel_status_effects.h). No visual.
//   ChannelDealDamage  Value1 through a hero caster's damage formula (crit included); a
//                      minion's channel carries Value1 as it is.
//   ChannelHeal        Value1 as it is; the heal formula is the channel's own business.

// Adds the channel effects to the card-effect table.
void RegisterChannelEffects();
