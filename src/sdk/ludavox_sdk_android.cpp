/*
 * Turns calls on the C++ service classes into calls by name on one shared Java entry object, and
 * turns the Java answers back into C++ records. An asynchronous operation builds a proxy that owns
 * a promise, passes it as the last Java argument and returns the promise's future. When Java later
 * calls the proxy, the answer is read, by the converter functions or by the proxy's own code, and
 * the future completes. The entry object is built lazily under a lock and dropped by an
 * application reset hook, after which the next request builds another.
 */
#include "sdk/ludavox_sdk_android.h"

#include <mutex>

#include "engine/core/application.h"
#include "foundation/log/game_log.h"
#include "sdk/ludavox_codec.h"
#include "sdk/ludavox_events.h"

namespace Ludavox {

namespace java = engine::java;
using java::ObjectRef;
using java::Value;
namespace SL = SerializableLeaderboardsModels;

namespace {

// ---------------------------------------------------------------- the library's entry object

struct EntryState {
  std::mutex lock;  // the first use is the crash-reporter start, but a call-back thread may ask too
  // Null until creation, init and call-back registration have all succeeded, so a non-null value
  // means the object is ready for use.
  ObjectRef qzgSdkImpl;
  // Set and dropped together with qzgSdkImpl, under the same lock.
  std::shared_ptr<LudavoxAndroidCallback> gLudavoxCallback;
};

// Both statics are initialised once, on the first call, and state comes first because the hook
// refers to it. The lambda needs no capture since state has static storage. The comma expression
// only gives the registration a value to store, so that it runs a single time however often
// Entry() is called.
EntryState& Entry() {
  static EntryState state;
  static const bool hooked = (engine::Application::AddResetHook([] {
                                // The hook may run while another thread is inside qzgSdk(), so it
                                // takes the same lock. After it both references are empty and the
                                // next qzgSdk() call goes through the whole start-up again.
                                std::lock_guard<std::mutex> lock(state.lock);
                                state.qzgSdkImpl.reset();
                                state.gLudavoxCallback.reset();
                              }),
                              true);
  (void)hooked;
  return state;
}

// Methods are found by name at run time, so a misspelt name or a wrong argument type is not caught
// by the C++ compiler. The Value alternative chosen for each argument matters, which is why
// callers write int32_t or int64_t explicitly.
Value Call(const ObjectRef& target, const std::string& method, const std::vector<Value>& args = {}) {
  return java::Bridge()->CallMethod(target, method, args);
}
Value Field(const ObjectRef& target, const std::string& field) { return java::Bridge()->GetField(target, field); }
// The typed readers pass the quoted field name along as a label, so that a conversion error can
// say which field was at fault.
int32_t IntField(const ObjectRef& o, const std::string& f) { return java::ToInt(Field(o, f), "\"" + f + "\""); }
int64_t LongField(const ObjectRef& o, const std::string& f) { return java::ToLong(Field(o, f), "\"" + f + "\""); }
bool BoolField(const ObjectRef& o, const std::string& f) { return java::ToBool(Field(o, f), "\"" + f + "\""); }
// Keeps a null field apart from an empty text; callers that don't need the difference add
// value_or("").
std::optional<std::string> StringField(const ObjectRef& o, const std::string& f) {
  return java::ToOptString(Field(o, f), "\"" + f + "\"");
}
// Folds null into an empty string. Use ToOptString directly where null has a meaning of its own,
// as with a player's handle.
std::string StringOf(const Value& v, const std::string& what) { return java::ToOptString(v, what).value_or(""); }

// Cast into the status enum of whichever result is being built, so each service's ErrorUnknown has
// to keep this same number.
constexpr int kUnknown = 1000;

// A result that carries ErrorUnknown alone.
template <class Result>
Result Unknown() {
  // Needs a default-constructible Result with a member called status; decltype finds the enum
  // type, so one template serves the services' different status types. The other members keep
  // their defaults.
  Result r;
  r.status = static_cast<decltype(r.status)>(kUnknown);
  return r;
}

// ---------------------------------------------------------------- call-back proxies

// Completes one future with what its call-back reads; what cannot be read completes it with
// ErrorUnknown after one error line.
template <class Result>
class ResultProxy : public java::Proxy {
 public:
  // Both pointers are stored without copying the text, so pass string literals or other text that
  // outlives the proxy.
  ResultProxy(const char* name, const char* method) : name_(name), method_(method) {}
  Future<Result> GetFuture() const { return tcs.GetFuture(); }

  Value Invoke(const std::string& method, const std::vector<Value>& args) override {
    // The name must match the Java interface's method exactly. Another name returns before the
    // promise is touched, so the future goes on waiting for the right call.
    if (method != method_) {
      GameLog::Error(std::string("Ludavox: ") + name_ + " was called by an unknown method " + method + "; ignored");
      return {};
    }
    // Read throws when an argument is missing or cannot be converted. Catching here turns that
    // into a completed future, where letting it out would leave the caller waiting and send a C++
    // exception into the bridge.
    try {
      tcs.SetResult(Read(args));
    } catch (const std::exception& e) {
      GameLog::Error(std::string("Ludavox: ") + name_ + " cannot read the library's answer (" + e.what() +
                     "); it completes with ErrorUnknown");
      tcs.SetResult(Unknown<Result>());
    }
    // An empty Value stands for null, which suits call-back methods that return nothing.
    return {};
  }

