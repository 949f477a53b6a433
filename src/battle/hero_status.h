#pragma once
// A battle hero's modifier sheet and rule flags.
//
// Everything that changes how a hero fights writes here: stat bonuses, artifacts, boons,
// blessings, banes, difficulty levels and status effects add to and subtract from the stat
// fields and set and clear the HeroEffects flags; the battle formulas, the hero's damage and heal
// pipeline, commands, status effects and card effects read them. The sheet holds numbers and
// flags only: it computes a few derived values and forwards a few status-effect operations, and
// never changes health, armour or cards itself.
//
// Units: a name ending in Percent holds a fraction (0.25 is 25 %) that formulas apply as
// round(percent x amount), rounding half to even; Flat is a whole amount; Stacks counts stacks of
// a status effect, added by that effect when it begins or changes and taken back when it ends.
//
// Plain values are public members. A value whose assignment clamps, floors, logs or raises a
// record, or whose read adds something, is a pair Name() / SetName(). A clamp is the only guard:
// a bonus that pushes a value past its bound is cut there, so subtracting the same bonus later
// leaves it lower than before (PowerFlat 995 + 10 stores 999; - 10 then leaves 989). Read-outs
// that add a stack share (LifestealPercent, SyphonHealthPercent, WeakPercent, WoundPercent,
// HastePercent) answer stored + share, so SetX(X() + a) also stores the share.
//
// A flag is one bit, not a count: two sources that set the same flag share it, and the first
// Unset clears it for both.
//
// The component subscribes to EventTurnStarted while enabled and clears Dashed and Swapped on each
// one, of either side. Every other value lasts until whoever added a bonus takes it back.

#include <bitset>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <typeinfo>

#include "artifacts/base_artifact_script.h"
#include "battle/hero_effects.h"
#include "battle/status_clamped.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "status/effect_id.h"

class CardLogic;
class EventTurnStarted;
class HeroStatus;
class HeroVisual;
class ICharacter;
enum class ComboType : int;
enum class DamageSource : int;
enum class StatusType : int;

class HeroStatus : public engine::Component {
 public:
  // ---- tuning constants of the battle rules ----
  static constexpr int MAX_FLAT = 1000;
  static constexpr int MAX_FLAT_STATUSEFFECT = 999;
  static constexpr float MAX_PERCENT = 1000.0f;
  static constexpr int MAX_PERCENT_STACKS = 10;
  static constexpr float HASTE_MULTIPLIER = 0.5f;
  static constexpr float VULNERABLE_MULTIPLIER = 0.5f;
  static constexpr float POWER_MULTIPLIER = 0.5f;
  static constexpr float WEAK_MULTIPLIER = 0.1f;
  static constexpr float WOUND_MULTIPLIER = 0.1f;
  static constexpr float TOUGHNESS_MULTIPLIER = 0.5f;
  static constexpr float BLEED_MULTIPLIER = 0.5f;
  static constexpr float SUNDER_MULTIPLIER = 0.5f;
  static constexpr float WARD_MULTIPLIER = 0.5f;
  static constexpr float SLOW_MULTIPLIER = 0.5f;
  static constexpr float CRIT_MULTIPLIER = 1.0f;
  static constexpr float COMBO_DAMAGE_MULTIPLIER = 0.2f;
  static constexpr float STEALTH_MULTIPLIER = 0.5f;
  static constexpr int DAZE_AP_ADD = 2;
  static constexpr float LIFE_STEAL_MULTIPLIER = 0.1f;
  static constexpr float CURSE_MULTIPLIER = 0.1f;
  static constexpr float RESILIENT_MULTIPLIER = 0.1f;
  static constexpr float IGNITE_MULTIPLIER = 0.05f;
  static constexpr float THORNS_MULTIPLIER = 0.1f;
  static constexpr float OVERGROWTH_MULTIPLIER = 0.5f;
  static constexpr float DEFLECT_MULTIPLIER = 0.5f;
  static constexpr float REDUCED_DAMAGE_FROM_MINIONS = 0.5f;
  static constexpr float SYPHON_HEALTH_MULTIPLIER = 0.1f;
  static constexpr float TOXIC_MULTIPLIER = 0.5f;
  static constexpr float FRENZY_DAMAGE_MULTIPLIER = 0.5f;
  static constexpr float FRENZY_RETURN_MULTIPLIER = 0.15f;
  static constexpr float HEALTH_HANDICAP_ON_DEATH = 0.1f;
  static constexpr float HEALTH_HANDICAP_ON_VICTORY = 0.05f;
  static constexpr float BASE_SCHOOL_RESITENCE = 0.1f;
  static constexpr float BLIND_MULTIPLIER = 0.5f;

