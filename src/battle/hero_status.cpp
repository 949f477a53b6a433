/*
 * Holds the numbers and flags that modify one battle hero and answers the formulas built on them.
 * Setters bound a value before storing it, and some then raise a record for listeners; several
 * getters add a share for stacks on top of what is stored. Status operations pass the owner's id
 * to BaseStatusEffect, group by group from the fixed lists below, and the group calls mostly
 * finish by having the owner update its health. Without an Owner the status operations do nothing.
 */
#include "battle/hero_status.h"

#include <climits>

#include "battle/calculate.h"
#include "board/hero_visual.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace {

namespace M = engine::Mathf;

// Shares below this are noise from adding and taking back fractions; they are stored as 0.
constexpr float kShareFloor = 0.01f;

// Negative input also becomes 0, so SetDodgeChance and SetToughnessPercent, which do not clamp,
// still store nothing below 0 but have no upper bound. A leftover of 0.004 becomes 0, while a
// value equal to the floor is kept.
float FloorShare(float v) { return v < kShareFloor ? 0.0f : v; }

// The groups the cleanse, nullify and refresh rules work on, each in the order it is worked.
constexpr EffectID kRefreshNegative[] = {
    EffectID::Daze,          EffectID::Bleed,  EffectID::Blind,      EffectID::Burn,       EffectID::Curse,
    EffectID::DelayedDamage, EffectID::DOT,    EffectID::DOT_RampUp, EffectID::Immobilize, EffectID::Hex,
    EffectID::Polymorph,     EffectID::Poison, EffectID::Shock,      EffectID::Silence,    EffectID::Slowed,
    EffectID::Stun,          EffectID::Toxic,  EffectID::Weak,       EffectID::Wound,      EffectID::Vulnerable};
constexpr EffectID kRefreshPositive[] = {
    EffectID::CC_Reduction,  EffectID::CritChance, EffectID::Deflect, EffectID::Endurance,
    EffectID::Frenzy,        EffectID::Fury,       EffectID::Haste,   EffectID::Regen,
    EffectID::Immune,        EffectID::Lifesteal,  EffectID::Power,   EffectID::Stealth,
    EffectID::SummonUpgrade, EffectID::Thorns,     EffectID::Ward,    EffectID::Wrath};
// Not the same set as the refresh list: Leech is removed here but not refreshed, and Bleed is
// refreshed but belongs to no removal group.
constexpr EffectID kRemoveNegative[] = {
    EffectID::Daze,       EffectID::Burn,  EffectID::Curse, EffectID::DelayedDamage, EffectID::DOT,
    EffectID::DOT_RampUp, EffectID::Hex,   EffectID::Leech, EffectID::Polymorph,     EffectID::Poison,
    EffectID::Shock,      EffectID::Toxic, EffectID::Weak};
// Shares no effect with kRemoveNegative, so a cleanse meant to cover both kinds has to run both
// groups.
constexpr EffectID kRemoveMajorDebuffs[] = {EffectID::Blind,  EffectID::Immobilize, EffectID::Silence,
                                            EffectID::Slowed, EffectID::Stun,       EffectID::Sunder,
                                            EffectID::Wound,  EffectID::Vulnerable};
constexpr EffectID kRemovePositive[] = {
    EffectID::CC_Reduction, EffectID::CritChance, EffectID::Deflect,    EffectID::Endurance, EffectID::Frenzy,
    EffectID::Fury,         EffectID::Regen,      EffectID::Haste,      EffectID::Immune,    EffectID::Lifesteal,
    EffectID::Might,        EffectID::Overgrowth, EffectID::Resilience, EffectID::Spirit,    EffectID::SummonUpgrade,
    EffectID::Thorns,       EffectID::Wrath};
// Likewise disjoint from kRemovePositive: removing the positive statuses leaves these four in
// place.
constexpr EffectID kRemoveMajorBuffs[] = {EffectID::Power, EffectID::Stealth, EffectID::Toughness, EffectID::Ward};

}  // namespace

