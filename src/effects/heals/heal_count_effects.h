#pragma once
// The heal effects whose amount grows with a count read when the effect executes (status stacks,
// cards in hand, minions, shield, enemy casts aimed at the caster, the card's cost, the combo). They
// share the direct heals' shape (heal_effects.h): one Direct heal per slot, the area rule where
// marked, the heal formula applied once (by the effect, or by the command on the raw amount).
// Four spend what they counted, at once after the heal is queued and before it lands: Rage,
// Devotion and Hemorrhage with Value3 1, shield with Value3 1 or more. A missing status counts 0
// (and says so in the log where the class names one).
//
//   HealDamageAndHealPerRage      the caster: Value1 plus Value2 per Rage on the caster
//   HealDamageIfRageThresh        the caster: Value1 once the slot's Rage reaches Value2; nothing
//                                 below it
//   HealDamagePerCardInHand       the slot: Value1 plus Value1 per card in the caster's hand
//   HealDamagePerDOT              the caster: its damage-over-time stacks, aimed at a hero
//   HealDamagePerDebuff           the slot: Value1 per stack of the caster's debuffs
//   HealDamagePerDevotion         the caster: Value1 per Devotion on the caster
//   HealDamagePerFocusCardInHand  the slot: Value1 per Focus card in the caster's hand
//   HealDamagePerHemorrhage       the caster: Value1 per Hemorrhage on the caster
//   HealDamagePerMinion           the slot: Value1 per minion on the board
//   HealDamagePerPoison           the caster: Value1 per Poison on the slot
//   HealDamagePerShock            the caster: Value1 per Shock on the slot
//   HealDamagePerShieldCap        the caster: Value1 per point of its shield, at most Value2
//   HealDamagePerShieldThresh     the slot gains shield: Value1 per Value2 of the caster's shield
//   HealDamagePerTargeted         the slot: Value1 per enemy hero casting at the caster
//   HealPerAPSpent                the caster: Value1 per AP the card costs
//   HealPerComboMult              the slot (the caster with Value2 1): Value1 times one plus the
//                                 caster's combo count

void RegisterHealCountEffects();
