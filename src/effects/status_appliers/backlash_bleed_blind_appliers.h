#pragma once
// The appliers of Backlash (thorns that hit back at attackers), Bleed and Blind. Each works out its
// amount when Execute runs and queues one command per target slot: ApplyThornsCommand,
// ApplyBleedCommand or ApplyBlindCommand, which make the refusals when the queue runs them
// (death, stasis, immunities). Unless a class says otherwise, the card's projectile flies from a
// hero caster to the slot with the amount worked out, also when nothing was queued.
//
// Backlash (thorns; the duration is Value2 unless said otherwise; intellect on with Value3 0):
//   ApplyBacklash               Value1.
//   ApplyBacklashBonusIfCombo   Value1, plus Value2 while the card's combo is active; one turn.
//   ApplyBacklashPerCardInHand  Value1 per card in the counted hand (the target's with Value3 1,
//                               else the caster's), and Value1 more when cast on itself; no
//                               intellect.
//   ApplyBacklashPerRegen       the target's regeneration, one per whole Value3 when Value3 is
//                               at least 1; intellect on.
//   ApplyBacklashPerResilience  the target's resilience, one per whole Value2 when Value2 is at
//                               least 1; intellect on; Value3 above 0 ends the resilience at once.
//   ApplyBacklashPerShield      the hero caster's current shield.
//   ApplyBacklashMult           no command: the target's thorns grow at once by (Value1 - 1)
//                               times as many as it has (capped by Value3 above 0).
//   ApplyBerzerkersHelm         nothing.
// Bleed (duration Value2):
//   ApplyBleed                  Value1; a channelled card shows no projectile.
//   ApplyBleedMult              as much bleed as the target has; nothing at all without any.
//   ApplyBleedPerCardInHand     Value1 plus Value1 per card in the counted hand; no intellect.
// Blind (amount and duration Value1):
//   ApplyBlind                  always.
//   ApplyBlindIfHaveChi         while the caster has at least Value2 chi; Value3 above 0 spends
//                               that chi at once.
//   ApplyBlindIfTargetShocked   while the target has at least Value2 shock.

// Adds the appliers to the card-effect table.
void RegisterBacklashBleedBlindEffects();
