#pragma once
// Damage effects with a bonus, an outright kill, or a gain beside the hit:
//   DealExtraDamage...    the formula's amount plus a bonus from the caster's armour, ward or
//                         shield, the target's shield, or against a summon (Value2: a percentage
//                         rounded down, or a factor per point);
//   DealLethalDamage...   a target under Value3 percent of its health takes its health plus
//                         armour; a summon (the one aimed at, or the one in the caster's lane)
//                         dies without a hit;
//   DealStealthDamageToTarget, DealSummonHealthToHero, DealDamageFromMinionAttackMult,
//   DealDamageMyMinionsAttack  amounts from stealth or a summon's attack or health;
//   DealDamageGainShield..., DealDamageHealSplash  the hit runs at once and what it dealt (the
//                         health and armour the target recorded for it) becomes armour, shield or
//                         healing for the caster or its row.

void RegisterDamageExtraEffects();
