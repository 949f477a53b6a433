/*
 * Answers the game's service calls on the desktop without any library behind them. Construction
 * reads the local account id from the preferences and passes a signed-in notice to the event
 * sender, so the preferences must be usable before the object is made. From then on, plain calls
 * write a log line, and calls of the main class that return a Future hand a fixed result to a
 * worker thread. The leaderboard and stats service objects it gives out behave differently: their
 * operations throw in the caller. The classes have no fields, so the account id in the preferences
 * is the state that lasts between calls.
 */
#include "sdk/ludavox_sdk_dummy.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/core/preferences.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "sdk/ludavox_events.h"

#ifndef SHARDLANE_CRASH_REPORTER_KEY
#error "SHARDLANE_CRASH_REPORTER_KEY is a build setting (see CMakeLists.txt)"
#endif

namespace Ludavox {

namespace {
// Puts the class name in front of the text. Cloud-save, player, messaging and deep-link calls
// write to QzLog directly without that prefix, so a log search for it does not find them.
void Line(const std::string& text) { QzLog::Log("LudavoxSdkDummyImpl " + text); }

// The library answers off the main thread; the dummy does the same, so callers meet the same
// threads on the desktop as on a device.
template <class T>
Future<T> CompleteOnWorker(T result) {
  // The future is taken from this promise, while the thread completes a copy of it, so this relies
  // on copies of a Promise sharing one result. The lambda is mutable because it moves its captured
  // result out.
  Promise<T> promise;
  Future<T> future = promise.GetFuture();
  // The thread is detached, so nothing joins it or waits for it. It owns its promise and result by
  // value and touches nothing on the caller's stack, which may be gone by the time it runs.
  std::thread([promise, result = std::move(result)]() mutable { promise.SetResult(std::move(result)); }).detach();
  return future;
}

// Throws on the calling thread instead of failing a Future. Because it is marked noreturn,
// functions that must return a Future can end with this call and need no return statement. "stats
// (SubmitStat)" gives "the desktop has no stats (SubmitStat): not implemented".
[[noreturn]] void NotImplemented(const char* operation) {
  throw std::logic_error(std::string("the desktop has no ") + operation + ": not implemented");
}
}  // namespace

LudavoxSdkDummyImpl::LudavoxSdkDummyImpl() {
  // In nlohmann::json, a braced list whose elements are all pairs starting with a string becomes
  // an object, so adding an element of another shape would turn it into an array. LocalAccountID
  // may also write the preferences here, on a first run for instance.
  nlohmann::json profile = {{"gamerProfileId", LocalAccountID()},
                            {"loggingId", ""},
                            {"ludavoxAccessToken", ""},
                            {"locale", {{"language", ""}, {"country", ""}, {"variant", ""}}}};
  nlohmann::json state = {{"currentProfile", profile}};
  // The state goes in as dumped text, not as a nested object, so a receiver parses twice: first
  // the notice, then the string in eventMsg to reach currentProfile.
  nlohmann::json notice = {{"eventId", Event::ON_USER_STATE_CHANGE}, {"eventMsg", state.dump()}};
  LudavoxEventSenderImpl::AddLudavoxEvent(notice.dump());
}

std::string LudavoxSdkDummyImpl::LocalAccountID() {
  // Three outcomes: a valid id returns at once and writes nothing; an empty one is replaced by the
  // default without an error in the log; an invalid one is logged as an error and then replaced.
  std::string id = engine::Preferences::GetString(ACCOUNT_ID_KEY, "");
  if (!id.empty() && Settings::IsValidProfileID(id)) return id;
  // A stored id that breaks the rule would name a folder outside the account's; the default takes
  // its place and is stored, so the account keeps one folder from now on. The id is not logged.
  if (!id.empty())
    GameLog::Error("Local account: the stored account id (preference " + std::string(ACCOUNT_ID_KEY) +
                   ") is not a safe folder name; the default is used");
  // Overwrites a rejected id, which can't be read back from the preferences afterwards. Setting
  // comes before Save so that the save includes the new id.
  engine::Preferences::SetString(ACCOUNT_ID_KEY, DEFAULT_ACCOUNT_ID);
  engine::Preferences::Save();
  return DEFAULT_ACCOUNT_ID;
}

// The macro has to expand to a string, quotes included. The #error above catches a missing
// definition; an unquoted one fails to compile on this line.
std::string LudavoxSdkDummyImpl::ProjectKey() { return SHARDLANE_CRASH_REPORTER_KEY; }

void LudavoxSdkDummyImpl::ShowLudavoxMenu(int location) { Line("ShowLudavoxMenu."); }
void LudavoxSdkDummyImpl::HideLudavoxMenu() { Line("HideLudavoxMenu."); }
void LudavoxSdkDummyImpl::ShowLudavoxAccessButton() { Line("ShowLudavoxAccessButton."); }
void LudavoxSdkDummyImpl::HideLudavoxAccessButton() { Line("HideLudavoxAccessButton."); }
void LudavoxSdkDummyImpl::SetLocale(const LudavoxSdk::Locale& locale) { Line("SetLocale."); }
void LudavoxSdkDummyImpl::SetupCrashReporter() { Line("SetupCrashReporter."); }
void LudavoxSdkDummyImpl::UpdateCrashReporterConfig() { Line("UpdateCrashReporterConfig."); }

// Never empty here. The guid is a constant and does not follow LocalAccountID, so it stays the
// same whichever account is stored.
std::optional<CrashReporterConfig> LudavoxSdkDummyImpl::GetCrashReporterConfig() {
  CrashReporterConfig config;
  config.projectId = ProjectKey();
  config.guid = GUID;
  return config;
}

// The exception's text is dropped, as are the breadcrumb and the push token in the two calls
// below: the log shows that the call happened, not what it carried.
void LudavoxSdkDummyImpl::LogHandledException(const std::exception& exception) { Line("LogHandledException"); }
void LudavoxSdkDummyImpl::LeaveBreadcrumb(const std::string& message) { Line("LeaveBreadcrumb."); }
void LudavoxSdkDummyImpl::OnPushToken(const std::string& pushDeviceToken) { Line("OnPushToken."); }

// Logs the event type's name and ignores the JSON body.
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

std::shared_ptr<SdkApi::Leaderboards> LudavoxSdkDummyImpl::GetLeaderboards() {
  return std::make_shared<DummyLeaderboards>();
}
std::shared_ptr<SdkApi::Stats> LudavoxSdkDummyImpl::GetStats() { return std::make_shared<DummyLudavoxStats>(); }

// No slot is kept anywhere: after SaveSlot("a"), GetSlotIds and ReadSlot("a") still answer with
// default-made results. Callers must cope with a successful read that brings no data.
Future<LudavoxCloudSave::GetSlotIdsResult> LudavoxSdkDummyImpl::GetSlotIds() {
  QzLog::Log("GetSlotIds: ");
  return CompleteOnWorker(LudavoxCloudSave::GetSlotIdsResult{});
}
Future<LudavoxCloudSave::SaveSlotResult> LudavoxSdkDummyImpl::SaveSlot(const std::string& slotId,
                                                                       const LudavoxCloudSave::SlotInfo&) {
  QzLog::Log("SaveSlot: " + slotId);
  return CompleteOnWorker(LudavoxCloudSave::SaveSlotResult{});
}
Future<LudavoxCloudSave::ReadSlotResult> LudavoxSdkDummyImpl::ReadSlot(const std::string& slotId) {
  QzLog::Log("ReadSlot: " + slotId);
  return CompleteOnWorker(LudavoxCloudSave::ReadSlotResult{});
}
Future<LudavoxCloudSave::DeleteSlotResult> LudavoxSdkDummyImpl::DeleteSlot(const std::string& slotId) {
  QzLog::Log("DeleteSlot: " + slotId);
  return CompleteOnWorker(LudavoxCloudSave::DeleteSlotResult{});
}
Future<LudavoxCloudSave::ResolveConflictResult> LudavoxSdkDummyImpl::ResolveConflict(
    const std::string& slotId, LudavoxCloudSave::CloudSaveResolution) {
  QzLog::Log("ResolveConflict: " + slotId);
  return CompleteOnWorker(LudavoxCloudSave::ResolveConflictResult{});
}

std::optional<PlayerIdentity> LudavoxSdkDummyImpl::GetCurrentPlayer() {
  QzLog::Log("GetCurrentPlayer");
  return std::nullopt;
}
// Fails through the result's status, not by an exception, and does so for any list of ids, an
// empty one included.
Future<GetPlayerIdentitiesResult> LudavoxSdkDummyImpl::GetPlayerIdentities(const std::vector<std::string>&) {
  QzLog::Log("GetPlayerIdentities");
  GetPlayerIdentitiesResult result;
  result.status = RequestStatus::ErrorUnknown;
  return CompleteOnWorker(std::move(result));
}

// Not an override, so a call through SdkApi never arrives here; GetStats returns
// DummyLudavoxStats, whose SubmitStat throws. The types are written ::Ludavox::Stats because plain
// Stats inside this class means the nested service, SdkApi::Stats.
void LudavoxSdkDummyImpl::SubmitStat(const ::Ludavox::Stats::StatItem& statItem) {
  Line("SubmitStat " + statItem.name() + " " + std::to_string(statItem.value()));
}
Future<::Ludavox::Stats::SubmitStatResult> LudavoxSdkDummyImpl::SubmitStatNow(
    const ::Ludavox::Stats::StatItem& statItem) {
  Line("SubmitStatNow " + statItem.name() + " " + std::to_string(statItem.value()));
  // Goes through the same converting constructor as a real response. The response carries no named
  // stat, so both optional stats of the result stay empty.
  return CompleteOnWorker(::Ludavox::Stats::SubmitStatResult(SerializableStatModels::SerializedSubmitStatResponse{}));
}
Future<::Ludavox::Stats::AggregatedStatResult> LudavoxSdkDummyImpl::GetAggregatedStat(const std::string& statName) {
  Line("GetAggregatedStat " + statName);
  return CompleteOnWorker(
      ::Ludavox::Stats::AggregatedStatResult(SerializableStatModels::SerializedAggregatedStatResult{}));
}

// The exception leaves the call before any Future exists, so a handler attached to the Future
// would not see it; the caller has to catch around the call itself. The other operations of this
// class do the same.
Future<LeaderboardEntriesResult> DummyLeaderboards::GetTopEntries(const std::string&, int) {
  NotImplemented("leaderboards (GetTopEntries)");
}
Future<LeaderboardEntriesResult> DummyLeaderboards::GetMoreEntries(const std::string&, int, const std::string&,
                                                                   FetchDirection) {
  NotImplemented("leaderboards (GetMoreEntries)");
}
Future<LeaderboardEntriesResult> DummyLeaderboards::GetEntriesAroundCurrentPlayer(const std::string&, int) {
  NotImplemented("leaderboards (GetEntriesAroundCurrentPlayer)");
}
Future<LeaderboardEntryResult> DummyLeaderboards::GetCurrentPlayerEntry(const std::string&) {
  NotImplemented("leaderboards (GetCurrentPlayerEntry)");
}
Future<LeaderboardInfoResult> DummyLeaderboards::GetLeaderboardInfo(const std::string&) {
  NotImplemented("leaderboards (GetLeaderboardInfo)");
}

// Throws although it returns nothing, so even a submit whose outcome the caller ignores can raise
// std::logic_error on the desktop.
void DummyLudavoxStats::SubmitStat(const ::Ludavox::Stats::StatItem&) { NotImplemented("stats (SubmitStat)"); }
Future<::Ludavox::Stats::SubmitStatResult> DummyLudavoxStats::SubmitStatNow(const ::Ludavox::Stats::StatItem&) {
  NotImplemented("stats (SubmitStatNow)");
}
Future<::Ludavox::Stats::AggregatedStatResult> DummyLudavoxStats::GetAggregatedStat(const std::string&) {
  NotImplemented("stats (GetAggregatedStat)");
}

}  // namespace Ludavox
