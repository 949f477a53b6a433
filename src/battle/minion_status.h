#pragma once
// A minion's modifier sheet and effect flags, the authored table of minion progression costs, and
// the placeholder that can stand in an empty summon slot.
//
// MinionStatus is the minion's counterpart of the hero sheet, much smaller. Status effects on the
// minion set and clear its MinionEffects flags while they last and keep its stack counters; the
// damage and max-health formulas read its flat and percent modifiers; cleanse, nullify and refresh
// call its removal and refresh operations. The sheet holds numbers and flags only: it never
// changes health, armour or attack itself.
//
// Units: a name ending in Percent holds a fraction (0.25 is 25 %); Flat is a whole amount; Stacks
// counts stacks of a status effect, added by that effect when it begins or changes and taken back
// when it ends. Plain values are public members; a value whose assignment clamps, or whose read
// adds something, is a pair Name() / SetName(). A clamp is the only guard, so a bonus cut at the
// bound and later taken back leaves the value lower than before.
//
// A flag is one bit, not a count: two sources that set the same flag share it, and the first
// Unset clears it for both. Flags and counters stay on the sheet across the minion's death and
// reload on the same object; the effects that set them undo them when they end.

#include <bitset>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "battle/minion_effects.h"
#include "battle/status_clamped.h"
#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "foundation/assets/asset_support.h"
#include "status/effect_id.h"

class BaseArtifactScript;
class CardAsset;
class CardLogic;
class ICharacter;
class Minion;
class OneSummonManager;
enum class ComboType : int;
enum class DamageSource : int;

class MinionStatus : public engine::Component {
 public:
  // Health an overgrowth stack adds when the minion is healed.
  static constexpr float OVERGROWTH_PERCENT = 0.5f;
  // Each stack of the power status adds this share to PowerPercent.
  static constexpr float POWER_STACK_PERCENT = 0.1f;

  // Share of damage dealt that the minion would heal; kept by the minion lifesteal status and a
  // board effect. No minion rule applies it.
  float LifestealPercent = 0;
  // The minion this sheet belongs to: the minion on the same object when the sheet is created.
  Minion* Owner = nullptr;
  // A critical minion attack adds round(CritDamage x damage).
  float CritDamage = 1.0f;

  // ---- stack counters, each kept by the status effect of the same name ----
  int SlowStacks = 0;
  // Share taken off the minion's attack by the damage formula; nothing writes it.
  float WeakPercent = 0;
  int IgniteStacks = 0;
  // Also read by the thorns status for its backlash.
  int ThornStacks = 0;
  int PoisonStacks = 0;
  int HexStacks = 0;
  int CurseStacks = 0;
  int ToxicStacks = 0;
  // Each stack adds OVERGROWTH_PERCENT health when the minion is healed.
  int OvergrowthStacks = 0;
  // Flat attack bonus added by the damage formula; nothing writes it.
  int PowerStacks = 0;
  int ReturnDamageAmount = 0;
  int VulnerableStacks = 0;
  // Changed by amount x 0.01 by the syphon-health status.
  float SyphonHealthPercent = 0;
  // Flat attack reduction (weak status); the damage formula never goes below 0 with it.
  int WeakFlat = 0;

  // ---- clamped modifiers ----
  // Max health = m + round(HealthPercent x m), m = card max health + HealthFlat. HealthFlat is
  // raised by heals and flat max-health changes and reset at death and replacement; HealthPercent
  // is set (not added) by a percent max-health change and never reset.
  STATUS_CLAMPED(int, HealthFlat, 0, 1000)
  STATUS_CLAMPED(float, HealthPercent, 0, 1000)
  // Kept by the ward status; no minion rule reads it.
  STATUS_CLAMPED(int, WardFlat, 0, 1000)
  // Kept by the might status; no minion rule reads it.
  STATUS_CLAMPED(int, PowerFlat, 0, 999)
  // Kept by the power status.
  STATUS_CLAMPED(int, PowerPercentStacks, 0, 10)

