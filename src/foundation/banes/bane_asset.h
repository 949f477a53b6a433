#pragma once
// Banes: run modifiers that make a run harder in exchange for bonus experience. Each bane is an
// authored data asset holding its kind, rank and per-rank numbers; its behaviour lives in a small
// script object made from the kind on first use. The banes in force for the current run sit in one
// shared list, filled by the difficulty level or the Arena, activated when a battle's wave is
// loaded, deactivated when the battle completes, reset at the end of the run and cleared when the
// run scene is left. Code anywhere asks the list whether a kind is in force and how strong it is.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/assets/asset_support.h"

class CardAsset;

// clang-format off
class BaneAsset : public engine::Asset {
 public:
  // The bane kinds. The numbers are stored in the authored assets and in saved banes.
  enum class ID : int {
    None = 0, HerosLessHealth = 1, EliteHealth = 2, EliteDamage = 3, SuperEliteBossDamage = 4,
    SuperEliteBossHealth = 5, MaxTurnsPerAct = 6, WrathofUmbra = 7, NoElusives = 8, CorruptedDamageIncreased = 9,
    EnemiesDropLessGold = 10, LessUpgradeCards = 11, NormalEnemiesGetEliteCard = 12, MoreCorruptionAtDusk = 13,
    TakeDamageAtBattleStart = 14, SuperElitesBossesUltMore = 15, CampsiteInnHealingReduced = 16,
    CapitalInnChargesReduced = 17, HealsLessAfterShardBattles = 18, LessShrinesAtStart = 19,
    LessLootcachesAtStart = 20, LessOraclesAtStart = 21, LessCampfiresAtStart = 22, HazardsAppearOnMap = 23,
    PriceSoldGoodsIncreased = 24, EnemyMinionsAttackHPBuff = 25, AddDeadCardsToPartysDeck = 26,
    CursesLastLonger = 27, NormalHealth = 28, NormalDamage = 29, PortalTakesStep = 30, HeroesReviveHealth = 31,
    OneUseShops = 32, NormalEliteMinionHealth = 33, NormalEliteMinionDamage = 34, HealLessShardBattleCampInns = 35,
    LessShrinesLootCacheCampAtStart = 36, EnemiesDropLessGoldShopsMoreExpensive = 37,
    NormalEnemiesGetEliteCardSuperElitesBossesUltMore = 38, EssenceCostMore = 39, EnemyMutations = 40,
    LessHealthShrineLootCacheCamps = 41, AllEnemiesMoreHealth = 42, AllEnemiesMoreDamage = 43,
    AllEnemiesMoreHealthDamage = 44, NormalEnemiesGetEliteCardPassive = 45, ElitesUltSuperElitesBossesUltMore = 46,
    PortalTeleportCostMore = 47, EnemiesReceiveResistances = 48, RerollShopCostIncrease = 49,
    CorruptionSpreadsOnStep = 50, MoreWoundDamage = 51, NormalEnemiesGetPassive = 52, HeroUltsCostMore = 53,
    CorruptBattles = 54, AllEnemiesLessHealth = 55, CampsiteInnHealingIncreased = 56, HerosMoreHealth = 57,
    WrathOfUmbraSuperElitesAndBosses = 58, ArenaPerksCostMore = 59, Arena_ExtraConditionOnDeath = 60,
    Arena_MoreEliteBattles = 61, Arena_EnemyMutationChance = 62, Arena_MoreBattleMutations = 63,
    Arena_NormalEliteEnemiesINT = 64, Arena_SuperEliteBossEnemiesINT = 65
  };
  // clang-format on
  static const EnumInfo& IDInfo();
  // The member name of a kind, or its number when no member has it.
  static std::string IDName(ID id);

  // The script of a bane. Its owning asset's rank and value per rank are read live.
  class BaseBane {
   public:
    explicit BaseBane(BaneAsset* data) : _data(data) {}
    virtual ~BaseBane() = default;
    BaseBane(const BaseBane&) = delete;
    BaseBane& operator=(const BaseBane&) = delete;

    // The bane's one-line English description with its numbers filled in.
    virtual std::string ToString() const = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Reset() = 0;

    // The script's effect is applied, or, for a script with no effect of its own, it is switched on.
    bool Activated = false;
    // Set by most tuning, map and squad scripts; nothing reads it.
    bool AlwaysActivate = false;

   protected:
    BaneAsset* _data;
    // rank x value per rank
    int value() const;
    int valuePerRank() const;
    int rank() const;
    // value per rank x 0.01 x rank
    float percent() const;
  };

