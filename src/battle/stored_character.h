#pragma once
// What a board character keeps as plain fields, and answers as they stand: its side, health,
// shield, armour and ward, its five school resistances and its combo tracker. The minion and an
// empty slot's stand-in both store these; each keeps its own rules for changing them (and its own
// reading of the shield and armour).

#include "foundation/characters/character.h"

class HeroCombos;
class Player;

template <class Base>
class StoredCharacter : public Base {
 public:
  Player* Owner() const override { return _owner; }
  void SetOwner(Player* owner) override { _owner = owner; }
  int Health() const override { return _health; }
  int Ward() const override { return _ward; }
  float ResistArcana() const override { return _resistArcana; }
  float ResistElemental() const override { return _resistElemental; }
  float ResistLight() const override { return _resistLight; }
  float ResistNature() const override { return _resistNature; }
  float ResistVoid() const override { return _resistVoid; }
  HeroCombos* Combo() const override { return _combo; }

  void SetResistArcana(float value) { _resistArcana = value; }
  void SetResistElemental(float value) { _resistElemental = value; }
  void SetResistLight(float value) { _resistLight = value; }
  void SetResistNature(float value) { _resistNature = value; }
  void SetResistVoid(float value) { _resistVoid = value; }

 protected:
  // The character's side: a part of the same battle scene as every board character, made before
  // them and destroyed in the same frame.
  Player* _owner = nullptr;
  int _health = 0;
  int _shield = 0;
  int _armor = 0;
  int _ward = 0;
  float _resistArcana = 0;
  float _resistElemental = 0;
  float _resistLight = 0;
  float _resistNature = 0;
  float _resistVoid = 0;
  HeroCombos* _combo = nullptr;
};
