#pragma once
// Event records of the time of day, battle heroes, hero status values and combat: damage,
// healing, shields and hits. Records that take a character id resolve it through the id
// registry when they are built; an unknown id throws from the constructor (except where a
// record says it stores null instead), so nothing is raised.

#include <memory>
#include <string>

#include "foundation/events/base_event.h"
#include "foundation/events/record_payloads.h"
#include "foundation/events/record_types_fwd.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

// ---- time of day and run start ----

class EventDayNight : public BaseEvent<EventDayNight> {
 public:
  explicit EventDayNight(bool isDay) : IsDay(isDay) {}

  bool IsDay = false;
};

class EventTimePassed : public BaseEvent<EventTimePassed> {
 public:
  EventTimePassed(::Daytime daytime, bool isDay, int currentDay)
      : Daytime(daytime), IsDay(isDay), CurrentDay(currentDay) {}

  ::Daytime Daytime{};
  bool IsDay = false;
  int CurrentDay = 0;
};

class EventGauntletStarted : public BaseEvent<EventGauntletStarted> {};

// ---- battle heroes ----

// Pooled: Next refills and returns the one shared instance; on reuse its Timestamp becomes the
// battle time in whole seconds (0 without a battle manager).
class EventHeroRegenTick : public BaseEvent<EventHeroRegenTick> {
 public:
  EventHeroRegenTick(::HeroVisual* hero, int amount) : Hero(hero), Amount(amount) {}
  static EventHeroRegenTick* Next(::HeroVisual* hero, int amount);

  ::HeroVisual* Hero = nullptr;
  int Amount = 0;

 private:
  static inline std::unique_ptr<EventHeroRegenTick> _event;
};

// Pooled: Next refills and returns the one shared instance; its Timestamp stays that of the
// first construction.
class EventHeroEnergy : public BaseEvent<EventHeroEnergy> {
 public:
  EventHeroEnergy(::HeroVisual* hero, float energy, bool maxEnergy)
      : Hero(hero), Energy(energy), MaxEnergy(maxEnergy) {}
  static EventHeroEnergy* Next(::HeroVisual* hero, float energy, bool maxEnergy);

  ::HeroVisual* Hero = nullptr;
  float Energy = 0.0f;
  bool MaxEnergy = false;

 private:
  static inline std::unique_ptr<EventHeroEnergy> _event;
};

SHARDLANE_EVENT_RECORD(EventHeroMoved, HeroMovePayload)
SHARDLANE_EVENT_RECORD(EventHeroMovedDelayed, HeroMovePayload)

// KilledBy is the character registered under KilledByID, null when the lookup fails.
class EventHeroDied : public BaseEvent<EventHeroDied> {
 public:
  enum class Death : int { KnockedDown = 0, Killed = 1 };

  EventHeroDied(::HeroVisual* heroKilled, int killedBy, Death type);
  std::string ToString() const override;

  ::HeroVisual* HeroKilled = nullptr;
  int KilledByID = 0;
  ::ICharacter* KilledBy = nullptr;
  Death Type = Death::KnockedDown;
};

class EventHeroLeveledUp : public BaseEvent<EventHeroLeveledUp> {
 public:
  EventHeroLeveledUp(::HeroAsset* hero, ::HERO_LEVEL newLevel) : Hero(hero), NewLevel(newLevel) {}

  ::HeroAsset* Hero = nullptr;
  ::HERO_LEVEL NewLevel{};
};

class EventHeroRespawned : public BaseEvent<EventHeroRespawned> {
 public:
  explicit EventHeroRespawned(::HeroVisual* revived) : Revived(revived) {}

  ::HeroVisual* Revived = nullptr;
};

// Caster is the hero of the object registered under casterID, null when there is none.
class EventHeroRevive : public BaseEvent<EventHeroRevive> {
 public:
  EventHeroRevive(::HeroVisual* hero, int casterID);
  std::string ToString() const override;

  ::HeroVisual* Revived = nullptr;
  ::HeroVisual* Caster = nullptr;
};

class EventHeroSkinChanged : public BaseEvent<EventHeroSkinChanged> {
 public:
  EventHeroSkinChanged(::HeroAsset* hero, const std::string& skinID);

  ::HeroAsset* Hero = nullptr;
  ::HeroSkinAsset* NewSkin = nullptr;
};

