#include "foundation/events/record_services.h"

#include "foundation/characters/id_holder.h"
#include "foundation/events/record_describe.h"

namespace {
// Made when the program starts, so every answer is in the table of boundary answers from the
// start, asked or not.
EventRecordServices g_services;
}  // namespace

EventRecordServices& EventRecordServices::Get() { return g_services; }

namespace record_describe {

HeroVisual* HeroWithId(int id) {
  engine::GameObject* go = IDHolder::GetSceneObjectWithID(id);
  const auto& heroOf = EventRecordServices::Get().heroOfObject;
  return (go && heroOf) ? heroOf(go) : nullptr;
}

}  // namespace record_describe