// A sheet torn down without being disabled (the application closing) leaves its channel through
// its token.
HeroStatus::~HeroStatus() = default;

// The channel is held only while the component is enabled, so a disabled sheet keeps its Dashed
// and Swapped values through any turn that starts meanwhile.
void HeroStatus::OnEnable() { _onTurnStarted.Keep(this, &HeroStatus::OnTurnStarted); }

void HeroStatus::OnDisable() { _onTurnStarted.Drop(); }

void HeroStatus::OnTurnStarted(void*, EventTurnStarted&) {
  Dashed = false;
  Swapped = false;
}

// ---- setters and read-outs with rules ----

void HeroStatus::SetCritChance(float value) { CritChance_ = FloorShare(M::Clamp(value, 0.0f, MAX_PERCENT)); }

void HeroStatus::SetDamagePercent(float value) {
  DamagePercent_ = M::Clamp(value, 0.0f, MAX_PERCENT);
  // An owner or asset that is not there yet gives an empty name, so the setter can run before the
  // hero is complete.
  std::string name = Owner && Owner->heroAsset ? Owner->heroAsset->name : std::string();
  GameLog::Normal("Damage Percent set to " + engine::ToString(DamagePercent_) + " on " + name);
}

// With 0.25 stored and 3 stacks this reads 0.25 + 3 x 0.1 = 0.55. The stack share is added on
// reading, so the setter's bound of 100 does not limit it.
float HeroStatus::LifestealPercent() const { return LifestealPercent_ + LifeStealStacks_ * LIFE_STEAL_MULTIPLIER; }

void HeroStatus::SetLifestealPercent(float value) { LifestealPercent_ = FloorShare(M::Clamp(value, 0.0f, 100.0f)); }

float HeroStatus::SyphonHealthPercent() const {
  return SyphonHealthPercent_ + SyphonHealthStacks_ * SYPHON_HEALTH_MULTIPLIER;
}

float HeroStatus::WeakPercent() const { return WeakPercent_ + WeakPercentStacks_ * WEAK_MULTIPLIER; }

float HeroStatus::WoundPercent() const { return WoundPercent_ + WoundPercentStacks_ * WOUND_MULTIPLIER; }

float HeroStatus::HealthHandicapPercent() const {
  // Stored 0.3 with a reduction of 0.1 reads 0.2; a reduction of 0.5 reads 0, not a negative
  // handicap. Without the flag the reduction field has no effect.
  if (Has(HeroEffects::HandicapReduction)) return M::Clamp01(HealthHandicapPercent_ - HandicapReductionPercent);
  return HealthHandicapPercent_;
}

void HeroStatus::SetHealthHandicapPercent(float value) {
  float old = HealthHandicapPercent_;
  HealthHandicapPercent_ = M::Clamp01(value);
  // Comes after the store, so the owner updates its health with the new handicap in place, and
  // before the record, so handlers run once that is done.
  RefreshOwnerHealth();
  // Passing 1.4 stores 1 but reports 1.4; a handler that needs the stored figure reads
  // StoredHealthHandicapPercent.
  EventHeroStatusHandicapChanged record(this, value, old);
  EventHeroStatusHandicapChanged::Trigger(this, record);
}

void HeroStatus::SetDodgeChance(float value) {
  float old = DodgeChance_;
  DodgeChance_ = FloorShare(value);
  EventHeroStatusDodgeChanged record(this, value, old);
  EventHeroStatusDodgeChanged::Trigger(this, record);
}

float HeroStatus::ToughnessPercent() const { return ToughnessPercent_ + ToughnessPercent_ * Bonus_ToughnessPercent; }

void HeroStatus::SetToughnessPercent(float value) {
  float old = ToughnessPercent_;
  ToughnessPercent_ = FloorShare(value);
  // Both values are scaled by the present bonus, so the record shows only what this assignment
  // changed. Going from 0.5 to 1 with a bonus of 0.5 reports 1.5 and 0.75. Changing
  // Bonus_ToughnessPercent directly raises no record.
  float factor = 1.0f + Bonus_ToughnessPercent;
  EventHeroToughnessChanged record(ToughnessPercent_ * factor, old * factor, this);
  EventHeroToughnessChanged::Trigger(this, record);
}

