#include "foundation/characters/id_holder.h"

#include <map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

namespace {

// What the registry knows of an id: the holder that has it now (none once it is given up) and
// the name it was registered with, kept until Clear(). One entry holds both, so a holder taking
// an id writes one entry and giving it up only empties the handle.
struct Entry {
  engine::Ref<IDHolder> holder;
  std::string name;
};

// Lives for the application run and is never freed, so a holder destroyed during the program's
// own shutdown still finds it.
std::map<int, Entry>& Registry() {
  static auto* entries = new std::map<int, Entry>();
  return *entries;
}

// The registry starts every application run afresh: the reset hooks forget every id and name.
[[maybe_unused]] const bool kResetHooked = (engine::Application::AddResetHook([] { IDHolder::Clear(); }), true);

std::string NameOf(int id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? std::string("Unknown") : it->second.name;
}

IDHolder* Live(int id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second.holder.get();
}

std::string ObjectName(const IDHolder* h) { return h->gameObject() ? h->gameObject()->name : std::string(); }

}  // namespace

ICharacter* IDHolder::ComponentCharacter(engine::GameObject* go) {
  return go ? go->GetComponent<ICharacter>() : nullptr;
}

IDHolder::IDNotFoundException::IDNotFoundException(int id)
    : std::runtime_error(engine::Format("GameObject with ID {0} and name {1} not found!", id, NameOf(id))),
      ID(id),
      Name(NameOf(id)) {}

IDHolder::ICharNotFoundException::ICharNotFoundException(int id)
    : std::runtime_error(engine::Format("GameObject with ID {0} and name {1} not found when trying to get ICharacter",
                                        id, NameOf(id))),
      ID(id),
      Name(NameOf(id)) {}

IDHolder::~IDHolder() { OnDestroy(); }

void IDHolder::SetUniqueID(int id) {
  if (_idSet) {
    GameLog::ErrorFormat("Tried to change ID:{0} of {1} to {2}", _uniqueID, NameOf(_uniqueID), id);
    return;
  }
  // One walk of the registry finds the id's entry or makes it (a drawn card's id is new).
  Entry& entry = Registry().try_emplace(id).first->second;
  if (entry.holder.get()) {
    if (id == 0) return;
    GameLog::ErrorFormat("ID:{0} already in list with name: {1}\n Object {2} was trying to replace it", id, entry.name,
                         ObjectName(this));
    return;
  }
  entry.holder = engine::Ref<IDHolder>(this);
  if (const engine::GameObject* go = gameObject()) entry.name = go->name;
  else entry.name.clear();
  _uniqueID = id;
  _idSet = true;
}

void IDHolder::ReleaseID() {
  if (!_idSet) return;
  Unregister();
  _uniqueID = -1;
  _idSet = false;
}

void IDHolder::OnDestroy() {
  if (_idSet) Unregister();
}

void IDHolder::Unregister() {
  auto it = Registry().find(_uniqueID);
  // Every handle to this holder reads false while it goes, so compare handles, not pointers. The
  // name stays with the id.
  if (it != Registry().end() && it->second.holder == engine::Ref<IDHolder>(this)) it->second.holder = {};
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
  try {
    go = GetObjectWithID(id);
  } catch (const std::exception&) {
    throw ICharNotFoundException(id);
  }
  return ComponentCharacter(go);
}

bool IDHolder::Contains(int id) { return Live(id) != nullptr; }

void IDHolder::Clear() {
  std::vector<engine::GameObject*> objects;
  for (auto& [id, entry] : Registry())
    if (IDHolder* h = entry.holder.get())
      if (h->gameObject()) objects.push_back(h->gameObject());
  Registry().clear();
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
