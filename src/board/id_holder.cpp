/*
 * Keeps an application-wide table from integer id to a weak handle on the holder, with a second
 * table of the name the id was registered under. SetUniqueID fills both, while ReleaseID and
 * destruction take out only the handle, so an error about a vanished object can still name it.
 * Lookups go through Live, and the throwing getters turn its null into an exception. Clear empties
 * both tables and destroys the registered objects.
 */
#include "board/id_holder.h"

#include <map>
#include <vector>

#include "battle/character.h"
#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "foundation/log/game_log.h"

namespace {

// Both maps live for the application run and are never freed, so a holder destroyed during
// the program's own shutdown still finds them.
std::map<int, engine::Ref<IDHolder>>& Holders() {
  static auto* holders = new std::map<int, engine::Ref<IDHolder>>();
  return *holders;
}

std::map<int, std::string>& Names() {
  static auto* names = new std::map<int, std::string>();
  return *names;
}

// The registry starts every application run afresh: the reset hooks forget every id and name.
[[maybe_unused]] const bool kResetHooked = (engine::Application::AddResetHook([] { IDHolder::Clear(); }), true);

std::string NameOf(int id) {
  auto it = Names().find(id);
  return it == Names().end() ? std::string("Unknown") : it->second;
}

// Null stands both for an id with no entry and for an entry whose holder is already destroyed.
IDHolder* Live(int id) {
  auto it = Holders().find(id);
  return it == Holders().end() ? nullptr : it->second.get();
}

std::string ObjectName(const IDHolder* h) { return h->gameObject() ? h->gameObject()->name : std::string(); }

}  // namespace

ICharacter* IDHolder::ComponentCharacter(engine::GameObject* go) {
  return go ? go->GetComponent<ICharacter>() : nullptr;
}

IDHolder::IDNotFoundException::IDNotFoundException(int id)
    : std::runtime_error(engine::Format("GameObject with ID {0} and name {1} not found!", id, NameOf(id))),
      ID(id), Name(NameOf(id)) {}

IDHolder::ICharNotFoundException::ICharNotFoundException(int id)
    : std::runtime_error(engine::Format("GameObject with ID {0} and name {1} not found when trying to get ICharacter",
                                        id, NameOf(id))),
      ID(id), Name(NameOf(id)) {}

IDHolder::~IDHolder() { OnDestroy(); }

void IDHolder::SetUniqueID(int id) {
  if (_idSet) {
    GameLog::ErrorFormat("Tried to change ID:{0} of {1} to {2}", _uniqueID, NameOf(_uniqueID), id);
    return;
  }
  // Only a live holder blocks an id; a dead entry is overwritten below. If a live object holds 7,
  // another holder's SetUniqueID(7) leaves the table and the caller unchanged.
  if (Live(id)) {
    if (id == 0) return;
    GameLog::ErrorFormat("ID:{0} already in list with name: {1}\n Object {2} was trying to replace it", id,
                         NameOf(id), ObjectName(this));
    return;
  }
  Holders()[id] = engine::Ref<IDHolder>(this);
  // The name is stored as it reads now, so renaming the object later does not change what NameOf
  // reports.
  Names()[id] = ObjectName(this);
  _uniqueID = id;
  _idSet = true;
}

void IDHolder::ReleaseID() {
  if (!_idSet) return;
  Unregister();
  // Has to follow Unregister, which looks the entry up by _uniqueID.
  _uniqueID = -1;
  _idSet = false;
}

void IDHolder::OnDestroy() {
  if (_idSet) Unregister();
}

void IDHolder::Unregister() {
  // The id may have passed to another holder after this one's handle died, so the entry goes only
  // if it is still ours.
  auto it = Holders().find(_uniqueID);
  // Every handle to this holder reads false while it goes, so compare handles, not pointers.
  if (it != Holders().end() && it->second == engine::Ref<IDHolder>(this)) Holders().erase(it);
}

engine::GameObject* IDHolder::GetObjectWithID(int id) {
  IDHolder* h = Live(id);
  if (!h || !h->gameObject()) throw IDNotFoundException(id);
  return h->gameObject();
}

ICharacter* IDHolder::FindICharacter(int id) {
  IDHolder* h = Live(id);
  return h ? ComponentCharacter(h->gameObject()) : nullptr;
}

ICharacter* IDHolder::GetICharacter(int id) {
  engine::GameObject* go = nullptr;
  // An unregistered id throws here, but a registered object without a character yields null.
  try {
    go = GetObjectWithID(id);
  } catch (const std::exception&) {
    throw ICharNotFoundException(id);
  }
  return ComponentCharacter(go);
}

bool IDHolder::Contains(int id) { return Live(id) != nullptr; }

void IDHolder::Clear() {
  // Objects are gathered first and destroyed after the tables are emptied, so a dying holder's
  // Unregister cannot erase entries under the loop.
  std::vector<engine::GameObject*> objects;
  for (auto& [id, ref] : Holders())
    if (IDHolder* h = ref.get())
      if (h->gameObject()) objects.push_back(h->gameObject());
  Holders().clear();
  Names().clear();
  for (engine::GameObject* go : objects) {
    // One object that cannot go does not keep the others.
    try {
      engine::Destroy(go);
    } catch (const std::exception& e) {
      GameLog::Error("IDHolder::Clear: object " + go->name + " could not be destroyed: " + e.what());
    } catch (...) {
      GameLog::Error("IDHolder::Clear: object " + go->name + " could not be destroyed");
    }
  }
}
