#pragma once
// Enumerations of the battle rules shared by records, formulas, histories and screens.

// clang-format off
enum class ComboType : int {
  None = 0, Elemental = 1, Arcana = 2, Nature = 3, Void = 4, Shock = 5, Light = 6, Wound = 7,
  Arcane = 8, Combo = 9
};
// clang-format on

// clang-format off
enum class DamageSource : int {
  Direct = 0, DOT = 1, Splash = 2, Backlash = 3, Shock = 4, Artifact = 5, Corruption = 6,
  Poison = 7, Minion = 8, Bleed = 9, Burn = 10, StatusEffect = 11, Hex = 12, Bane = 13
};
// clang-format on

enum class HealType : int { Direct = 0, Regen = 1, Artifact = 2, Refresh = 3, Camp = 4 };

// clang-format off
enum class ShieldType : int {
  Direct_Armor = 0, Direct_Ward = 1, Artifact = 2, Refresh = 3, Break = 4, Direct_Shield = 5
};
// clang-format on

// A hero's rule flags (one bit each). The full list belongs to the hero status sheet; it is
// declared here with its underlying type so records can carry a flag by value.
enum class HeroEffects : int;
