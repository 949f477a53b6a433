#pragma once
// Inside the engine: how many times, in any world, a component of a watched class (or of no known
// class, which may be of any) had its enabled flag changed or was marked for destruction. What
// depends only on which components of that class are enabled and not going (which canvas an
// object hangs under) holds while the count stands, however many objects were switched on or off,
// components added, or components of other classes switched in the meantime.

#include <cstdint>

namespace engine::detail {

// Read inline: the canvases ask it on every lookup of an object's canvas.
inline uint64_t watchedFlagChanges = 0;
inline uint64_t WatchedFlagChanges() { return watchedFlagChanges; }
void WatchFlagChangesOf(uint32_t classId);
// Every component's flag change is noted with its class; only the watched ones move the count.
void NoteComponentFlagChange(uint32_t classId);

}  // namespace engine::detail