 protected:
  // Runs inside the call-back, on whichever thread Java used. Return a complete result or throw;
  // don't touch tcs, because Invoke completes it from the returned value.
  virtual Result Read(const std::vector<Value>& args) = 0;
  // For arguments an answer cannot do without. With an empty list and index 0 it throws "onResult
  // was given 0 arguments", which Invoke logs and turns into ErrorUnknown. The returned reference
  // points into args and lives no longer than it.
  const Value& Arg(const std::vector<Value>& args, std::size_t i) const {
    if (i >= args.size())
      throw java::JavaError(std::string(method_) + " was given " + std::to_string(args.size()) + " arguments");
    return args[i];
  }
  // The one link between the Java call and the waiting caller: GetFuture hands out its future and
  // Invoke completes it.
  Promise<Result> tcs;

 private:
  const char* name_;
  const char* method_;
};

// A result read from the one object the library passes.
template <class Result, Result (*Convert)(const ObjectRef&)>
class ConvertingCallback : public ResultProxy<Result> {
 public:
  ConvertingCallback(const char* name, const char* method) : ResultProxy<Result>(name, method) {}

 protected:
  Result Read(const std::vector<Value>& args) override {
    // A null answer is passed on to Convert, which has its own result for it. The this-> is
    // required because Arg belongs to a base class that depends on the template parameter.
    return Convert(java::ToObject(this->Arg(args, 0), "the answer"));
  }
};

// Counted in characters of the text being logged, which for decoded bytes means characters of
// their hex form.
constexpr std::size_t TEST_LOG_PAYLOAD_LEN = 100;

std::string Head(const std::string& text) { return text.substr(0, std::min(text.size(), TEST_LOG_PAYLOAD_LEN)); }

// Gives the full length before the shortened text, so a cut is visible: a text of 250 characters
// is logged as "250 " and its first 100 characters.
std::string Describe(const std::optional<std::string>& text) {
  if (!text) return "null";
  return std::to_string(text->size()) + " " + Head(*text);
}
std::string DescribeBytes(const std::optional<LudavoxCloudSave::Bytes>& bytes) {
  return bytes ? Head(Codec::Hex(*bytes)) : "null";
}

// The four cloud-save call-backs: onResult(status, data, remoteData), each payload a Java string,
// an object whose toString() is the text, or null; the texts are Base64.
template <class Result>
class LudavoxAndroidCloudSaveCallback : public ResultProxy<Result> {
 public:
  // One interface serves all four operations, so the Java side does not tell them apart; the C++
  // subclass that was proxied decides which result is built.
  static constexpr const char* JAVA_INTERFACE = "com.ludavox.kelvo.api.cloudsave.CloudSaveCallback";
  explicit LudavoxAndroidCloudSaveCallback(const char* name) : ResultProxy<Result>(name, "onResult") {}

 protected:
  using Status = LudavoxCloudSave::CloudSaveStatus;
  using Bytes = std::optional<LudavoxCloudSave::Bytes>;

  // Called once both payloads have decoded. An empty optional means that Java passed null or left
  // the argument out, not that decoding failed.
  virtual Result OnDecodedResult(Status status, Bytes data, Bytes remoteData) = 0;

  // Only SlotConflict yields a value, with data as the first side and remoteData as the second.
  // The payloads are copied, so the caller can still use data for another member, as the read
  // call-back does.
  static std::optional<LudavoxCloudSave::ConflictResolution> Conflict(Status status, const Bytes& data,
                                                                      const Bytes& remoteData) {
    if (status != Status::SlotConflict) return std::nullopt;
    return LudavoxCloudSave::ConflictResolution{LudavoxCloudSave::SlotInfo(data),
                                                LudavoxCloudSave::SlotInfo(remoteData)};
  }

  // The status is required, but a missing payload counts as null: a call with the status alone
  // gives two empty payloads. The texts are logged before they are decoded, so a payload that
  // fails to decode has already left its line in the log.
  Result Read(const std::vector<Value>& args) override {
    const Status status = static_cast<Status>(java::ToInt(this->Arg(args, 0), "status"));
    const std::optional<std::string> data = Text(args.size() > 1 ? args[1] : Value{}, "data");
    const std::optional<std::string> remote = Text(args.size() > 2 ? args[2] : Value{}, "remoteData");
    QzLog::Log("CloudSaveCallback onResult status: " + StatusName(status) + " data: " + Describe(data) +
               " remoteData: " + Describe(remote));
    // Both payloads are decoded whatever the status says. If either one is refused, the exception
    // replaces the whole answer, so even a successful status reaches the caller as ErrorUnknown.
    Bytes dataBytes = Decode(data, "data");
    Bytes remoteBytes = Decode(remote, "remoteData");
    QzLog::Log("CloudSaveCallback onResult status: " + StatusName(status) + " data bytes: " + DescribeBytes(dataBytes) +
               " remoteData bytes: " + DescribeBytes(remoteBytes));
    // The byte vectors are moved away here, so any logging of them has to come before this line.
    return OnDecodedResult(status, std::move(dataBytes), std::move(remoteBytes));
  }

 private:
  // The null test comes first because the last line calls a method on the object. A plain string
  // is used as it is, and another object costs one more Java call for its toString().
  static std::optional<std::string> Text(const Value& v, const char* what) {
    if (java::IsNull(v)) return std::nullopt;
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return StringOf(Call(java::ToObject(v, what), "toString"), std::string(what) + ".toString()");
  }
  // Null text stays an empty optional, while undecodable text throws. Returning nullopt for both
  // would make a damaged payload look like a slot without data.
  static Bytes Decode(const std::optional<std::string>& text, const char* what) {
    if (!text) return std::nullopt;
    Bytes bytes = Codec::Base64Decode(*text);
    if (!bytes) throw java::JavaError(std::string("the payload ") + what + " is not Base64");
    return bytes;
  }
};

class LudavoxAndroidSaveSlotCallback : public LudavoxAndroidCloudSaveCallback<LudavoxCloudSave::SaveSlotResult> {
 public:
  LudavoxAndroidSaveSlotCallback() : LudavoxAndroidCloudSaveCallback("LudavoxAndroidSaveSlotCallback") {}

