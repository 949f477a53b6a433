// The crash reporter of a device's implementation: started once with the library's project key,
// a hundred breadcrumbs and the engine log's errors left to the game's own reporting; each report
// carries the guid fetched last and the library's two versions; no key or guid reaches the log; a
// library that answers the configuration with nothing leaves the reporter unstarted.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <stdexcept>

#include "foundation/assets/foundation_assets.h"
#include "sdk/ludavox_sdk_impl.h"
#include "support/app_fixture.h"

namespace crash_reporter_test {
namespace {

using namespace Ludavox;

// Drives the SDK implementation's crash reporting between a client that records and a library that
// is scripted. SetupCrashReporter hands the client its settings and a before-send callback; the
// client keeps the callback, and Report runs it later to show what a report would carry at that
// moment. The configurations come from a queue, so the order of setup and updates decides which
// guid is current. Report needs a started client, because the callback is stored only in Start.
struct FakeClient : CrashReporterClient {
  int starts = 0;
  Settings settings;
  BeforeSend beforeSend;
  std::vector<std::string> crumbs, notified;
  void Start(const Settings& s, BeforeSend b) override {
    ++starts;
    settings = s;
    beforeSend = std::move(b);
  }
  void Notify(const std::exception& e) override { notified.push_back(e.what()); }
  void LeaveBreadcrumb(const std::string& m) override { crumbs.push_back(m); }
  // What a report sent now carries, and whether it goes.
  std::map<std::string, std::string> Report(bool* sent = nullptr) {
    // Each entry is keyed by section and name, so guid in the section User becomes "User/guid". A
    // name set twice in one report keeps its last value.
    std::map<std::string, std::string> meta;
    bool goes = beforeSend(
        [&meta](const std::string& s, const std::string& k, const std::string& v) { meta[s + "/" + k] = v; });
    if (sent) *sent = goes;
    return meta;
  }
};

// A device implementation whose library answers the configuration requests in turn.
struct DeviceImpl : LudavoxSdkImpl {
  // The test keeps its own reference to the client, so it can look at what the implementation
  // passed on.
  explicit DeviceImpl(std::shared_ptr<FakeClient> c) : LudavoxSdkImpl(c) {}
  std::deque<std::optional<CrashReporterConfig>> answers;
  std::optional<CrashReporterConfig> GetCrashReporterConfig() override {
    // An exhausted queue answers just as a queued nullopt does, so a test that queues nothing
    // scripts a library without a configuration.
    if (answers.empty()) return std::nullopt;
    // The answer is copied before the pop, which destroys the element at the front.
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  std::string GetNativeSdkVersion() override { return "4.2.0"; }
  std::string GetKelvoSdkVersion() override { return "1.7.3"; }
  // The overrides from here on do nothing or answer with empty values; no check below rests on
  // them.
  void ShowLudavoxMenu(int) override {}
  void HideLudavoxMenu() override {}
  void ShowLudavoxAccessButton() override {}
  void HideLudavoxAccessButton() override {}
  void SetLocale(const LudavoxSdk::Locale&) override {}
  void OnPushToken(const std::string&) override {}
  void OnMessagingEvent(MessagingEventType, const std::string&) override {}
  void OnDeeplinkReceived(const std::string&, bool) override {}
  void SendCLEvent(const std::string&, const std::string&) override {}
  std::shared_ptr<SdkApi::Leaderboards> GetLeaderboards() override { return nullptr; }
  std::shared_ptr<SdkApi::Stats> GetStats() override { return nullptr; }
  Future<LudavoxCloudSave::GetSlotIdsResult> GetSlotIds() override { return {}; }
  Future<LudavoxCloudSave::SaveSlotResult> SaveSlot(const std::string&, const LudavoxCloudSave::SlotInfo&) override {
    return {};
  }
  Future<LudavoxCloudSave::ReadSlotResult> ReadSlot(const std::string&) override { return {}; }
  Future<LudavoxCloudSave::DeleteSlotResult> DeleteSlot(const std::string&) override { return {}; }
  Future<LudavoxCloudSave::ResolveConflictResult> ResolveConflict(const std::string&,
                                                                  LudavoxCloudSave::CloudSaveResolution) override {
    return {};
  }
  std::optional<PlayerIdentity> GetCurrentPlayer() override { return std::nullopt; }
  Future<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>&) override { return {}; }
};

// The key is the same in each configuration, so two answers differ in their guid alone.
CrashReporterConfig Config(const std::string& guid) { return {"0123456789abcdef0123456789abcdef", guid, std::nullopt}; }

class CrashReporterTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("crash_reporter");
    RegisterFoundationAssetTypes();
  }
  void TearDown() override { CloseApp(); }
  // Looks through the messages of every log type, since a secret would be as much out of place in
  // a plain message as in an error.
  bool AnyLogHas(const std::string& part) const {
    for (const auto& [type, message] : logs)
      if (message.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(CrashReporterTest, ReportsCarryTheGuidFetchedLastAndNothingSecretIsLogged) {
  auto client = std::make_shared<FakeClient>();
  DeviceImpl impl(client);
  // Setup takes the first answer, the first update the second, and the second update the nullopt.
  impl.answers = {Config("guid-of-first"), Config("guid-of-second"), std::nullopt};
  impl.SetupCrashReporter();
  // Fatal on failure, because the reports below run the callback that Start stored.
  ASSERT_EQ(client->starts, 1);
  EXPECT_EQ(client->settings.apiKey, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(client->settings.maxBreadcrumbs, 100);
  EXPECT_FALSE(client->settings.reportLogErrors);
  bool sent = false;
  auto meta = client->Report(&sent);
  EXPECT_TRUE(sent);
  // The whole map is compared, so an additional entry in a report fails the test as well as a
  // missing one.
  EXPECT_EQ(meta, (std::map<std::string, std::string>{{"User/guid", "guid-of-first"},
                                                      {"Ludavox/kelvoSdkVersion", "1.7.3"},
                                                      {"Ludavox/nativeSdkVersion", "4.2.0"}}));

  impl.UpdateCrashReporterConfig();  // a sign-in
  // The client was started once and still holds its first callback, so the new guid shows only if
  // that callback looks the guid up at each report instead of keeping the one from the start.
  EXPECT_EQ(client->Report()["User/guid"], "guid-of-second");
  impl.UpdateCrashReporterConfig();  // the library answers nothing: the guid before stays
  EXPECT_EQ(client->Report()["User/guid"], "guid-of-second");
  EXPECT_EQ(Logged(engine::LogType::Error, "answered the crash-reporter configuration request with nothing"), 1);
  // Three configuration requests have been made by now, and still only setup has started the
  // client.
  EXPECT_EQ(client->starts, 1);

  impl.LeaveBreadcrumb("opened the map");
  impl.LogHandledException(std::runtime_error("a handled failure"));
  EXPECT_EQ(client->crumbs, std::vector<std::string>{"opened the map"});
  EXPECT_EQ(client->notified, std::vector<std::string>{"a handled failure"});
  // The first string is half of the key, which repeats it twice, so a log line with a shortened
  // key is caught too.
  for (const char* secret : {"0123456789abcdef", "guid-of-first", "guid-of-second"})
    EXPECT_FALSE(AnyLogHas(secret)) << secret;
  // The version is expected in the log. Finding it also shows that messages were captured, so the
  // search for secrets did not pass on an empty log.
  EXPECT_TRUE(AnyLogHas("nativeSdkVersion 4.2.0"));
}

TEST_F(CrashReporterTest, AConfigurationOfNothingLeavesTheReporterUnstarted) {
  auto client = std::make_shared<FakeClient>();
  DeviceImpl impl(client);
  // The queue is empty, so the very first request gets nothing. Setup throws in that case, while
  // an update logs an error and goes on.
  EXPECT_THROW(impl.SetupCrashReporter(), std::runtime_error);
  EXPECT_EQ(client->starts, 0);
  EXPECT_FALSE(impl.StoredConfig());
}

}  // namespace
}  // namespace crash_reporter_test
