#include "sdk/ludavox_sdk_dummy.h"

#include <nlohmann/json.hpp>

#include "engine/core/preferences.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "sdk/ludavox_events.h"

#ifndef SHARDLANE_CRASH_REPORTER_KEY
#error "SHARDLANE_CRASH_REPORTER_KEY is a build setting (see CMakeLists.txt)"
#endif

namespace Ludavox {

namespace {
void Line(const std::string& text) { QzLog::Log("LudavoxSdkDummyImpl " + text); }
}  // namespace

LudavoxSdkDummyImpl::LudavoxSdkDummyImpl() {
  nlohmann::json profile = {{"gamerProfileId", LocalAccountID()},
                            {"loggingId", ""},
                            {"ludavoxAccessToken", ""},
                            {"locale", {{"language", ""}, {"country", ""}, {"variant", ""}}}};
  nlohmann::json state = {{"currentProfile", profile}};
  nlohmann::json notice = {{"eventId", Event::ON_USER_STATE_CHANGE}, {"eventMsg", state.dump()}};
  LudavoxEventSenderImpl::AddLudavoxEvent(notice.dump());
}

std::string LudavoxSdkDummyImpl::LocalAccountID() {
  std::string id = engine::Preferences::GetString(ACCOUNT_ID_KEY, "");
  if (!id.empty() && Settings::IsValidProfileID(id)) return id;
  // A stored id that breaks the rule would name a folder outside the account's; the default takes
  // its place and is stored, so the account keeps one folder from now on. The id is not logged.
  if (!id.empty())
    GameLog::Error("Local account: the stored account id (preference " + std::string(ACCOUNT_ID_KEY) +
                   ") is not a safe folder name; the default is used");
  engine::Preferences::SetString(ACCOUNT_ID_KEY, DEFAULT_ACCOUNT_ID);
  engine::Preferences::Save();
  return DEFAULT_ACCOUNT_ID;
}

std::string LudavoxSdkDummyImpl::ProjectKey() { return SHARDLANE_CRASH_REPORTER_KEY; }

void LudavoxSdkDummyImpl::ShowLudavoxMenu(int location) { Line("ShowLudavoxMenu."); }
void LudavoxSdkDummyImpl::HideLudavoxMenu() { Line("HideLudavoxMenu."); }
void LudavoxSdkDummyImpl::ShowLudavoxAccessButton() { Line("ShowLudavoxAccessButton."); }
void LudavoxSdkDummyImpl::HideLudavoxAccessButton() { Line("HideLudavoxAccessButton."); }
void LudavoxSdkDummyImpl::SetLocale(const LudavoxSdk::Locale& locale) { Line("SetLocale."); }
void LudavoxSdkDummyImpl::SetupCrashReporter() { Line("SetupCrashReporter."); }
void LudavoxSdkDummyImpl::UpdateCrashReporterConfig() { Line("UpdateCrashReporterConfig."); }

std::optional<CrashReporterConfig> LudavoxSdkDummyImpl::GetCrashReporterConfig() {
  CrashReporterConfig config;
  config.projectId = ProjectKey();
  config.guid = GUID;
  return config;
}

void LudavoxSdkDummyImpl::LogHandledException(const std::exception& exception) { Line("LogHandledException"); }
void LudavoxSdkDummyImpl::LeaveBreadcrumb(const std::string& message) { Line("LeaveBreadcrumb."); }
void LudavoxSdkDummyImpl::OnPushToken(const std::string& pushDeviceToken) { Line("OnPushToken."); }

void LudavoxSdkDummyImpl::OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) {
  QzLog::Log("OnMessagingEvent: " + MessagingEventTypeName(eventType));
}

void LudavoxSdkDummyImpl::OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) {
  // A link can carry anything the sender put in it; its length says enough for a log.
  QzLog::Log("OnDeeplinkReceived: (" + std::to_string(deepLinkURL.size()) + " characters)");
}

void LudavoxSdkDummyImpl::SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) {
  // The event's body is a payload: only its type and size reach the log.
  QzLog::Log("LudavoxSdkDummyImpl SendCLEvent: " + clTypeName + " (" + std::to_string(eventDataJson.size()) +
             " characters)");
}

}  // namespace Ludavox
