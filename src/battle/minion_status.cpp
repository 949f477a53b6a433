/*
 * Keeps a minion's status sheet: a set of effect bits, the artifact scripts tied to some of them,
 * and the numbers that modify power and maximum health. The bulk rules walk fixed lists of effects
 * and hand each one, with the owner's id, to BaseStatusEffect; several then have the display show
 * the current health again. They depend on Owner, which Awake fills in when nobody has set it. The
 * cost asset is read from JSON and answers lookups by level or by flag, with null or 0 for what it
 * does not know. The last part finds the spawn placeholder among a slot's children.
 */
#include "battle/minion_status.h"

#include <climits>

#include "battle/battle_context.h"
#include "battle/calculate.h"
#include "battle/game_manager.h"
#include "battle/minion.h"
#include "battle/minion_helpers.h"
#include "board/one_summon_manager.h"
#include "engine/core/json_reader.h"
#include "foundation/assets/card_asset.h"
#include "status/base_status_effect.h"

namespace {

// The groups the cleanse, nullify and refresh rules work on, each in the order it is worked.
// Cleanse takes the negative statuses and the major debuffs, nullify the positive statuses; the
// major buffs (haste and power) are taken by no rule of their own.
constexpr EffectID kRemoveNegative[] = {EffectID::Burn,      EffectID::Curse,      EffectID::DelayedDamage,
                                        EffectID::DOT,       EffectID::DOT_RampUp, EffectID::Hex,
                                        EffectID::Polymorph, EffectID::Poison,     EffectID::Shock,
                                        EffectID::Slowed,    EffectID::Weak};
// None of these five is in kRemoveNegative, so RemoveAllNegativeStatuses leaves a stun or a bleed
// in place; a full cleanse also needs RemoveAllMajorDebuffs.
constexpr EffectID kRemoveMajorDebuffs[] = {EffectID::Bleed, EffectID::Immobilize, EffectID::Silence, EffectID::Stun,
                                            EffectID::Wound};
constexpr EffectID kRemovePositive[] = {EffectID::CC_Reduction,  EffectID::CritChance, EffectID::Deflect,
                                        EffectID::Endurance,     EffectID::Fury,       EffectID::Regen,
                                        EffectID::Immune,        EffectID::Lifesteal,  EffectID::Stealth,
                                        EffectID::SummonUpgrade, EffectID::Thorns,     EffectID::Ward};
// Kept apart from kRemovePositive, so RemoveAllPositiveStatuses leaves haste and power on the
// minion.
constexpr EffectID kRemoveMajorBuffs[] = {EffectID::Haste, EffectID::Power};
// The refresh lists join both groups of their side: the 11 negative statuses and 5 major debuffs
// make these 16, and the 12 positive ones and 2 major buffs make the 14 below. An effect added to
// a removal list must be entered here too if it is to be refreshed.
constexpr EffectID kRefreshNegative[] = {
    EffectID::Bleed,     EffectID::Burn,       EffectID::Curse,      EffectID::DelayedDamage,
    EffectID::DOT,       EffectID::DOT_RampUp, EffectID::Immobilize, EffectID::Hex,
    EffectID::Polymorph, EffectID::Poison,     EffectID::Shock,      EffectID::Silence,
    EffectID::Slowed,    EffectID::Stun,       EffectID::Weak,       EffectID::Wound};
constexpr EffectID kRefreshPositive[] = {
    EffectID::CC_Reduction, EffectID::CritChance,    EffectID::Deflect, EffectID::Endurance, EffectID::Fury,
    EffectID::Haste,        EffectID::Regen,         EffectID::Immune,  EffectID::Lifesteal, EffectID::Power,
    EffectID::Stealth,      EffectID::SummonUpgrade, EffectID::Thorns,  EffectID::Ward};

}  // namespace

// ---- MinionStatus ----

void MinionStatus::Awake() {
  // An owner set before waking is kept; otherwise it is the Minion on the same object.
  if (!Owner) Owner = GetComponent<Minion>();
}

float MinionStatus::PowerPercent() const {
  // The stacks are added on every call and never folded into _powerPercent, so a change of the
  // stack count shows at once and leaves nothing to undo.
  return _powerPercent + static_cast<float>(PowerPercentStacks_) * POWER_STACK_PERCENT;
}

// A number outside the bit set throws instead of reading as false; a negative one does too, since
// the cast turns it into a huge index.
bool MinionStatus::Has(MinionEffects effect) const { return _currentEffects.test(static_cast<size_t>(effect)); }

// An empty list gives false here but true in HasAND, so a caller with no requirements has to pick
// the right one.
bool MinionStatus::HasOR(std::span<const MinionEffects> effects) const {
  for (MinionEffects e : effects)
    if (Has(e)) return true;
  return false;
}

bool MinionStatus::HasAND(std::span<const MinionEffects> effects) const {
  for (MinionEffects e : effects)
    if (!Has(e)) return false;
  return true;
}