  // The scripts, one class per kind (defined with their families).
  class MaxTurnsPerAct;
  class CorruptedDamageIncreased;
  class EnemiesDropLessGold;
  class LessUpgradeCards;
  class CampsiteInnHealingReduced;
  class CampsiteInnHealingIncreased;
  class CapitalInnChargesReduced;
  class HealsLessAfterShardBattles;
  class HealLessShardBattleCampInns;
  class PriceSoldGoodsIncreased;
  class EnemiesDropLessGoldShopsMoreExpensive;
  class EssenceCostMore;
  class PortalTeleportCostMore;
  class RerollShopCostIncrease;
  class MoreWoundDamage;
  class HazardsAppearOnMap;
  class LessShrinesAtStart;
  class LessLootcachesAtStart;
  class LessCampfiresAtStart;
  class LessOraclesAtStart;
  class LessShrinesLootCacheCampAtStart;
  class CorruptBattles;
  class CorruptionSpreadsOnStep;
  class PortalTakesStep;
  class CursesLastLonger;
  class MoreCorruptionAtDusk;
  class OneUseShops;
  class CardUpgradeCostMore;
  class Arena_ExtraConditionOnDeath;
  class Arena_MoreEliteBattles;
  class Arena_EnemyMutationChance;
  class Arena_MoreBattleMutations;
  class HerosLessHealth;
  class EliteHealth;
  class EliteDamage;
  class SuperEliteBossDamage;
  class SuperEliteBossHealth;
  class WrathofUmbra;
  class NoElusives;
  class NormalEnemiesGetEliteCard;
  class TakeDamageAtBattleStart;
  class SuperElitesBossesUltMore;
  class EnemyMinionsAttackHPBuff;
  class AddDeadCardsToPartysDeck;
  class NormalHealth;
  class NormalDamage;
  class HeroesReviveHealth;
  class NormalEliteMinionHealth;
  class NormalEliteMinionDamage;
  class NormalEnemiesGetEliteCardSuperElitesBossesUltMore;
  class EnemyMutations;
  class LessHealthShrineLootCacheCamps;
  class AllEnemiesMoreHealth;
  class AllEnemiesMoreDamage;
  class AllEnemiesMoreHealthDamage;
  class NormalEnemiesGetEliteCardPassive;
  class ElitesUltSuperElitesBossesUltMore;
  class EnemiesReceiveResistances;
  class NormalEnemiesGetPassive;
  class HeroUltsCostMore;
  class AllEnemiesLessHealth;
  class HerosMoreHealth;
  class WrathOfUmbraSuperElitesAndBosses;
  class Arena_NormalEliteEnemiesINT;
  class Arena_SuperEliteBossEnemiesINT;

  BaneAsset();
  ~BaneAsset() override;

  // The banes in force for the current run, in insertion order.
  static std::vector<std::shared_ptr<BaneAsset>> ActiveBanes;

  int _unlockLevel = 0;
  int _maxRanks = 1;
  int _currentRank = 0;
  int _costPerRank = 1;
  int _bonusXPPerRank = 10;
  int _valuePerRank = 0;
  ID _effect = ID::None;
  AssetRef<CardAsset> Card;
  std::string Icon;

  void Read(engine::JsonReader& r) override;

  int UnlockedLevel() const { return _unlockLevel; }
  int MaxRanks() const { return _maxRanks; }
  int CostPerRank() const { return _costPerRank; }
  ID Effect() const { return _effect; }
  int CurrentRank() const { return _currentRank; }
  // Clamped into 0..MaxRanks.
  void CurrentRank(int rank);
  int CurrentCost() const { return _currentRank * _costPerRank; }
  float BonusXP() const { return static_cast<float>(_bonusXPPerRank) * 0.01f * static_cast<float>(_currentRank); }
  int Value() const { return _currentRank * _valuePerRank; }

  // The script for the kind, made on first use and kept; null (after an error line) for a kind
  // that has none, which is looked up again on every use.
  BaseBane* Script();

  void Activate();
  void Deactivate();
  void Reset();
  // The script's text, or the asset's default text when there is no script.
  std::string ToString();

  // A copy with every authored field and the current rank under the same name; it makes its own
  // script on first use.
  std::shared_ptr<BaneAsset> Clone() const;

  // The first bane of the kind in the list is in force with a rank above 0.
  static bool IsBaneActive(ID id);
  // The first bane of the kind's rank x value per rank; 0 when the kind is not in the list.
  static int BaneValue(ID id);
  // The first bane of the kind is at its highest rank.
  static bool IsBaneMaxed(ID id);
  // Deactivates and resets every bane of the list in order (a failure is logged and the next bane
  // handled), then empties the list.
  static void ClearBanes();

 private:
  std::unique_ptr<BaseBane> _script;
};

void RegisterBaneAssetTypes();
