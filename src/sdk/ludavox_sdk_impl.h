#pragma once
// The base of a device's implementation of the library: it owns the crash reporter, which it
// starts with the project key and the account-tied guid the library supplies, and feeds with
// breadcrumbs and handled exceptions. Every report carries the guid fetched last, so a report
// after a sign-in names the new account. Neither the key nor the guid is written to the log.
//
// The crash-reporting client is a platform library; none is on this machine, so the device bridge
// that derives from this class (ludavox_sdk_android.h) runs with UnavailableCrashReporterClient.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/ludavox_sdk.h"

namespace Ludavox {

class CrashReporterClient {
 public:
  struct Settings {
    std::string apiKey;
    int maxBreadcrumbs = 0;
    // Errors that pass through the engine's log are reported as well.
    bool reportLogErrors = true;
  };
  using AddMetadata = std::function<void(const std::string& section, const std::string& key, const std::string& value)>;
  // Runs before each error report is sent, on the client's thread: adds metadata and answers
  // whether the report goes.
  using BeforeSend = std::function<bool(const AddMetadata& add)>;

  virtual ~CrashReporterClient() = default;
  virtual void Start(const Settings& settings, BeforeSend beforeSend) = 0;
  virtual void Notify(const std::exception& exception) = 0;
  virtual void LeaveBreadcrumb(const std::string& message) = 0;
};

class LudavoxSdkImpl : public SdkApi {
 public:
  static constexpr int MAX_BREADCRUMBS = 100;
  // Guard the one-time creation of a device's leaderboard and stats services.
  static inline std::mutex leaderboardsInitializationLock;
  static inline std::mutex statInitializationLock;

  explicit LudavoxSdkImpl(std::shared_ptr<CrashReporterClient> client) : crashReporter(std::move(client)) {}

  // Fetches the configuration and starts the crash reporter; throws when the library answers the
  // configuration request with nothing (the reporter is not started then).
  void SetupCrashReporter() override;
  // Fetches the configuration again and keeps it; an answer of nothing keeps the one before.
  void UpdateCrashReporterConfig() override;
  void LogHandledException(const std::exception& exception) override;
  void LeaveBreadcrumb(const std::string& message) override;

  virtual std::string GetNativeSdkVersion() = 0;
  virtual std::string GetKelvoSdkVersion() = 0;

  // The configuration fetched last, or null.
  std::shared_ptr<const CrashReporterConfig> StoredConfig() const;

 protected:
  std::shared_ptr<CrashReporterClient> crashReporter;

 private:
  bool FetchConfig();
  mutable std::mutex configLock;  // the before-send callback reads the configuration off the main thread
  std::shared_ptr<const CrashReporterConfig> crashReporterConfig;
};

}  // namespace Ludavox