 public:
  // Percent attack bonus: the stored base + PowerPercentStacks x 0.1 (single precision). An
  // assignment is clamped to 0..100 and stores the base, so SetPowerPercent(PowerPercent())
  // also stores the stacks' share.
  float PowerPercent() const;
  void SetPowerPercent(float value) { _powerPercent = engine::Mathf::Clamp(value, 0.0f, 100.0f); }
  // OvergrowthStacks x OVERGROWTH_PERCENT.
  float OvergrowthPercent() const { return static_cast<float>(OvergrowthStacks) * OVERGROWTH_PERCENT; }

  // ---- flags ----
  // A value outside 0..127 throws std::out_of_range (as do Set and Unset).
  bool Has(MinionEffects effect) const;
  // True as soon as one listed flag is set; false for an empty list.
  bool HasOR(std::span<const MinionEffects> effects) const;
  bool HasOR(std::initializer_list<MinionEffects> effects) const {
    return HasOR(std::span(effects.begin(), effects.size()));
  }
  // False as soon as one listed flag is clear; true for an empty list.
  bool HasAND(std::span<const MinionEffects> effects) const;
  bool HasAND(std::initializer_list<MinionEffects> effects) const {
    return HasAND(std::span(effects.begin(), effects.size()));
  }
  // Sets the flag. Given data is stored as the flag's artifact script, replacing an earlier one;
  // null data (what status effects pass) leaves an earlier one in place.
  void Set(MinionEffects effect, BaseArtifactScript* data = nullptr);
  // Clears the flag and drops its stored script.
  void Unset(MinionEffects effect);
  // The artifact script stored with the flag, or null.
  BaseArtifactScript* Get(MinionEffects effect) const;

  // ---- calculations ----
  // The damage this minion deals to the target: the damage formula with the minion as caster, no
  // card, not critical, not a preview, target effects applied.
  int CalcDamage(DamageSource source, ComboType type, ICharacter* target, int baseDamage) const;
  // The minion's max health for its card's max health: m = cardMaxHealth + HealthFlat, then
  // m + round(HealthPercent x m), rounded in single precision with halves to even.
  int CalcMaxHealth(int cardMaxHealth) const;

  // ---- status effects on the minion, through the status-effect registry ----
  // Removal with count: of the minion's instances of an effect, the first count each lose count
  // stacks, or end when they hold no more than that. A sheet without a minion touches nothing.
  void RemoveAllNegativeStatuses(int count);
  void RemoveAllMajorDebuffs(int count);
  void RemoveAllPositiveStatuses(int count);
  void RemoveAllMajorBuffs(int count);
  void RefreshAllNegativeStatuses();
  void RefreshAllPositiveStatuses();
  // The negative and positive removals with the largest count, then every remaining non-injury
  // effect of the minion.
  void RemoveAllStatuses();
  // Every stack of the effect.
  void RemoveSpecificStatus(EffectID effectID);
  // Ends the newest instance of the effect.
  void RemoveSpecificStatusStack(EffectID effectID);
  void RemoveInjuries();

  // ---- status details, when the player clicks the minion ----
  // Turns the battle manager's status-details overlay on and shows the details text of the
  // minion's status icons.
  void ShowStatusDetails();
  // Hides those texts again; the overlay flag is left as it is.
  void HideStatusDetails();

 protected:
  void Awake() override;

 private:
  int OwnerID() const;
  void RefreshOwnerHealth() const;
  void RefreshEach(std::span<const EffectID> ids) const;
  void RemoveEach(std::span<const EffectID> ids, int count) const;

  float _powerPercent = 0;
  // The artifact script that set each flag, for Get.
  std::map<MinionEffects, BaseArtifactScript*> _specificArtifacts;
  // The flags; bit number = flag value.
  std::bitset<128> _currentEffects;
};

