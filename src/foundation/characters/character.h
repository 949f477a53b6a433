#pragma once
// What every character on the battle board answers: battle heroes, minions, the characters of
// empty board slots and the battle-wide character. Commands, card effects, status effects and
// artifacts reach a character only through this interface, after resolving its id in the id
// registry, so each kind decides for itself what a hit, a heal or a shield means for it.

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/types/combat_types.h"

class Player;
class HeroCombos;
class DamageHistory;
namespace engine {
class GameObject;
}

// Anything named by a battle id.
class IIdentifiable {
 public:
  virtual ~IIdentifiable() = default;
  virtual int ID() const = 0;
};

class ICharacter {
 public:
  virtual ~ICharacter() = default;

  // The side the character fights for.
  virtual Player* Owner() const = 0;
  virtual void SetOwner(Player* owner) = 0;
  // The character's scene object.
  virtual engine::GameObject* gameObject() const = 0;

  virtual int Health() const = 0;
  virtual int MaxHealth() const = 0;
  virtual float HealthPercent() const = 0;
  virtual int Shield() const = 0;
  virtual int Armor() const = 0;
  virtual int Ward() const = 0;
  // Fractions of matching damage removed (0.3 removes 30 %).
  virtual float ResistArcana() const = 0;
  virtual float ResistElemental() const = 0;
  virtual float ResistLight() const = 0;
  virtual float ResistNature() const = 0;
  virtual float ResistVoid() const = 0;

  virtual void Die(int sourceID) = 0;
  // The damage actually taken.
  virtual int Damage(DamageSource source, ComboType combo, int amount, int sourceID, bool isCrit, bool pierceArmor) = 0;
  // The health actually restored.
  virtual int Heal(HealType type, int amount, int sourceID, bool showDE) = 0;
  virtual int AddShield(ShieldType type, int amount, int sourceID) = 0;
  virtual int AddArmor(ShieldType type, int amount, int sourceID) = 0;
  virtual int AddWard(ShieldType type, int amount, int sourceID) = 0;
  virtual void Revive(float percentHP, int casterID, bool redrawCards, bool send, int flatHP, bool activatePassive) = 0;
  virtual HeroCombos* Combo() const = 0;
  virtual void DestroyShield() = 0;
  virtual void DestroyArmor() = 0;
  virtual void DestroyWard() = 0;
  virtual std::string Name() const = 0;
  virtual ::DamageHistory* DamageHistory() const = 0;
  virtual int ReduceWard(int amount, int sourceID) = 0;
  virtual int ReduceArmor(int amount, int sourceID) = 0;
};

namespace character_detail {

// Where a class of character keeps its T, measured from its ICharacter; the same for every
// character of that class.
struct Place {
  const std::type_info* type;
  std::ptrdiff_t offset;
  bool found;
};

template <class T>
T* Cast(const ICharacter* c) {
  static std::vector<Place> places;
  const std::type_info& type = typeid(*c);
  auto at = [c](const Place& p) {
    return p.found ? reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(c)) + p.offset) : nullptr;
  };
  for (const Place& p : places)
    if (p.type == &type) return at(p);
  for (const Place& p : places)
    if (*p.type == type) return at(p);  // the same class, named by another copy of its type_info
  T* t = dynamic_cast<T*>(const_cast<ICharacter*>(c));
  places.push_back({&type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0, t != nullptr});
  return t;
}

}  // namespace character_detail

// The character as a T (its class, or another interface it has), or null: what dynamic_cast
// answers, asked once per class of character. The damage previews ask it of every slot several
// times a second, where a cast across the classes would cost more than the rest of their work.
template <class T>
T* CharacterAs(ICharacter* c) {
  return c ? character_detail::Cast<T>(c) : nullptr;
}
template <class T>
const T* CharacterAs(const ICharacter* c) {
  return c ? character_detail::Cast<const T>(c) : nullptr;
}

// The id a character carries as an IIdentifiable; 0 for none, or for one that carries no id.
inline int IdOf(const ICharacter* c) {
  const IIdentifiable* identified = CharacterAs<IIdentifiable>(c);
  return identified ? identified->ID() : 0;
}
