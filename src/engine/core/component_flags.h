#pragma once
// Inside the engine: how many times, in any world, a component's enabled flag changed or a
// component was marked for destruction. What depends only on which components are enabled and
// not going (which canvas an object hangs under) holds while the count stands, however many
// objects were switched on or off or components added in the meantime.

#include <cstdint>

namespace engine::detail {

uint64_t ComponentFlagChanges();
// The same count for the components of the watched classes alone (and of those of no known
// class, which may be of any): a registry that follows one class's flags (the canvases') stands
// while every other class's components are switched on, off or destroyed.
uint64_t WatchedFlagChanges();
void WatchFlagChangesOf(uint32_t classId);
void NoteComponentFlagChange(uint32_t classId);

}  // namespace engine::detail
