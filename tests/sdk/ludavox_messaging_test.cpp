// The game's messages to the library reach the implementation with their log lines; the deep-link
// catcher that the start-up puts on the bridge keeps the last link (or "[none]") and stays the only
// one, without writing a link into the log; the diagnostic receiver takes the notices from the
// receiver before it and shows the overlay notices in the scene's "event" text.

#include "sdk/ludavox_messaging.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/deep_links.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/foundation_assets.h"
#include "sdk/ludavox_bridge.h"
#include "support/app_fixture.h"

namespace ludavox_messaging_test {
namespace {

using namespace Ludavox;

class MessagingTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("ludavox_messaging");
    RegisterFoundationAssetTypes();
    // Scene registrations can outlast a test, so one that is already there is left as it is. The
    // scene registered here builds nothing.
    if (!engine::SceneManager::IsRegistered("Start")) engine::SceneManager::Register("Start", [](engine::Scene&) {});
  }
  void TearDown() override { CloseApp(); }
  // Searches the lines of every log type, so a check that a text is absent covers errors and
  // warnings too.
  bool AnyLogHas(const std::string& part) const {
    for (const auto& [type, message] : logs)
      if (message.find(part) != std::string::npos) return true;
    return false;
  }
  void Frame() { app->Step(1.0f / 60); }
};

TEST_F(MessagingTest, EachMessageIsLoggedAndReachesTheImplementation) {
  struct Case {
    std::function<void()> send;
    const char* ownLine;
    const char* libraryLine;
  } cases[] = {
      {[] { LudavoxMessaging::OnPushToken("tok-123"); }, "LudavoxMessaging OnPushToken",
       "LudavoxSdkDummyImpl OnPushToken."},
      {[] { LudavoxMessaging::OnMessagingEvent(MessagingEventType::PushNotificationDismissed, "{}"); },
       "onMessagingEvent PushNotificationDismissed", "OnMessagingEvent: PushNotificationDismissed"},
      {[] { LudavoxMessaging::OnDeeplinkReceived("shardlane://gift?code=secret", true); },
       "OnDeeplinkReceived deepLinkURL=(28 characters) processedByGame=true", "OnDeeplinkReceived: (28 characters)"},
  };
  for (const Case& c : cases) {
    // Without this, a line left by an earlier row could satisfy a later one.
    logs.clear();
    c.send();
    Frame();
    EXPECT_TRUE(AnyLogHas(c.ownLine)) << c.ownLine;
    EXPECT_TRUE(AnyLogHas(c.libraryLine)) << c.libraryLine;
  }
  EXPECT_FALSE(AnyLogHas("secret"));
  EXPECT_FALSE(AnyLogHas("tok-123"));
}

TEST_F(MessagingTest, TheBridgesLinkCatcherKeepsTheLastLinkAndStaysTheOnlyOne) {
  CreateLudavoxBridge();
  LudavoxDeepLinkHandler* handler = LudavoxDeepLinkHandler::Instance();
  ASSERT_TRUE(handler) << "the bridge carries the link catcher";
  EXPECT_EQ(handler->deeplinkURL, "[none]");

  engine::DeepLinks::Activate("shardlane://open?token=abc");
  EXPECT_EQ(handler->deeplinkURL, "shardlane://open?token=abc");

  engine::GameObject* second = engine::GameObject::Create("second catcher");
  // The reference turns null once the object is destroyed, whereas the plain pointer would be left
  // dangling and could not be asked.
  engine::Ref<engine::GameObject> secondRef(second);
  second->AddComponent<LudavoxDeepLinkHandler>();
  Frame();
  EXPECT_FALSE(secondRef.get()) << "a second catcher destroys its own object";
  EXPECT_EQ(LudavoxDeepLinkHandler::Instance(), handler);
  // Sent after the second catcher has gone, to show that its end did not take the first one's
  // subscription with it.
  engine::DeepLinks::Activate("shardlane://later");
  EXPECT_EQ(handler->deeplinkURL, "shardlane://later");
  EXPECT_FALSE(AnyLogHas("token=abc"));
}

TEST_F(MessagingTest, AnApplicationOpenedWithALinkKeepsIt) {
  // The launch link has to be set before the catcher exists. No link is activated and no frame
  // runs afterwards, so the catcher must pick it up while it is being added.
  engine::DeepLinks::SetLaunchURL("shardlane://launch");
  engine::GameObject::Create("catcher")->AddComponent<LudavoxDeepLinkHandler>();
  ASSERT_TRUE(LudavoxDeepLinkHandler::Instance());
  EXPECT_EQ(LudavoxDeepLinkHandler::Instance()->deeplinkURL, "shardlane://launch");
}

struct Recorder : Event::LudavoxEventReceiver {
  int calls = 0;
  void OnLudavoxUIVisible() override { ++calls; }
  void OnLudavoxUIHidden() override { ++calls; }
  void OnUserStateChange(const LudavoxSdk::LudavoxSdkState&) override { ++calls; }
};

// The order of the set-up matters: the recorder registers first so that there is a receiver to
// replace, and the label exists before the frame in which the diagnostic receiver starts.
TEST_F(MessagingTest, TheDiagnosticReceiverTakesOverAndShowsTheOverlayNotices) {
  auto before = std::make_shared<Recorder>();
  Event::RegisterEventReceiver(before);
  engine::GameObject::Create("bridge")->AddComponent<SdkProvider>();
  engine::Text* label = engine::GameObject::Create("event")->AddComponent<engine::Text>();
  engine::GameObject::Create("diagnostics")->AddComponent<GameAppEventHandler>();
  Frame();  // the diagnostic receiver starts; the stand-in's sign-in reaches it
  // Drops what the recorder was given before the takeover, so the zero at the end speaks of later
  // notices alone.
  before->calls = 0;

  // The notice is queued here and delivered during the next frame, hence the Frame() before the
  // label is read.
  LudavoxEventSenderImpl::AddLudavoxEvent(R"({"eventId":"onLudavoxUiVisible","eventMsg":""})");
  Frame();
  EXPECT_EQ(label->text(), "event=OnLudavoxUIVisible");
  LudavoxEventSenderImpl::AddLudavoxEvent(R"({"eventId":"onLudavoxUiHidden","eventMsg":""})");
  Frame();
  EXPECT_EQ(label->text(), "event=OnLudavoxUIHidden");
  EXPECT_EQ(before->calls, 0) << "the receiver registered before gets nothing more";
}

}  // namespace
}  // namespace ludavox_messaging_test
