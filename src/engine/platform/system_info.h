#pragma once
// What the platform says about the machine the application runs on.

#include <string>

namespace engine {

// The operating system's name, release and machine, e.g. "Linux 6.8.0 x86_64"; "unknown" where the
// platform does not say.
std::string OperatingSystemDescription();

}  // namespace engine
