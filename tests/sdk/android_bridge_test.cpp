// The device bridge against a scripted Java side: the library's entry object is made and
// initialised once, every operation calls the library's method with its arguments in the
// library's order, the call-backs' answers are read by field name into the services' records,
// and an answer that cannot be read completes its future with ErrorUnknown instead of leaving
// its caller waiting.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

#include "engine/platform/java_bridge.h"
#include "foundation/assets/foundation_assets.h"
#include "sdk/ludavox_codec.h"
#include "sdk/ludavox_events.h"
#include "sdk/ludavox_sdk_android.h"
#include "support/app_fixture.h"

namespace android_bridge_test {
namespace {

using namespace Ludavox;
namespace java = engine::java;
using java::ObjectRef;
using java::Value;

// A Java object of the script: fields, methods, or a list's elements.
struct FakeObject : java::JavaObject {
  explicit FakeObject(std::string n) : name(std::move(n)) {}
  std::string name;
  std::map<std::string, Value> fields;
  std::map<std::string, std::function<Value(const std::vector<Value>&)>> methods;
  std::optional<std::vector<Value>> list;
  std::shared_ptr<java::Proxy> proxy;  // set on proxies
  std::string interfaceName;
};

std::shared_ptr<FakeObject> Obj(std::map<std::string, Value> fields, std::string name = "result") {
  auto o = std::make_shared<FakeObject>(std::move(name));
  o->fields = std::move(fields);
  return o;
}
std::shared_ptr<FakeObject> List(std::vector<Value> elements) {
  auto o = std::make_shared<FakeObject>("list");
  o->list = std::move(elements);
  return o;
}

struct Recorded {
  std::string target, method;
  std::vector<Value> args;
};

class FakeBridge : public java::JavaBridge {
 public:
  std::shared_ptr<FakeObject> activity = std::make_shared<FakeObject>("activity");
  std::shared_ptr<FakeObject> context = std::make_shared<FakeObject>("context");
  std::shared_ptr<FakeObject> sdk;
  std::vector<std::string> made;
  std::vector<Recorded> calls;
  std::map<std::string, Value> answers;  // what the entry object's methods answer

  FakeBridge() {
    activity->methods["getApplicationContext"] = [this](const auto&) -> Value { return ObjectRef(context); };
  }

  ObjectRef NewObject(const std::string& className, const std::vector<Value>&) override {
    made.push_back(className);
    sdk = std::make_shared<FakeObject>("sdk");
    return sdk;
  }
  Value CallMethod(const ObjectRef& target, const std::string& method, const std::vector<Value>& args) override {
    auto* o = static_cast<FakeObject*>(target.get());
    if (!o) throw java::JavaError("null target for " + method);
    calls.push_back({o->name, method, args});
    if (o->list) {
      if (method == "size") return int32_t(o->list->size());
      if (method == "get") return o->list->at(std::get<int32_t>(args.at(0)));
    }
    if (auto m = o->methods.find(method); m != o->methods.end()) return m->second(args);
    if (o == sdk.get())
      if (auto a = answers.find(method); a != answers.end()) return a->second;
    return {};
  }
  Value CallStatic(const std::string&, const std::string& method, const std::vector<Value>&) override {
    throw java::JavaError("no static " + method);
  }
  Value GetField(const ObjectRef& target, const std::string& field) override {
    auto* o = static_cast<FakeObject*>(target.get());
    auto f = o->fields.find(field);
    return f == o->fields.end() ? Value{} : f->second;
  }
  ObjectRef CurrentActivity() override { return activity; }
  ObjectRef CreateProxy(const std::string& interfaceName, std::shared_ptr<java::Proxy> handler) override {
    auto p = std::make_shared<FakeObject>("proxy");
    p->proxy = std::move(handler);
    p->interfaceName = interfaceName;
    return p;
  }
  void AttachCurrentThread() override {}
  void DetachCurrentThread() override {}

