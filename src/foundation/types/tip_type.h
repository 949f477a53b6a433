#pragma once
// The game's help topics: the tip popup explains one at a time, and a toast names the topic it
// belongs to (an achievement's toast is the one a tap acts on). The values are fixed: the toasts'
// and the profile's records name them by number.

// clang-format off
enum class TipType : int {
  None = 0, Backpack = 1, BattleBasics = 2, BossBattle = 3, Camping = 4, ComboFinishers = 5, ComboStacks = 6,
  Consumables = 7, DayNightCycle = 8, EliteBattle = 9, Hearts = 10, HeroBattle = 11, LootCache = 12, MapNodes = 13,
  Movement = 14, Minions = 15, Pausing = 16, PauseQueue = 17, Swapping = 18, ThreatLevel = 19, Villages = 20,
  Ultimates = 21, Welcome = 22, Elusive = 23, Shrines = 24, Achievement = 25
};
// clang-format on