  HeroStatus() = default;
  ~HeroStatus() override;

  // The hero this sheet belongs to; the hero object sets it when it is created.
  HeroVisual* Owner = nullptr;

  // ---- school power: flat and percent bonus to the hero's damage, heals and armour grants ----
  int ArcanaPowerFlat = 0;
  float ArcanaPowerPercent = 0;
  int ElementalPowerFlat = 0;
  float ElementalPowerPercent = 0;
  int LightPowerFlat = 0;
  float LightPowerPercent = 0;
  int NaturePowerFlat = 0;
  float NaturePowerPercent = 0;
  int VoidPowerFlat = 0;
  float VoidPowerPercent = 0;

  // Combo points the hero gains: amount + round(AgilityPercent x amount) + AgilityFlat; with the
  // RoyalBreastplate flag AgilityFlat also adds to base armour.
  STATUS_CLAMPED(float, AgilityPercent, 0, MAX_PERCENT)
  STATUS_CLAMPED(int, AgilityFlat, 0, MAX_FLAT)
  // Added to and scaling the stacks of status effects the hero applies.
  STATUS_CLAMPED(int, IntelligenceFlat, 0, MAX_FLAT)
  STATUS_CLAMPED(float, IntelligencePercent, 0, MAX_PERCENT)
  // Max health = asset max health + HealthFlat + passive bonus, plus round(HealthPercent x that),
  // minus round(HealthPercentPenalty x the result).
  STATUS_CLAMPED(float, HealthPercent, 0, MAX_PERCENT)

 public:
  int HealthFlat = 0;

  STATUS_CLAMPED(float, HealthPercentPenalty, 0, MAX_PERCENT)

 public:
  // Base armour = BaseArmor + ArmorFlat + round(ArmorPercent x (BaseArmor + ArmorFlat)), granted
  // anew to each local-side hero at its turn resolution.
  int BaseArmor = 0;

  STATUS_CLAMPED(int, ArmorFlat, 0, MAX_FLAT)

 public:
  float ArmorPercent = 0;
  int BaseWard = 0;

  // Stacks of the Ward status effect.
  STATUS_CLAMPED(int, WardFlat, 0, MAX_FLAT_STATUSEFFECT)

 public:
  float WardPercent = 0;  // kept; no rule reads it

  // Flat damage bonus (Might, Strike stance, artifacts).
  STATUS_CLAMPED(int, PowerFlat, 0, MAX_FLAT_STATUSEFFECT)

 public:
  // Stacks of the Power status effect; never below 0.
  int PowerPercentStacks() const { return PowerPercentStacks_; }
  void SetPowerPercentStacks(int value) { PowerPercentStacks_ = value < 0 ? 0 : value; }
  // Percent damage bonus (difficulty, banes, curses, hero level).
  STATUS_CLAMPED(float, PowerPercent, 0, MAX_PERCENT)

 public:
  // Stacks of the Slowed status effect; never below 0.
  int SlowPercentStacks() const { return SlowPercentStacks_; }
  void SetSlowPercentStacks(int value) { SlowPercentStacks_ = value < 0 ? 0 : value; }

  // Chance that a card the hero plays is a critical hit: clamped to 0..1000, and a result below
  // 0.01 is stored as 0.
  float CritChance() const { return CritChance_; }
  void SetCritChance(float value);
  // A critical hit adds round(CritDamage x damage).
  float CritDamage = 1;

  // Percent damage bonus added to PowerPercent by the damage formula; clamped to 0..1000, and each
  // assignment is written to the game log.
  float DamagePercent() const { return DamagePercent_; }
  void SetDamagePercent(float value);
  // Flat damage bonus, added with PowerFlat.
  STATUS_CLAMPED(int, DamageRaw, 0, MAX_FLAT)

 public:
  // Incoming damage is reduced by round(ReduceDamagePercent x damage) and by ReduceDamageFlat.
  float ReduceDamagePercent = 0;
  int ReduceDamageFlat = 0;
  // Bonus to heals the hero casts.
  int HealBonusFlat = 0;
  float HealBonusPercent = 0;
  // Stacks of the Spirit status effect; added to heals and armour grants the hero casts.
  int SpiritFlat = 0;
  // Bonus to armour grants the hero casts.
  int ShieldBonusFlat = 0;
  float ShieldBonusPercent = 0;

  // The gold range a defeated enemy awards shrinks by round(GoldReducePercent x each bound)
  // (elusive enemies excepted); at most 1, no lower bound.
  float GoldReducePercent() const { return GoldReducePercent_; }
  void SetGoldReducePercent(float value) { GoldReducePercent_ = value > 1.0f ? 1.0f : value; }

