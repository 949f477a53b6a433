#pragma once
// The four services of the publisher's library: cloud-save slots, leaderboards, stats and the lookup of
// player identities. Their facades forward to the implementation the provider chose; every asynchronous
// answer is a future of a result record that always carries a status (0 is success) and fills its other
// fields only as the conversions below say. A status number that an enumeration does not name passes through
// as that number. Only the SDK test panels call these; the game's own saves stay local.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ludavox_future.h"

namespace Ludavox {

class LudavoxCloudSave {
 public:
  LudavoxCloudSave() = delete;

  enum class CloudSaveStatus : int {
    Ok = 0,
    SlotConflict = 1,
    ErrorUnknown = 1000,
    ErrorUnknownSlotId = 1001,
    ErrorSlotLimitExceeded = 1002,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
    ErrorUserProfileNotSelected = 1005,
    ErrorInterruptedByProfileSwitch = 1006,
    ErrorSizeLimitExceeded = 1007,
    ErrorIO = 1008,
    ErrorInternal = 1009,
    ErrorValidation = 1010,
  };
  enum class CloudSaveResolution : int { KeepLocal = 0, KeepRemote = 1 };

  using Bytes = std::vector<std::uint8_t>;

  // One slot's bytes, or none.
  struct SlotInfo {
    std::optional<Bytes> data;
    SlotInfo() = default;
    explicit SlotInfo(std::optional<Bytes> bytes) : data(std::move(bytes)) {}
    const std::optional<Bytes>& GetDataBytes() const { return data; }
  };
  // The two copies of a slot that disagree; present exactly when the status is SlotConflict.
  struct ConflictResolution {
    SlotInfo local;
    SlotInfo remote;
  };
  struct GetSlotIdsResult {
    CloudSaveStatus status = CloudSaveStatus::Ok;
    std::vector<std::string> slotIds;
  };
  struct SaveSlotResult {
    CloudSaveStatus status = CloudSaveStatus::Ok;
    std::optional<ConflictResolution> conflictResolution;
  };
  struct ReadSlotResult {
    CloudSaveStatus status = CloudSaveStatus::Ok;
    std::optional<SlotInfo> slotInfo;
    std::optional<ConflictResolution> conflictResolution;
  };
  struct DeleteSlotResult {
    CloudSaveStatus status = CloudSaveStatus::Ok;
    std::optional<ConflictResolution> conflictResolution;
  };
  struct ResolveConflictResult {
    CloudSaveStatus status = CloudSaveStatus::Ok;
  };

  static Future<GetSlotIdsResult> GetSlotIds();
  static Future<SaveSlotResult> SaveSlot(const std::string& slotId, const SlotInfo& slotInfo);
  static Future<ReadSlotResult> ReadSlot(const std::string& slotId);
  static Future<DeleteSlotResult> DeleteSlot(const std::string& slotId);
  static Future<ResolveConflictResult> ResolveConflict(const std::string& slotId, CloudSaveResolution resolution);
};

// ---------------------------------------------------------------- leaderboards

enum class LeaderboardStatus : int {
  Ok = 0,
  ErrorUnknown = 1000,
  ErrorUnknownLeaderboard = 1001,
  ErrorNetwork = 1003,
  ErrorPlatformNotInitialized = 1004,
  ErrorUserProfileNotSelected = 1005,
  ErrorInterruptedByProfileSwitch = 1006,
  ErrorIO = 1008,
  ErrorInternal = 1009,
  ErrorValidation = 1010,
  ErrorTimedOut = 1011,
  ErrorEntryNotFound = 2000,
};
enum class FetchDirection : int { Before = 0, After = 1 };

struct PlayerIdentity {
  std::string playerId;
  std::optional<std::string> handle;
};

// What the device bridge reads from the library's answers, before the public records are made.
namespace SerializableLeaderboardsModels {
struct LeaderboardPlayerIdentity {
  std::string playerId;
  std::optional<std::string> handle;
};
struct LeaderboardEntry {
  int32_t position = 0;
  int32_t rank = 0;
  int64_t score = 0;
  std::optional<LeaderboardPlayerIdentity> playerIdentity;
};
struct LeaderboardEntryPage {
  std::optional<std::string> startCursor;
  std::optional<std::string> endCursor;
  bool hasMoreBeforeStart = false;
  bool hasMoreAfterEnd = false;
  std::optional<std::vector<LeaderboardEntry>> leaderboardEntries;
};
struct LeaderboardEntriesResult {
  int status = 0;
  std::optional<LeaderboardEntryPage> page;
};
struct LeaderboardEntryResult {
  int status = 0;
  std::optional<LeaderboardEntry> entry;
};
struct LeaderboardInfo {
  int32_t count = 0;
  std::optional<std::string> name;
};
struct LeaderboardInfoResult {
  int status = 0;
  std::optional<LeaderboardInfo> leaderboardInfo;
};
}  // namespace SerializableLeaderboardsModels

struct LeaderboardEntry {
  int32_t position = 0;
  int32_t rank = 0;
  int64_t score = 0;
  PlayerIdentity playerIdentity;
  LeaderboardEntry() = default;
  // The identity keeps the handle only when it is present and not empty.
  explicit LeaderboardEntry(const SerializableLeaderboardsModels::LeaderboardEntry& entry);
};
struct LeaderboardEntryPage {
  std::string startCursor;
  std::string endCursor;
  bool hasMoreBeforeStart = false;
  bool hasMoreAfterEnd = false;
  std::vector<LeaderboardEntry> leaderboardEntries;
  LeaderboardEntryPage() = default;
  explicit LeaderboardEntryPage(const SerializableLeaderboardsModels::LeaderboardEntryPage& page);
};
struct LeaderboardEntriesResult {
  LeaderboardStatus status = LeaderboardStatus::Ok;
  std::optional<LeaderboardEntryPage> page;
  LeaderboardEntriesResult() = default;
  // A page only when both cursors and the entry list are present.
  explicit LeaderboardEntriesResult(const SerializableLeaderboardsModels::LeaderboardEntriesResult& result);
};
struct LeaderboardEntryResult {
  LeaderboardStatus status = LeaderboardStatus::Ok;
  std::optional<LeaderboardEntry> entry;
  LeaderboardEntryResult() = default;
  // An entry only when the entry and its identity are present.
  explicit LeaderboardEntryResult(const SerializableLeaderboardsModels::LeaderboardEntryResult& result);
};
struct LeaderboardInfo {
  int32_t count = 0;
  std::string name;
};
struct LeaderboardInfoResult {
  LeaderboardStatus status = LeaderboardStatus::Ok;
  std::optional<LeaderboardInfo> leaderboardInfo;
  LeaderboardInfoResult() = default;
  // The info only when it is present and has a name.
  explicit LeaderboardInfoResult(const SerializableLeaderboardsModels::LeaderboardInfoResult& result);
};

class Leaderboards {
 public:
  Leaderboards() = delete;
  static Future<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName, int maxEntries);
  // Continues from a cursor of a page already received, in the direction given.
  static Future<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName, int maxEntries,
                                                         const std::string& cursor, FetchDirection direction);
  static Future<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& leaderboardName,
                                                                        int maxEntries);
  static Future<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& leaderboardName);
  static Future<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& leaderboardName);
};

