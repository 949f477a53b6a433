#pragma once
// The id registry: every character, card and board object of a battle carries an IDHolder and
// is found by its integer id. Commands, event records and status effects carry ids, never
// references, and resolve them here when they run.
//
// A holder registers once: an id held by another object is refused, and a holder keeps its id
// until it gives it up (a pooled card token between two cards). The registry keeps weak handles,
// so an object being destroyed reads as not found from the moment its destruction is requested
// (as every engine handle does), never as freed memory. The name an id was registered with is
// kept until Clear(), so a lookup of an id whose object is gone can still say what it was.

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/object.h"

class ICharacter;

class IDHolder : public engine::Component {
 public:
  // "GameObject with ID {0} and name {1} not found!"; Name is the name registered for the id,
  // "Unknown" when it never was.
  class IDNotFoundException : public std::runtime_error {
   public:
    explicit IDNotFoundException(int id);
    int ID;
    std::string Name;
  };
  // "GameObject with ID {0} and name {1} not found when trying to get ICharacter".
  class ICharNotFoundException : public std::runtime_error {
   public:
    explicit ICharNotFoundException(int id);
    int ID;
    std::string Name;
  };

  ~IDHolder() override;

  // -1 until an id is registered.
  int UniqueID() const { return _uniqueID; }
  // Registers the holder's object under the id with the object's current name. A second write
  // logs "Tried to change ID:{0} of {1} to {2}" and changes nothing; an id held by another live
  // object logs "ID:{0} already in list with name: {1}\n Object {2} was trying to replace it"
  // and leaves this holder unregistered, except that a second claim of 0 (the battle-wide
  // character) is ignored without a log entry.
  void SetUniqueID(int id);
  // Gives the id up: the object is no longer found under it, and the holder reads -1 and takes
  // an id again with SetUniqueID. The name the id was registered with is kept.
  void ReleaseID();

  // The object registered under the id; throws IDNotFoundException when there is none.
  static engine::GameObject* GetObjectWithID(int id);
  static engine::GameObject* GetSceneObjectWithID(int id) { return GetObjectWithID(id); }
  // The character on the object registered under the id, or null when that object carries no
  // character (a card, say); throws ICharNotFoundException when the id is not registered.
  static ICharacter* GetICharacter(int id);
  // The same for a caller to whom an id no longer registered is an ordinary answer (a character
  // that has left the battle): null instead of the exception.
  static ICharacter* FindICharacter(int id);
  static bool Contains(int id);
  // Destroys the object of every registered holder and forgets every id and name.
  static void Clear();

  // The character on an object: its component that implements ICharacter; null for none.
  static ICharacter* ComponentCharacter(engine::GameObject* go);

 protected:
  void OnDestroy() override;

 private:
  // Takes the id out of the registry if it names this holder.
  void Unregister();
  int _uniqueID = -1;
  bool _idSet = false;
};

// The names the first callers know the two failures by.
using IDNotFoundException = IDHolder::IDNotFoundException;
using CharacterNotFoundException = IDHolder::ICharNotFoundException;
