#pragma once
// The game's layer in front of the publisher's library: the static facade LudavoxSdk that game
// code calls, the interface SdkApi that every platform implementation fulfils, the one
// implementation per process (SdkProvider, created under a lock and cached by SdkHolder), the
// per-frame hand-over of queued responses and library notices on the main thread, the status
// codes of every result, and the log class QzLog.
//
// The desktop runs the dummy implementation (ludavox_sdk_dummy.h), which logs each call and signs
// in one local account; Android runs the bridge of ludavox_sdk_android.h. A facade call that cannot reach an
// implementation logs the reason and does nothing: the title sequence and every other caller go on.

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "sdk/ludavox_services.h"

namespace Ludavox {

// Result codes of the library: 0 success, 1000 to 1999 common failures (1000 also when the
// library answers with nothing), 2000 and above service-specific.
enum class StatusCode : int {
  Ok = 0,
  ErrorUnknown = 1000,
  ErrorNotFound = 1001,
  ErrorSlotLimitExceeded = 1002,
  ErrorNetwork = 1003,
  ErrorPlatformNotInitialized = 1004,
  ErrorUserProfileNotSelected = 1005,
  ErrorInterruptedByProfileSwitch = 1006,
  ErrorSizeLimitExceeded = 1007,
  ErrorIO = 1008,
  ErrorInternal = 1009,
  ErrorValidation = 1010,
  ErrorTimedOut = 1011,
  ErrorUnavailable = 1012,
  ErrorCustomStart = 2000,
};

// The notification events the game may report to the library, passed as their number.
enum class MessagingEventType : int {
  PushNotificationReceived = 0,
  PushNotificationPresented = 1,
  PushNotificationAcknowledged = 2,
  PushNotificationDismissed = 3,
  PushNotificationIgnored = 4,
  LocalNotificationScheduled = 5,
};
std::string MessagingEventTypeName(MessagingEventType type);

class SdkApi;

class LudavoxSdk {
 public:
  LudavoxSdk() = delete;

  // Where ShowLudavoxMenu places the overlay menu button.
  static constexpr int TOP_LEFT = 1;
  static constexpr int TOP_RIGHT = 2;  // the only place the game uses
  static constexpr int BOTTOM_LEFT = 3;
  static constexpr int BOTTOM_RIGHT = 4;
  static constexpr int CENTER_RIGHT = 5;

  // A language with an optional country and variant ("" when unset).
  struct Locale {
    std::string language, country, variant;
  };
  // The signed-in account as the library reports it. gamerProfileId names the account's data
  // folder; the access token is the library's own and is never used, shown or logged here.
  struct LudavoxProfile {
    std::string gamerProfileId;
    std::string loggingId;
    std::string ludavoxAccessToken;
    Locale locale;
  };
  // An account change: the account signed in now and the one before, either possibly none.
  struct LudavoxSdkState {
    std::optional<LudavoxProfile> currentProfile;
    std::optional<LudavoxProfile> previousProfile;
  };

  // True once an implementation exists.
  static bool IsInitialized();

  // Each forwards to the implementation's operation of the same name.
  static void ShowLudavoxMenu(int location);
  static void HideLudavoxMenu();
  static void ShowLudavoxAccessButton();
  static void HideLudavoxAccessButton();
  static void SetLocale(const Locale& locale);
  static void LogHandledException(const std::exception& exception);
  static void LeaveBreadcrumb(const std::string& message);
  static void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson);
};

// What the crash reporter is started with: the crash service's project key (its API key), an id
// tied to the signed-in account that goes with every report, and the account's A/B tests (carried,
// not sent).
struct CrashReporterConfig {
  struct AbInfo {
    std::string testId, cellId;
  };
  std::string projectId;
  std::string guid;
  std::optional<std::vector<AbInfo>> abList;
};

