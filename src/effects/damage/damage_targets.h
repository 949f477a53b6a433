#pragma once
// Damage effects that pick their own target or size their hit by a character's state:
//   ToForwardTarget        the enemy hero facing the caster, whatever the card was aimed at;
//   ToLane                 the front of the aimed lane on the caster's enemy board (its minion,
//                          else its hero), with a hit event for it;
//   ToHighestHealthEnemy   the enemy side's healthiest living hero (in a breach battle whose
//                          shard outlives it, the last fallen one);
//   ToRandomAdjacent       a random living neighbour of the target (the target without one);
//   OKHitRandom            the target, and a second full hit on a random living row neighbour
//                          when the first is expected to kill;
//   RangeToTarget          a roll from Value1 to Value2 made when it executes (no preview number).
// and ReducePerCardInHand, TargetMissingHP, UnderHPPercentToTarget (Value3: a percentage of
// health), CurrentHPToTarget, CurrentShield, MissingHPPercentDamageToTarget,
// PercentageDamageToTarget, IfNoFury and IfUnderHP, each described at its class.

void RegisterDamageTargetEffects();
