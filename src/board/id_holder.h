#pragma once
// The id registry: every character, card and board object of a battle carries an IDHolder and
// is found by its integer id. Record constructors and commands resolve ids here.
//
// The registry keeps weak handles, so an object destroyed without being unregistered reads as
// not found instead of handing out freed memory.

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/object.h"

class ICharacter;

class IDNotFoundException : public std::runtime_error {
 public:
  explicit IDNotFoundException(int id);
  int id;
};

class CharacterNotFoundException : public std::runtime_error {
 public:
  CharacterNotFoundException(int id, const std::string& name);
  int id;
  std::string name;
};

class IDHolder : public engine::Component {
 public:
  ~IDHolder() override;

  int UniqueID() const { return uniqueID_; }
  // Registers the object under the id with the object's name. An id already held by another
  // object is refused with an error; 0 is never registered; a holder keeps its first id.
  void SetUniqueID(int id);

  // The scene object registered under the id; throws IDNotFoundException when none is.
  static engine::GameObject* GetSceneObjectWithID(int id);
  // The character on the object registered under the id; throws CharacterNotFoundException
  // when the id is not registered or its object carries no character.
  static ICharacter* GetICharacter(int id);
  static bool Contains(int id);
  // Destroys the object of every registered holder and empties the registry.
  static void Clear();

  // How the character on a registered object is found; set by the battle layer.
  static std::function<ICharacter*(engine::GameObject*)> CharacterOf;

 protected:
  void OnDestroy() override;

 private:
  int uniqueID_ = 0;
};