 protected:
  // The payloads matter only for a conflict; with another status they are dropped and the caller
  // gets the status alone.
  LudavoxCloudSave::SaveSlotResult OnDecodedResult(Status status, Bytes data, Bytes remoteData) override {
    return {status, Conflict(status, data, remoteData)};
  }
};

class LudavoxAndroidReadSlotCallback : public LudavoxAndroidCloudSaveCallback<LudavoxCloudSave::ReadSlotResult> {
 public:
  LudavoxAndroidReadSlotCallback() : LudavoxAndroidCloudSaveCallback("LudavoxAndroidReadSlotCallback") {}

 protected:
  // The data payload is passed on with every status. In a conflict the same bytes therefore appear
  // twice, as the slot's content and as the first side of the conflict.
  LudavoxCloudSave::ReadSlotResult OnDecodedResult(Status status, Bytes data, Bytes remoteData) override {
    return {status, LudavoxCloudSave::SlotInfo(data), Conflict(status, data, remoteData)};
  }
};

class LudavoxAndroidDeleteSlotCallback : public LudavoxAndroidCloudSaveCallback<LudavoxCloudSave::DeleteSlotResult> {
 public:
  LudavoxAndroidDeleteSlotCallback() : LudavoxAndroidCloudSaveCallback("LudavoxAndroidDeleteSlotCallback") {}

 protected:
  // A delete can run into a conflict as a save can, and then it carries both versions in the same
  // way.
  LudavoxCloudSave::DeleteSlotResult OnDecodedResult(Status status, Bytes data, Bytes remoteData) override {
    return {status, Conflict(status, data, remoteData)};
  }
};

class LudavoxAndroidResolveConflictCallback
    : public LudavoxAndroidCloudSaveCallback<LudavoxCloudSave::ResolveConflictResult> {
 public:
  LudavoxAndroidResolveConflictCallback() : LudavoxAndroidCloudSaveCallback("LudavoxAndroidResolveConflictCallback") {}

 protected:
  // Ignores both payloads, but the base class has decoded them by now, so a malformed one still
  // ends as ErrorUnknown here.
  LudavoxCloudSave::ResolveConflictResult OnDecodedResult(Status status, Bytes, Bytes) override { return {status}; }
};

class LudavoxAndroidGetSlotIdsCallback : public ResultProxy<LudavoxCloudSave::GetSlotIdsResult> {
 public:
  static constexpr const char* JAVA_INTERFACE = "com.ludavox.kelvo.api.cloudsave.GetSlotIdsCallback";
  LudavoxAndroidGetSlotIdsCallback() : ResultProxy("LudavoxAndroidGetSlotIdsCallback", "onResult") {}

 protected:
  // Slot ids are plain text and are not Base64-decoded as the payloads are. Order and duplicates
  // are kept, and a null id stays in the list as an empty string. Each id read is added to one log
  // line.
  LudavoxCloudSave::GetSlotIdsResult Read(const std::vector<Value>& args) override {
    LudavoxCloudSave::GetSlotIdsResult result;
    result.status = static_cast<LudavoxCloudSave::CloudSaveStatus>(java::ToInt(Arg(args, 0), "status"));
    const ObjectRef list = java::ToObject(args.size() > 1 ? args[1] : Value{}, "slotIdsList");
    std::string line = "onResult status : " + StatusName(result.status) + " ";
    for (const Value& id : java::ReadList(list, "slotIdsList")) {
      result.slotIds.push_back(StringOf(id, "a slot id"));
      line += result.slotIds.back() + ", ";
    }
    QzLog::Log(line);
    return result;
  }
};

using LudavoxAndroidLeaderboardEntriesCallback =
    ConvertingCallback<LeaderboardEntriesResult, &LudavoxJavaConverter::ToLeaderboardEntriesResult>;
using LudavoxAndroidLeaderboardEntryCallback =
    ConvertingCallback<LeaderboardEntryResult, &LudavoxJavaConverter::ToLeaderboardEntryResult>;
using LudavoxAndroidLeaderboardInfoCallback =
    ConvertingCallback<LeaderboardInfoResult, &LudavoxJavaConverter::ToLeaderboardInfoResult>;
using LudavoxAndroidSubmitStatCallback =
    ConvertingCallback<Stats::SubmitStatResult, &LudavoxJavaConverter::ToSubmitStatResult>;
using LudavoxAndroidGetAggregatedStatCallback =
    ConvertingCallback<Stats::AggregatedStatResult, &LudavoxJavaConverter::ToAggregatedStatResult>;
using LudavoxAndroidGetPlayerIdentitiesCallback =
    ConvertingCallback<GetPlayerIdentitiesResult, &LudavoxJavaConverter::ToGetPlayerIdentitiesResult>;

// Makes the proxy, hands it to Java as the interface, makes the call with it last and returns the
// future at once.
template <class Callback, class... Made>
auto CallWithProxy(const ObjectRef& sdk, const char* javaInterface, const std::string& method, std::vector<Value> args,
                   Made&&... made) {
  // This local reference keeps the proxy alive until its future has been taken, even if Java lets
  // go of it during the call. An answer that arrives before Call returns is no problem: the
  // promise is then complete and so is the returned future. The extra arguments go to the proxy's
  // constructor; converting proxies need a name and a method, the cloud-save ones need none.
  auto callback = std::make_shared<Callback>(std::forward<Made>(made)...);
  args.push_back(java::Bridge()->CreateProxy(javaInterface, callback));
  // If this throws, the exception goes straight to the caller and no future is handed out.
  Call(sdk, method, args);
  return callback->GetFuture();
}

// These names are resolved at run time, so each one must equal the full name of an interface
// present in the packaged app, and a class shrinker must not rename it.
constexpr const char* ENTRIES_INTERFACE = "com.ludavox.kelvo.api.leaderboards.LeaderboardEntriesCallback";
constexpr const char* ENTRY_INTERFACE = "com.ludavox.kelvo.api.leaderboards.LeaderboardEntryCallback";
constexpr const char* INFO_INTERFACE = "com.ludavox.kelvo.api.leaderboards.LeaderboardInfoCallback";
constexpr const char* STATS_INTERFACE = "com.ludavox.kelvo.api.stats.StatsCallback";
constexpr const char* IDENTITIES_INTERFACE = "com.ludavox.kelvo.api.player.GetPlayerIdentitiesCallback";

// Puts the separator before every id but the first: "a", "b", "c" gives "a, b, c", and an empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
  std::string out;
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? ", " : "") + ids[i];
  return out;
}

}  // namespace