class EventDeathBlow : public BaseEvent<EventDeathBlow> {
 public:
  EventDeathBlow(::HeroVisual* heroKilled, ::HeroVisual* killedBy) : HeroKilled(heroKilled), KilledBy(killedBy) {}
  std::string ToString() const override;

  ::HeroVisual* HeroKilled = nullptr;
  ::HeroVisual* KilledBy = nullptr;
};

SHARDLANE_EVENT_RECORD(EventHeroDodged, HeroAbilityPayload)
SHARDLANE_EVENT_RECORD(EventHeroResisted, HeroAbilityPayload)
SHARDLANE_EVENT_RECORD(EventHeroMissed, HeroAbilityPayload)

class EventHeroUnlocked : public BaseEvent<EventHeroUnlocked> {
 public:
  EventHeroUnlocked(::HeroAsset* unlocked, int cost) : Unlocked(unlocked), Cost(cost) {}

  ::HeroAsset* Unlocked = nullptr;
  int Cost = 0;
};

class EventHeroPathChanged : public BaseEvent<EventHeroPathChanged> {
 public:
  EventHeroPathChanged(::HeroAsset* hero, ::HeroPathAsset* newPath) : Hero(hero), NewPath(newPath) {}

  ::HeroAsset* Hero = nullptr;
  ::HeroPathAsset* NewPath = nullptr;
};

class EventHeroRecievedInjury : public BaseEvent<EventHeroRecievedInjury> {
 public:
  EventHeroRecievedInjury(::HeroAsset* hero, ::ArtifactAsset* injury, int totalInjuries)
      : Hero(hero), Injury(injury), TotalInjuries(totalInjuries) {}

  ::HeroAsset* Hero = nullptr;
  ::ArtifactAsset* Injury = nullptr;
  int TotalInjuries = 0;
};

class EventHeroRemovedInjury : public BaseEvent<EventHeroRemovedInjury> {
 public:
  EventHeroRemovedInjury(::HeroAsset* hero, ::ArtifactAsset* injury) : Hero(hero), Injury(injury) {}

  ::HeroAsset* Hero = nullptr;
  ::ArtifactAsset* Injury = nullptr;
};

// ---- hero status values ----

class EventHeroToughnessChanged : public BaseEvent<EventHeroToughnessChanged> {
 public:
  EventHeroToughnessChanged(float newValue, float preValue, ::HeroStatus* status)
      : NewValue(newValue), OldValue(preValue), Status(status) {}

  float NewValue = 0.0f;
  float OldValue = 0.0f;
  ::HeroStatus* Status = nullptr;
};

class EventHeroStatus : public BaseEvent<EventHeroStatus> {
 public:
  EventHeroStatus(::HeroVisual* hero, ::HeroEffects status, bool set) : Hero(hero), Status(status), Set(set) {}

  ::HeroVisual* Hero = nullptr;
  ::HeroEffects Status{};
  bool Set = false;
};

SHARDLANE_EVENT_RECORD(EventHeroStatusArmorChanged, StatusValuePayload)
SHARDLANE_EVENT_RECORD(EventHeroStatusDodgeChanged, StatusValuePayload)
SHARDLANE_EVENT_RECORD(EventHeroStatusHandicapChanged, StatusValuePayload)

// ---- damage, healing, shields and hits ----

// Source is resolved from the source id; an unknown id throws from the constructor.
class EventDamageStart : public BaseEvent<EventDamageStart> {
 public:
  EventDamageStart(::ICharacter* target, int sourceID, int health, int armor, int ward, bool isCrit,
                   ::DamageSource type, ::ComboType combo);
  int Amount() const { return Health + Armor; }
  std::string ToString() const override;

  ::ICharacter* Target = nullptr;
  ::ICharacter* Source = nullptr;
  int Health = 0;
  int Armor = 0;
  int Ward = 0;
  ::DamageSource Type{};
  ::ComboType Combo{};
  bool IsCrit = false;

 private:
  int sourceID_ = 0;
};

// Source is resolved from the source id; an unknown id throws from the constructor. Health,
// Shield and Ward are the damage each took (the shield and ward it stopped, not what is left), so
// Amount is the damage the hit did.
class EventDamage : public BaseEvent<EventDamage> {
 public:
  EventDamage(::ICharacter* target, int sourceID, int health, int shield, int ward, bool isCrit, ::DamageSource type,
              ::ComboType combo);
  int Amount() const { return Health + Shield; }
  std::string ToString() const override;

