#include "foundation/events/record_services.h"

#include "board/id_holder.h"
#include "foundation/events/record_describe.h"

EventRecordServices& EventRecordServices::Get() {
  static EventRecordServices services;
  return services;
}

namespace record_describe {

HeroVisual* HeroWithId(int id) {
  engine::GameObject* go = IDHolder::GetSceneObjectWithID(id);
  const auto& heroOf = EventRecordServices::Get().heroOfObject;
  return (go && heroOf) ? heroOf(go) : nullptr;
}

}  // namespace record_describe