// ---------------------------------------------------------------- UnavailableCrashReporterClient

void UnavailableCrashReporterClient::Start(const Settings&, BeforeSend) {
  GameLog::Error("Ludavox: this build carries no crash-reporting client; crash reports are not sent");
}

// ---------------------------------------------------------------- LudavoxJavaConverter

LeaderboardEntriesResult LudavoxJavaConverter::ToLeaderboardEntriesResult(const ObjectRef& result) {
  if (!result) return Unknown<LeaderboardEntriesResult>();
  SL::LeaderboardEntriesResult read;
  read.status = IntField(result, "status");
  // The page fields are read on success only, so an error answer need not fill them in and its
  // result has no page.
  if (read.status == 0) {
    SL::LeaderboardEntryPage page;
    page.startCursor = StringField(result, "startCursor");
    page.endCursor = StringField(result, "endCursor");
    page.hasMoreAfterEnd = BoolField(result, "hasMoreAfterEnd");
    page.hasMoreBeforeStart = BoolField(result, "hasMoreBeforeStart");
    // Creates the list before the loop, so a successful answer without entries gives an empty list
    // and not an absent one.
    page.leaderboardEntries.emplace();
    for (const Value& element : java::ReadList(java::ToObject(Field(result, "entries"), "\"entries\""), "entries")) {
      ObjectRef entry = java::ToObject(element, "an entry");
      // Null elements are skipped, so the page can be shorter than the Java list: an entry, a null
      // and an entry give two.
      if (entry) page.leaderboardEntries->push_back(ToLeaderboardEntry(entry));
    }
    read.page = std::move(page);
  }
  // The answer is first gathered in the serializable model with a plain number as status; this
  // constructor makes the service's record from it.
  LeaderboardEntriesResult out(read);
  QzLog::Log("ToLeaderboardEntriesResult status: " + StatusName(out.status) +
             " entries: " + (out.page ? std::to_string(out.page->leaderboardEntries.size()) : std::string("none")));
  return out;
}

// The entry must not be null; both callers check before they call. A null playerId becomes an
// empty string while a null handle stays absent, and the score is read as 64 bits, unlike position
// and rank.
SL::LeaderboardEntry LudavoxJavaConverter::ToLeaderboardEntry(const ObjectRef& entry) {
  SL::LeaderboardEntry e;
  e.position = IntField(entry, "position");
  e.rank = IntField(entry, "rank");
  e.score = LongField(entry, "score");
  e.playerIdentity =
      SL::LeaderboardPlayerIdentity{StringField(entry, "playerId").value_or(""), StringField(entry, "handle")};
  return e;
}

LeaderboardEntryResult LudavoxJavaConverter::ToLeaderboardEntryResult(const ObjectRef& result) {
  if (!result) return Unknown<LeaderboardEntryResult>();
  SL::LeaderboardEntryResult read;
  read.status = IntField(result, "status");
  // The entry's fields sit on the answer object itself, beside the status, so the same object is
  // read a second time as an entry.
  if (read.status == 0) read.entry = ToLeaderboardEntry(result);
  LeaderboardEntryResult out(read);
  QzLog::Log("ToLeaderboardEntryResult status: " + StatusName(out.status) +
             (out.entry ? " rank: " + std::to_string(out.entry->rank) + " score: " + std::to_string(out.entry->score)
                        : std::string(" no entry")));
  return out;
}

LeaderboardInfoResult LudavoxJavaConverter::ToLeaderboardInfoResult(const ObjectRef& result) {
  if (!result) return Unknown<LeaderboardInfoResult>();
  SL::LeaderboardInfoResult read;
  read.status = IntField(result, "status");
  // Count and name also sit directly on the answer and are read only when the status reports
  // success.
  if (read.status == 0)
    read.leaderboardInfo = SL::LeaderboardInfo{IntField(result, "count"), StringField(result, "name")};
  LeaderboardInfoResult out(read);
  QzLog::Log("ToLeaderboardInfoResult status: " + StatusName(out.status) +
             (out.leaderboardInfo
                  ? " count: " + std::to_string(out.leaderboardInfo->count) + " name: " + out.leaderboardInfo->name
                  : std::string(" no info")));
  return out;
}

