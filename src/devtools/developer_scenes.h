#pragma once
// The developer scenes, and the developer console's way into them: "scene <name>" opens one.

#include <string>
#include <vector>

namespace DeveloperScenes {
// Registers the card image exporter's scene and the testing scene.
void Register();
// The scenes "scene" opens, the publisher library's test panels among them.
const std::vector<std::string>& Names();
// Opens the developer scene of that name; false, with the reason in why, for any other name or
// one not registered.
bool Open(const std::string& name, std::string* why);
}  // namespace DeveloperScenes
