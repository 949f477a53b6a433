/*
 * Turns a hero's level into healing and power, through service answers that may be unset. One
 * route moves a level at a time: each rise applies a larger power step and remembers it, and a
 * fall or a reset takes the remembered step back. The other computes an enemy's health and power
 * from its level in one go.
 */
#include "foundation/histories/character_level.h"

#include "engine/core/math.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/record_services.h"
#include "foundation/histories/history_services.h"

namespace {

HeroVisual* HeroOf(const ICharacter* c) {
  const auto& heroOf = HistoryServices::Get().heroOf;
  return (c && heroOf) ? heroOf(c) : nullptr;
}

void AddPower(HeroVisual* hero, float delta) {
  const auto& s = HistoryServices::Get();
  float current = s.powerPercent ? s.powerPercent(hero) : 0.0f;
  if (s.setPowerPercent) s.setPowerPercent(hero, current + delta);
}

// Heals the hero with its own id as the source and the heal effect shown.
void HealSelf(HeroVisual* hero, int amount) {
  const auto& heal = HistoryServices::Get().heal;
  const auto& heroId = EventRecordServices::Get().heroId;
  if (heal) heal(hero, HealType::Direct, amount, heroId ? heroId(hero) : 0, true);
}

HeroClass ClassOf(const HeroVisual* hero) {
  const auto& assetOf = HistoryServices::Get().heroAsset;
  const HeroAsset* asset = assetOf ? assetOf(hero) : nullptr;
  return asset ? asset->Class : HeroClass::None;
}

}  // namespace

int CharacterLevel::HeroLevelHealth(HeroClass heroClass) {
  switch (heroClass) {
    case HeroClass::Tank: return 23;
    case HeroClass::Mage: return 13;
    case HeroClass::Assassin: return 18;
    case HeroClass::Support: return 18;
    case HeroClass::Marksman: return 15;
    case HeroClass::Mercenary: return 20;
    default: return 10;
  }
}

float CharacterLevel::HeroLevelPowerPercent(HeroClass) { return POWER_STEP; }

void CharacterLevel::Reset() {
  if (_level >= 2)
    if (HeroVisual* hero = HeroOf(Owner)) AddPower(hero, -_lastPowerPercent);
  _level = 1;
}

void CharacterLevel::HeroSet() {
  Reset();
  HeroVisual* hero = HeroOf(Owner);
  if (!hero) return;
  const auto& s = HistoryServices::Get();
  // The bonus is set, not added: milestone 3 gives 75 percent however often this runs.
  int milestone = s.currentMilestone ? s.currentMilestone() : 0;
  if (s.setPowerHeroCardsBonusPercent)
    s.setPowerHeroCardsBonusPercent(hero, static_cast<float>(milestone) * MILESTONE_CARD_BONUS);
}

void CharacterLevel::HeroIncrease() {
  ++_level;
  HeroVisual* hero = HeroOf(Owner);
  if (!hero) return;
  HealSelf(hero, HeroLevelHealth(ClassOf(hero)));
  // The step grows before it is applied: from a fresh start the first rise adds 0.1 and the second
  // 0.2, so power is up 0.3 after two.
  _lastPowerPercent += POWER_STEP;
  AddPower(hero, _lastPowerPercent);
}

void CharacterLevel::HeroDecrease() {
  if (HeroVisual* hero = HeroOf(Owner)) {
    // Undoes the power change of HeroIncrease in reverse order: the stored step comes off before
    // it shrinks, so a step of 0.2 is removed whole and 0.1 is left for the next fall. The healing
    // is not taken back.
    AddPower(hero, -_lastPowerPercent);
    _lastPowerPercent -= POWER_STEP;
  }
  --_level;
}

float CharacterLevel::EnemySet(int level) {
  HeroVisual* hero = HeroOf(Owner);
  if (!hero) return 0.0f;
  const auto& s = HistoryServices::Get();
  const HeroAsset* asset = s.heroAsset ? s.heroAsset(hero) : nullptr;
  const float maxHealth = asset ? static_cast<float>(asset->MaxHealth) : 0.0f;
  const ::HeroDifficulty difficulty = asset ? asset->HeroDifficulty : ::HeroDifficulty::None;

  const float step = static_cast<float>(level) / 8.0f;
  // With a maximum of 100 at level 8, step is 1: health 48 and power 0.545. Normal difficulty
  // makes health 52.8, and an elite's extra 40 percent makes it 73.92, returned as 74.
  float health = maxHealth * 0.4f + maxHealth * 0.08f * step;
  float power = 0.5f + 0.045f * step;

  float difficultyFactor = 1.0f;
  switch (difficulty) {
    case ::HeroDifficulty::Normal: difficultyFactor = 1.1f; break;
    case ::HeroDifficulty::Difficult: difficultyFactor = 1.2f; break;
    case ::HeroDifficulty::Hardcore: difficultyFactor = 1.3f; break;
    default: break;
  }
  health *= difficultyFactor;
  power *= difficultyFactor;

  // Elite is asked first, so a hero that answers yes to both gets only the elite bonus.
  if (s.isEliteMonster && s.isEliteMonster(hero)) {
    health += health * 0.4f;
    power += power * 0.4f;
  } else if (s.isSuperEliteMonster && s.isSuperEliteMonster(hero)) {
    health += health * 1.2f;
    power += power * 1.2f;
  }

  _level = level;
  HealSelf(hero, s.maxHealth ? s.maxHealth(Owner) : 0);
  if (s.setPowerPercent) s.setPowerPercent(hero, power);
  if (s.setEnergyRecoverySpeed) s.setEnergyRecoverySpeed(hero, 0.13f + 0.005f * step);
  return engine::Mathf::Round(health);
}