// Unlike the leaderboard readers, this one reads the name and the submitted value with every
// status, so a failed submission still tells which stat and value it was about. The aggregated
// value is read only on Ok.
Stats::SubmitStatResult LudavoxJavaConverter::ToSubmitStatResult(const ObjectRef& result) {
  if (!result) return Unknown<Stats::SubmitStatResult>();
  Stats::SubmitStatResult out;
  out.status = static_cast<Stats::StatsStatus>(IntField(result, "status"));
  const std::string name = StringField(result, "statName").value_or("");
  // Filled without a condition, which the log line below relies on when it dereferences
  // submittedStat.
  out.submittedStat.emplace(name, LongField(result, "submittedStatValue"));
  if (out.status == Stats::StatsStatus::Ok) out.aggregatedStat.emplace(name, LongField(result, "aggregatedStatValue"));
  QzLog::Log("ToSubmitStatResult status: " + StatusName(out.status) + " stat: " + name +
             " submitted: " + std::to_string(out.submittedStat->value()) +
             (out.aggregatedStat ? " aggregated: " + std::to_string(out.aggregatedStat->value()) : std::string()));
  return out;
}

Stats::AggregatedStatResult LudavoxJavaConverter::ToAggregatedStatResult(const ObjectRef& result) {
  if (!result) return Unknown<Stats::AggregatedStatResult>();
  Stats::AggregatedStatResult out;
  out.status = static_cast<Stats::StatsStatus>(IntField(result, "status"));
  const std::string name = StringField(result, "statName").value_or("");
  // On failure the result carries no stat at all; the name read above then appears only in the
  // log.
  if (out.status == Stats::StatsStatus::Ok) out.aggregatedStat.emplace(name, LongField(result, "aggregatedStatValue"));
  QzLog::Log("ToAggregatedStatResult status: " + StatusName(out.status) + " stat: " + name +
             (out.aggregatedStat ? " aggregated: " + std::to_string(out.aggregatedStat->value()) : std::string()));
  return out;
}

// The list is read whatever the overall status is, since each identity has a status of its own. A
// null list leaves identities absent, while an empty one gives an empty map.
GetPlayerIdentitiesResult LudavoxJavaConverter::ToGetPlayerIdentitiesResult(const ObjectRef& result) {
  if (!result) return Unknown<GetPlayerIdentitiesResult>();
  GetPlayerIdentitiesResult out;
  out.status = static_cast<RequestStatus>(IntField(result, "status"));
  out.description = StringField(result, "description");
  const ObjectRef list = java::ToObject(Field(result, "playerIdentities"), "\"playerIdentities\"");
  if (list) {
    out.identities.emplace();
    for (const Value& element : java::ReadList(list, "playerIdentities")) {
      ObjectRef identity = java::ToObject(element, "a player identity");
      if (!identity) continue;
      PlayerIdentityResult one;
      one.status = static_cast<PlayerIdentityStatus>(IntField(identity, "status"));
      // The id is read for failed identities too, because it is the map key by which a caller
      // finds out what happened to that player. A null id is filed under the empty string.
      const std::string id = StringField(identity, "playerId").value_or("");
      if (one.status == PlayerIdentityStatus::Ok)
        one.playerIdentity = PlayerIdentity{id, StringField(identity, "handle")};
      // An id named twice keeps its first answer.
      if (!out.identities->emplace(id, std::move(one)).second)
        GameLog::Warning("Ludavox: the player id " + id + " is answered twice; the first answer stays");
    }
  }
  QzLog::Log("ToGetPlayerIdentitiesResult status: " + StatusName(out.status) +
             " identities: " + (out.identities ? std::to_string(out.identities->size()) : std::string("none")));
  return out;
}

// This object is read through its getter methods, not its fields, so each value costs a Java call.
std::optional<CrashReporterConfig> LudavoxJavaConverter::ToCrashReporterConfig(const ObjectRef& config) {
  if (!config) return std::nullopt;
  CrashReporterConfig out;
  out.projectId = StringOf(Call(config, "getProjectId"), "getProjectId()");
  out.guid = StringOf(Call(config, "getGuid"), "getGuid()");
  // The tests are fetched one at a time by index. A count of 2 asks for indexes 0 and 1; a count
  // of zero or less leaves a list that is present but empty.
  const int32_t count = java::ToInt(Call(config, "getAbTestCount"), "getAbTestCount()");
  out.abList.emplace();
  for (int32_t i = 0; i < count; ++i)
    out.abList->push_back({StringOf(Call(config, "getAbTestNumber", {i}), "getAbTestNumber()"),
                           StringOf(Call(config, "getAbCellNumber", {i}), "getAbCellNumber()")});
  // The key and the guid stay out of the log.
  QzLog::Log("ToCrashReporterConfig A/B tests: " + std::to_string(out.abList->size()));
  return out;
}

// ---------------------------------------------------------------- LudavoxAndroidCallback

void LudavoxAndroidCallback::onQzEvent(const std::string& eventMessage) {
  // A user state carries the account's ids and its access token: the log gets the size only.
  QzLog::Log("LudavoxAndroidCallback onQzEvent (" + std::to_string(eventMessage.size()) + " characters)");
  // Only passes the text on, without parsing it, so the call-back thread is released quickly and
  // the event sender deals with the content.
  LudavoxEventSenderImpl::AddLudavoxEvent(eventMessage);
}

