#pragma once
// The game's side of the library's messaging: push tokens, notification events and deep links
// handed to the library (LudavoxMessaging); the component that catches the links the application
// is opened with (LudavoxDeepLinkHandler); and a small diagnostic receiver of the library's
// notices (GameAppEventHandler) for a test scene, which shows the overlay notices in the text of
// the scene object "event". The diagnostic receiver replaces the game's own receiver when it
// starts, so the game's scenes never hold one.

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "sdk/ludavox_events.h"
#include "sdk/ludavox_sdk.h"

namespace Ludavox {

class LudavoxMessaging {
 public:
  LudavoxMessaging() = delete;
  // Each logs a line and forwards to the implementation; a call that cannot reach one is logged.
  static void OnPushToken(const std::string& pushDeviceToken);
  static void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString);
  static void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame);
};

// One per application: a second one destroys its own object. It keeps the last link received.
class LudavoxDeepLinkHandler : public engine::Component {
 public:
  static constexpr const char* NO_LINK = "[none]";
  // The live handler, or null.
  static LudavoxDeepLinkHandler* Instance();

  std::string deeplinkURL;
  void onDeepLinkActivated(const std::string& url);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int subscription_ = 0;
};

class GameAppEventHandler : public engine::Component {
 public:
  class EventConsumer : public Event::LudavoxEventReceiver {
   public:
    explicit EventConsumer(GameAppEventHandler* owner) : gameAppEventHandler(owner) {}
    void OnLudavoxUIVisible() override;
    void OnLudavoxUIHidden() override;
    void OnUserStateChange(const LudavoxSdk::LudavoxSdkState& sdkState) override;

   private:
    void Show(const std::string& text);
    engine::Ref<GameAppEventHandler> gameAppEventHandler;
  };

  static bool WasLoggedOut(const std::optional<LudavoxSdk::LudavoxSdkState>& state);

 protected:
  void Start() override;
};

}  // namespace Ludavox
