// The device bridge against the Java side, the same cases on each kind of it (a scripted fake, and
// the publisher library's stand-in in a desktop VM through JNI): the library's entry object is made
// and initialised once, every operation calls the library's method with its arguments in the
// library's order, the call-backs' answers are read by field name into the services' records, an
// answer that cannot be read completes its future with ErrorUnknown instead of leaving its caller
// waiting, and a Java call that fails reaches the operation's caller.

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/java_bridge.h"
#include "foundation/assets/foundation_assets.h"
#include "sdk/java_sides.h"
#include "sdk/ludavox_codec.h"
#include "sdk/ludavox_events.h"
#include "sdk/ludavox_sdk_android.h"
#include "support/app_fixture.h"
#if SHARDLANE_JNI
#include "engine/platform/jni/java_bridge_jni.h"
#endif

namespace android_bridge_test {
namespace {

using namespace Ludavox;
namespace java = engine::java;
using java::ObjectRef;
using java::Value;
using java_sides::Kind;

// Ends in a dot so that a class name can be appended directly, as in the prefix plus
// "LeaderboardEntry".
constexpr const char* kLeaderboards = "com.ludavox.kelvo.api.leaderboards.";

// Each test body runs once per Kind. It acts through impl and looks at or answers the Java half
// through side, so nothing in a body may depend on which kind is running.
class AndroidBridgeTest : public test_support::LoggedAppTest, public testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    OpenLoggedApp("android_bridge");
    RegisterFoundationAssetTypes();
    // The bridge of this test's own side is installed before impl is made, so the calls impl makes
    // land on a side with no calls from an earlier test.
    side = java_sides::Make(GetParam());
    java::InstallBridge(side->Bridge());
    impl = std::make_shared<LudavoxSdkAndroidImpl>(std::make_shared<UnavailableCrashReporterClient>());
  }
  // Order matters: impl goes before the app closes, and side, which hands out the recorded
  // arguments and proxies, goes last. The handle count below is meaningful only after all three,
  // when the locals of the test body have gone too.
  void TearDown() override {
    impl.reset();
    CloseApp();
    side.reset();
#if SHARDLANE_JNI
    // The count is of JNI global references, so it is checked only for the kind that runs a real
    // VM.
    if (GetParam() == Kind::Jvm) {
      EXPECT_EQ(java::JniGlobalReferences(), 0u) << "every handle on a Java object is let go with its last holder";
    }
#endif
  }
  // Looks for a substring in the captured messages and ignores their type, so it serves to show
  // that a text was logged at no level.
  bool AnyLogHas(const std::string& part) const {
    for (const auto& [type, message] : logs)
      if (message.find(part) != std::string::npos) return true;
    return false;
  }
  // The proxy passed last to the entry object's latest call of the method.
  ObjectRef ProxyOf(const std::string& method) {
    // Only the latest call counts. When an operation is started twice, the first must be answered
    // before the second starts, or its proxy can no longer be reached from here. Gives null when
    // the method was not called or had no arguments.
    auto calls = side->Calls(method);
    if (calls.empty() || calls.back().empty()) return nullptr;
    return java::ToObject(calls.back().back(), "the proxy");
  }
  // Completes the operation the test has just started by calling back on its proxy. Returns void
  // because ASSERT_TRUE can only be used in a function that does.
  void Answer(const std::string& method, const std::string& callbackMethod, const std::vector<Value>& args) {
    ObjectRef proxy = ProxyOf(method);
    ASSERT_TRUE(proxy) << method << " was given no proxy";
    side->Answer(proxy, callbackMethod, args);
  }
  // Sizes are compared first so that the loop stays inside both lists. Each pair goes through
  // side->Same because a value may be a Java object, which only its side can compare.
  bool SameArgs(const std::vector<Value>& got, const std::vector<Value>& want) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
      if (!side->Same(got[i], want[i])) return false;
    return true;
  }

  // Declared before impl, so that even without the resets in TearDown impl would be destroyed
  // first.
  std::unique_ptr<java_sides::JavaSide> side;
  std::shared_ptr<LudavoxSdkAndroidImpl> impl;
};