Value LudavoxAndroidCallback::Invoke(const std::string& method, const std::vector<Value>& args) {
  // Insists on exactly one argument holding a string, which is what lets std::get below succeed. A
  // null message is not a string either, so it is reported and dropped here.
  if (method != "onQzEvent" || args.size() != 1 || !std::holds_alternative<std::string>(args[0])) {
    GameLog::Error("Ludavox: the notice proxy was called as " + method + " with " + std::to_string(args.size()) +
                   " arguments, not as onQzEvent(String); ignored");
    return {};
  }
  onQzEvent(std::get<std::string>(args[0]));
  return {};
}

// ---------------------------------------------------------------- LudavoxSdkAndroidImpl

LudavoxSdkAndroidImpl::LudavoxSdkAndroidImpl(std::shared_ptr<CrashReporterClient> client)
    : LudavoxSdkImpl(std::move(client)) {}

// The lock is held through the whole start-up, so a second thread waits and then receives the
// finished object. std::mutex is not recursive: nothing run in here may call qzgSdk() again on the
// same thread.
ObjectRef LudavoxSdkAndroidImpl::qzgSdk() {
  EntryState& s = Entry();
  std::lock_guard<std::mutex> lock(s.lock);
  if (s.qzgSdkImpl) return s.qzgSdkImpl;
  std::shared_ptr<java::JavaBridge> bridge = java::Bridge();
  ObjectRef sdk = bridge->NewObject(QZ_KELVO_SDK_JAVA_OBJECT_NAME, {});
  // The application context lives as long as the process, so the library can keep it when the
  // activity is destroyed and recreated.
  ObjectRef context =
      java::ToObject(bridge->CallMethod(bridge->CurrentActivity(), "getApplicationContext", {}), "the context");
  QzLog::Log("SdkBridge calling init");
  // Init comes before the registration, so the library has its context by the time it is given the
  // notice proxy.
  bridge->CallMethod(sdk, "init", {context});
  auto callback = std::make_shared<LudavoxAndroidCallback>();
  bridge->CallMethod(sdk, "registerLudavoxCallback",
                     {bridge->CreateProxy(LudavoxAndroidCallback::JAVA_INTERFACE, callback)});
  s.gLudavoxCallback = callback;
  QzLog::Log("SdkBridge init called");
  // Stored last on purpose: if an earlier step throws, the reference stays null and the next call
  // starts again with a new object, where storing it sooner would hand out a half-initialised one.
  s.qzgSdkImpl = sdk;
  return sdk;
}

void LudavoxSdkAndroidImpl::ShowLudavoxMenu(int location) {
  QzLog::Log("ShowLudavoxMenu location: " + std::to_string(location));
  // The activity is fetched anew for each call, here and in the methods below, because Android can
  // replace it while the entry object lives on.
  Call(qzgSdk(), "showLudavoxMenu", {java::Bridge()->CurrentActivity(), int32_t{location}});
}
void LudavoxSdkAndroidImpl::HideLudavoxMenu() {
  QzLog::Log("HideLudavoxMenu");
  Call(qzgSdk(), "hideLudavoxMenu", {java::Bridge()->CurrentActivity()});
}
void LudavoxSdkAndroidImpl::ShowLudavoxAccessButton() {
  QzLog::Log("ShowLudavoxAccessButton");
  Call(qzgSdk(), "showLudavoxAccessButton", {java::Bridge()->CurrentActivity()});
}
void LudavoxSdkAndroidImpl::HideLudavoxAccessButton() {
  QzLog::Log("HideLudavoxAccessButton");
  Call(qzgSdk(), "hideLudavoxAccessButton", {java::Bridge()->CurrentActivity()});
}
void LudavoxSdkAndroidImpl::SetLocale(const LudavoxSdk::Locale& locale) {
  // The parts are joined for the log only, so "en", "US" and an empty variant show as "en_US_".
  // Java receives three separate strings.
  QzLog::Log("SetLocale " + locale.language + "_" + locale.country + "_" + locale.variant);
  Call(qzgSdk(), "setLocale", {locale.language, locale.country, locale.variant});
}

// Goes through qzgSdk(), so asking for the configuration is enough to start the library if nothing
// has used it yet.
std::optional<CrashReporterConfig> LudavoxSdkAndroidImpl::GetCrashReporterConfig() {
  QzLog::Log("GetCrashReporterConfig");
  return LudavoxJavaConverter::ToCrashReporterConfig(
      java::ToObject(Call(qzgSdk(), "getCrashReporterConfig"), "getCrashReporterConfig()"));
}
// A null version from Java comes back as an empty string, here and in the next method.
std::string LudavoxSdkAndroidImpl::GetNativeSdkVersion() {
  return StringOf(Call(qzgSdk(), "getQzgSdkVersion"), "getQzgSdkVersion()");
}
std::string LudavoxSdkAndroidImpl::GetKelvoSdkVersion() {
  return StringOf(Call(qzgSdk(), "getKelvoSdkVersion"), "getKelvoSdkVersion()");
}

void LudavoxSdkAndroidImpl::OnPushToken(const std::string& pushDeviceToken) {
  // The token itself is kept out of the log.
  QzLog::Log("OnPushToken");
  Call(qzgSdk(), "onPushToken", {pushDeviceToken});
}
void LudavoxSdkAndroidImpl::OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) {
  QzLog::Log("OnMessagingEvent " + MessagingEventTypeName(eventType));
  // Java receives the enum's number, so the values of MessagingEventType have to agree with the
  // library's. The JSON text is passed on unparsed and is not logged.
  Call(qzgSdk(), "onMessagingEvent", {int32_t{static_cast<int32_t>(eventType)}, jsonString});
}
void LudavoxSdkAndroidImpl::OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) {
  // Logs the length of the link, not its text.
  QzLog::Log("OnDeeplinkReceived (" + std::to_string(deepLinkURL.size()) +
             " characters) processedByGame=" + (processedByGame ? "true" : "false"));
  Call(qzgSdk(), "onDeeplinkReceived", {deepLinkURL, processedByGame});
}
void LudavoxSdkAndroidImpl::SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) {
  QzLog::Log("SendCLEvent " + clTypeName + " (" + std::to_string(eventDataJson.size()) + " characters)");
  Call(qzgSdk(), "sendCLEvent", {clTypeName, eventDataJson});
}

