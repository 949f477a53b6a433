/*
 * Sits between the game and whichever SDK is in place. The constructors turn serialized answers
 * into the game's result types: the status is carried over by number, and a part that lacks
 * required fields is left out, so callers must check the optional part even when the status is Ok.
 * The facades look the SDK up on each call and return its Future untouched; cloud save and player
 * identity go through SdkProvider, leaderboards and stats through SdkHolder. The StatusName
 * overloads turn the statuses into text.
 */
#include "sdk/ludavox_services.h"

#include "sdk/ludavox_sdk.h"

namespace Ludavox {

// ---------------------------------------------------------------- conversions

LeaderboardEntry::LeaderboardEntry(const SerializableLeaderboardsModels::LeaderboardEntry& entry)
    : position(entry.position), rank(entry.rank), score(entry.score) {
  // An entry without an identity keeps a default-made one, so a missing player is not marked as
  // such. An empty handle is treated as no handle: "" leaves the optional unset, and callers need
  // to test only for presence.
  if (entry.playerIdentity) {
    playerIdentity.playerId = entry.playerIdentity->playerId;
    const std::optional<std::string>& handle = entry.playerIdentity->handle;
    if (handle && !handle->empty()) playerIdentity.handle = handle;
  }
}

LeaderboardEntryPage::LeaderboardEntryPage(const SerializableLeaderboardsModels::LeaderboardEntryPage& page)
    : startCursor(page.startCursor.value_or("")),
      endCursor(page.endCursor.value_or("")),
      hasMoreBeforeStart(page.hasMoreBeforeStart),
      hasMoreAfterEnd(page.hasMoreAfterEnd) {
  // A missing list gives an empty vector, and the entries keep the order they came in. They are
  // not filtered, so one without a player identity still takes its place in the page.
  if (page.leaderboardEntries)
    for (const auto& e : *page.leaderboardEntries) leaderboardEntries.emplace_back(e);
}

LeaderboardEntriesResult::LeaderboardEntriesResult(const SerializableLeaderboardsModels::LeaderboardEntriesResult& r)
    : status(static_cast<LeaderboardStatus>(r.status)) {
  // A page is kept only when both cursors and the list are present. With the list missing, page
  // stays empty while status keeps what was sent, even Ok. Only presence counts: an empty cursor
  // or an empty list passes. The fallbacks in the page's own constructor therefore matter only
  // when a page is built directly.
  if (r.page && r.page->startCursor && r.page->endCursor && r.page->leaderboardEntries) page.emplace(*r.page);
}

LeaderboardEntryResult::LeaderboardEntryResult(const SerializableLeaderboardsModels::LeaderboardEntryResult& r)
    : status(static_cast<LeaderboardStatus>(r.status)) {
  // Stricter than the page conversion: a single entry without a player identity is dropped, and
  // only the status remains.
  if (r.entry && r.entry->playerIdentity) entry.emplace(*r.entry);
}

LeaderboardInfoResult::LeaderboardInfoResult(const SerializableLeaderboardsModels::LeaderboardInfoResult& r)
    : status(static_cast<LeaderboardStatus>(r.status)) {
  // The name must be present but may be empty, unlike a stat's name, which Named below also
  // requires to have text.
  if (r.leaderboardInfo && r.leaderboardInfo->name)
    leaderboardInfo = LeaderboardInfo{r.leaderboardInfo->count, *r.leaderboardInfo->name};
}

namespace {
// Tells whether a serialized stat can be converted. The order of the tests matters, since each
// makes the next dereference valid; the constructors below dereference the name relying on a true
// answer. A stat named "" counts as missing.
template <class Serialized>
bool Named(const std::optional<Serialized>& stat) {
  return stat && stat->name && !stat->name->empty();
}
}  // namespace

Stats::SubmitStatResult::SubmitStatResult(const SerializableStatModels::SerializedSubmitStatResponse& r)
    : status(static_cast<StatsStatus>(r.status)) {
  // The two stats are judged separately. If the aggregated one is named "coins" with value 5 and
  // the submitted one has no name, the result holds the first and leaves the second empty.
  if (Named(r.aggregatedStat)) aggregatedStat.emplace(*r.aggregatedStat->name, r.aggregatedStat->value);
  if (Named(r.submittedStat)) submittedStat.emplace(*r.submittedStat->name, r.submittedStat->value);
}

// The cast keeps the number as sent, so the serialized status and StatsStatus have to agree on
// their numbering. A number StatsStatus doesn't list is carried along and shows up as digits in
// StatusName.
Stats::AggregatedStatResult::AggregatedStatResult(const SerializableStatModels::SerializedAggregatedStatResult& r)
    : status(static_cast<StatsStatus>(r.status)) {
  if (Named(r.aggregatedStat)) aggregatedStat.emplace(*r.aggregatedStat->name, r.aggregatedStat->value);
}

// ---------------------------------------------------------------- facades

Future<LudavoxCloudSave::GetSlotIdsResult> LudavoxCloudSave::GetSlotIds() {
  // The SDK is fetched anew for this call and nothing is cached, so a later call uses whatever
  // GetSdk returns then. The thread that completes the Future is the SDK's choice; the desktop
  // dummy uses a worker. The same holds for the cloud-save calls below.
  return SdkProvider::GetSdk()->GetSlotIds();
}
Future<LudavoxCloudSave::SaveSlotResult> LudavoxCloudSave::SaveSlot(const std::string& slotId,
                                                                    const SlotInfo& slotInfo) {
  return SdkProvider::GetSdk()->SaveSlot(slotId, slotInfo);
}
Future<LudavoxCloudSave::ReadSlotResult> LudavoxCloudSave::ReadSlot(const std::string& slotId) {
  return SdkProvider::GetSdk()->ReadSlot(slotId);
}
Future<LudavoxCloudSave::DeleteSlotResult> LudavoxCloudSave::DeleteSlot(const std::string& slotId) {
  return SdkProvider::GetSdk()->DeleteSlot(slotId);
}
Future<LudavoxCloudSave::ResolveConflictResult> LudavoxCloudSave::ResolveConflict(const std::string& slotId,
                                                                                  CloudSaveResolution resolution) {
  return SdkProvider::GetSdk()->ResolveConflict(slotId, resolution);
}

Future<LeaderboardEntriesResult> Leaderboards::GetTopEntries(const std::string& name, int maxEntries) {
  // Two steps: the SDK supplies the service, and the service runs the request. The service pointer
  // is a temporary that ends with this statement, so an implementation's pending work must own
  // what it needs and not count on the service object still existing. With the desktop dummy, the
  // second step throws std::logic_error and no Future is returned.
  return SdkHolder::qzsdk()->GetLeaderboards()->GetTopEntries(name, maxEntries);
}
Future<LeaderboardEntriesResult> Leaderboards::GetMoreEntries(const std::string& name, int maxEntries,
                                                              const std::string& cursor, FetchDirection direction) {
  return SdkHolder::qzsdk()->GetLeaderboards()->GetMoreEntries(name, maxEntries, cursor, direction);
}
Future<LeaderboardEntriesResult> Leaderboards::GetEntriesAroundCurrentPlayer(const std::string& name, int maxEntries) {
  return SdkHolder::qzsdk()->GetLeaderboards()->GetEntriesAroundCurrentPlayer(name, maxEntries);
}
Future<LeaderboardEntryResult> Leaderboards::GetCurrentPlayerEntry(const std::string& name) {
  return SdkHolder::qzsdk()->GetLeaderboards()->GetCurrentPlayerEntry(name);
}
Future<LeaderboardInfoResult> Leaderboards::GetLeaderboardInfo(const std::string& name) {
  return SdkHolder::qzsdk()->GetLeaderboards()->GetLeaderboardInfo(name);
}

// Returns nothing, so a caller who needs the status or the aggregated value has to use
// SubmitStatNow.
void Stats::SubmitStat(const StatItem& statItem) { SdkHolder::qzsdk()->GetStats()->SubmitStat(statItem); }
Future<Stats::SubmitStatResult> Stats::SubmitStatNow(const StatItem& statItem) {
  return SdkHolder::qzsdk()->GetStats()->SubmitStatNow(statItem);
}
Future<Stats::AggregatedStatResult> Stats::GetAggregatedStat(const std::string& statName) {
  return SdkHolder::qzsdk()->GetStats()->GetAggregatedStat(statName);
}

// Answers directly, without a Future. An empty optional is a normal answer, and the one the
// desktop dummy gives, so callers must handle having no player.
std::optional<PlayerIdentity> LudavoxPlayerIdentity::GetCurrentPlayer() {
  return SdkProvider::GetSdk()->GetCurrentPlayer();
}
Future<GetPlayerIdentitiesResult> LudavoxPlayerIdentity::GetPlayerIdentities(
    const std::vector<std::string>& playerIds) {
  return SdkProvider::GetSdk()->GetPlayerIdentities(playerIds);
}

// ---------------------------------------------------------------- status names

std::string StatusName(LudavoxCloudSave::CloudSaveStatus status) {
  using S = LudavoxCloudSave::CloudSaveStatus;
  // There is no default case, so compilers that check switches over enums can warn when a new
  // status has no name here. A value that matches no case leaves the switch and returns as its
  // number: 99 would give "99".
  switch (status) {
    case S::Ok: return "Ok";
    case S::SlotConflict: return "SlotConflict";
    case S::ErrorUnknown: return "ErrorUnknown";
    case S::ErrorUnknownSlotId: return "ErrorUnknownSlotId";
    case S::ErrorSlotLimitExceeded: return "ErrorSlotLimitExceeded";
    case S::ErrorNetwork: return "ErrorNetwork";
    case S::ErrorPlatformNotInitialized: return "ErrorPlatformNotInitialized";
    case S::ErrorUserProfileNotSelected: return "ErrorUserProfileNotSelected";
    case S::ErrorInterruptedByProfileSwitch: return "ErrorInterruptedByProfileSwitch";
    case S::ErrorSizeLimitExceeded: return "ErrorSizeLimitExceeded";
    case S::ErrorIO: return "ErrorIO";
    case S::ErrorInternal: return "ErrorInternal";
    case S::ErrorValidation: return "ErrorValidation";
  }
  return std::to_string(static_cast<int>(status));
}

std::string StatusName(LeaderboardStatus status) {
  using S = LeaderboardStatus;
  // The overload is picked by the enum's type, and several enums share names: "ErrorNetwork" reads
  // the same for cloud saves, leaderboards and stats. A log line should therefore also say which
  // service answered.
  switch (status) {
    case S::Ok: return "Ok";
    case S::ErrorUnknown: return "ErrorUnknown";
    case S::ErrorUnknownLeaderboard: return "ErrorUnknownLeaderboard";
    case S::ErrorNetwork: return "ErrorNetwork";
    case S::ErrorPlatformNotInitialized: return "ErrorPlatformNotInitialized";
    case S::ErrorUserProfileNotSelected: return "ErrorUserProfileNotSelected";
    case S::ErrorInterruptedByProfileSwitch: return "ErrorInterruptedByProfileSwitch";
    case S::ErrorIO: return "ErrorIO";
    case S::ErrorInternal: return "ErrorInternal";
    case S::ErrorValidation: return "ErrorValidation";
    case S::ErrorTimedOut: return "ErrorTimedOut";
    case S::ErrorEntryNotFound: return "ErrorEntryNotFound";
  }
  return std::to_string(static_cast<int>(status));
}

std::string StatusName(Stats::StatsStatus status) {
  using S = Stats::StatsStatus;
  // Statuses reach this enum by a numeric cast in the two result constructors above, so the digits
  // returned after the switch are what reveals a number that has no name here.
  switch (status) {
    case S::Ok: return "Ok";
    case S::ErrorUnknown: return "ErrorUnknown";
    case S::ErrorStatValueNotFound: return "ErrorStatValueNotFound";
    case S::ErrorNetwork: return "ErrorNetwork";
    case S::ErrorPlatformNotInitialized: return "ErrorPlatformNotInitialized";
    case S::ErrorUserProfileNotSelected: return "ErrorUserProfileNotSelected";
    case S::ErrorInterruptedByProfileSwitch: return "ErrorInterruptedByProfileSwitch";
    case S::ErrorInternal: return "ErrorInternal";
    case S::ErrorTimedOut: return "ErrorTimedOut";
    case S::ErrorUnavailable: return "ErrorUnavailable";
    case S::ErrorUnknownStat: return "ErrorUnknownStat";
    case S::ErrorArchivedStat: return "ErrorArchivedStat";
  }
  return std::to_string(static_cast<int>(status));
}

std::string StatusName(PlayerIdentityStatus status) {
  // NotFound and Unavailable are separate answers, so a caller can tell a player who doesn't exist
  // from one who can't be looked up.
  switch (status) {
    case PlayerIdentityStatus::Ok: return "Ok";
    case PlayerIdentityStatus::NotFound: return "NotFound";
    case PlayerIdentityStatus::Unavailable: return "Unavailable";
  }
  return std::to_string(static_cast<int>(status));
}

std::string StatusName(RequestStatus status) {
  // Covers the status of a whole lookup request, such as the desktop dummy's answer to
  // GetPlayerIdentities, which reads "ErrorUnknown".
  switch (status) {
    case RequestStatus::Ok: return "Ok";
    case RequestStatus::ErrorUnknown: return "ErrorUnknown";
    case RequestStatus::ErrorLimitExceeded: return "ErrorLimitExceeded";
    case RequestStatus::ErrorNetwork: return "ErrorNetwork";
    case RequestStatus::ErrorPlatformNotInitialized: return "ErrorPlatformNotInitialized";
  }
  return std::to_string(static_cast<int>(status));
}

}  // namespace Ludavox