  // Bonus to the damage and healing of the hero's minions.
  STATUS_CLAMPED(int, CommandFlat, 0, MAX_FLAT)
  STATUS_CLAMPED(float, CommandPercent, 0, MAX_PERCENT)
  // Stacks of the Lifesteal status effect.
  STATUS_CLAMPED(int, LifeStealStacks, 0, MAX_FLAT_STATUSEFFECT)

 public:
  // Share of direct damage dealt that the hero heals: reads as stored + LifeStealStacks x 0.1;
  // assignments are clamped to 0..100, and a result below 0.01 is stored as 0.
  float LifestealPercent() const;
  void SetLifestealPercent(float value);
  // Stacks of the Syphon Health status effect.
  STATUS_CLAMPED(int, SyphonHealthStacks, 0, MAX_FLAT_STATUSEFFECT)

 public:
  // Share of damage taken that is syphoned: reads as stored + SyphonHealthStacks x 0.1;
  // assignments are clamped to 0..100.
  float SyphonHealthPercent() const;
  void SetSyphonHealthPercent(float value) { SyphonHealthPercent_ = engine::Mathf::Clamp(value, 0.0f, 100.0f); }
  // Total of the Heal Armor status effects on the hero.
  STATUS_CLAMPED(float, HealShieldPercent, 0, 100)
  // Stacks of the Thorns status effect (backlash dealt to attackers).
  STATUS_CLAMPED(int, ThornStacks, 0, MAX_FLAT_STATUSEFFECT)

 public:
  float HungeringPendantPercent = 0;  // kept; no rule reads it

  // Stacks of the Ignite status effect.
  STATUS_CLAMPED(int, IgniteStacks, 0, MAX_FLAT)
  // Stacks of the Weak status effect, subtracted from the hero's outgoing damage.
  STATUS_CLAMPED(int, WeakFlat, 0, MAX_FLAT_STATUSEFFECT)

 public:
  // Reads as stored + WeakPercentStacks x 0.1; assignments are clamped to 0..1000.
  float WeakPercent() const;
  void SetWeakPercent(float value) { WeakPercent_ = engine::Mathf::Clamp(value, 0.0f, MAX_PERCENT); }
  STATUS_CLAMPED(int, WeakPercentStacks, 0, MAX_PERCENT_STACKS)
  STATUS_CLAMPED(int, ShockStacks, 0, MAX_FLAT_STATUSEFFECT)  // kept; no rule reads it
  // Stacks of the Wrath status effect.
  STATUS_CLAMPED(int, WrathStacks, 0, MAX_FLAT_STATUSEFFECT)
  STATUS_CLAMPED(int, BleedStacks, 0, MAX_FLAT)  // kept; no rule reads it
  // Stacks of the Poison and Hex status effects on the hero.
  STATUS_CLAMPED(int, PoisonStacks, 0, MAX_FLAT)
  STATUS_CLAMPED(int, HexStacks, 0, MAX_FLAT)

 public:
  // ---- resistances: base and added, combined by the hero object ----
  float BaseResistArcana = 0;
  float ResistArcanaPercent = 0;
  float BaseResistElemental = 0;
  float ResistElementalPercent = 0;
  float BaseResistLight = 0;
  float ResistLightPercent = 0;
  float BaseResistNature = 0;
  float ResistNaturePercent = 0;
  float BaseResistVoid = 0;
  float ResistVoidPercent = 0;

  // Subtracted from the health handicap while the HandicapReduction flag is set.
  float HandicapReductionPercent = 0;
  float HandicapGlobalModifier = 0.5f;  // kept; no rule reads it

  // The hero's health handicap, a fraction 0..1. Assigning clamps to 0..1, refreshes the hero's
  // health display and raises EventHeroStatusHandicapChanged (the value passed in, the old stored
  // value). While HandicapReduction is set it reads as stored - HandicapReductionPercent, clamped
  // to 0..1.
  float HealthHandicapPercent() const;
  void SetHealthHandicapPercent(float value);
  // The handicap as stored, before the reduction is taken off.
  float StoredHealthHandicapPercent() const { return HealthHandicapPercent_; }

  // Stacks of the Toxic status effect.
  STATUS_CLAMPED(int, ToxicStacks, 0, 100)
  // Subtracted from armour and ward granted to the hero, never below 0.
  STATUS_CLAMPED(int, WoundStacks, 0, MAX_FLAT_STATUSEFFECT)
  STATUS_CLAMPED(int, WoundPercentStacks, 0, MAX_PERCENT_STACKS)