// Takes its own lock first and then, inside qzgSdk(), the entry lock. Keep that order in new code,
// since taking the two the other way round could deadlock. If qzgSdk() throws, nothing is stored
// and a later call tries again.
std::shared_ptr<SdkApi::Leaderboards> LudavoxSdkAndroidImpl::GetLeaderboards() {
  std::lock_guard<std::mutex> lock(leaderboardsInitializationLock);
  if (!_leaderboardsApi) _leaderboardsApi = std::make_shared<LudavoxAndroidLeaderboard>(qzgSdk());
  return _leaderboardsApi;
}

// Works as GetLeaderboards does but under a separate lock, so making one service does not hold up
// a caller of the other beyond the shared entry object.
std::shared_ptr<SdkApi::Stats> LudavoxSdkAndroidImpl::GetStats() {
  std::lock_guard<std::mutex> lock(statInitializationLock);
  if (!_statsApi) _statsApi = std::make_shared<LudavoxAndroidStats>(qzgSdk());
  return _statsApi;
}

Future<LudavoxCloudSave::GetSlotIdsResult> LudavoxSdkAndroidImpl::GetSlotIds() {
  QzLog::Log("GetSlotIds");
  return CallWithProxy<LudavoxAndroidGetSlotIdsCallback>(qzgSdk(), LudavoxAndroidGetSlotIdsCallback::JAVA_INTERFACE,
                                                         "getSlotIds", {});
}

Future<LudavoxCloudSave::SaveSlotResult> LudavoxSdkAndroidImpl::SaveSlot(const std::string& slotId,
                                                                         const LudavoxCloudSave::SlotInfo& slotInfo) {
  Value payload;  // null when the slot has no bytes
  std::string shown = "null";
  // Tests whether bytes are present, not whether there are any: a slot with an empty byte array
  // still sends a string, and only a slot without one sends null.
  if (slotInfo.GetDataBytes()) {
    std::string text = Codec::Base64Encode(*slotInfo.GetDataBytes());
    // Must come before the move on the next line empties text. The length shown is that of the
    // Base64 text: the three bytes of "abc" are logged as "4 YWJj".
    shown = Describe(text);
    payload = std::move(text);
  }
  QzLog::Log("SaveSlot id: " + slotId + " " + shown);
  return CallWithProxy<LudavoxAndroidSaveSlotCallback>(
      qzgSdk(), LudavoxAndroidCloudSaveCallback<LudavoxCloudSave::SaveSlotResult>::JAVA_INTERFACE, "saveSlot",
      {slotId, payload});
}

Future<LudavoxCloudSave::ReadSlotResult> LudavoxSdkAndroidImpl::ReadSlot(const std::string& slotId) {
  QzLog::Log("ReadSlot id: " + slotId);
  return CallWithProxy<LudavoxAndroidReadSlotCallback>(
      qzgSdk(), LudavoxAndroidCloudSaveCallback<LudavoxCloudSave::ReadSlotResult>::JAVA_INTERFACE, "readSlot",
      {slotId});
}

Future<LudavoxCloudSave::DeleteSlotResult> LudavoxSdkAndroidImpl::DeleteSlot(const std::string& slotId) {
  QzLog::Log("DeleteSlot id: " + slotId);
  return CallWithProxy<LudavoxAndroidDeleteSlotCallback>(
      qzgSdk(), LudavoxAndroidCloudSaveCallback<LudavoxCloudSave::DeleteSlotResult>::JAVA_INTERFACE, "deleteSlot",
      {slotId});
}

Future<LudavoxCloudSave::ResolveConflictResult> LudavoxSdkAndroidImpl::ResolveConflict(
    const std::string& slotId, LudavoxCloudSave::CloudSaveResolution resolution) {
  // The choice travels as the enum's number, so it must match the library's numbering. Only a
  // status comes back; to see the slot's content afterwards, read the slot again.
  const int32_t keep = static_cast<int32_t>(resolution);
  QzLog::Log("ResolveConflict id: " + slotId + " resolution: " + std::to_string(keep));
  return CallWithProxy<LudavoxAndroidResolveConflictCallback>(
      qzgSdk(), LudavoxAndroidCloudSaveCallback<LudavoxCloudSave::ResolveConflictResult>::JAVA_INTERFACE,
      "resolveConflict", {slotId, keep});
}

// Answers at once and not through a future. A null player gives nullopt; for a player that exists,
// a null id becomes an empty string while a null handle stays absent.
std::optional<PlayerIdentity> LudavoxSdkAndroidImpl::GetCurrentPlayer() {
  QzLog::Log("GetCurrentPlayer");
  ObjectRef player = java::ToObject(Call(qzgSdk(), "getCurrentPlayer"), "getCurrentPlayer()");
  if (!player) return std::nullopt;
  return PlayerIdentity{StringOf(Call(player, "getPlayerId"), "getPlayerId()"),
                        java::ToOptString(Call(player, "getHandle"), "getHandle()")};
}

