/*
 * Keeps the latest crash-reporter configuration as a shared, unchanging snapshot and runs the
 * crash client with it. FetchConfig replaces the snapshot, and StoredConfig hands it to the setup
 * code and to the callback that runs before a report. An update does not restart the client: later
 * reports pick up the new guid, but the project key stays the one given to Start.
 */
#include "sdk/ludavox_sdk_impl.h"

#include <stdexcept>

#include "foundation/log/game_log.h"

namespace Ludavox {

std::shared_ptr<const CrashReporterConfig> LudavoxSdkImpl::StoredConfig() const {
  std::lock_guard<std::mutex> lock(configLock);
  return crashReporterConfig;
}

// The library is asked before the lock is taken, so a slow answer does not hold up a report
// reading the configuration. On an empty answer the stored snapshot is left alone.
bool LudavoxSdkImpl::FetchConfig() {
  std::optional<CrashReporterConfig> config = GetCrashReporterConfig();
  if (!config) return false;
  auto stored = std::make_shared<const CrashReporterConfig>(std::move(*config));
  std::lock_guard<std::mutex> lock(configLock);
  crashReporterConfig = std::move(stored);
  return true;
}

void LudavoxSdkImpl::UpdateCrashReporterConfig() {
  if (!FetchConfig()) {
    GameLog::Error(
        "Ludavox: the library answered the crash-reporter configuration request with nothing; the "
        "configuration before stays");
    return;
  }
  // The guid names the account: the log says only that it changed.
  QzLog::Log("LudavoxSdkImpl crash-reporter configuration updated");
}

void LudavoxSdkImpl::SetupCrashReporter() {
  QzLog::Log("LudavoxSdkImpl SetupCrashReporter");
  if (!FetchConfig())
    throw std::runtime_error("the library answered the crash-reporter configuration request with nothing");
  // Not null here: FetchConfig has just succeeded, and nothing sets the pointer back to null.
  std::shared_ptr<const CrashReporterConfig> config = StoredConfig();
  QzLog::Log(std::string("LudavoxSdkImpl crash-reporter guid ") + (config->guid.empty() ? "missing" : "set"));
  CrashReporterClient::Settings settings;
  settings.apiKey = config->projectId;
  settings.maxBreadcrumbs = MAX_BREADCRUMBS;
  settings.reportLogErrors = false;
  const std::string nativeVersion = GetNativeSdkVersion();
  const std::string kelvoVersion = GetKelvoSdkVersion();
  QzLog::Log("nativeSdkVersion " + nativeVersion);
  QzLog::Log("kelvoSdkVersion " + kelvoVersion);
  // The versions are copied in, while the guid is read anew for each report. The callback holds a
  // bare this, so this object must outlive the client's last report.
  crashReporter->Start(settings, [this, nativeVersion, kelvoVersion](const CrashReporterClient::AddMetadata& add) {
    QzLog::Log("LudavoxSdkImpl adding the report's metadata");
    std::shared_ptr<const CrashReporterConfig> now = StoredConfig();
    add("User", "guid", now ? now->guid : "");
    add("Ludavox", "kelvoSdkVersion", kelvoVersion);
    add("Ludavox", "nativeSdkVersion", nativeVersion);
    return true;
  });
  QzLog::Log("LudavoxSdkImpl crash reporter started");
}

void LudavoxSdkImpl::LogHandledException(const std::exception& exception) {
  crashReporter->Notify(exception);
  QzLog::Log(exception.what());
}

void LudavoxSdkImpl::LeaveBreadcrumb(const std::string& message) {
  crashReporter->LeaveBreadcrumb(message);
  QzLog::Log(message);
}

}  // namespace Ludavox