// One platform implementation of the library.
class SdkApi {
 public:
  virtual ~SdkApi() = default;
  virtual void ShowLudavoxMenu(int location) = 0;
  virtual void HideLudavoxMenu() = 0;
  virtual void ShowLudavoxAccessButton() = 0;
  virtual void HideLudavoxAccessButton() = 0;
  virtual void SetLocale(const LudavoxSdk::Locale& locale) = 0;
  // Fetches the configuration and starts the crash reporter; called once, right after creation.
  virtual void SetupCrashReporter() = 0;
  // None when the library answers with nothing.
  virtual std::optional<CrashReporterConfig> GetCrashReporterConfig() = 0;
  virtual void LogHandledException(const std::exception& exception) = 0;
  virtual void LeaveBreadcrumb(const std::string& message) = 0;
  // Fetches the configuration again and keeps it (every sign-in and sign-out).
  virtual void UpdateCrashReporterConfig() = 0;
  virtual void OnPushToken(const std::string& pushDeviceToken) = 0;
  virtual void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) = 0;
  virtual void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) = 0;
  virtual void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) = 0;

  // The leaderboard service.
  class Leaderboards {
   public:
    virtual ~Leaderboards() = default;
    virtual Future<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName, int maxEntries) = 0;
    virtual Future<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName, int maxEntries,
                                                            const std::string& cursor, FetchDirection direction) = 0;
    virtual Future<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& leaderboardName,
                                                                           int maxEntries) = 0;
    virtual Future<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& leaderboardName) = 0;
    virtual Future<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& leaderboardName) = 0;
  };
  // The stats service.
  class Stats {
   public:
    virtual ~Stats() = default;
    virtual void SubmitStat(const ::Ludavox::Stats::StatItem& statItem) = 0;
    virtual Future<::Ludavox::Stats::SubmitStatResult> SubmitStatNow(const ::Ludavox::Stats::StatItem& statItem) = 0;
    virtual Future<::Ludavox::Stats::AggregatedStatResult> GetAggregatedStat(const std::string& statName) = 0;
  };

  virtual std::shared_ptr<Leaderboards> GetLeaderboards() = 0;
  virtual std::shared_ptr<Stats> GetStats() = 0;

  // Cloud save.
  virtual Future<LudavoxCloudSave::GetSlotIdsResult> GetSlotIds() = 0;
  virtual Future<LudavoxCloudSave::SaveSlotResult> SaveSlot(const std::string& slotId,
                                                            const LudavoxCloudSave::SlotInfo& slotInfo) = 0;
  virtual Future<LudavoxCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) = 0;
  virtual Future<LudavoxCloudSave::DeleteSlotResult> DeleteSlot(const std::string& slotId) = 0;
  virtual Future<LudavoxCloudSave::ResolveConflictResult> ResolveConflict(
      const std::string& slotId, LudavoxCloudSave::CloudSaveResolution resolution) = 0;

  // Player identities.
  virtual std::optional<PlayerIdentity> GetCurrentPlayer() = 0;
  virtual Future<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& playerIds) = 0;
};

// The platforms an implementation is chosen for.
enum class SdkPlatform { Desktop, Android, Other };

// The engine component of the bridge: it must exist for responses and notices to reach the game,
// since its frame update drains both queues. The implementation itself is class-wide, made once.
class SdkProvider : public engine::Component {
 public:
  // The implementation, made first when there is none; throws "unsupported platform" where no
  // implementation exists (nothing is kept then, so the next call tries again).
  static std::shared_ptr<SdkApi> GetSdk();
  static bool IsInitialized();
  // Makes the implementation for the platform (the running one by default) under the lock and
  // starts its crash reporter. A crash reporter that cannot start is logged and the
  // implementation stays: the caller that happened to cause the creation goes on.
  static void InitializeSdkImpl(SdkPlatform platform = RunningPlatform());
  // The same with the implementation made by make (none: the platform has no implementation).
  static void InitializeSdkImpl(const std::function<std::shared_ptr<SdkApi>()>& make);
  static SdkPlatform RunningPlatform();
  static std::thread::id GetMainThread();
  // One notice text handed over by name (the library may address the bridge object this way).
  static void OnQzEvent(const std::string& eventMessage);

 protected:
  void Awake() override;
  void Update() override;
  // The drain has work only once an answer or a notice has come in.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;

 private:
  static void HookReset();
};

// The cached implementation.
class SdkHolder {
 public:
  static std::shared_ptr<SdkApi> qzsdk();
};

class ResponseDispatcher {
 public:
  virtual ~ResponseDispatcher() = default;
  virtual void DispatchResponse() = 0;
};

// Responses of the library waiting for the main thread, in order. Adding is safe from any thread.
class ResponseManager {
 public:
  static void AddNewResponseFromAnyThread(std::shared_ptr<ResponseDispatcher> responseDispatcher);
  // Queues the call for the next drain on the main thread.
  static void AddNewResponseFromAnyThread(std::function<void()> call);
  // Dispatches every queued response; one added meanwhile goes in the same drain.
  static void DispatchResponseOnUiThread();
  static std::size_t Pending();
  // Whether any response waits for the next drain (read without the lock).
  static bool AnyQueued();
};

// The SDK layer's debug lines, as ordinary entries of the engine's log.
// Runs then(future) on the main thread, in the bridge's response drain after the future completed.
template <class T>
void ThenOnMainThread(const Future<T>& future, std::function<void(const Future<T>&)> then) {
  future.Then(
      [then](const Future<T>& done) { ResponseManager::AddNewResponseFromAnyThread([then, done] { then(done); }); });
}

class QzLog {
 public:
  static void Log(const std::string& msg);
};

}  // namespace Ludavox