// ---- flags ----

bool HeroStatus::Has(HeroEffects effect) const { return _currentEffects.test(static_cast<size_t>(effect)); }

bool HeroStatus::HasOR(std::span<const HeroEffects> effects) const {
  for (HeroEffects e : effects)
    if (Has(e)) return true;
  return false;
}

bool HeroStatus::HasAND(std::span<const HeroEffects> effects) const {
  for (HeroEffects e : effects)
    if (!Has(e)) return false;
  return true;
}

void HeroStatus::Set(HeroEffects effect, BaseArtifactScript* data) {
  if (!Has(effect)) {
    EventHeroStatus record(Owner, effect, true);
    EventHeroStatus::Trigger(this, record);
  }
  _currentEffects.set(static_cast<size_t>(effect));
  // Runs even when the flag was already set, so a later source can replace the script without a
  // second record. The map keeps a plain pointer and deletes nothing, so the script has to live as
  // long as its entry is used.
  if (data) _specificArtifacts[effect] = data;
}

void HeroStatus::Unset(HeroEffects effect) {
  if (Has(effect)) {
    EventHeroStatus record(Owner, effect, false);
    EventHeroStatus::Trigger(this, record);
  }
  _currentEffects.reset(static_cast<size_t>(effect));
  _specificArtifacts.erase(effect);
}

BaseArtifactScript* HeroStatus::Get(HeroEffects effect) const {
  auto it = _specificArtifacts.find(effect);
  return it == _specificArtifacts.end() ? nullptr : it->second;
}

// ---- calculations ----

int HeroStatus::CalcDamage(DamageSource source, ComboType type, int baseDmg, ICharacter* target, bool isCrit,
                           CardLogic* card, bool, bool useTargetEffects, bool preview) const {
  // The last two arguments go in as preview, then useTargetEffects, the reverse of this method's
  // own order. Both are bool, so the compiler would not notice a swap.
  return Calculate::Damage(source, type, baseDmg, Owner, target, card, isCrit, preview, useTargetEffects);
}

float HeroStatus::CalcCastingTime(float) const {
  // A sheet without an owner counts as not local and gets the longer time.
  bool local = Owner && Owner->IsPlayer();
  return local ? 0.15f : 0.5f;
}

int HeroStatus::CalcRespawnTime(float baseTime) const {
  // Both reductions are taken from the original baseTime, so the share is not applied to what the
  // seconds leave. For 20 s, 3 seconds off and a share of 0.1 give 20 - 3 - 2 = 15. For 2 s with 3
  // seconds off the result is -1, which is raised to 1.
  int t = M::RoundToInt(baseTime - static_cast<float>(RespawnReductionSeconds) - RespawnReductionPercent * baseTime);
  return t < 1 ? 1 : t;
}

int HeroStatus::CalcBonusXP(int xpBase) const {
  // A bonus of 0.25 on 50 gives 62.5, which rounds half to even to 62.
  return M::RoundToInt(XPBonusPercent * static_cast<float>(xpBase) + static_cast<float>(xpBase));
}

int HeroStatus::CalcEffectDuration(float baseTime, ICharacter* caster) const {
  auto* hero = CharacterAs<HeroVisual>(caster);
  HeroStatus* sheet = hero ? hero->Effects() : nullptr;
  // A caster that is no battle hero, or has no sheet, extends nothing. With 0.5, a base of 3
  // becomes 4.5 and rounds to 4.
  float e = sheet ? sheet->EffectIncreasePercent : 0.0f;
  return M::RoundToInt(baseTime + e * baseTime);
}

