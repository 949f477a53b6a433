#pragma once
// The run's tuning values (one shared copy, changed by active banes), the monsters' extra health
// per act, the saved stock of a map node's shops and the currency packs.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/assets/roll_table.h"

class ArtifactAsset;

enum class ActID : int { One = 1, Two = 2, Three = 3, Four = 4 };

class EconomyAsset : public engine::Asset {
 public:
  // A chance that grows with run progress: linear from Min (progress 0) to Max (progress 1).
  struct FloatMinMaxEntry {
    float Min = 0;
    float Max = 0;
    float Value() const;
    float ValueAt(float progress) const;
  };

#define ECONOMY_INT(n, d) int n = d;
#define ECONOMY_FLOAT(n, d) float n = d;
#define ECONOMY_RANGE(n) FloatMinMaxEntry n;
#include "foundation/assets/economy_fields.inc"
#undef ECONOMY_INT
#undef ECONOMY_FLOAT
#undef ECONOMY_RANGE

  void Read(engine::JsonReader& r) override;
  std::shared_ptr<EconomyAsset> Clone() const { return std::make_shared<EconomyAsset>(*this); }

  // The shared copy of the "Economy" resource, made on first use; null (after an error entry)
  // when the resource cannot be loaded, and tried again on the next call.
  static std::shared_ptr<EconomyAsset> Get();
  // Forgets the shared copy; the next Get makes a fresh one.
  static void Forget();
};

class MonsterActBonusesAsset : public engine::Asset {
 public:
  RollTableAsset::MinMaxEntry _act1_HP, _act2_HP, _act3_HP, _act4_HP;

  void Read(engine::JsonReader& r) override;
  // Extra health in an act at a progress within it; 0 for an act outside One to Four.
  int HP(ActID act, float percent) const;

  static std::shared_ptr<MonsterActBonusesAsset> Easy();
  static std::shared_ptr<MonsterActBonusesAsset> Normal();
  static std::shared_ptr<MonsterActBonusesAsset> Difficult();
  static std::shared_ptr<MonsterActBonusesAsset> Hardcore();
  static void Forget();
};

// The stock of one map node's shops; made at run time and saved as JSON with the node.
class StoreInventoryAsset {
 public:
  struct Item {
    std::string ArtifactID;
    int ConsumableID = 0;  // the consumable kind (GauntletItem::ConsumableTypeID)
    bool IsExotic = false;
    bool IsOnSale = false;
    bool Purchased = false;
    bool Upgraded = false;

    // The artifact of ArtifactID (cached). An exotic item's artifact is a class-neutral copy of the
    // catalogue's artifact; the catalogue's own entry is never changed.
    std::shared_ptr<ArtifactAsset> Artifact();

   private:
    std::shared_ptr<ArtifactAsset> _artifact;
  };

  StoreInventoryAsset();

  int RemainingUpgradeUses = 0, TotalUpgradeUses = 0;
  int RemainingInnUses = 0, TotalInnUses = 0;
  int InnCost = 0;
  int BonfireCost = 0;
  int TavernUpgadeCost = 0;
  int AlchemistRerollCost = 0, ForgeRerollCost = 0, OutpostRerollCost = 0, TrainerRerollCost = 0;
  std::vector<Item> Consumables, Outpost, Mentor, Trainer, Trader, Forge, Quartermaster;
  bool Alchemist_Rerolled = false, Forge_Rerolled = false, Trainer_Rerolled = false, Outpost_Rerolled = false;
  bool Alchemist_Found = false, Forge_Found = false, Trainer_Found = false, Inn_Found = false, Outpost_Found = false,
       Quartermaster_Found = false;

  // A fresh stock, then the fields of the stored text over it. Text that cannot be read leaves the
  // fresh stock after an error entry.
  static std::shared_ptr<StoreInventoryAsset> FromJSON(const std::string& json);
  std::string ToJSON() const;
  void Clear();
  void AddConsumable(int consumableType, bool onSale);
  void AddOutpost(const ArtifactAsset* artifact);
  void AddMentor(const ArtifactAsset* artifact, bool onSale, bool exotic);
  void AddTrainer(const ArtifactAsset* artifact, bool onSale, bool exotic);
  void AddTrader(const ArtifactAsset* artifact, bool onSale, bool exotic);
  void AddForge(const ArtifactAsset* artifact, bool onSale, bool exotic);
  void AddQuartermaster(const ArtifactAsset* artifact, std::optional<int> consumableType, bool onSale);
};

class CurrencyAsset : public engine::Asset {
 public:
  enum class Types : int { Gold = 1, Premium = 2 };
  std::string ID;
  Types Type = Types::Gold;
  int Amount = 0;
  float DollarCost = 0;
  std::string Image;

  void Read(engine::JsonReader& r) override;
  // The pack with that id (the "Currency" folder is loaded on first use), or null.
  static std::shared_ptr<CurrencyAsset> Get(const std::string& id);
  static void ClearAll();
};

// Registers the economy, roll-table, monster-bonus and currency asset types.
void RegisterEconomyAssetTypes();