  // The calls made on the entry object, by method name.
  std::vector<Recorded> SdkCalls(const std::string& method) const {
    std::vector<Recorded> out;
    for (const auto& c : calls)
      if (c.target == "sdk" && c.method == method) out.push_back(c);
    return out;
  }
  // The proxy passed last to the method; the library calls it back from its own thread.
  FakeObject& ProxyOf(const std::string& method) const {
    auto c = SdkCalls(method);
    return *static_cast<FakeObject*>(std::get<ObjectRef>(c.back().args.back()).get());
  }
  void Answer(const std::string& method, std::string callbackMethod, std::vector<Value> args) const {
    std::shared_ptr<java::Proxy> proxy = ProxyOf(method).proxy;
    std::thread library([&] { proxy->Invoke(callbackMethod, args); });
    library.join();
  }
};

class AndroidBridgeTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("android_bridge");
    RegisterFoundationAssetTypes();
    bridge = std::make_shared<FakeBridge>();
    java::InstallBridge(bridge);
    impl = std::make_shared<LudavoxSdkAndroidImpl>(std::make_shared<UnavailableCrashReporterClient>());
  }
  void TearDown() override { CloseApp(); }
  bool AnyLogHas(const std::string& part) const {
    for (const auto& [type, message] : logs)
      if (message.find(part) != std::string::npos) return true;
    return false;
  }
  std::shared_ptr<FakeBridge> bridge;
  std::shared_ptr<LudavoxSdkAndroidImpl> impl;
};