void MinionStatus::Set(MinionEffects effect, BaseArtifactScript* data) {
  // The bit first: a value that is no flag throws before anything is stored for it.
  _currentEffects.set(static_cast<size_t>(effect));
  // A null script leaves an earlier one for the same flag in place; only Unset drops it.
  if (data) _specificArtifacts[effect] = data;
}

// Flags are not counted: after two calls of Set a single Unset clears the bit. The script is only
// forgotten here, not destroyed.
void MinionStatus::Unset(MinionEffects effect) {
  _currentEffects.reset(static_cast<size_t>(effect));
  _specificArtifacts.erase(effect);
}

// Null does not mean that the flag is clear, because Set may have been called without a script;
// ask Has for that.
BaseArtifactScript* MinionStatus::Get(MinionEffects effect) const {
  auto it = _specificArtifacts.find(effect);
  return it == _specificArtifacts.end() ? nullptr : it->second;
}

int MinionStatus::CalcDamage(DamageSource source, ComboType type, ICharacter* target, int baseDamage) const {
  return Calculate::Damage(source, type, baseDamage, Owner, target, nullptr, false, false, true);
}

int MinionStatus::CalcMaxHealth(int cardMaxHealth) const {
  int m = cardMaxHealth + HealthFlat_;
  // The percentage also applies to the flat bonus. Card health 20 with a flat 6 makes 26; at 0.25
  // the extra is 6.5, which rounds to the even 6, so the maximum is 32.
  return m + engine::Mathf::RoundToInt(HealthPercent_ * static_cast<float>(m));
}

// Every operation names the minion by its id. A sheet that belongs to no minion touches nothing:
// its id would read 0, which is the battle-wide character's.

int MinionStatus::OwnerID() const { return Owner ? Owner->ID() : 0; }

void MinionStatus::RefreshOwnerHealth() const {
  // Health itself is not changed here; the display is only told the current number.
  if (OneSummonManager* view = minion_detail::ViewOf(Owner)) view->UpdateHealth(Owner->Health());
}

void MinionStatus::RefreshEach(std::span<const EffectID> ids) const {
  if (!Owner) return;
  int id = OwnerID();
  for (EffectID effect : ids) BaseStatusEffect::RefreshEffectOnHero(effect, id);
}

void MinionStatus::RemoveEach(std::span<const EffectID> ids, int count) const {
  if (!Owner) return;
  int id = OwnerID();
  // The full count goes to each effect in turn, so it is a limit per effect and not a total shared
  // by the list.
  for (EffectID effect : ids) BaseStatusEffect::RemoveEffectFromObject(effect, id, count);
}

void MinionStatus::RemoveAllNegativeStatuses(int count) {
  RemoveEach(kRemoveNegative, count);
  RefreshOwnerHealth();
}

void MinionStatus::RemoveAllMajorDebuffs(int count) { RemoveEach(kRemoveMajorDebuffs, count); }

void MinionStatus::RemoveAllPositiveStatuses(int count) {
  RemoveEach(kRemovePositive, count);
  RefreshOwnerHealth();
}

void MinionStatus::RemoveAllMajorBuffs(int count) { RemoveEach(kRemoveMajorBuffs, count); }

void MinionStatus::RefreshAllNegativeStatuses() {
  RefreshEach(kRefreshNegative);
  RefreshOwnerHealth();
}

void MinionStatus::RefreshAllPositiveStatuses() {
  RefreshEach(kRefreshPositive);
  RefreshOwnerHealth();
}

void MinionStatus::RemoveAllStatuses() {
  RemoveAllNegativeStatuses(INT_MAX);
  RemoveAllPositiveStatuses(INT_MAX);
  // Takes what neither list above names, such as a stun or haste.
  if (Owner) BaseStatusEffect::RemoveAllFromObject(OwnerID());
  RefreshOwnerHealth();
}

void MinionStatus::RemoveSpecificStatus(EffectID effectID) {
  // The one-element list lets a single effect go through RemoveEach and its owner test; INT_MAX
  // stands for no limit. RemoveSpecificStatusStack takes just the newest one instead.
  const EffectID one[] = {effectID};
  RemoveEach(one, INT_MAX);
}

void MinionStatus::RemoveSpecificStatusStack(EffectID effectID) {
  if (Owner) BaseStatusEffect::RemoveNewestStatus(effectID, OwnerID());
}

void MinionStatus::RemoveInjuries() {
  if (Owner) BaseStatusEffect::RemoveInjuriesFromObject(OwnerID());
}

void MinionStatus::ShowStatusDetails() {
  if (GameManager* manager = BattleContext::Manager()) manager->HeroStatusDetailsOverlayOn = true;
  if (OneSummonManager* view = minion_detail::ViewOf(Owner)) view->ShowStatusIconDetails(true);
}

void MinionStatus::HideStatusDetails() {
  if (OneSummonManager* view = minion_detail::ViewOf(Owner)) view->ShowStatusIconDetails(false);
}