TEST_P(AndroidBridgeTest, TheEntryObjectIsMadeOnceAndItsNoticeProxyFeedsTheQueue) {
  impl->HideLudavoxMenu();
  // A second operation on the same impl: had the entry object not been kept from the first, the
  // count below would be 2.
  impl->ShowLudavoxAccessButton();
  EXPECT_EQ(side->EntryObjectsMade(), 1);
  auto init = side->Calls("init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_TRUE(SameArgs(init[0], {side->Context()})) << "initialised with the application context";
  ObjectRef notices = ProxyOf("registerLudavoxCallback");
  ASSERT_TRUE(notices);
  EXPECT_EQ(side->InterfaceOf(notices), "com.ludavox.kelvo.api.LudavoxPluginCallback");

  // The message holds a distinctive marker that the log search at the end can look for.
  const std::string notice = R"({"eventId":"onLudavoxUiVisible","eventMsg":"token-xyz"})";
  // The queue is reached through a static call and may already hold events, so the test compares
  // against the count before the notice, not against a fixed number.
  const size_t queued = LudavoxEventSenderImpl::Pending();
  side->Answer(notices, "onQzEvent", {notice});
  EXPECT_EQ(LudavoxEventSenderImpl::Pending(), queued + 1);
  // Runs a frame before the log is searched, so that lines written while the frame handles events
  // are covered too.
  app->Step(1.0f / 60);
  EXPECT_FALSE(AnyLogHas("token-xyz")) << "a notice's content stays out of the log";
}

// A table of calls, each checked for method, arguments and proxy interface. The order can differ
// from the C++ one: GetMoreEntries takes board, 10, "cur", After, but the library receives board,
// "cur", 10, 1.
TEST_P(AndroidBridgeTest, EachOperationCallsTheLibraryWithItsArgumentsInTheLibrarysOrder) {
  const Value activity = side->Activity();
  // A row with a null proxy expects args to be the whole argument list. Otherwise the proxy is
  // checked by its interface and taken off before the lists are compared.
  struct Case {
    std::function<void()> call;
    const char* method;
    std::vector<Value> args;  // without the trailing proxy
    const char* proxy;        // the interface of the trailing proxy, if any
  } cases[] = {
      {[&] { impl->ShowLudavoxMenu(LudavoxSdk::TOP_RIGHT); }, "showLudavoxMenu", {activity, int32_t{2}}, nullptr},
      {[&] {
         // The three strings go out as three separate arguments, and the empty one keeps its
         // place.
         impl->SetLocale({"en", "US", ""});
       },
       "setLocale",
       {"en", "US", ""},
       nullptr},
      {[&] { impl->OnMessagingEvent(MessagingEventType::PushNotificationIgnored, "{}"); },
       "onMessagingEvent",
       {int32_t{4}, "{}"},
       nullptr},
      {[&] { impl->OnDeeplinkReceived("x://y", true); }, "onDeeplinkReceived", {"x://y", true}, nullptr},
      {[&] { impl->GetLeaderboards()->GetMoreEntries("board", 10, "cur", FetchDirection::After); },
       "getMoreEntries",
       {"board", "cur", int32_t{10}, int32_t{1}},
       "com.ludavox.kelvo.api.leaderboards.LeaderboardEntriesCallback"},
      {[&] { impl->GetLeaderboards()->GetTopEntries("board", 5); },
       "getTopEntries",
       {"board", int32_t{5}},
       "com.ludavox.kelvo.api.leaderboards.LeaderboardEntriesCallback"},
      {[&] { impl->GetStats()->SubmitStat(Stats::StatItem("kills", 7)); },
       "submitStat",
       {"kills", int64_t{7}},
       nullptr},
      {[&] { impl->GetStats()->SubmitStatNow(Stats::StatItem("kills", 8)); },
       "submitStatNow",
       {"kills", int64_t{8}},
       "com.ludavox.kelvo.api.stats.StatsCallback"},
      {[&] { impl->SaveSlot("s", LudavoxCloudSave::SlotInfo()); },
       "saveSlot",
       {"s", Value{}},
       "com.ludavox.kelvo.api.cloudsave.CloudSaveCallback"},
      {[&] {
         // Slot bytes travel as base64 text: the three bytes "hi!" become "aGkh". The row above,
         // whose SlotInfo has no bytes, expects a null instead of an empty string.
         impl->SaveSlot("s", LudavoxCloudSave::SlotInfo(LudavoxCloudSave::Bytes{'h', 'i', '!'}));
       },
       "saveSlot",
       {"s", "aGkh"},
       "com.ludavox.kelvo.api.cloudsave.CloudSaveCallback"},
      {[&] { impl->ResolveConflict("s", LudavoxCloudSave::CloudSaveResolution::KeepRemote); },
       "resolveConflict",
       {"s", int32_t{1}},
       "com.ludavox.kelvo.api.cloudsave.CloudSaveCallback"},
      {[&] { impl->GetSlotIds(); }, "getSlotIds", {}, "com.ludavox.kelvo.api.cloudsave.GetSlotIdsCallback"},
      {[&] {
         // Unlike the locale's strings, the ids go out together as one string array argument.
         impl->GetPlayerIdentities({"a", "b"});
       },
       "getPlayerIdentities",
       {java::StringArray{"a", "b"}},
       "com.ludavox.kelvo.api.player.GetPlayerIdentitiesCallback"},
  };
  for (const Case& c : cases) {
    // Counted per row because a method can appear twice: the second saveSlot row starts at 1 and
    // expects 2. This also proves that the last recorded call is the one this row made.
    const size_t before = side->Calls(c.method).size();
    c.call();
    auto made = side->Calls(c.method);
    ASSERT_EQ(made.size(), before + 1) << c.method;
    std::vector<Value> args = made.back();
    if (c.proxy) {
      ASSERT_FALSE(args.empty()) << c.method;
      EXPECT_EQ(side->InterfaceOf(java::ToObject(args.back(), "the proxy")), c.proxy)
          << c.method << ": the proxy comes last";
      // With the proxy gone, getSlotIds leaves an empty list, which matches its empty args.
      args.pop_back();
    }
    EXPECT_TRUE(SameArgs(args, c.args)) << c.method;
  }
  EXPECT_EQ(impl->GetLeaderboards(), impl->GetLeaderboards()) << "the services are made once";
  EXPECT_EQ(impl->GetStats(), impl->GetStats());
}

// The pattern here and in the tests below is to start the operation, answer its proxy, and only
// then call Get on the future.
TEST_P(AndroidBridgeTest, AReadInConflictGivesTheLocalSlotAndBothCopies) {
  auto read = impl->ReadSlot("highscores");
  // Status 1 is read as SlotConflict. The copies come in two forms, a plain string and a text made
  // by the side, and both must decode.
  Answer("readSlot", "onResult", {int32_t{1}, std::string("bG9jYWw="), side->Text("cmVtb3Rl")});  // "local", "remote"
  LudavoxCloudSave::ReadSlotResult r = read.Get();
  using B = LudavoxCloudSave::Bytes;
  EXPECT_EQ(r.status, LudavoxCloudSave::CloudSaveStatus::SlotConflict);
  ASSERT_TRUE(r.slotInfo && r.conflictResolution);
  EXPECT_EQ(r.slotInfo->GetDataBytes(), (B{'l', 'o', 'c', 'a', 'l'}));
  EXPECT_EQ(r.conflictResolution->local.GetDataBytes(), (B{'l', 'o', 'c', 'a', 'l'}));
  EXPECT_EQ(r.conflictResolution->remote.GetDataBytes(), (B{'r', 'e', 'm', 'o', 't', 'e'}));

  auto saved = impl->SaveSlot("highscores", LudavoxCloudSave::SlotInfo(B{1}));
  // Status 0 with both copies null is an ordinary success.
  Answer("saveSlot", "onResult", {int32_t{0}, Value{}, Value{}});
  EXPECT_FALSE(saved.Get().conflictResolution) << "only a conflict carries the copies";

  auto ids = impl->GetSlotIds();
  Answer("getSlotIds", "onResult", {int32_t{0}, side->List({std::string("a"), std::string("b")})});
  EXPECT_EQ(ids.Get().slotIds, (std::vector<std::string>{"a", "b"}));
  auto none = impl->GetSlotIds();
  // A null list with status 0 is read as no ids, not as an error. The answer reaches the second
  // request because ProxyOf takes the latest call.
  Answer("getSlotIds", "onResult", {int32_t{0}, Value{}});
  EXPECT_TRUE(none.Get().slotIds.empty());
}

// Covers three kinds of unreadable answer: text that does not decode, an object of the wrong
// shape, and null.
TEST_P(AndroidBridgeTest, AnAnswerThatCannotBeReadCompletesWithErrorUnknown) {
  auto read = impl->ReadSlot("highscores");
  // The asterisk is not in the base64 alphabet. The status passed is 0, so the result shows that
  // an undecodable copy overrides a reported success.
  Answer("readSlot", "onResult", {int32_t{0}, std::string("not*base64"), Value{}});
  EXPECT_EQ(read.Get().status, LudavoxCloudSave::CloudSaveStatus::ErrorUnknown);

  auto info = impl->GetLeaderboards()->GetLeaderboardInfo("board");
  // The status field holds text where the other answers have a 32-bit integer.
  Answer("getLeaderboardInfo", "onResult", {side->Record("shardlane.test.MisshapenInfoResult", {{"status", "zero"}})});
  EXPECT_EQ(info.Get().status, LeaderboardStatus::ErrorUnknown);

  auto top = impl->GetLeaderboards()->GetTopEntries("board", 3);
  Answer("getTopEntries", "onResult", {Value{}});
  EXPECT_EQ(top.Get().status, LeaderboardStatus::ErrorUnknown) << "a null answer";
  app->Step(1.0f / 60);
  EXPECT_GE(Logged(engine::LogType::Error, "cannot read the library's answer"), 2);
}

TEST_P(AndroidBridgeTest, LeaderboardStatAndIdentityAnswersAreReadByFieldName) {
  // Rank and score are derived from the position, so each field has a different value and a mix-up
  // would show: position 2 gives rank 12 and score 2000. The handle is a Value so that a caller
  // can pass any form of it.
  auto entry = [&](int32_t pos, const char* id, Value handle) {
    return side->Record(std::string(kLeaderboards) + "LeaderboardEntry", {{"position", pos},
                                                                          {"rank", int32_t(pos + 10)},
                                                                          {"score", int64_t(1000 * pos)},
                                                                          {"playerId", std::string(id)},
                                                                          {"handle", handle}});
  };
  auto top = impl->GetLeaderboards()->GetTopEntries("board", 3);
  Answer(
      "getTopEntries", "onResult",
      {side->Record(
          std::string(kLeaderboards) + "LeaderboardEntriesResult",
          {{"status", int32_t{0}},
           {"startCursor", std::string("s")},
           {"endCursor", std::string("e")},
           {"hasMoreAfterEnd", true},
           {"hasMoreBeforeStart", false},
           {"entries", side->List({entry(1, "p1", std::string("one")), Value{}, entry(2, "p2", std::string(""))})}})});
  LeaderboardEntriesResult page = top.Get();
  ASSERT_TRUE(page.page);
  ASSERT_EQ(page.page->leaderboardEntries.size(), 2u) << "the null element is skipped";
  EXPECT_EQ(page.page->leaderboardEntries[0].playerIdentity.handle, std::optional<std::string>("one"));
  // Index 1 is "p2", not the null between the entries, hence 1000 * 2.
  EXPECT_EQ(page.page->leaderboardEntries[1].score, 2000);
  EXPECT_EQ(page.page->leaderboardEntries[1].rank, 12);
  // An empty handle string is read as no handle at all.
  EXPECT_FALSE(page.page->leaderboardEntries[1].playerIdentity.handle);
  EXPECT_TRUE(page.page->hasMoreAfterEnd);

  auto noEnd = impl->GetLeaderboards()->GetEntriesAroundCurrentPlayer("board", 3);
  // Only the end cursor and the entries are null here; the status is still 0, so the result is Ok
  // but without a page.
  Answer("getEntriesAroundCurrentPlayer", "onResult",
         {side->Record(std::string(kLeaderboards) + "LeaderboardEntriesResult", {{"status", int32_t{0}},
                                                                                 {"startCursor", std::string("s")},
                                                                                 {"endCursor", Value{}},
                                                                                 {"hasMoreAfterEnd", false},
                                                                                 {"hasMoreBeforeStart", false},
                                                                                 {"entries", Value{}}})});
  LeaderboardEntriesResult missing = noEnd.Get();
  EXPECT_EQ(missing.status, LeaderboardStatus::Ok);
  EXPECT_FALSE(missing.page) << "no end cursor, no page";

  auto mine = impl->GetLeaderboards()->GetCurrentPlayerEntry("board");
  // The score is 2 to the power 40, whose low 32 bits are zero, so reading it as a 32-bit integer
  // would give 0.
  Answer("getCurrentPlayerEntry", "onResult",
         {side->Record(std::string(kLeaderboards) + "LeaderboardEntryResult", {{"status", int32_t{0}},
                                                                               {"position", int32_t{4}},
                                                                               {"rank", int32_t{9}},
                                                                               {"score", int64_t{1} << 40},
                                                                               {"playerId", std::string("me")},
                                                                               {"handle", Value{}}})});
  LeaderboardEntryResult own = mine.Get();
  ASSERT_TRUE(own.entry) << "the status and the entry on one object";
  EXPECT_EQ(own.entry->score, int64_t{1} << 40);
  EXPECT_EQ(own.entry->playerIdentity.playerId, "me");

  auto submitted = impl->GetStats()->SubmitStatNow(Stats::StatItem("kills", 3));
  // Status 1003 is read as ErrorNetwork. The record still carries an aggregated value of 0, which
  // must not be passed on as a real total.
  Answer("submitStatNow", "onResult",
         {side->Record("com.ludavox.kelvo.api.stats.SubmitStatResult", {{"status", int32_t{1003}},
                                                                        {"statName", std::string("kills")},
                                                                        {"submittedStatValue", int64_t{3}},
                                                                        {"aggregatedStatValue", int64_t{0}}})});
  Stats::SubmitStatResult s = submitted.Get();
  EXPECT_EQ(s.status, Stats::StatsStatus::ErrorNetwork);
  ASSERT_TRUE(s.submittedStat);
  EXPECT_EQ(s.submittedStat->value(), 3);
  EXPECT_FALSE(s.aggregatedStat) << "a failed submission names the submitted stat only";

  // The handle is built from the id, "a" giving "h-a", and is filled in whatever the status.
  auto identity = [&](int32_t status, const char* id) {
    return side->Record("com.ludavox.kelvo.api.player.PlayerIdentityResult",
                        {{"status", status}, {"playerId", std::string(id)}, {"handle", std::string("h-") + id}});
  };
  auto lookup = impl->GetPlayerIdentities({"a", "b"});
  // This callback's method has its own name, not onResult. The answer holds one found player and
  // one with status 1.
  Answer("getPlayerIdentities", "onGetPlayerIdentities",
         {side->Record("com.ludavox.kelvo.api.player.GetPlayerIdentitiesResult",
                       {{"status", int32_t{0}},
                        {"description", Value{}},
                        {"playerIdentities", side->List({identity(0, "a"), identity(1, "b")})}})});
  GetPlayerIdentitiesResult ids = lookup.Get();
  ASSERT_TRUE(ids.identities);
  EXPECT_FALSE(ids.description);
  // The identities are looked up by player id, not by their place in the list.
  ASSERT_TRUE(ids.identities->at("a").playerIdentity);
  EXPECT_EQ(ids.identities->at("a").playerIdentity->handle, std::optional<std::string>("h-a"));
  EXPECT_EQ(ids.identities->at("b").status, PlayerIdentityStatus::NotFound);
  // The record for "b" did carry an id and the handle "h-b", but an identity that was not found
  // must not expose them.
  EXPECT_FALSE(ids.identities->at("b").playerIdentity);
}

// These two calls return their result directly, without a proxy, so the side is given the return
// value beforehand.
TEST_P(AndroidBridgeTest, TheCurrentPlayerAndTheCrashConfigurationAreReadThroughMethods) {
  // A null player becomes an empty optional.
  side->AnswerWith("getCurrentPlayer", Value{});
  EXPECT_FALSE(impl->GetCurrentPlayer());
  side->AnswerWith("getCurrentPlayer", side->Player("P1", "Hero"));
  std::optional<PlayerIdentity> current = impl->GetCurrentPlayer();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->playerId, "P1");
  EXPECT_EQ(current->handle, std::optional<std::string>("Hero"));

  side->AnswerWith("getCrashReporterConfig",
                   side->CrashConfig("0123456789abcdef0123456789abcdef", "guid-7", {"t0", "t1"}, {"c0", "c1"}));
  std::optional<CrashReporterConfig> c = impl->GetCrashReporterConfig();
  ASSERT_TRUE(c && c->abList);
  EXPECT_EQ(c->guid, "guid-7");
  ASSERT_EQ(c->abList->size(), 2u);
  // The test ids and cell ids arrive as two parallel arrays and are paired by index, so element 1
  // joins "t1" with "c1".
  EXPECT_EQ((*c->abList)[1].testId, "t1");
  EXPECT_EQ((*c->abList)[1].cellId, "c1");
  app->Step(1.0f / 60);
  EXPECT_FALSE(AnyLogHas("guid-7"));
}