// Authored minion progression by level: the minion card of each level, the cost to upgrade to it,
// its respawn time, and the prices and tuning of the specialisations. Read-only content; the
// constructor's values stand where the content gives none.
class MinionCostsTimes : public engine::Asset {
 public:
  enum class Levels : int { Level1 = 0, Level2 = 1, Level3 = 2, Level4 = 3, Level5 = 4 };
  // Level 1 is where every minion starts, so reaching it costs nothing.
  static constexpr int LEVEL1_COST = 0;

  AssetRef<CardAsset> Level1Card, Level2Card, Level3Card, Level4Card, Level5Card;
  int Level2Cost = 150;
  int Level3Cost = 200;
  int Level4Cost = 250;
  int Level5Cost = 300;
  int Level1RespawnSecs = 15;
  int Level2RespawnSecs = 20;
  int Level3RespawnSecs = 25;
  int Level4RespawnSecs = 30;
  int Level5RespawnSecs = 35;

  void Read(engine::JsonReader& r) override;

  int LifestealCost() const { return _lifestealCost; }
  int ArmorCost() const { return _armorCost; }
  int SlowCost() const { return _slowCost; }
  int CoreDamageCost() const { return _coreDamageCost; }
  int SplashDamageCost() const { return _splashDamageCost; }
  int ArmorOnSpawn() const { return _armorOnSpawn; }
  int SlowOnAttackStacks() const { return _slowOnAttackStacks; }
  int SlowOnAttackDurationSecs() const { return _slowOnAttackDurationSecs; }
  float SplashDamgePercent() const { return _splashDamgePercent; }
  float LifeStealPercent() const { return _lifestealPercent; }
  float CursePercent() const { return _cursePercent; }
  float ShockPercent() const { return _shockPercent; }
  float OvergrowthPercent() const { return _overgrowthPercent; }
  int KilledByHeroGold() const { return _killedByHero; }
  int KilledByMinionGold() const { return _killedByMinion; }

  // The level's card; null for a value that is no level or a level without a card.
  std::shared_ptr<CardAsset> GetCard(Levels lvl) const;
  // The level's respawn seconds; 0 for a value that is no level.
  int GetRespawnTime(Levels lvl) const;
  // The cost of reaching the level: Level2Cost .. Level5Cost, LEVEL1_COST for Level1, 0 otherwise.
  int GetUpgradeCost(Levels lvl) const;
  // ArmorCost for GiveArmorOnSpawn, SplashDamageCost for SplashAttack, SlowCost for SlowOnAttack;
  // 0 for every other flag.
  int GetSpecializationCost(MinionEffects effect) const;

 private:
  int _lifestealCost = 100;
  int _armorCost = 100;
  int _slowCost = 100;
  int _coreDamageCost = 100;
  int _splashDamageCost = 100;
  int _armorOnSpawn = 15;
  int _slowOnAttackStacks = 2;
  int _slowOnAttackDurationSecs = 2;
  float _splashDamgePercent = 0.3f;
  float _lifestealPercent = 0.25f;
  float _cursePercent = 0.1f;
  float _shockPercent = 0.5f;
  float _overgrowthPercent = 0.5f;
  int _killedByHero = 20;
  int _killedByMinion = 5;
};

// Registers the minion asset types with the engine's asset types.
void RegisterMinionAssetTypes();

// The component of an authored placeholder object that can stand under an empty summon slot. The
// object carries a minion display, which the board's slot highlighting recolours; the board finds
// the placeholder by its object's name, the name an instantiated "MinionSpawning" template gets.
// No rule changes its state.
class MinionSpawning : public engine::Component {
 public:
  static constexpr std::string_view PLACEHOLDER_NAME = "MinionSpawning(Clone)";

  // The placeholder's minion display; set by the authored object. The display is the arriving
  // summon's, on another object that may go first: it reads null then.
  engine::KeptRef<OneSummonManager> _manager;

  // The placeholder standing under the slot: the first direct child, not being destroyed, named
  // PLACEHOLDER_NAME that carries this component; null when there is none (or no slot).
  static MinionSpawning* Under(const engine::Transform* slot);
};
