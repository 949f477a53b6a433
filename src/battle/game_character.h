#pragma once
// The battle-wide character (id 0): the game itself as the source of effects, commands and
// history entries that come from neither a hero nor a minion. It cannot be hurt, healed or
// shielded, has no side, and answers 9001 for its health, defences and resistances so that no
// rule that reads them ever treats it as weak. Its object also carries an IDHolder (registered
// with id 0), a combo tracker and a damage history, which it takes from its object when it is
// created.

#include <string>

#include "engine/core/object.h"
#include "foundation/characters/character.h"
#include "foundation/characters/character_component.h"

class HeroCombos;
class IDHolder;

class GameCharacter : public InertCharacter, public IIdentifiable {
 public:
  static constexpr int VALUE = 9001;

  // ---- ICharacter (its operations are InertCharacter's: they change nothing) ----
  Player* Owner() const override { return nullptr; }
  void SetOwner(Player*) override {}
  int Health() const override { return VALUE; }
  int MaxHealth() const override { return VALUE; }
  float HealthPercent() const override { return 1.0f; }
  int Shield() const override { return VALUE; }
  int Armor() const override { return VALUE; }
  int Ward() const override { return VALUE; }
  float ResistArcana() const override { return static_cast<float>(VALUE); }
  float ResistElemental() const override { return static_cast<float>(VALUE); }
  float ResistLight() const override { return static_cast<float>(VALUE); }
  float ResistNature() const override { return static_cast<float>(VALUE); }
  float ResistVoid() const override { return static_cast<float>(VALUE); }
  HeroCombos* Combo() const override { return _combo; }
  void SetCombo(HeroCombos* combo) { _combo = combo; }
  // The object's name.
  std::string Name() const override;
  ::DamageHistory* DamageHistory() const override { return _damageHistory; }
  void SetDamageHistory(::DamageHistory* history) { _damageHistory = history; }

  // ---- IIdentifiable ----
  // The id of its id holder (0 once registered; -1 without a holder).
  int ID() const override;

 protected:
  // Names its object, registers id 0 and takes the combo tracker and damage history from its
  // object, adding any that is missing.
  void Awake() override;

 private:
  HeroCombos* _combo = nullptr;
  ::DamageHistory* _damageHistory = nullptr;
  IDHolder* _id = nullptr;
};
