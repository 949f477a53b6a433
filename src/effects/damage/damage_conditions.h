#pragma once
// The damage effects whose amount depends on a condition of the caster or the target, tested when
// the amount is computed (so the preview shows what the condition gives right now):
//   DealDamageBonus<Cond>  a larger amount: Value2 added or multiplied, before or after the formula,
//                          or a share of a caster's stat (see each class's comment);
//   DealDamageCritIf<Cond> the formula runs as a crit and the hit carries the crit flag;
//   DealDamageMultIf<Cond> the amount times Value2, taken on Value1 before the formula (so flat
//                          bonuses are not multiplied) or on the formula's result, per class.
// Beside the hit: BonusIfChi spends Value3 chi on every hit, BonusPerWound ends the target's
// wounds with Value3 1, BonusVulnerableIfKillGainAP gives Value3 AP for a kill, MultIfGuard and
// MultIfStrike end the caster's stance with Value3 1 or more.

void RegisterDamageConditionEffects();
