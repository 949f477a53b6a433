#pragma once
// Loot odds and enemy tiers that change with run progress, in eight bands (two per act).

#include <array>
#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "foundation/assets/asset_enums.h"

enum class HeroDifficulty : int;

enum class LootItem : int { Nothing = 0, Artifact = 1, Item = 2, Gold = 3, Ability = 4 };

class RollTableAsset : public engine::Asset {
 public:
  struct Entry {
    int _common = 0, _rare = 0, _epic = 0, _legendary = 0;
    Entry() = default;
    Entry(int common, int rare, int epic, int legendary)
        : _common(common), _rare(rare), _epic(epic), _legendary(legendary) {}
    int Common() const { return _common; }
    int Rare() const { return _rare; }
    int Epic() const { return _epic; }
    int Legendary() const { return _legendary; }
    float Percent_Common() const { return _common * 0.01f; }
    float Percent_Rare() const { return _rare * 0.01f; }
    float Percent_Epic() const { return _epic * 0.01f; }
    float Percent_Legendary() const { return _legendary * 0.01f; }
    // A rarity drawn by weight from the shared generator.
    Artifact::Rarity Rarity() const;
    std::string ToString() const;
  };
  struct MinMaxEntry {
    int _min = 0, _max = 0;
    int Min() const { return _min; }
    int Max() const { return _max; }
    // A draw from Min (included) to Max (excluded).
    int Value() const;
    // Linear from Min to Max by percent (clamped to 0..1), to the nearest integer.
    int Progress(float percent) const;
  };
  struct ValueEntry {
    int _value = 0;
    int Value() const { return _value; }
    float Percent_Value() const { return _value * 0.01f; }
  };
  // The band a run progress falls in, tested from the last band of the run to the first.
  enum class Band : int { a1a, a1b, a2a, a2b, a3a, a3b, a4a, a4b };
  struct RollDifficulty {
    MinMaxEntry _a1aRange, _a1bRange, _a2aRange, _a2bRange, _a3aRange, _a3bRange, _a4aRange, _a4bRange;
    // The band holding the progress (a1a when none of the others does).
    Band BandOf(float progress) const;
    HeroDifficulty Difficulty() const;
    HeroDifficulty DifficultyAt(float progress) const;
    std::array<HeroDifficulty, 3> WaveDifficulties() const;
    std::array<HeroDifficulty, 3> WaveDifficultiesAt(float progress) const;
  };
  struct RollData : RollDifficulty {
    Entry _a1a, _a1b, _a2a, _a2b, _a3a, _a3b, _a4a, _a4b;
    const Entry& Current() const;
    const Entry& CurrentAt(float progress) const;
  };

  RollData _general;
  Entry _chestCommon, _chestRare, _chestEpic, _chestLegendary;
  Entry _shardCommon, _shardRare, _shardEpic, _shardLegendary;
  RollDifficulty _difficulty;
  MinMaxEntry _goldCommon, _goldRare, _goldEpic, _goldLegendary;
  MinMaxEntry _rerollCost;

  void Read(engine::JsonReader& r) override;
  const RollData& General() const { return _general; }
  const Entry& Chest_Common() const { return _chestCommon; }
  const Entry& Chest_Rare() const { return _chestRare; }
  const Entry& Chest_Epic() const { return _chestEpic; }
  const Entry& Chest_Legendary() const { return _chestLegendary; }
  const Entry& Shard_Common() const { return _shardCommon; }
  const Entry& Shard_Rare() const { return _shardRare; }
  const Entry& Shard_Epic() const { return _shardEpic; }
  const Entry& Shard_Legendary() const { return _shardLegendary; }
  const RollDifficulty& Difficulty() const { return _difficulty; }
  const MinMaxEntry& RerollCost() const { return _rerollCost; }
  // A draw from the gold range of a rarity; 0 for rarities without one.
  int Gold(Artifact::Rarity type) const;

  // The band value of a run progress: progress x 100 to the nearest integer, halves to even.
  static int BandValue(float progress);
};

// The shared roll table: the "Roll Table" resource itself, loaded on first use.
class RollTable {
 public:
  static std::shared_ptr<RollTableAsset> Instance();
  static void Forget();
  static const RollTableAsset::RollData& General();
  static Artifact::Rarity Rarity();
  static const RollTableAsset::Entry& Chest_Common();
  static const RollTableAsset::Entry& Chest_Rare();
  static const RollTableAsset::Entry& Chest_Epic();
  static const RollTableAsset::Entry& Chest_Legendary();
  static const RollTableAsset::Entry& Shard_Common();
  static const RollTableAsset::Entry& Shard_Rare();
  static const RollTableAsset::Entry& Shard_Epic();
  static const RollTableAsset::Entry& Shard_Legendary();
  static Artifact::Rarity LootCache_ItemRarity(Artifact::Rarity rarity);
  static LootItem Item();
  static const RollTableAsset::MinMaxEntry& RerollCost();
  static HeroDifficulty Difficulty();
  static std::array<HeroDifficulty, 3> WaveDifficulty();
  static int Gold(Artifact::Rarity type);
};

// Reads a {"_min", "_max"} member into a range.
void ReadMinMax(const engine::JsonReader& r, const char* key, RollTableAsset::MinMaxEntry& e);
