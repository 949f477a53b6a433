#pragma once
// The damage effects that add a term to the common form's amount (DealDamageAndPer...): Value1 is
// the base damage and Value2 the amount per counted unit (status stacks on the target or the
// caster, AP or overload paid, fury, health lost, the health of the caster's minion in its lane,
// cards of a school in the caster's hand or in all the player's hands). Three ways of adding:
//   A   the formula with the target's defences on Value1, plus Value2 raw per unit;
//   A2  as A, with Value2 through the formula too (so flat bonuses count once per unit);
//   B   Value1 and Value2 through the formula without the target's defences, the defences once on
//       the sum, never below 0.
// Consumption (Value3): the Burn, Shock, Devotion, Backlash, Rage and SelfBurn classes spend the
// counted stacks with Value3 1; Chi and Hemorrhage spend every stack with Value3 1 or more. It
// happens at once, after the hit is queued and before it lands; the preview never consumes.

void RegisterDamageAndPerEffects();