TEST_P(AndroidBridgeTest, AJavaCallThatFailsReachesTheOperationsCaller) {
  side->AnswerWith("getKelvoSdkVersion", std::string("4.2.0"));
  // The failure is set on top of the prepared answer and used up by one call, so the last line of
  // the test gets "4.2.0" again.
  side->FailNext("getKelvoSdkVersion", "the library is not ready");
  try {
    impl->GetKelvoSdkVersion();
    ADD_FAILURE() << "the failure was not raised";
  } catch (const java::JavaError& e) {
    // Searches for the Java message inside what() instead of comparing the whole, so other text
    // may surround it.
    EXPECT_NE(std::string(e.what()).find("the library is not ready"), std::string::npos) << e.what();
  }
  EXPECT_EQ(impl->GetKelvoSdkVersion(), "4.2.0") << "the next call goes through";
}

TEST_P(AndroidBridgeTest, AndroidGetsTheBridgeOnlyWhereJavaIsReachable) {
  SdkProvider::InitializeSdkImpl(SdkPlatform::Android);
  EXPECT_TRUE(std::dynamic_pointer_cast<LudavoxSdkAndroidImpl>(SdkProvider::GetSdk()));
  // The side is new for this test, so the single call comes from initialising the provider; making
  // the fixture's own impl asked for no configuration.
  EXPECT_EQ(side->Calls("getCrashReporterConfig").size(), 1u) << "the crash reporter starts at once";
  // Takes the installed bridge away, so it has to follow the checks that need one. The same
  // initialisation then throws instead of falling back to another implementation.
  engine::Application::ResetStatics();
  EXPECT_FALSE(java::Available());
  EXPECT_THROW(SdkProvider::InitializeSdkImpl(SdkPlatform::Android), std::runtime_error);
}

// Without this the parameterised tests would not run. The names returned become part of the test
// names, so googletest needs them to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(JavaSides, AndroidBridgeTest, testing::ValuesIn(java_sides::Kinds()),
                         [](const testing::TestParamInfo<Kind>& info) { return java_sides::KindName(info.param); });

}  // namespace
}  // namespace android_bridge_test
