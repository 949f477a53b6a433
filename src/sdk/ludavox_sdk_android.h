#pragma once
// The device's implementation of the publisher's library: it drives the library's Java entry object
// through the engine's Java bridge, calling its methods by name with the argument orders the
// library fixes, and hands it Java proxies whose call-backs complete the futures the operations
// returned. Answers are Java objects read by field name into the services' records; the
// call-backs run on the library's threads.
//
// An answer that cannot be read (a field of the wrong type, a payload that is no Base64) is logged
// and completes its future with ErrorUnknown, so nobody waits for it forever. A Java call that
// fails throws to the caller of the operation.

#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"
#include "sdk/ludavox_sdk_impl.h"

namespace Ludavox {

// Stands in for the platform's crash-reporting client, which this build does not carry: it says
// so once when started and drops what it is given.
class UnavailableCrashReporterClient : public CrashReporterClient {
 public:
  void Start(const Settings& settings, BeforeSend beforeSend) override;
  void Notify(const std::exception& exception) override {}
  void LeaveBreadcrumb(const std::string& message) override {}
};

// Reads the library's Java answers into the services' records; a null answer gives ErrorUnknown.
class LudavoxJavaConverter {
 public:
  using ObjectRef = engine::java::ObjectRef;
  static LeaderboardEntriesResult ToLeaderboardEntriesResult(const ObjectRef& result);
  static LeaderboardEntryResult ToLeaderboardEntryResult(const ObjectRef& result);
  static LeaderboardInfoResult ToLeaderboardInfoResult(const ObjectRef& result);
  static SerializableLeaderboardsModels::LeaderboardEntry ToLeaderboardEntry(const ObjectRef& entry);
  static Stats::SubmitStatResult ToSubmitStatResult(const ObjectRef& result);
  static Stats::AggregatedStatResult ToAggregatedStatResult(const ObjectRef& result);
  static GetPlayerIdentitiesResult ToGetPlayerIdentitiesResult(const ObjectRef& result);
  // None when the library answers null.
  static std::optional<CrashReporterConfig> ToCrashReporterConfig(const ObjectRef& config);
};

// The notice proxy: hands each notice text to the notice queue.
class LudavoxAndroidCallback : public engine::java::Proxy {
 public:
  static constexpr const char* JAVA_INTERFACE = "com.ludavox.kelvo.api.LudavoxPluginCallback";
  void onQzEvent(const std::string& eventMessage);
  engine::java::Value Invoke(const std::string& method, const std::vector<engine::java::Value>& args) override;
};

class LudavoxSdkAndroidImpl : public LudavoxSdkImpl {
 public:
  static constexpr const char* QZ_KELVO_SDK_JAVA_OBJECT_NAME = "com.ludavox.kelvo.api.QzKelvoSdk";

  explicit LudavoxSdkAndroidImpl(std::shared_ptr<CrashReporterClient> client);

  // The library's entry object: made, initialised with the application context and given the
  // notice proxy on first use; the same object afterwards.
  static engine::java::ObjectRef qzgSdk();

  void ShowLudavoxMenu(int location) override;
  void HideLudavoxMenu() override;
  void ShowLudavoxAccessButton() override;
  void HideLudavoxAccessButton() override;
  void SetLocale(const LudavoxSdk::Locale& locale) override;
  std::optional<CrashReporterConfig> GetCrashReporterConfig() override;
  std::string GetNativeSdkVersion() override;
  std::string GetKelvoSdkVersion() override;
  void OnPushToken(const std::string& pushDeviceToken) override;
  void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) override;
  void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) override;
  void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) override;

  // Made once each, on first use.
  std::shared_ptr<SdkApi::Leaderboards> GetLeaderboards() override;
  std::shared_ptr<SdkApi::Stats> GetStats() override;

  Future<LudavoxCloudSave::GetSlotIdsResult> GetSlotIds() override;
  Future<LudavoxCloudSave::SaveSlotResult> SaveSlot(const std::string& slotId,
                                                    const LudavoxCloudSave::SlotInfo& slotInfo) override;
  Future<LudavoxCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) override;
  Future<LudavoxCloudSave::DeleteSlotResult> DeleteSlot(const std::string& slotId) override;
  Future<LudavoxCloudSave::ResolveConflictResult> ResolveConflict(
      const std::string& slotId, LudavoxCloudSave::CloudSaveResolution resolution) override;
  std::optional<PlayerIdentity> GetCurrentPlayer() override;
  Future<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& playerIds) override;

 private:
  std::shared_ptr<SdkApi::Leaderboards> _leaderboardsApi;
  std::shared_ptr<SdkApi::Stats> _statsApi;
};

class LudavoxAndroidLeaderboard : public SdkApi::Leaderboards {
 public:
  explicit LudavoxAndroidLeaderboard(engine::java::ObjectRef sdk) : qzgSdk(std::move(sdk)) {}
  Future<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName, int maxEntries) override;
  Future<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName, int maxEntries,
                                                  const std::string& cursor, FetchDirection direction) override;
  Future<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& leaderboardName,
                                                                 int maxEntries) override;
  Future<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& leaderboardName) override;
  Future<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& leaderboardName) override;

 private:
  engine::java::ObjectRef qzgSdk;
};

class LudavoxAndroidStats : public SdkApi::Stats {
 public:
  explicit LudavoxAndroidStats(engine::java::ObjectRef sdk) : qzgSdk(std::move(sdk)) {}
  void SubmitStat(const ::Ludavox::Stats::StatItem& statItem) override;
  Future<::Ludavox::Stats::SubmitStatResult> SubmitStatNow(const ::Ludavox::Stats::StatItem& statItem) override;
  Future<::Ludavox::Stats::AggregatedStatResult> GetAggregatedStat(const std::string& statName) override;

 private:
  engine::java::ObjectRef qzgSdk;
};

}  // namespace Ludavox
