#pragma once
// The desktop's stand-in for the publisher's library: each call logs one line naming it and answers
// with fixed results, so the game runs without the library. It signs in the one local account
// when it is made, through the same notice the library sends, so the desktop binds its data the
// way a device does. The local account's id is kept in the preferences; a stored id that is no
// safe folder name gives way to "local".

#include <string>

#include "sdk/ludavox_sdk.h"

namespace Ludavox {

class LudavoxSdkDummyImpl : public SdkApi {
 public:
  static constexpr const char* ACCOUNT_ID_KEY = "LocalAccount.ProfileID";
  static constexpr const char* DEFAULT_ACCOUNT_ID = "local";
  static constexpr const char* GUID = "guid1";

  // Reports the local account as signed in (a user-state notice).
  LudavoxSdkDummyImpl();

  // The local account's id: the stored one when it passes the account-id rule, else the default
  // (stored from then on).
  static std::string LocalAccountID();
  // The crash service's project key: a build setting (SHARDLANE_CRASH_REPORTER_KEY).
  static std::string ProjectKey();

  void ShowLudavoxMenu(int location) override;
  void HideLudavoxMenu() override;
  void ShowLudavoxAccessButton() override;
  void HideLudavoxAccessButton() override;
  void SetLocale(const LudavoxSdk::Locale& locale) override;
  void SetupCrashReporter() override;
  std::optional<CrashReporterConfig> GetCrashReporterConfig() override;
  void LogHandledException(const std::exception& exception) override;
  void LeaveBreadcrumb(const std::string& message) override;
  void UpdateCrashReporterConfig() override;
  void OnPushToken(const std::string& pushDeviceToken) override;
  void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) override;
  void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) override;
  void SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) override;

  // A new service on every call; each of its operations fails at once, not implemented here.
  std::shared_ptr<SdkApi::Leaderboards> GetLeaderboards() override;
  std::shared_ptr<SdkApi::Stats> GetStats() override;

  // Cloud-save calls succeed on a worker thread with status Ok and nothing else in the result.
  Future<LudavoxCloudSave::GetSlotIdsResult> GetSlotIds() override;
  Future<LudavoxCloudSave::SaveSlotResult> SaveSlot(const std::string& slotId,
                                                    const LudavoxCloudSave::SlotInfo& slotInfo) override;
  Future<LudavoxCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) override;
  Future<LudavoxCloudSave::DeleteSlotResult> DeleteSlot(const std::string& slotId) override;
  Future<LudavoxCloudSave::ResolveConflictResult> ResolveConflict(
      const std::string& slotId, LudavoxCloudSave::CloudSaveResolution resolution) override;
  // Nobody is signed in to the library's player service here; a lookup answers ErrorUnknown.
  std::optional<PlayerIdentity> GetCurrentPlayer() override;
  Future<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& playerIds) override;

  // Stat calls of the dummy's own, outside the service: each answers an empty success.
  void SubmitStat(const ::Ludavox::Stats::StatItem& statItem);
  Future<::Ludavox::Stats::SubmitStatResult> SubmitStatNow(const ::Ludavox::Stats::StatItem& statItem);
  Future<::Ludavox::Stats::AggregatedStatResult> GetAggregatedStat(const std::string& statName);
};

class DummyLeaderboards : public SdkApi::Leaderboards {
 public:
  Future<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName, int maxEntries) override;
  Future<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName, int maxEntries,
                                                  const std::string& cursor, FetchDirection direction) override;
  Future<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& leaderboardName,
                                                                 int maxEntries) override;
  Future<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& leaderboardName) override;
  Future<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& leaderboardName) override;
};

class DummyLudavoxStats : public SdkApi::Stats {
 public:
  void SubmitStat(const ::Ludavox::Stats::StatItem& statItem) override;
  Future<::Ludavox::Stats::SubmitStatResult> SubmitStatNow(const ::Ludavox::Stats::StatItem& statItem) override;
  Future<::Ludavox::Stats::AggregatedStatResult> GetAggregatedStat(const std::string& statName) override;
};

}  // namespace Ludavox
