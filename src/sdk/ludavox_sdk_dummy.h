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
};

}  // namespace Ludavox
