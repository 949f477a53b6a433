#pragma once
// A character kept from one frame to a later one (by a queued command, say): a handle to the
// character's component, read again when it is used, so that a character gone in the meantime
// reads as null instead of through a pointer to what is no longer there. It also keeps the
// character's battle id from when it was taken, for the log and for the records that name a
// character by id after it is gone.

#include <cstddef>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"
#include "foundation/characters/character.h"

class CharacterRef {
 public:
  CharacterRef() = default;
  CharacterRef(ICharacter* character)  // NOLINT: made from the characters callers hold
      : _component(CharacterAs<engine::Component>(character)),
        _character(character),
        _id(IdOf(character)),
        _named(character != nullptr) {}

  // The character, while its component is still there; null otherwise. The handle tells whether
  // that very object still lives, so the character taken with it is given back without a cast.
  ICharacter* get() const { return _component.get() ? _character : nullptr; }
  ICharacter* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Made for a character at all (also once that character is gone); false for none.
  bool Named() const { return _named; }
  // Made for a character that is gone now.
  bool Gone() const { return _named && !get(); }
  // The battle id the character had when it was taken; 0 for none.
  int ID() const { return _id; }

 private:
  engine::Ref<engine::Component> _component;
  ICharacter* _character = nullptr;  // read only while _component lives
  int _id = 0;
  bool _named = false;
};

// A character an effect keeps between its activation and the moment it runs, which a spell's
// visual may put frames later. It reads like the pointer it replaces, and reads the character
// until the end of the frame its object was destroyed in (engine::KeptRef), so what runs in that
// frame finds it as before; later it reads null. A character that is not a component (a test's
// stand-in) has nothing to watch and reads as it was set.
class KeptCharacter {
 public:
  KeptCharacter() = default;
  KeptCharacter(std::nullptr_t) {}      // NOLINT: reads as the pointer it replaces
  KeptCharacter(ICharacter* character)  // NOLINT: reads as the pointer it replaces
      : _component(CharacterAs<engine::Component>(character)),
        _character(character),
        _watched(_component.get() != nullptr) {}

  ICharacter* get() const { return !_watched || _component.get() ? _character : nullptr; }
  ICharacter* operator->() const { return get(); }
  // Comparisons and tests read through this, as with the pointer.
  operator ICharacter*() const { return get(); }  // NOLINT: reads as the pointer it replaces
  // Set to a character whose object has gone since.
  bool Gone() const { return _watched && !_component.get(); }

 private:
  engine::KeptRef<engine::Component> _component;
  ICharacter* _character = nullptr;  // read only while _component is there
  bool _watched = false;
};
