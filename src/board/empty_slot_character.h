#pragma once
// The stand-by occupant of a board slot that holds no hero and no minion. Cards that aim at a
// location (traps, board effects, summons) target it, and commands resolve its id like any other
// character's, so every slot can be treated alike. Every character operation on it is harmless:
// it takes no damage, gains nothing and cannot die. Area effects sweep over empty slots as a
// matter of course, so nothing here may throw or change state, including the defence removals
// and the damage history, which an empty slot simply does not have.
//
// Each board slot makes its own empty-slot object the first time it needs one and writes the
// side's empty-slot id into it, again whenever that id is handed out.

#include <string>

#include "battle/stored_character.h"
#include "engine/core/object.h"
#include "foundation/characters/character.h"
#include "foundation/characters/character_component.h"

class BoardSlot;
class HeroCombos;
class Player;

class EmptySlot : public StoredCharacter<InertCharacter>, public IIdentifiable {
 public:
  // ---- IIdentifiable ----
  int ID() const override { return _id; }
  // Stores the id and registers it with the object's id holder (added when missing), so the slot
  // is found by id. The holder takes the first id it is given and refuses a different later one
  // with its own log entry; the stored id follows every write all the same. A 0 written before
  // the side's ids are drawn is ignored by the holder (the battle-wide character holds 0), so the
  // real id still registers when it arrives.
  void SetID(int id);

  // ---- ICharacter (its operations are InertCharacter's: they change nothing; the owner,
  // health, ward, resistances and combo tracker are StoredCharacter's) ----
  int MaxHealth() const override { return _maxHealth; }
  // Health / MaxHealth in single precision. With both at 0 it is NaN, which compares false with
  // every threshold, so "below half health" and "lowest health" searches pass the slot by.
  float HealthPercent() const override;
  int Shield() const override { return _shield; }
  int Armor() const override { return _armor; }

  // "Board Slot".
  std::string Name() const override;
  // An empty slot keeps no damage history: always null.
  ::DamageHistory* DamageHistory() const override { return nullptr; }

  // ---- plain storage, 0 unless set ----
  void SetHealth(int value) { _health = value; }
  void SetMaxHealth(int value) { _maxHealth = value; }
  void SetShield(int value) { _shield = value; }
  void SetArmor(int value) { _armor = value; }
  void SetWard(int value) { _ward = value; }

 private:
  int _id = 0;
  int _maxHealth = 0;
  // Its combo tracker (StoredCharacter's) stays null: none exists for empty slots.
};
