/*
 * Builds and words the records about heroes, shields, damage and healing. The three Next methods
 * each refill one shared record and return it, which spares an allocation per raise but makes the
 * result valid only until the next call. The death, revive, damage and resist constructors turn a
 * numeric id into a live object while the record is built. The ToString methods start from the
 * base record's text, and both damage records share DamageText.
 */
#include "foundation/events/records_heroes.h"

#include <exception>

#include "engine/core/strings.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/record_describe.h"
#include "foundation/log/game_log.h"

using engine::Format;
using namespace record_describe;

namespace {

// The three damage forms: both sides named, only the target named, or neither.
std::string DamageText(const EventRecord& r, const ICharacter* target, const ICharacter* source, int amount,
                       int sourceID) {
  // Naming EventRecord skips virtual dispatch; a plain r.ToString() would call the damage record's
  // override, which calls this function again without end.
  std::string base = r.EventRecord::ToString();
  // With target A of id 3, source B of id 12 and amount 5, this gives: A(3) took 5 damage from
  // B(12). The source's number is the id passed in, not one read from the object.
  if (IsHeroOrMinion(target) && IsHeroOrMinion(source))
    return Format("{0} {1}({2}) took {3} damage from {4}({5})", base, CharName(target), CharId(target), amount,
                  CharName(source), sourceID);
  if (IsHeroOrMinion(target))
    return Format("{0} {1}({2}) took {3} damage from {4}", base, CharName(target), CharId(target), amount, sourceID);
  // Also reached when the source could be named but the target is not a hero or minion; the source
  // is then shown by id alone.
  return Format("{0} {1} took {2} damage from {3}", base, CharText(target), amount, sourceID);
}

}  // namespace

// The record stays owned by _event, so the caller must not delete the result. A raise made from
// inside a handler overwrites the record still being delivered.
EventHeroRegenTick* EventHeroRegenTick::Next(::HeroVisual* hero, int amount) {
  if (!_event) {
    _event = std::make_unique<EventHeroRegenTick>(hero, amount);
  } else {
    _event->Hero = hero;
    _event->Amount = amount;
    float t = 0.0f;
    try {
      // Having no clock set, or one that throws, gives time 0, so a regen tick is still raised
      // outside a battle clock.
      const auto& battleTime = EventRecordServices::Get().battleTime;
      t = battleTime ? battleTime() : 0.0f;
    } catch (...) {
      t = 0.0f;
    }
    // The constructor runs for the first tick only, so a reused record has to be given its new
    // time by hand.
    _event->Timestamp = t;
  }
  return _event.get();
}

// Refills the three fields but leaves Timestamp alone, unlike EventHeroRegenTick::Next; do not use
// it to time energy changes.
EventHeroEnergy* EventHeroEnergy::Next(::HeroVisual* hero, float energy, bool maxEnergy) {
  if (!_event) {
    _event = std::make_unique<EventHeroEnergy>(hero, energy, maxEnergy);
  } else {
    _event->Hero = hero;
    _event->Energy = energy;
    _event->MaxEnergy = maxEnergy;
  }
  return _event.get();
}

EventShieldChanged* EventShieldChanged::Next(::ICharacter* source, int prevValue, int newValue, bool isWard) {
  if (!_event) {
    _event = std::make_unique<EventShieldChanged>(source, prevValue, newValue, isWard);
  } else {
    _event->Character = source;
    _event->Previous = prevValue;
    _event->Current = newValue;
    _event->IsWard = isWard;
  }
  // Set after both branches because the constructor is not given the owner. Without this, a reused
  // record would keep the previous character's player; a null source clears it.
  _event->Player =
      source ? Ask(EventRecordServices::Get().characterOwner, static_cast<::Player*>(nullptr), source) : nullptr;
  return _event.get();
}

EventHeroDied::EventHeroDied(::HeroVisual* heroKilled, int killedBy, Death type)
    : HeroKilled(heroKilled), KilledByID(killedBy), Type(type) {
  // An id that cannot be resolved must not stop the death from being announced, so a throw leaves
  // KilledBy null and KilledByID still holds the number.
  try {
    KilledBy = IDHolder::GetICharacter(killedBy);
  } catch (...) {
    KilledBy = nullptr;
  }
}