 public:
  // Reads as stored + WoundPercentStacks x 0.1; assignments are clamped to 0..1000.
  float WoundPercent() const;
  void SetWoundPercent(float value) { WoundPercent_ = engine::Mathf::Clamp(value, 0.0f, MAX_PERCENT); }
  STATUS_CLAMPED(int, BlockStacks, 0, 100)  // kept; no rule reads it
  // Total of the Return Damage status effects on the hero.
  STATUS_CLAMPED(int, ReturnDamageAmount, 0, 100)

 public:
  // The status the Return Status effect sends back to an attacker (1 Silence, 2 Stun,
  // 3 Immobilize, other values none) and its duration.
  int ReturnStatusCode = 0;
  int ReturnStatusDuration = 0;
  // Stacks of the Overgrowth and Curse status effects on the hero.
  int OvergrowthStacks = 0;
  int CurseStacks = 0;

  // Chance that a minion's attack on the hero misses. A value below 0.01 is stored as 0; each
  // assignment raises EventHeroStatusDodgeChanged (the value passed in, the old stored value).
  // The VoidHeart artifact's dodge gain below its health threshold has no rule that applies it, so
  // the stored chance is the answer with or without that flag.
  float DodgeChance() const { return DodgeChance_; }
  void SetDodgeChance(float value);

  // A lane move costs round(1 - ReduceMoveCost) AP.
  STATUS_CLAMPED(float, ReduceMoveCost, 0, 100)

 public:
  // Taken off the respawn time: seconds, and a share of it.
  int RespawnReductionSeconds = 0;
  float RespawnReductionPercent = 0;
  float XPBonusPercent = 0;
  int BonusDamageToMinionFlat = 0;  // kept; no rule reads it
  // A minion's hit on this hero is raised by round(BonusDamageFromMinionPercent x damage).
  float BonusDamageFromMinionPercent = 0;
  // Set by the mage class passive while its extra damage applies.
  bool ApplyMageExtraDamage = false;

  // Written by the hero level; no rule reads it.
  STATUS_CLAMPED(float, PowerHeroCardsBonusPercent, 0, MAX_PERCENT)
  // Stacks of the Vulnerable status effect.
  STATUS_CLAMPED(int, VulnerableStacks, 0, MAX_FLAT_STATUSEFFECT)
  STATUS_CLAMPED(float, VulnerablePercent, 0, MAX_PERCENT)  // kept; no rule reads it

 public:
  float FuryMultiplier() const { return 2.0f; }  // kept; no rule reads it

  // Multiplier on toughness.
  float Bonus_ToughnessPercent = 0;
  // Toughness share: reads as t + t x Bonus_ToughnessPercent. A value below 0.01 is stored as 0;
  // each assignment raises EventHeroToughnessChanged with the new and old stored values, each
  // times (1 + Bonus_ToughnessPercent).
  float ToughnessPercent() const;
  void SetToughnessPercent(float value);

  // Share by which durations of effects this hero casts are extended.
  float EffectIncreasePercent = 0;

  // Reads as stored + HasteStacks x 0.5; written and read by artifacts.
  float HastePercent() const { return HastePercent_ + HasteStacks * HASTE_MULTIPLIER; }
  void SetHastePercent(float value) { HastePercent_ = value; }
  // Stacks of the channelled Haste effect; round(HasteStacks) is added to combo points gained.
  float HasteStacks = 0;

  // Bonuses the Animated Carcass, Bone Spike and Ritual Curse effects accumulate in one battle.
  int AnimatedCarcassBonus = 0;
  int BoneSpikeBonus = 0;
  int RitualCurseBonus = 0;

  // The hero was teleported (dashed) / swapped lanes this turn.
  bool Dashed = false;
  bool Swapped = false;

  // ---- flags ----
  // A value outside 0..255 throws std::out_of_range.
  bool Has(HeroEffects effect) const;
  // True as soon as one listed flag is set; false for an empty list.
  bool HasOR(std::span<const HeroEffects> effects) const;
  bool HasOR(std::initializer_list<HeroEffects> effects) const {
    return HasOR(std::span(effects.begin(), effects.size()));
  }
  // False as soon as one listed flag is clear; true for an empty list.
  bool HasAND(std::span<const HeroEffects> effects) const;
  bool HasAND(std::initializer_list<HeroEffects> effects) const {
    return HasAND(std::span(effects.begin(), effects.size()));
  }
  // When the flag was clear, raises EventHeroStatus (Owner, the flag, true) with this sheet as
  // sender, so its handlers still see the flag clear; then sets it. Given data is stored as the
  // flag's artifact script, replacing an earlier one; null data leaves an earlier one in place.
  void Set(HeroEffects effect, BaseArtifactScript* data = nullptr);
  // When the flag was set, raises EventHeroStatus (Owner, the flag, false) while it still reads
  // set; then clears it and drops its stored script.
  void Unset(HeroEffects effect);
  // The artifact script stored with the flag, or null.
  BaseArtifactScript* Get(HeroEffects effect) const;
  // The stored script as T, or null when none is stored; a stored script of another type throws
  // std::bad_cast.
  template <class T>
  T* Get(HeroEffects effect) const {
    BaseArtifactScript* script = Get(effect);
    if (!script) return nullptr;
    T* typed = dynamic_cast<T*>(script);
    if (!typed) throw std::bad_cast();
    return typed;
  }

