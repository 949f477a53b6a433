#pragma once
// The effect flags of a minion's status sheet (MinionStatus), one bit each; the value of a flag is
// its bit number. Content stores flags as these numbers (the specialisation costs of
// MinionCostsTimes are keyed by them), so the numbering is fixed.
//
// Most flags are held by a status effect while it lasts on the minion (Stunned, Silenced, Burn,
// Wounded, ...); Frenzy is also set by the minion's own health rule, and Expire is set for good by
// an artifact of the hero whose minion spawns. GiveArmorOnSpawn, SplashAttack and SlowOnAttack
// name the specialisations the cost asset prices. The code that tests a flag says what it does.

// clang-format off
enum class MinionEffects : int {
  GiveArmorOnSpawn = 0, Slowed = 1, SplashAttack = 2, Stunned = 3, Silenced = 4, Burn = 5,
  Weak = 6, Blocking = 7, SlowOnAttack = 8, Wounded = 9, Frenzy = 10, Ignite = 11, Thorns = 12,
  Deflect = 13, Curse = 14, Shock = 15, Toxic = 16, Immobilize = 17, ReturnDamage = 18,
  SyphonHealth = 19, Expire = 20, Vulnerable = 21, PowderKeg = 22, Poison = 23, Bleed = 24,
  Wrath = 25, Regeneration = 26, Immune = 27, DOT = 28, Power = 29, Hex = 30,
  ExposedWeakness = 31, Stealthed = 32, Sunder = 33, Might = 34, Ward = 35,
};
// clang-format on