std::string EventHeroDied::ToString() const {
  std::string killer;
  // Id 0 stands for no killer and is tested first, so no hero lookup is made for it.
  if (KilledByID == 0) {
    killer = "suddend death";
  } else {
    try {
      // Looked up again when the text is made, not taken from KilledBy: the wording needs a hero,
      // and an id that matches none is reported as a summon.
      HeroVisual* hero = HeroWithId(KilledByID);
      killer = hero ? HeroName(hero) : std::string("a summon");
    } catch (const std::exception& e) {
      // A failed lookup is logged and replaced by a general wording, so that printing the record
      // still works.
      GameLog::Error(e.what());
      killer = "a hero";
    }
  }
  // The closing parenthesis after the killer's id is missing in the logged form; kept so.
  return Format("{0} {1}({2}) killed by {3}({4}", EventRecord::ToString(), HeroName(HeroKilled), HeroId(HeroKilled),
                killer, KilledByID);
}

// Only the resolved hero is kept, not casterID; a throw leaves Caster null.
EventHeroRevive::EventHeroRevive(::HeroVisual* hero, int casterID) : Revived(hero) {
  try {
    Caster = HeroWithId(casterID);
  } catch (...) {
    Caster = nullptr;
  }
}

// A null Caster is printed as Server(0), which keeps the sentence whole.
std::string EventHeroRevive::ToString() const {
  return Format("{0} {1}({2}) revived {3}({4})", EventRecord::ToString(), Caster ? HeroName(Caster) : "Server",
                Caster ? HeroId(Caster) : 0, HeroName(Revived), HeroId(Revived));
}

EventHeroSkinChanged::EventHeroSkinChanged(::HeroAsset* hero, const std::string& skinID)
    : Hero(hero), NewSkin(Ask(EventRecordServices::Get().heroSkinById, static_cast<HeroSkinAsset*>(nullptr), skinID)) {}

// Reads the killer straight from KilledBy, with no lookup by id and no wording for sudden death,
// unlike EventHeroDied.
std::string EventDeathBlow::ToString() const {
  return Format("{0} {1}({2}) killed by {3}({4})", EventRecord::ToString(), HeroName(HeroKilled), HeroId(HeroKilled),
                HeroName(KilledBy), HeroId(KilledBy));
}

// The id is kept in sourceID_ as well as resolved into Source, because the text prints the number
// even where Source cannot be named.
EventDamageStart::EventDamageStart(::ICharacter* target, int sourceID, int health, int armor, int ward, bool isCrit,
                                   ::DamageSource type, ::ComboType combo)
    : Target(target),
      Source(IDHolder::GetICharacter(sourceID)),
      Health(health),
      Armor(armor),
      Ward(ward),
      Type(type),
      Combo(combo),
      IsCrit(isCrit),
      sourceID_(sourceID) {}

std::string EventDamageStart::ToString() const { return DamageText(*this, Target, Source, Amount(), sourceID_); }

EventDamage::EventDamage(::ICharacter* target, int sourceID, int health, int shield, int ward, bool isCrit,
                         ::DamageSource type, ::ComboType combo)
    : Target(target),
      Source(IDHolder::GetICharacter(sourceID)),
      Health(health),
      Shield(shield),
      Ward(ward),
      Type(type),
      Combo(combo),
      IsCrit(isCrit),
      sourceID_(sourceID) {}

std::string EventDamage::ToString() const { return DamageText(*this, Target, Source, Amount(), sourceID_); }

// Source is resolved from the id here, and the id itself is not stored.
EventDamageResisted::EventDamageResisted(::ICharacter* target, int sourceID, ::ComboType resistanceType, int amount,
                                         ::DamageSource damageSource)
    : Source(IDHolder::GetICharacter(sourceID)),
      Target(target),
      ResistanceType(resistanceType),
      DamageSource(damageSource),
      Amount(amount) {}

// Prints ids only, for target and source alike, so it needs no lookup of the source.
std::string EventDamageShield::ToString() const {
  return Format("{0} {1} shielded for {2} by {3}", EventRecord::ToString(), CharId(Target), Amount, SourceID);
}

std::string EventHealed::ToString() const {
  return Format("{0} {1} healed for {2} by {3}", EventRecord::ToString(), CharId(Target), Amount, SourceID);
}