Future<GetPlayerIdentitiesResult> LudavoxSdkAndroidImpl::GetPlayerIdentities(const std::vector<std::string>& ids) {
  QzLog::Log("calling GetPlayerIdentities " + Joined(ids));
  // All ids travel as one Java string array, not as separate arguments. This interface's method is
  // onGetPlayerIdentities and not onResult; with the wrong name the proxy would ignore the answer
  // and the future would never complete.
  return CallWithProxy<LudavoxAndroidGetPlayerIdentitiesCallback>(
      qzgSdk(), IDENTITIES_INTERFACE, "getPlayerIdentities", {java::StringArray(ids)},
      "LudavoxAndroidGetPlayerIdentitiesCallback", "onGetPlayerIdentities");
}

// ---------------------------------------------------------------- leaderboards and stats

Future<LeaderboardEntriesResult> LudavoxAndroidLeaderboard::GetTopEntries(const std::string& name, int maxEntries) {
  // The count is passed on as given; no range is checked on this side.
  QzLog::Log("GetTopEntries " + name + " " + std::to_string(maxEntries));
  return CallWithProxy<LudavoxAndroidLeaderboardEntriesCallback>(
      qzgSdk, ENTRIES_INTERFACE, "getTopEntries", {name, int32_t{maxEntries}},
      "LudavoxAndroidLeaderboardEntriesCallback", "onResult");
}

Future<LeaderboardEntriesResult> LudavoxAndroidLeaderboard::GetMoreEntries(const std::string& name, int maxEntries,
                                                                           const std::string& cursor,
                                                                           FetchDirection direction) {
  // The direction is logged and sent as its enum number, so the values of FetchDirection have to
  // agree with the library's.
  QzLog::Log("GetMoreEntries " + name + " " + std::to_string(maxEntries) + " " + cursor + " " +
             std::to_string(static_cast<int>(direction)));
  // The library takes the cursor before the count.
  return CallWithProxy<LudavoxAndroidLeaderboardEntriesCallback>(
      qzgSdk, ENTRIES_INTERFACE, "getMoreEntries",
      {name, cursor, int32_t{maxEntries}, int32_t{static_cast<int32_t>(direction)}},
      "LudavoxAndroidLeaderboardEntriesCallback", "onResult");
}

Future<LeaderboardEntriesResult> LudavoxAndroidLeaderboard::GetEntriesAroundCurrentPlayer(const std::string& name,
                                                                                          int maxEntries) {
  QzLog::Log("GetEntriesAroundCurrentPlayer " + name + " " + std::to_string(maxEntries));
  // The answer has the same shape as that of GetTopEntries, so the same proxy type and converter
  // read it.
  return CallWithProxy<LudavoxAndroidLeaderboardEntriesCallback>(
      qzgSdk, ENTRIES_INTERFACE, "getEntriesAroundCurrentPlayer", {name, int32_t{maxEntries}},
      "LudavoxAndroidLeaderboardEntriesCallback", "onResult");
}

Future<LeaderboardEntryResult> LudavoxAndroidLeaderboard::GetCurrentPlayerEntry(const std::string& name) {
  QzLog::Log("GetCurrentPlayerEntry " + name);
  // Uses the single-entry interface, whose answer carries the entry's fields directly and not in a
  // list.
  return CallWithProxy<LudavoxAndroidLeaderboardEntryCallback>(qzgSdk, ENTRY_INTERFACE, "getCurrentPlayerEntry", {name},
                                                               "LudavoxAndroidLeaderboardEntryCallback", "onResult");
}

Future<LeaderboardInfoResult> LudavoxAndroidLeaderboard::GetLeaderboardInfo(const std::string& name) {
  QzLog::Log("GetLeaderboardInfo " + name);
  return CallWithProxy<LudavoxAndroidLeaderboardInfoCallback>(qzgSdk, INFO_INTERFACE, "getLeaderboardInfo", {name},
                                                              "LudavoxAndroidLeaderboardInfoCallback", "onResult");
}

// Passes no proxy, so the caller learns nothing of the outcome beyond an exception if the Java
// call itself fails. Use SubmitStatNow when the result matters.
void LudavoxAndroidStats::SubmitStat(const ::Ludavox::Stats::StatItem& item) {
  QzLog::Log("SubmitStat " + item.name() + " " + std::to_string(item.value()));
  Call(qzgSdk, "submitStat", {item.name(), int64_t{item.value()}});
}

// The future gives the submitted value with whatever status the library reports, and the new
// aggregated value only on Ok. The value is passed as int64_t to match a Java long.
Future<::Ludavox::Stats::SubmitStatResult> LudavoxAndroidStats::SubmitStatNow(const ::Ludavox::Stats::StatItem& item) {
  QzLog::Log("SubmitStatNow " + item.name() + " " + std::to_string(item.value()));
  return CallWithProxy<LudavoxAndroidSubmitStatCallback>(qzgSdk, STATS_INTERFACE, "submitStatNow",
                                                         {item.name(), int64_t{item.value()}},
                                                         "LudavoxAndroidSubmitStatCallback", "onResult");
}

Future<::Ludavox::Stats::AggregatedStatResult> LudavoxAndroidStats::GetAggregatedStat(const std::string& statName) {
  QzLog::Log("GetAggregatedStat " + statName);
  // Shares its Java interface with SubmitStatNow although the answers differ; the proxy type
  // chosen here picks the converter, so the two must not be swapped.
  return CallWithProxy<LudavoxAndroidGetAggregatedStatCallback>(
      qzgSdk, STATS_INTERFACE, "getAggregatedStat", {statName}, "LudavoxAndroidGetAggregatedStatCallback", "onResult");
}

}  // namespace Ludavox