TEST_F(AndroidBridgeTest, TheEntryObjectIsMadeOnceAndItsNoticeProxyFeedsTheQueue) {
  impl->HideLudavoxMenu();
  impl->ShowLudavoxAccessButton();
  EXPECT_EQ(bridge->made, std::vector<std::string>{"com.ludavox.kelvo.api.QzKelvoSdk"});
  auto init = bridge->SdkCalls("init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(std::get<ObjectRef>(init[0].args[0]), ObjectRef(bridge->context));
  FakeObject& notices = bridge->ProxyOf("registerLudavoxCallback");
  EXPECT_EQ(notices.interfaceName, "com.ludavox.kelvo.api.LudavoxPluginCallback");

  const std::string notice = R"({"eventId":"onLudavoxUiVisible","eventMsg":"token-xyz"})";
  std::thread library([&] { notices.proxy->Invoke("onQzEvent", {notice}); });
  library.join();
  EXPECT_EQ(LudavoxEventSenderImpl::Pending(), 1u);
  app->Step(1.0f / 60);
  EXPECT_FALSE(AnyLogHas("token-xyz")) << "a notice's content stays out of the log";
}

TEST_F(AndroidBridgeTest, EachOperationCallsTheLibraryWithItsArgumentsInTheLibrarysOrder) {
  const Value activity = ObjectRef(bridge->activity);
  struct Case {
    std::function<void()> call;
    const char* method;
    std::vector<Value> args;  // without the trailing proxy
    bool proxy;
  } cases[] = {
      {[&] { impl->ShowLudavoxMenu(LudavoxSdk::TOP_RIGHT); }, "showLudavoxMenu", {activity, int32_t{2}}, false},
      {[&] {
         impl->SetLocale({"en", "US", ""});
       },
       "setLocale",
       {"en", "US", ""},
       false},
      {[&] { impl->OnMessagingEvent(MessagingEventType::PushNotificationIgnored, "{}"); },
       "onMessagingEvent",
       {int32_t{4}, "{}"},
       false},
      {[&] { impl->OnDeeplinkReceived("x://y", true); }, "onDeeplinkReceived", {"x://y", true}, false},
      {[&] { impl->GetLeaderboards()->GetMoreEntries("board", 10, "cur", FetchDirection::After); },
       "getMoreEntries",
       {"board", "cur", int32_t{10}, int32_t{1}},
       true},
      {[&] { impl->GetLeaderboards()->GetTopEntries("board", 5); }, "getTopEntries", {"board", int32_t{5}}, true},
      {[&] { impl->GetStats()->SubmitStat(Stats::StatItem("kills", 7)); }, "submitStat", {"kills", int64_t{7}}, false},
      {[&] { impl->GetStats()->SubmitStatNow(Stats::StatItem("kills", 8)); },
       "submitStatNow",
       {"kills", int64_t{8}},
       true},
      {[&] { impl->SaveSlot("s", LudavoxCloudSave::SlotInfo()); }, "saveSlot", {"s", Value{}}, true},
      {[&] {
         impl->SaveSlot("s", LudavoxCloudSave::SlotInfo(LudavoxCloudSave::Bytes{'h', 'i', '!'}));
       },
       "saveSlot",
       {"s", "aGkh"},
       true},
      {[&] { impl->ResolveConflict("s", LudavoxCloudSave::CloudSaveResolution::KeepRemote); },
       "resolveConflict",
       {"s", int32_t{1}},
       true},
      {[&] {
         impl->GetPlayerIdentities({"a", "b"});
       },
       "getPlayerIdentities",
       {java::StringArray{"a", "b"}},
       true},
  };
  for (const Case& c : cases) {
    bridge->calls.clear();
    c.call();
    auto made = bridge->SdkCalls(c.method);
    ASSERT_EQ(made.size(), 1u) << c.method;
    std::vector<Value> args = made[0].args;
    if (c.proxy) {
      ASSERT_FALSE(args.empty());
      EXPECT_TRUE(std::holds_alternative<ObjectRef>(args.back())) << c.method << ": the proxy comes last";
      args.pop_back();
    }
    EXPECT_EQ(args, c.args) << c.method;
  }
  EXPECT_EQ(impl->GetLeaderboards(), impl->GetLeaderboards()) << "the services are made once";
  EXPECT_EQ(impl->GetStats(), impl->GetStats());
}

TEST_F(AndroidBridgeTest, AReadInConflictGivesTheLocalSlotAndBothCopies) {
  auto read = impl->ReadSlot("highscores");
  auto remote = std::make_shared<FakeObject>("payload");
  remote->methods["toString"] = [](const auto&) -> Value { return std::string("cmVtb3Rl"); };        // "remote"
  bridge->Answer("readSlot", "onResult", {int32_t{1}, std::string("bG9jYWw="), ObjectRef(remote)});  // "local"
  LudavoxCloudSave::ReadSlotResult r = read.Get();
  using B = LudavoxCloudSave::Bytes;
  EXPECT_EQ(r.status, LudavoxCloudSave::CloudSaveStatus::SlotConflict);
  ASSERT_TRUE(r.slotInfo && r.conflictResolution);
  EXPECT_EQ(r.slotInfo->GetDataBytes(), (B{'l', 'o', 'c', 'a', 'l'}));
  EXPECT_EQ(r.conflictResolution->local.GetDataBytes(), (B{'l', 'o', 'c', 'a', 'l'}));
  EXPECT_EQ(r.conflictResolution->remote.GetDataBytes(), (B{'r', 'e', 'm', 'o', 't', 'e'}));

  auto saved = impl->SaveSlot("highscores", LudavoxCloudSave::SlotInfo(B{1}));
  bridge->Answer("saveSlot", "onResult", {int32_t{0}, Value{}, Value{}});
  EXPECT_FALSE(saved.Get().conflictResolution) << "only a conflict carries the copies";

  auto ids = impl->GetSlotIds();
  bridge->Answer("getSlotIds", "onResult", {int32_t{0}, ObjectRef(List({std::string("a"), std::string("b")}))});
  EXPECT_EQ(ids.Get().slotIds, (std::vector<std::string>{"a", "b"}));
  auto none = impl->GetSlotIds();
  bridge->Answer("getSlotIds", "onResult", {int32_t{0}, Value{}});
  EXPECT_TRUE(none.Get().slotIds.empty());
}

TEST_F(AndroidBridgeTest, AnAnswerThatCannotBeReadCompletesWithErrorUnknown) {
  auto read = impl->ReadSlot("highscores");
  bridge->Answer("readSlot", "onResult", {int32_t{0}, std::string("not*base64"), Value{}});
  EXPECT_EQ(read.Get().status, LudavoxCloudSave::CloudSaveStatus::ErrorUnknown);

  auto info = impl->GetLeaderboards()->GetLeaderboardInfo("board");
  bridge->Answer("getLeaderboardInfo", "onResult", {ObjectRef(Obj({{"status", std::string("zero")}}))});
  EXPECT_EQ(info.Get().status, LeaderboardStatus::ErrorUnknown);

  auto top = impl->GetLeaderboards()->GetTopEntries("board", 3);
  bridge->Answer("getTopEntries", "onResult", {Value{}});
  EXPECT_EQ(top.Get().status, LeaderboardStatus::ErrorUnknown) << "a null answer";
  app->Step(1.0f / 60);
  EXPECT_GE(Logged(engine::LogType::Error, "cannot read the library's answer"), 2);
}

TEST_F(AndroidBridgeTest, LeaderboardStatAndIdentityAnswersAreReadByFieldName) {
  auto entry = [](int32_t pos, const char* id, Value handle) {
    return ObjectRef(Obj({{"position", pos},
                          {"rank", int32_t(pos + 10)},
                          {"score", int64_t(1000 * pos)},
                          {"playerId", std::string(id)},
                          {"handle", handle}}));
  };
  auto top = impl->GetLeaderboards()->GetTopEntries("board", 3);
  bridge->Answer("getTopEntries", "onResult",
                 {ObjectRef(Obj({{"status", int32_t{0}},
                                 {"startCursor", std::string("s")},
                                 {"endCursor", std::string("e")},
                                 {"hasMoreAfterEnd", true},
                                 {"hasMoreBeforeStart", false},
                                 {"entries", ObjectRef(List({entry(1, "p1", std::string("one")), Value{},
                                                             entry(2, "p2", std::string(""))}))}}))});
  LeaderboardEntriesResult page = top.Get();
  ASSERT_TRUE(page.page);
  ASSERT_EQ(page.page->leaderboardEntries.size(), 2u) << "the null element is skipped";
  EXPECT_EQ(page.page->leaderboardEntries[0].playerIdentity.handle, std::optional<std::string>("one"));
  EXPECT_EQ(page.page->leaderboardEntries[1].score, 2000);
  EXPECT_EQ(page.page->leaderboardEntries[1].rank, 12);
  EXPECT_FALSE(page.page->leaderboardEntries[1].playerIdentity.handle);
  EXPECT_TRUE(page.page->hasMoreAfterEnd);

  auto noEnd = impl->GetLeaderboards()->GetEntriesAroundCurrentPlayer("board", 3);
  bridge->Answer("getEntriesAroundCurrentPlayer", "onResult",
                 {ObjectRef(Obj({{"status", int32_t{0}},
                                 {"startCursor", std::string("s")},
                                 {"hasMoreAfterEnd", false},
                                 {"hasMoreBeforeStart", false}}))});
  LeaderboardEntriesResult missing = noEnd.Get();
  EXPECT_EQ(missing.status, LeaderboardStatus::Ok);
  EXPECT_FALSE(missing.page) << "no end cursor, no page";

  auto submitted = impl->GetStats()->SubmitStatNow(Stats::StatItem("kills", 3));
  bridge->Answer("submitStatNow", "onResult",
                 {ObjectRef(Obj({{"status", int32_t{1003}},
                                 {"statName", std::string("kills")},
                                 {"submittedStatValue", int64_t{3}},
                                 {"aggregatedStatValue", int64_t{0}}}))});
  Stats::SubmitStatResult s = submitted.Get();
  EXPECT_EQ(s.status, Stats::StatsStatus::ErrorNetwork);
  ASSERT_TRUE(s.submittedStat);
  EXPECT_EQ(s.submittedStat->value(), 3);
  EXPECT_FALSE(s.aggregatedStat) << "a failed submission names the submitted stat only";

  auto identity = [](int32_t status, const char* id) {
    return ObjectRef(Obj({{"status", status}, {"playerId", std::string(id)}, {"handle", std::string("h-") + id}}));
  };
  auto lookup = impl->GetPlayerIdentities({"a", "b"});
  bridge->Answer("getPlayerIdentities", "onGetPlayerIdentities",
                 {ObjectRef(Obj({{"status", int32_t{0}},
                                 {"playerIdentities", ObjectRef(List({identity(0, "a"), identity(1, "b")}))}}))});
  GetPlayerIdentitiesResult ids = lookup.Get();
  ASSERT_TRUE(ids.identities);
  EXPECT_FALSE(ids.description);
  ASSERT_TRUE(ids.identities->at("a").playerIdentity);
  EXPECT_EQ(ids.identities->at("a").playerIdentity->handle, std::optional<std::string>("h-a"));
  EXPECT_EQ(ids.identities->at("b").status, PlayerIdentityStatus::NotFound);
  EXPECT_FALSE(ids.identities->at("b").playerIdentity);
}

TEST_F(AndroidBridgeTest, TheCurrentPlayerAndTheCrashConfigurationAreReadThroughMethods) {
  bridge->answers["getCurrentPlayer"] = Value{};
  EXPECT_FALSE(impl->GetCurrentPlayer());
  auto player = std::make_shared<FakeObject>("player");
  player->methods["getPlayerId"] = [](const auto&) -> Value { return std::string("P1"); };
  player->methods["getHandle"] = [](const auto&) -> Value { return std::string("Hero"); };
  bridge->answers["getCurrentPlayer"] = ObjectRef(player);
  std::optional<PlayerIdentity> current = impl->GetCurrentPlayer();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->playerId, "P1");
  EXPECT_EQ(current->handle, std::optional<std::string>("Hero"));

  auto config = std::make_shared<FakeObject>("config");
  config->methods["getProjectId"] = [](const auto&) -> Value {
    return std::string("0123456789abcdef0123456789abcdef");
  };
  config->methods["getGuid"] = [](const auto&) -> Value { return std::string("guid-7"); };
  config->methods["getAbTestCount"] = [](const auto&) -> Value { return int32_t{2}; };
  config->methods["getAbTestNumber"] = [](const auto& a) -> Value {
    return "t" + std::to_string(std::get<int32_t>(a[0]));
  };
  config->methods["getAbCellNumber"] = [](const auto& a) -> Value {
    return "c" + std::to_string(std::get<int32_t>(a[0]));
  };
  bridge->answers["getCrashReporterConfig"] = ObjectRef(config);
  std::optional<CrashReporterConfig> c = impl->GetCrashReporterConfig();
  ASSERT_TRUE(c && c->abList);
  EXPECT_EQ(c->guid, "guid-7");
  ASSERT_EQ(c->abList->size(), 2u);
  EXPECT_EQ((*c->abList)[1].testId, "t1");
  EXPECT_EQ((*c->abList)[1].cellId, "c1");
  app->Step(1.0f / 60);
  EXPECT_FALSE(AnyLogHas("guid-7"));
}

TEST_F(AndroidBridgeTest, AndroidGetsTheBridgeOnlyWhereJavaIsReachable) {
  SdkProvider::InitializeSdkImpl(SdkPlatform::Android);
  EXPECT_TRUE(std::dynamic_pointer_cast<LudavoxSdkAndroidImpl>(SdkProvider::GetSdk()));
  EXPECT_EQ(bridge->SdkCalls("getCrashReporterConfig").size(), 1u) << "the crash reporter starts at once";
  engine::Application::ResetStatics();
  EXPECT_FALSE(java::Available());
  EXPECT_THROW(SdkProvider::InitializeSdkImpl(SdkPlatform::Android), std::runtime_error);
}

}  // namespace
}  // namespace android_bridge_test
