#pragma once
// Inside the engine: how many times, in any world, a component's enabled flag changed or a
// component was marked for destruction. What depends only on which components are enabled and
// not going (which canvas an object hangs under) holds while the count stands, however many
// objects were switched on or off or components added in the meantime.

#include <cstdint>

namespace engine::detail {

uint64_t ComponentFlagChanges();
void NoteComponentFlagChange();

}  // namespace engine::detail