// ---- MinionCostsTimes ----

void MinionCostsTimes::Read(engine::JsonReader& r) {
  ReadRef(r, "Level1Card", Level1Card);
  ReadRef(r, "Level2Card", Level2Card);
  ReadRef(r, "Level3Card", Level3Card);
  ReadRef(r, "Level4Card", Level4Card);
  ReadRef(r, "Level5Card", Level5Card);
  // Level 1 has no cost key because its cost is the constant LEVEL1_COST, which GetUpgradeCost
  // returns; it does have a card and a respawn time.
  r.Read("Level2Cost", Level2Cost);
  r.Read("Level3Cost", Level3Cost);
  r.Read("Level4Cost", Level4Cost);
  r.Read("Level5Cost", Level5Cost);
  r.Read("Level1RespawnSecs", Level1RespawnSecs);
  r.Read("Level2RespawnSecs", Level2RespawnSecs);
  r.Read("Level3RespawnSecs", Level3RespawnSecs);
  r.Read("Level4RespawnSecs", Level4RespawnSecs);
  r.Read("Level5RespawnSecs", Level5RespawnSecs);
  r.Read("_lifestealCost", _lifestealCost);
  r.Read("_armorCost", _armorCost);
  r.Read("_slowCost", _slowCost);
  r.Read("_coreDamageCost", _coreDamageCost);
  r.Read("_splashDamageCost", _splashDamageCost);
  r.Read("_armorOnSpawn", _armorOnSpawn);
  r.Read("_slowOnAttackStacks", _slowOnAttackStacks);
  r.Read("_slowOnAttackDurationSecs", _slowOnAttackDurationSecs);
  // Keys are looked up as spelled here, so this one has to stay in step with the stored content;
  // changing the letters on one side alone would lose the value.
  r.Read("_splashDamgePercent", _splashDamgePercent);
  r.Read("_lifestealPercent", _lifestealPercent);
  r.Read("_cursePercent", _cursePercent);
  r.Read("_shockPercent", _shockPercent);
  r.Read("_overgrowthPercent", _overgrowthPercent);
  r.Read("_killedByHero", _killedByHero);
  r.Read("_killedByMinion", _killedByMinion);
}

// A number outside the five levels matches no case and falls through to null, so callers test the
// card; the respawn and cost lookups below answer 0 in the same situation.
std::shared_ptr<CardAsset> MinionCostsTimes::GetCard(Levels lvl) const {
  switch (lvl) {
    case Levels::Level1: return Level1Card.get();
    case Levels::Level2: return Level2Card.get();
    case Levels::Level3: return Level3Card.get();
    case Levels::Level4: return Level4Card.get();
    case Levels::Level5: return Level5Card.get();
  }
  return nullptr;
}

int MinionCostsTimes::GetRespawnTime(Levels lvl) const {
  switch (lvl) {
    case Levels::Level1: return Level1RespawnSecs;
    case Levels::Level2: return Level2RespawnSecs;
    case Levels::Level3: return Level3RespawnSecs;
    case Levels::Level4: return Level4RespawnSecs;
    case Levels::Level5: return Level5RespawnSecs;
  }
  return 0;
}

int MinionCostsTimes::GetUpgradeCost(Levels lvl) const {
  switch (lvl) {
    case Levels::Level1: return LEVEL1_COST;
    case Levels::Level2: return Level2Cost;
    case Levels::Level3: return Level3Cost;
    case Levels::Level4: return Level4Cost;
    case Levels::Level5: return Level5Cost;
  }
  return 0;
}

int MinionCostsTimes::GetSpecializationCost(MinionEffects effect) const {
  switch (effect) {
    case MinionEffects::GiveArmorOnSpawn: return ArmorCost();
    case MinionEffects::SplashAttack: return SplashDamageCost();
    case MinionEffects::SlowOnAttack: return SlowCost();
    // Flags without a price also answer 0, so a result of 0 does not tell a free specialisation
    // from one that is not priced here.
    default: return 0;
  }
}

void RegisterMinionAssetTypes() {
  // Ties the type name to a factory, so this has to run before an asset of that type is created by
  // its name.
  engine::AssetTypes::Register("MinionCostsTimes", [] { return std::make_unique<MinionCostsTimes>(); });
}

// ---- MinionSpawning ----

MinionSpawning* MinionSpawning::Under(const engine::Transform* slot) {
  if (!slot) return nullptr;
  // Only direct children are searched, in their order, and the first match wins.
  for (engine::Transform* child : slot->children()) {
    engine::GameObject* go = child->gameObject();
    // One that is being destroyed is already gone for the board.
    if (go->destroying() || go->name != PLACEHOLDER_NAME) continue;
    if (auto* placeholder = go->GetComponent<MinionSpawning>()) return placeholder;
  }
  // Also reached when a child has the right name but lacks the component: such a child is passed
  // over and the search goes on.
  return nullptr;
}