int HeroStatus::CurseDamage() const {
  int maxHealth = Owner ? Owner->MaxHealth() : 0;
  // Rounded once over all stacks, not per stack: 3 stacks at 200 max health give 60. Without an
  // owner the result is 0.
  return M::RoundToInt(static_cast<float>(CurseStacks) * CURSE_MULTIPLIER * static_cast<float>(maxHealth));
}

// ---- status effects ----
// Every operation names the hero by its id. A sheet that belongs to no hero touches nothing: its
// id would read 0, which is the battle-wide character's.

int HeroStatus::OwnerID() const { return Owner ? Owner->ID() : 0; }

void HeroStatus::RefreshOwnerHealth() const {
  if (Owner) Owner->UpdateHealth();
}

void HeroStatus::RefreshEach(std::span<const EffectID> ids) const {
  if (!Owner) return;
  int id = OwnerID();
  for (EffectID effect : ids) BaseStatusEffect::RefreshEffectOnHero(effect, id);
}

// The count applies to each listed effect separately and is not a budget shared by the group, so a
// count of 2 can take stacks from Daze and again from Burn.
void HeroStatus::RemoveEach(std::span<const EffectID> ids, int count) const {
  if (!Owner) return;
  int id = OwnerID();
  for (EffectID effect : ids) BaseStatusEffect::RemoveEffectFromObject(effect, id, count);
}

void HeroStatus::RefreshAllNegativeStatuses() {
  RefreshEach(kRefreshNegative);
  // One update after the whole group, not one per effect.
  RefreshOwnerHealth();
}

void HeroStatus::RefreshAllPositiveStatuses() {
  RefreshEach(kRefreshPositive);
  RefreshOwnerHealth();
}

void HeroStatus::RemoveAllNegativeStatuses(int count) {
  RemoveEach(kRemoveNegative, count);
  RefreshOwnerHealth();
}

void HeroStatus::RemoveAllMajorDebuffs(int count) {
  RemoveEach(kRemoveMajorDebuffs, count);
  RefreshOwnerHealth();
}

void HeroStatus::RemoveAllPositiveStatuses(int count) {
  RemoveEach(kRemovePositive, count);
  RefreshOwnerHealth();
}

// Unlike the other three groups, this one does not update the owner's health; RemoveAllStatuses
// does so itself at its end.
void HeroStatus::RemoveAllMajorBuffs(int count) { RemoveEach(kRemoveMajorBuffs, count); }

void HeroStatus::RemoveSpecificStatus(EffectID removeID, int count) {
  // A list of one sends the single effect through RemoveEach and its owner check. No health update
  // follows.
  const EffectID one[] = {removeID};
  RemoveEach(one, count);
}

void HeroStatus::RemoveSpecificStatusEffectStack(EffectID id) {
  if (Owner) BaseStatusEffect::RemoveNewestStatus(id, OwnerID());
}

void HeroStatus::RemoveInjuries() {
  if (Owner) BaseStatusEffect::RemoveInjuriesFromObject(OwnerID());
}

void HeroStatus::RemoveAllStatuses() {
  // A hero with no status at all (its knock-out clears it twice) has nothing to end: the four
  // groups would each find nothing and show the same health four times over.
  if (Owner && BaseStatusEffect::GetAllEffectsCount(OwnerID()) == 0) {
    // Health is still updated once, so callers get the same final step on either path.
    RefreshOwnerHealth();
    return;
  }
  // No instance can hold more than INT_MAX stacks, so each one ends instead of losing a part.
  // Without an owner the early return is skipped, but every call from here on does nothing.
  RemoveAllNegativeStatuses(INT_MAX);
  RemoveAllMajorDebuffs(INT_MAX);
  RemoveAllPositiveStatuses(INT_MAX);
  RemoveAllMajorBuffs(INT_MAX);
  // Picks up effects that none of the four groups lists. Injuries have their own call,
  // RemoveInjuries.
  if (Owner) BaseStatusEffect::RemoveAllFromObject(OwnerID());
  // Needed because the last two removals come after the latest health update made by the groups.
  RefreshOwnerHealth();
}