  // ---- calculations ----
  // The damage this hero deals: the damage formula with this hero as caster. isHeroCard is
  // accepted and not used.
  int CalcDamage(DamageSource source, ComboType type, int baseDmg, ICharacter* target, bool isCrit, CardLogic* card,
                 bool isHeroCard, bool useTargetEffects, bool preview) const;
  // 0.15 s for a hero of the local side, 0.5 s for any other; the card's own time and haste do
  // not enter it.
  float CalcCastingTime(float baseTime) const;
  // max(1, round(baseTime - RespawnReductionSeconds - RespawnReductionPercent x baseTime)).
  int CalcRespawnTime(float baseTime) const;
  // round(XPBonusPercent x xpBase + xpBase).
  int CalcBonusXP(int xpBase) const;
  // round(baseTime + e x baseTime), e the caster's EffectIncreasePercent when the caster is a
  // battle hero, else 0 (the caster's sheet, not this one).
  int CalcEffectDuration(float baseTime, ICharacter* caster) const;
  // The added resistance of a school (Elemental, Arcana, Nature, Void, Light); 0 for any other.
  float GetResistancePercent(ComboType type) const;
  // Adds to the same field; other schools change nothing.
  void AdjustResistancePercent(ComboType type, float percent);
  // ReturnStatusCode as a status: 1 Silence, 2 Stun, 3 Immobilize, else None.
  StatusType ReturnStatusType() const;

  // ---- derived read-outs ----
  float TotalPower() const { return PowerPercentStacks_ >= 1 ? POWER_MULTIPLIER : 0.0f; }
  float TotalSlow() const { return SlowPercentStacks_ >= 1 ? SLOW_MULTIPLIER : 0.0f; }
  float ToxicDamage() const { return ToxicStacks_ * TOXIC_MULTIPLIER; }
  float OvergrowthHealing() const { return OvergrowthStacks * OVERGROWTH_MULTIPLIER; }
  // round(CurseStacks x 0.1 x the hero's max health).
  int CurseDamage() const;

  // ---- status effects on the hero, through the status-effect registry ----
  // Removal with count: of the hero's instances of an effect, the first count each lose count
  // stacks, or end when they hold no more than that.
  void RefreshAllNegativeStatuses();
  void RefreshAllPositiveStatuses();
  void RemoveAllNegativeStatuses(int count);
  void RemoveAllMajorDebuffs(int count);
  void RemoveAllPositiveStatuses(int count);
  void RemoveAllMajorBuffs(int count);
  void RemoveSpecificStatus(EffectID removeID, int count);
  // Ends the newest instance of the effect on the hero.
  void RemoveSpecificStatusEffectStack(EffectID id);
  // Ends every injury on the hero.
  void RemoveInjuries();
  // The four group removals with the largest count, then every remaining non-injury effect.
  void RemoveAllStatuses();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  int OwnerID() const;
  void RefreshOwnerHealth() const;
  void RefreshEach(std::span<const EffectID> ids) const;
  void RemoveEach(std::span<const EffectID> ids, int count) const;

  int PowerPercentStacks_ = 0;
  int SlowPercentStacks_ = 0;
  float CritChance_ = 0;
  float DamagePercent_ = 0;
  float GoldReducePercent_ = 0;
  float LifestealPercent_ = 0;
  float SyphonHealthPercent_ = 0;
  float WeakPercent_ = 0;
  float HealthHandicapPercent_ = 0;
  float WoundPercent_ = 0;
  float DodgeChance_ = 0;
  float ToughnessPercent_ = 0;
  float HastePercent_ = 0;

  // The artifact script that set each flag, for Get.
  std::map<HeroEffects, BaseArtifactScript*> _specificArtifacts;
  // The flags; bit number = flag value.
  std::bitset<256> _currentEffects;
  EventSubscription<EventTurnStarted> _onTurnStarted;
};
