#include "foundation/assets/asset_services.h"

#include "engine/core/application.h"
#include "foundation/assets/asset_log.h"
#include "foundation/localization/localizer.h"

AssetServices& AssetServices::Get() {
  static AssetServices services;
  return services;
}

void AssetServices::Reset() { Get() = AssetServices{}; }

std::string LocalizeKey(const std::string& key) {
  auto& s = AssetServices::Get();
  return s.Localize ? s.Localize(key) : Localizer::Get(key);
}

namespace AssetLog {
void Normal(const std::string& text) { engine::Debug::Log(text); }
void Warning(const std::string& text) { engine::Debug::LogWarning(text); }
void Error(const std::string& text) { engine::Debug::LogError(text); }
}  // namespace AssetLog
