// The battle hero's healing and its three defences. Armour and ward subtract from every hit and
// stay; shield stops damage and is used up by it. Heals are scaled by the hero's wound and ward
// flags; grants by its ward, sunder and wound flags.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "engine/core/math.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/all_event_records.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"

using engine::Mathf::RoundToInt;

namespace {

// Direct, regeneration and artifact heals are scaled by wound and ward; refresh and camp heals
// are not.
bool IsScaled(HealType t) { return t == HealType::Direct || t == HealType::Regen || t == HealType::Artifact; }

}  // namespace

int HeroVisual::Heal(HealType type, int amount, int sourceID, bool showHealEffect) {
  if (_state == HeroState::Dead) return 0;
  if (amount < 0)
    GameLog::Error("Heal amount is negative! value:" + std::to_string(amount) +
                   " sourceID: " + std::to_string(sourceID));

  auto has = [this](HeroEffects flag) { return _effects && _effects->Has(flag); };
  float factor = 0.0f;
  if (IsScaled(type) && has(HeroEffects::Wound)) factor -= 0.5f;
  if (IsScaled(type) && has(HeroEffects::Ward)) factor += 0.5f;
  // Adding 0.1 before rounding makes halves round up. A negative heal comes to 0: healing never
  // takes health.
  float scaled = static_cast<float>(amount) + factor * static_cast<float>(amount);
  int healed = RoundToInt(std::max(scaled, 0.0f) + 0.1f);

  const bool inBattle = BattleContext::InBattle();
  if (has(HeroEffects::HolyLocket) && inBattle) healed = 0;
  if (auto* history = HealthHistory(); history && inBattle) history->TakeHealing(healed);
  SetHealth(Health() + healed);
  if (showHealEffect) DamageEffects::CreateHealthEffect(Position(), healed, false, false, false, false);
  BaseEvent<EventHealed>::Trigger(this, EventHealed(this, healed, sourceID, type));
  return healed;
}

void HeroVisual::HealToValue(int amount) {
  if (amount >= 0 && _state != HeroState::Dead) SetHealth(amount);
}

void HeroVisual::ChangeHealth(int amount) {
  const bool inBattle = BattleContext::InBattle();
  // Only the change that takes a standing hero down knocks it out: a hero already knocked out is
  // not knocked out (and reported) a second time.
  const bool standing = _state == HeroState::Alive;
  if (auto* history = HealthHistory(); history && inBattle) history->TakeDamage(-amount);
  SetHealth(Health() + amount);
  if (Health() >= 1 || !standing) return;
  if (GameManager* manager = BattleContext::Manager(); manager && !inBattle) {
    // A loss on the world map: the last standing local hero falling ends the run.
    Die(_id);
    std::vector<HeroVisual*> heroes = BattleContext::LocalHeroes();
    bool allDown =
        !heroes.empty() && std::all_of(heroes.begin(), heroes.end(), [](HeroVisual* h) { return h && h->IsDead(); });
    if (allDown) {
      manager->ShowDefeatPanel(true, false);
      Music::Play(MusicTracks::Stinger_BattleDefeat);
    }
  } else if (inBattle) {
    Die(_id);
  }
}

int HeroVisual::AddShield(ShieldType type, int amount, int sourceID) {
  if (type != ShieldType::Refresh && _effects) {
    if (_effects->Has(HeroEffects::Ward)) amount += RoundToInt(static_cast<float>(amount) * 0.5f + 0.1f);
    if (_effects->Has(HeroEffects::Sunder))
      amount = RoundToInt(std::max(static_cast<float>(amount) - static_cast<float>(amount) * 0.5f, 0.0f) + 0.1f);
  }
  SetShield(Shield() + amount);
  BaseEvent<EventShielded>::Trigger(this, EventShielded(this, amount, sourceID, type));
  return amount;
}

int HeroVisual::AddArmor(ShieldType type, int amount, int sourceID) {
  if (type != ShieldType::Refresh && _effects && _effects->Has(HeroEffects::Wound))
    amount = std::max(amount - _effects->WoundStacks(), 0);
  SetArmor(Armor() + amount);
  BaseEvent<EventShielded>::Trigger(this, EventShielded(this, amount, sourceID, type));
  return amount;
}

// Ward grants and removals work on the stored ward. Hex only lowers the reading while it lasts;
// writing the lowered reading back would keep the loss after the hex has ended.
int HeroVisual::AddWard(ShieldType type, int amount, int sourceID) {
  if (type != ShieldType::Refresh && _effects && _effects->Has(HeroEffects::Wound))
    amount = std::max(amount - _effects->WoundStacks(), 0);
  SetWard(std::max(_ward, 0) + amount);
  BaseEvent<EventShielded>::Trigger(this, EventShielded(this, amount, sourceID, type));
  return amount;
}

int HeroVisual::RemoveShield(int amount, int sourceID) {
  SetShield(Shield() - amount);
  BaseEvent<EventShielded>::Trigger(this, EventShielded(this, amount, sourceID, ShieldType::Break));
  return amount;
}

int HeroVisual::RemoveArmor(int amount, int sourceID) {
  SetArmor(Armor() - amount);
  BaseEvent<EventShielded>::Trigger(this, EventShielded(this, amount, sourceID, ShieldType::Break));
  return amount;
}

int HeroVisual::RemoveWard(int amount, int sourceID) {
  SetWard(std::max(_ward, 0) - amount);
  BaseEvent<EventShielded>::Trigger(this, EventShielded(this, amount, sourceID, ShieldType::Break));
  return amount;
}

// Effects that wear armour or ward down on every character they reach wear a hero's down too,
// silently (no EventShielded), as they do a minion's.
int HeroVisual::ReduceWard(int amount, int) {
  SetWard(std::max(_ward, 0) - amount);
  return amount;
}

int HeroVisual::ReduceArmor(int amount, int) {
  SetArmor(Armor() - amount);
  return amount;
}

// NoDestoryShield protects all three defences.
void HeroVisual::DestroyShield() {
  if (!_effects || !_effects->Has(HeroEffects::NoDestoryShield)) SetShield(0);
}

void HeroVisual::DestroyArmor() {
  if (!_effects || !_effects->Has(HeroEffects::NoDestoryShield)) SetArmor(0);
}

void HeroVisual::DestroyWard() {
  if (!_effects || !_effects->Has(HeroEffects::NoDestoryShield)) SetWard(0);
}
