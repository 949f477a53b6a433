// The layer in front of the publisher's library: one implementation per process however many ask
// at once, a crash reporter that cannot start leaves the game going, the notices reach the one
// receiver in order on the main thread, and what is malformed in them is dropped with an error
// that names it while the notices after it still arrive; nothing of a notice's content reaches
// the log.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/preferences.h"
#include "foundation/assets/foundation_assets.h"
#include "sdk/ludavox_events.h"
#include "sdk/ludavox_sdk.h"
#include "sdk/ludavox_sdk_dummy.h"
#include "support/app_fixture.h"

namespace ludavox_sdk_test {
namespace {

using namespace Ludavox;

class SdkTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("ludavox_sdk");
    RegisterFoundationAssetTypes();
  }
  void TearDown() override { CloseApp(); }

  bool AnyLogHas(const std::string& part) const {
    for (const auto& [type, message] : logs)
      if (message.find(part) != std::string::npos) return true;
    return false;
  }
};

// Keeps the order of the notices as short words, and the user states separately so that their
// profiles can be checked.
struct Recorder : Event::LudavoxEventReceiver {
  std::vector<std::string> calls;
  std::vector<LudavoxSdk::LudavoxSdkState> states;
  void OnLudavoxUIVisible() override { calls.push_back("visible"); }
  void OnLudavoxUIHidden() override { calls.push_back("hidden"); }
  void OnUserStateChange(const LudavoxSdk::LudavoxSdkState& s) override {
    calls.push_back("user");
    states.push_back(s);
  }
};

// Builds a user-state notice. The state is JSON carried as a string inside JSON, so its quotes are
// escaped once more: UserState("a") holds the eventMsg
// "{\"currentProfile\":{\"gamerProfileId\":\"a\",\"ludavoxAccessToken\":\"token-a\"}}". An empty
// id leaves its profile out altogether. Ids are inserted as they are, so they must not contain
// quotes or backslashes.
std::string UserState(const std::string& current, const std::string& previous = "") {
  auto profile = [](const std::string& id) {
    return "{\\\"gamerProfileId\\\":\\\"" + id + "\\\",\\\"ludavoxAccessToken\\\":\\\"token-" + id + "\\\"}";
  };
  std::string state = "{";
  if (!current.empty()) state += "\\\"currentProfile\\\":" + profile(current);
  if (!previous.empty())
    state += std::string(current.empty() ? "" : ",") + "\\\"previousProfile\\\":" + profile(previous);
  state += "}";
  return "{\"eventId\":\"onUserStateChange\",\"eventMsg\":\"" + state + "\"}";
}

// A platform implementation whose crash-reporter start fails, counting its starts.
struct FailingSetup : LudavoxSdkDummyImpl {
  // Static because the instance is made inside the factory, out of the test's reach. The count
  // outlives a test, so it is set to zero before use.
  static inline std::atomic<int> setups{0};
  void SetupCrashReporter() override {
    ++setups;
    throw std::runtime_error("the library answered the configuration request with nothing");
  }
};

TEST_F(SdkTest, OneImplementationIsMadeOnceHoweverManyAskAtOnce) {
  // The process-wide implementation has to be absent here, or the two threads would merely fetch a
  // finished one and the race to make it would go untested.
  EXPECT_FALSE(LudavoxSdk::IsInitialized());
  std::shared_ptr<SdkApi> a, b;
  std::thread first([&a] { a = SdkProvider::GetSdk(); });
  std::thread second([&b] { b = SdkProvider::GetSdk(); });
  first.join();
  second.join();
  app->Step(1.0f / 60);  // a worker thread's log lines reach the log on the next frame
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(LudavoxSdk::IsInitialized());
  // One start of the crash reporter for two requests: the thread that came second received the
  // finished implementation and did not set it up again.
  EXPECT_EQ(Logged(engine::LogType::Log, "LudavoxSdkDummyImpl SetupCrashReporter."), 1);
  EXPECT_EQ(a, SdkHolder::qzsdk());
  LudavoxSdk::HideLudavoxMenu();
  EXPECT_EQ(Logged(engine::LogType::Log, "LudavoxSdkDummyImpl HideLudavoxMenu."), 1);
  // The stand-in answers the fixed configuration; its key is the build's setting.
  std::optional<CrashReporterConfig> config = a->GetCrashReporterConfig();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->guid, "guid1");
  EXPECT_EQ(config->projectId.size(), 32u);
  // Checks the form of the key, 32 lowercase hexadecimal digits, and not its value, so a build
  // with another key passes as well.
  EXPECT_EQ(config->projectId.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_FALSE(AnyLogHas(config->projectId)) << "the project key is never logged";
}

