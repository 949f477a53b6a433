/*
 * Describes the host through POSIX uname, on Unix and Apple builds only.
 */
#include "engine/platform/system_info.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

namespace engine {

std::string OperatingSystemDescription() {
#if defined(__unix__) || defined(__APPLE__)
  struct utsname name {};
  if (uname(&name) == 0) return std::string(name.sysname) + " " + name.release + " " + name.machine;
#endif
  // Reached when uname fails; on other platforms it is the whole body.
  return "unknown";
}

}  // namespace engine
