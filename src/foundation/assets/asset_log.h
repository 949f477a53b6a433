#pragma once
// The data assets' entries in the game log.

#include <string>

namespace AssetLog {
void Normal(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
}  // namespace AssetLog