TEST_F(SdkTest, TheLocalAccountKeepsItsStoredIdOnlyWhenItIsASafeFolderName) {
  engine::Preferences::SetString(LudavoxSdkDummyImpl::ACCOUNT_ID_KEY, "desk-7");
  EXPECT_EQ(LudavoxSdkDummyImpl::LocalAccountID(), "desk-7");
  // As a folder name this id would lead out of the data folder. It is replaced by the default and
  // not repaired, and the default is written back, so later starts read "local" without another
  // error.
  engine::Preferences::SetString(LudavoxSdkDummyImpl::ACCOUNT_ID_KEY, "../../elsewhere");
  EXPECT_EQ(LudavoxSdkDummyImpl::LocalAccountID(), "local");
  EXPECT_EQ(engine::Preferences::GetString(LudavoxSdkDummyImpl::ACCOUNT_ID_KEY, ""), "local") << "stored from now on";
  EXPECT_EQ(Logged(engine::LogType::Error, "is not a safe folder name; the default is used"), 1);
  EXPECT_FALSE(AnyLogHas("elsewhere")) << "the id itself is not logged";
}

TEST_F(SdkTest, APlatformWithoutImplementationFailsEachTimeAndKeepsNothing) {
  // The second round shows that a failed attempt leaves no trace: it must fail with the same error
  // again and not find a half-made implementation.
  for (int i = 0; i < 2; ++i) {
    try {
      SdkProvider::InitializeSdkImpl(SdkPlatform::Other);
      ADD_FAILURE() << "no implementation exists for that platform";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "unsupported platform");
    }
    EXPECT_FALSE(SdkProvider::IsInitialized());
  }
}

TEST_F(SdkTest, ACrashReporterThatCannotStartLeavesTheImplementationAndTheCallerGoingOn) {
  FailingSetup::setups = 0;
  // This overload takes a factory, which lets the test supply its own implementation. The
  // exception from the crash-reporter start is thrown inside the call and has to be caught there.
  EXPECT_NO_THROW(SdkProvider::InitializeSdkImpl([] { return std::make_shared<FailingSetup>(); }));
  ASSERT_TRUE(SdkProvider::IsInitialized());
  // Matches a part of the line: the log message goes on with the text of the exception thrown by
  // FailingSetup.
  EXPECT_EQ(Logged(engine::LogType::Error, "the crash reporter cannot be started: the library answered"), 1);
  LudavoxSdk::HideLudavoxMenu();  // the caller's next call reaches the same implementation
  EXPECT_EQ(Logged(engine::LogType::Log, "HideLudavoxMenu."), 1);
  EXPECT_EQ(FailingSetup::setups.load(), 1) << "the start is not retried";
}

TEST_F(SdkTest, NoticesReachTheReceiverInTheOrderTheyCame) {
  SdkProvider::GetSdk();
  // Making the implementation queues a sign-in notice. It is drained before the recorder
  // registers; otherwise the recorder would see an extra "user" ahead of the three notices below.
  LudavoxEventSenderImpl::DispatchEventsToGameApp();  // the stand-in's own sign-in, to nobody
  auto recorder = std::make_shared<Recorder>();
  Event::RegisterEventReceiver(recorder);
  // The notices are added from another thread, as a library may do. Adding only queues them, and
  // the receiver is called by the thread that dispatches.
  std::thread library([] {
    LudavoxEventSenderImpl::AddLudavoxEvent("{\"eventId\":\"onLudavoxUiVisible\"}");
    // A previous profile without a current one is a sign-out, so the received state must have an
    // empty currentProfile.
    LudavoxEventSenderImpl::AddLudavoxEvent(UserState("", "acct-1"));
    LudavoxEventSenderImpl::AddLudavoxEvent("{\"eventId\":\"onLudavoxUiHidden\",\"eventMsg\":\"\"}");
  });
  library.join();
  EXPECT_TRUE(recorder->calls.empty()) << "nothing arrives off the main thread's drain";
  LudavoxEventSenderImpl::DispatchEventsToGameApp();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"visible", "user", "hidden"}));
  ASSERT_EQ(recorder->states.size(), 1u);
  EXPECT_FALSE(recorder->states[0].currentProfile);
  ASSERT_TRUE(recorder->states[0].previousProfile);
  EXPECT_EQ(recorder->states[0].previousProfile->gamerProfileId, "acct-1");

  // A second receiver takes the place of the first.
  auto second = std::make_shared<Recorder>();
  // Registering replaces the receiver and does not add one: the first recorder stays at its three
  // calls while the second gets the new notice.
  Event::RegisterEventReceiver(second);
  LudavoxEventSenderImpl::AddLudavoxEvent("{\"eventId\":\"onLudavoxUiVisible\"}");
  LudavoxEventSenderImpl::DispatchEventsToGameApp();
  EXPECT_EQ(recorder->calls.size(), 3u);
  EXPECT_EQ(second->calls, (std::vector<std::string>{"visible"}));
}

