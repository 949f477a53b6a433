#include "board/id_holder.h"

#include <map>
#include <vector>

#include "engine/core/strings.h"
#include "foundation/log/game_log.h"

namespace {

struct Entry {
  engine::Ref<IDHolder> holder;
  std::string name;
};

std::map<int, Entry>& Registry() {
  static std::map<int, Entry> registry;
  return registry;
}

IDHolder* Live(int id) {
  auto& reg = Registry();
  auto it = reg.find(id);
  if (it == reg.end()) return nullptr;
  IDHolder* h = it->second.holder.get();
  if (!h || h->destroying()) return nullptr;
  return h;
}

}  // namespace

std::function<ICharacter*(engine::GameObject*)> IDHolder::CharacterOf;

IDNotFoundException::IDNotFoundException(int id_)
    : std::runtime_error(engine::Format("ID:{0} not found", id_)), id(id_) {}

CharacterNotFoundException::CharacterNotFoundException(int id_, const std::string& name_)
    : std::runtime_error(engine::Format("Character not found with ID:{0} name: {1}", id_, name_)),
      id(id_), name(name_) {}

IDHolder::~IDHolder() { OnDestroy(); }

void IDHolder::SetUniqueID(int id) {
  std::string name = gameObject() ? gameObject()->name : std::string();
  if (uniqueID_ != 0) {
    GameLog::ErrorFormat("Tried to change ID:{0} of {1} to {2}", uniqueID_, name, id);
    return;
  }
  if (id == 0) return;
  auto& reg = Registry();
  auto it = reg.find(id);
  if (it != reg.end() && Live(id) && it->second.holder.get() != this) {
    GameLog::ErrorFormat("ID:{0} already in list with name: {1}\n Object {2} was trying to replace it", id,
                         it->second.name, name);
    return;
  }
  uniqueID_ = id;
  reg[id] = Entry{engine::Ref<IDHolder>(this), name};
}

void IDHolder::OnDestroy() {
  if (uniqueID_ == 0) return;
  auto& reg = Registry();
  auto it = reg.find(uniqueID_);
  if (it != reg.end() && it->second.holder.get() == this) reg.erase(it);
}

engine::GameObject* IDHolder::GetSceneObjectWithID(int id) {
  IDHolder* h = Live(id);
  if (!h) throw IDNotFoundException(id);
  return h->gameObject();
}

ICharacter* IDHolder::GetICharacter(int id) {
  IDHolder* h = Live(id);
  if (!h) {
    auto it = Registry().find(id);
    throw CharacterNotFoundException(id, it != Registry().end() ? it->second.name : "Unknown");
  }
  ICharacter* c = CharacterOf ? CharacterOf(h->gameObject()) : nullptr;
  if (!c) throw CharacterNotFoundException(id, Registry()[id].name);
  return c;
}

bool IDHolder::Contains(int id) { return Live(id) != nullptr; }

void IDHolder::Clear() {
  std::vector<engine::GameObject*> objects;
  for (auto& [id, e] : Registry())
    if (IDHolder* h = e.holder.get()) objects.push_back(h->gameObject());
  Registry().clear();
  for (engine::GameObject* go : objects) engine::Destroy(go);
}
