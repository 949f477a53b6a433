#pragma once
// Enumerations declared with the event records.

enum class ChestTypes : int { WinnersChest = 0, RamChest = 1 };

// clang-format off
enum class GoldSpentLocation : int {
  Forge = 0, Trainer = 1, Alchemist = 2, Outpost = 3, Inn = 4, Event = 5, ArenaPerk = 6,
  Quartermaster = 7
};
// clang-format on

enum class MatchResult : int { Loss = 0, Won = 1, Draw = 2 };