TEST_F(SdkTest, AProfileWithoutIdCountsAsNoneAndOnlySignInsAndOutsMoveTheCrashConfiguration) {
  auto recorder = std::make_shared<Recorder>();
  Event::RegisterEventReceiver(recorder);
  SdkProvider::GetSdk();
  LudavoxEventSenderImpl::DispatchEventsToGameApp();  // the stand-in's own sign-in
  recorder->calls.clear();
  recorder->states.clear();
  const int before = Logged(engine::LogType::Log, "UpdateCrashReporterConfig.");
  // A current profile whose id is empty. It is read as no profile, so this notice moves from none
  // to none and must not touch the crash configuration, though the receiver still gets it.
  LudavoxEventSenderImpl::AddLudavoxEvent(
      "{\"eventId\":\"onUserStateChange\",\"eventMsg\":\"{\\\"currentProfile\\\":{\\\"gamerProfileId\\\":\\\"\\\"}}"
      "\"}");
  LudavoxEventSenderImpl::AddLudavoxEvent(UserState("acct-2", "acct-1"));  // a switch: neither in nor out
  LudavoxEventSenderImpl::AddLudavoxEvent(UserState("acct-3"));            // a sign-in
  LudavoxEventSenderImpl::DispatchEventsToGameApp();
  // All three notices reach the receiver, but just one of them updates the configuration: none to
  // none and acct-1 to acct-2 do not count, none to acct-3 does.
  ASSERT_EQ(recorder->states.size(), 3u);
  EXPECT_FALSE(recorder->states[0].currentProfile);
  EXPECT_TRUE(recorder->states[1].currentProfile && recorder->states[1].previousProfile);
  EXPECT_EQ(Logged(engine::LogType::Log, "UpdateCrashReporterConfig.") - before, 1);
}

TEST_F(SdkTest, MalformedNoticesAreDroppedWithAnErrorAndTheNextOnesStillArrive) {
  auto recorder = std::make_shared<Recorder>();
  Event::RegisterEventReceiver(recorder);
  struct Case {
    std::string notice, error;
  };
  // The rows fail at successive stages: the notice is no JSON object, its members have the wrong
  // type, the id is missing, the id is unknown, the state inside is cut short, or a field of that
  // state has the wrong type. Ids are compared with their case, so "OnLudavoxUiVisible" is unknown
  // while "onLudavoxUiVisible" is a real notice.
  const Case cases[] = {
      {"not json at all", "a notice that is not a JSON object was dropped"},
      {"[\"onLudavoxUiVisible\"]", "a notice that is not a JSON object was dropped"},
      {"{\"eventId\":5}", "a notice with unreadable members was dropped"},
      {"{\"eventMsg\":\"x\"}", "a notice without an \"eventId\" was dropped"},
      {"{\"eventId\":\"OnLudavoxUiVisible\"}", "the notice \"OnLudavoxUiVisible\" is not known"},
      {"{\"eventId\":\"onUserStateChange\",\"eventMsg\":\"{\\\"currentProfile\\\":\"}",
       "the user state of an onUserStateChange notice cannot be read"},
      {"{\"eventId\":\"onUserStateChange\",\"eventMsg\":\"{\\\"currentProfile\\\":{\\\"gamerProfileId\\\":7,"
       "\\\"ludavoxAccessToken\\\":\\\"secret-token\\\"}}\"}",
       "user state: currentProfile.gamerProfileId"},
  };
  for (const Case& c : cases) {
    logs.clear();
    LudavoxEventSenderImpl::AddLudavoxEvent(c.notice);
    // A good notice right behind the bad one shows that the bad one does not block the queue.
    LudavoxEventSenderImpl::AddLudavoxEvent("{\"eventId\":\"onLudavoxUiHidden\"}");
    // A notice dropped at delivery holds the rest back to the next frame, no longer.
    LudavoxEventSenderImpl::DispatchEventsToGameApp();
    LudavoxEventSenderImpl::DispatchEventsToGameApp();
    EXPECT_EQ(Logged(engine::LogType::Error, c.error), 1) << c.notice;
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"hidden"}) << c.notice;
    // The last row carries a token beside its unreadable id; the error may name the field but not
    // show what the notice contained.
    EXPECT_FALSE(AnyLogHas("secret-token")) << c.notice;
    // The recorder serves every row, so it is emptied to let the next row again expect a single
    // "hidden".
    recorder->calls.clear();
  }
  // The two unreadable user states were dropped whole; the receiver was not handed a partly filled
  // one.
  EXPECT_TRUE(recorder->states.empty());

  // Without a bridge to drain them the notices wait, up to a bound.
  logs.clear();
  // Nothing dispatches during this loop and the rows above have left the queue empty, so the first
  // MAX_QUEUED notices fill it and the last three are refused, with one error each. The notices
  // already waiting are kept and the new ones are lost.
  for (std::size_t i = 0; i < LudavoxEventSenderImpl::MAX_QUEUED + 3; ++i)
    LudavoxEventSenderImpl::AddLudavoxEvent("{\"eventId\":\"onLudavoxUiHidden\"}");
  EXPECT_EQ(LudavoxEventSenderImpl::Pending(), LudavoxEventSenderImpl::MAX_QUEUED);
  EXPECT_EQ(Logged(engine::LogType::Error, "notices wait already; a new one was dropped"), 3);
}

}  // namespace
}  // namespace ludavox_sdk_test
