#include "foundation/assets/asset_services.h"

#include "engine/core/application.h"
#include "foundation/assets/asset_log.h"
#include "foundation/localization/localizer.h"

namespace {
// Made when the program starts, so every answer is in the table of boundary answers from the
// start, asked or not.
AssetServices g_services;
}  // namespace

AssetServices& AssetServices::Get() { return g_services; }

void AssetServices::Reset() { boundary::ClearGroup("AssetServices"); }

std::string LocalizeKey(const std::string& key) {
  auto& s = AssetServices::Get();
  return s.Localize ? s.Localize(key) : Localizer::Get(key);
}

namespace AssetLog {
void Normal(const std::string& text) { engine::Debug::Log(text); }
void Warning(const std::string& text) { engine::Debug::LogWarning(text); }
void Error(const std::string& text) { engine::Debug::LogError(text); }
}  // namespace AssetLog