  ::ICharacter* Target = nullptr;
  ::ICharacter* Source = nullptr;
  int Health = 0;
  int Shield = 0;
  int Ward = 0;
  ::DamageSource Type{};
  ::ComboType Combo{};
  bool IsCrit = false;

 private:
  int sourceID_ = 0;
};

class EventDamageResisted : public BaseEvent<EventDamageResisted> {
 public:
  EventDamageResisted(::ICharacter* target, int sourceID, ::ComboType resistanceType, int amount,
                      ::DamageSource damageSource);

  ::ICharacter* Source = nullptr;
  ::ICharacter* Target = nullptr;
  ::ComboType ResistanceType{};
  ::DamageSource DamageSource{};
  int Amount = 0;
};

class EventDamageShield : public BaseEvent<EventDamageShield> {
 public:
  EventDamageShield(::ICharacter* target, int amount, int sourceID, ::DamageSource type, ::ComboType combo)
      : Target(target), SourceID(sourceID), Amount(amount), Combo(combo), Type(type) {}
  std::string ToString() const override;

  ::ICharacter* Target = nullptr;
  int SourceID = 0;
  int Amount = 0;
  ::ComboType Combo{};
  ::DamageSource Type{};
};

class EventLifesteal : public BaseEvent<EventLifesteal> {
 public:
  EventLifesteal(::ICharacter* source, int amount) : Source(source), Amount(amount) {}

  ::ICharacter* Source = nullptr;
  int Amount = 0;
};

class EventDamageBlocked : public BaseEvent<EventDamageBlocked> {
 public:
  EventDamageBlocked(::ICharacter* blocker, int amountBlocked, ::ICharacter* attacker)
      : Blocker(blocker), AmountBlocked(amountBlocked), Attacker(attacker) {}

  ::ICharacter* Blocker = nullptr;
  int AmountBlocked = 0;
  ::ICharacter* Attacker = nullptr;
};

class EventHealed : public BaseEvent<EventHealed> {
 public:
  EventHealed(::ICharacter* target, int amount, int sourceID, ::HealType type)
      : Target(target), SourceID(sourceID), Amount(amount), Type(type) {}
  std::string ToString() const override;

  ::ICharacter* Target = nullptr;
  int SourceID = 0;
  int Amount = 0;
  ::HealType Type{};
};

class EventHealthChanged : public BaseEvent<EventHealthChanged> {
 public:
  EventHealthChanged(::ICharacter* character, int currentHealth, int previousHealth)
      : Character(character), CurrentHealth(currentHealth), PreviousHealth(previousHealth) {}

  ::ICharacter* Character = nullptr;
  int CurrentHealth = 0;
  int PreviousHealth = 0;
};

class EventHealthHistory : public BaseEvent<EventHealthHistory> {
 public:
  EventHealthHistory(::ICharacter* character, int newHealth) : Character(character), NewHealth(newHealth) {}

  ::ICharacter* Character = nullptr;
  int NewHealth = 0;
};

class EventShielded : public BaseEvent<EventShielded> {
 public:
  EventShielded(::ICharacter* target, int amount, int sourceID, ::ShieldType type)
      : SourceID(sourceID), Target(target), Amount(amount), Type(type) {}

  int SourceID = 0;
  ::ICharacter* Target = nullptr;
  int Amount = 0;
  ::ShieldType Type{};
};

// Raisers build a new record per set (Player stays null); the pooled Next refills one shared
// instance and also fills Player with the character's side.
class EventShieldChanged : public BaseEvent<EventShieldChanged> {
 public:
  EventShieldChanged(::ICharacter* source, int prevValue, int newValue, bool isWard)
      : Character(source), Current(newValue), Previous(prevValue), IsWard(isWard) {}
  static EventShieldChanged* Next(::ICharacter* source, int prevValue, int newValue, bool isWard);

  ::Player* Player = nullptr;
  ::ICharacter* Character = nullptr;
  int Current = 0;
  int Previous = 0;
  bool IsWard = false;

 private:
  static inline std::unique_ptr<EventShieldChanged> _event;
};

SHARDLANE_EVENT_RECORD(EventOnHit, HitPayload)
SHARDLANE_EVENT_RECORD(EventOnHitStart, HitPayload)