// ---------------------------------------------------------------- stats

namespace SerializableStatModels {
struct SerializedStatItem {
  std::optional<std::string> name;
  int64_t value = 0;
};
struct SerializedAggregatedStat {
  std::optional<std::string> name;
  int64_t value = 0;
};
struct SerializedSubmitStatResponse {
  int status = 0;
  std::optional<SerializedStatItem> submittedStat;
  std::optional<SerializedAggregatedStat> aggregatedStat;
};
struct SerializedAggregatedStatResult {
  int status = 0;
  std::optional<SerializedAggregatedStat> aggregatedStat;
};
}  // namespace SerializableStatModels

class Stats {
 public:
  Stats() = delete;

  enum class StatsStatus : int {
    Ok = 0,
    ErrorUnknown = 1000,
    ErrorStatValueNotFound = 1001,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
    ErrorUserProfileNotSelected = 1005,
    ErrorInterruptedByProfileSwitch = 1006,
    ErrorInternal = 1009,
    ErrorTimedOut = 1011,
    ErrorUnavailable = 1012,
    ErrorUnknownStat = 2000,
    ErrorArchivedStat = 2001,
  };

  class StatItem {
   public:
    StatItem(std::string name, int64_t value) : _name(std::move(name)), _value(value) {}
    const std::string& name() const { return _name; }
    int64_t value() const { return _value; }

   private:
    std::string _name;
    int64_t _value;
  };
  class AggregatedStat {
   public:
    AggregatedStat(std::string name, int64_t value) : _name(std::move(name)), _value(value) {}
    const std::string& name() const { return _name; }
    int64_t value() const { return _value; }

   private:
    std::string _name;
    int64_t _value;
  };
  struct SubmitStatResult {
    StatsStatus status = StatsStatus::Ok;
    std::optional<StatItem> submittedStat;
    std::optional<AggregatedStat> aggregatedStat;
    SubmitStatResult() = default;
    // Each stat only when the response has one whose name is present and not empty.
    explicit SubmitStatResult(const SerializableStatModels::SerializedSubmitStatResponse& response);
  };
  struct AggregatedStatResult {
    StatsStatus status = StatsStatus::Ok;
    std::optional<AggregatedStat> aggregatedStat;
    AggregatedStatResult() = default;
    explicit AggregatedStatResult(const SerializableStatModels::SerializedAggregatedStatResult& response);
  };

  // Hands the value over; the library answers nothing.
  static void SubmitStat(const StatItem& statItem);
  // Answers with what the library recorded.
  static Future<SubmitStatResult> SubmitStatNow(const StatItem& statItem);
  static Future<AggregatedStatResult> GetAggregatedStat(const std::string& statName);
};

// ---------------------------------------------------------------- player
// identities

enum class PlayerIdentityStatus : int { Ok = 0, NotFound = 1, Unavailable = 2 };
enum class RequestStatus : int {
  Ok = 0,
  ErrorUnknown = 1000,
  ErrorLimitExceeded = 1002,
  ErrorNetwork = 1003,
  ErrorPlatformNotInitialized = 1004,
};

struct PlayerIdentityResult {
  PlayerIdentityStatus status = PlayerIdentityStatus::Ok;
  std::optional<PlayerIdentity> playerIdentity;
};
struct GetPlayerIdentitiesResult {
  RequestStatus status = RequestStatus::Ok;
  std::optional<std::string> description;
  std::optional<std::map<std::string, PlayerIdentityResult>> identities;
};

class LudavoxPlayerIdentity {
 public:
  LudavoxPlayerIdentity() = delete;
  // Answered at once; none when nobody is signed in.
  static std::optional<PlayerIdentity> GetCurrentPlayer();
  static Future<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& playerIds);
};

// Status names as the panels and the log show them; a number no enumerator names is written as that number.
std::string StatusName(LudavoxCloudSave::CloudSaveStatus status);
std::string StatusName(LeaderboardStatus status);
std::string StatusName(Stats::StatsStatus status);
std::string StatusName(PlayerIdentityStatus status);
std::string StatusName(RequestStatus status);

}  // namespace Ludavox
