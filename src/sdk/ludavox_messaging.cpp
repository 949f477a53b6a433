#include "sdk/ludavox_messaging.h"

#include "engine/core/application.h"
#include "engine/platform/deep_links.h"
#include "engine/ui/graphic.h"
#include "foundation/log/game_log.h"

namespace Ludavox {

namespace {

template <class Call>
void ToLibrary(const char* operation, Call call) {
  try {
    call(*SdkProvider::GetSdk());
  } catch (const std::exception& e) {
    GameLog::Error(std::string("LudavoxMessaging.") + operation + " failed: " + e.what());
  }
}

// A link can carry anything its sender put in it (an account's token among them): the log gets
// its length.
std::string Described(const std::string& url) { return "(" + std::to_string(url.size()) + " characters)"; }

engine::Ref<LudavoxDeepLinkHandler>& InstanceRef() {
  static engine::Ref<LudavoxDeepLinkHandler> instance;
  static const bool hooked = (engine::Application::AddResetHook([] { instance = {}; }), true);
  (void)hooked;
  return instance;
}

}  // namespace

void LudavoxMessaging::OnPushToken(const std::string& pushDeviceToken) {
  engine::Debug::Log("LudavoxMessaging OnPushToken");
  ToLibrary("OnPushToken", [&](SdkApi& sdk) { sdk.OnPushToken(pushDeviceToken); });
}

void LudavoxMessaging::OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) {
  engine::Debug::Log("onMessagingEvent " + MessagingEventTypeName(eventType));
  ToLibrary("OnMessagingEvent", [&](SdkApi& sdk) { sdk.OnMessagingEvent(eventType, jsonString); });
}

void LudavoxMessaging::OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) {
  engine::Debug::Log("OnDeeplinkReceived deepLinkURL=" + Described(deepLinkURL) +
                     " processedByGame=" + (processedByGame ? "true" : "false"));
  ToLibrary("OnDeeplinkReceived", [&](SdkApi& sdk) { sdk.OnDeeplinkReceived(deepLinkURL, processedByGame); });
}

// ---------------------------------------------------------------- LudavoxDeepLinkHandler

LudavoxDeepLinkHandler* LudavoxDeepLinkHandler::Instance() { return InstanceRef().get(); }

void LudavoxDeepLinkHandler::Awake() {
  engine::Debug::Log("LudavoxDeepLinkHandler awake");
  if (Instance() && Instance() != this) {
    engine::Destroy(gameObject());
    return;
  }
  InstanceRef() = engine::Ref<LudavoxDeepLinkHandler>(this);
  engine::Ref<LudavoxDeepLinkHandler> self(this);
  subscription_ = engine::DeepLinks::Subscribe([self](const std::string& url) {
    if (LudavoxDeepLinkHandler* handler = self.get()) handler->onDeepLinkActivated(url);
  });
  const std::string launch = engine::DeepLinks::absoluteURL();
  if (launch.empty()) deeplinkURL = NO_LINK;
  else onDeepLinkActivated(launch);
  engine::DontDestroyOnLoad(gameObject());
}

void LudavoxDeepLinkHandler::OnDestroy() {
  if (subscription_) engine::DeepLinks::Unsubscribe(subscription_);
  subscription_ = 0;
}

void LudavoxDeepLinkHandler::onDeepLinkActivated(const std::string& url) {
  deeplinkURL = url;
  engine::Debug::Log("deeplinkURL = " + Described(url));
}

// ---------------------------------------------------------------- GameAppEventHandler

void GameAppEventHandler::Start() { Event::RegisterEventReceiver(std::make_shared<EventConsumer>(this)); }

bool GameAppEventHandler::WasLoggedOut(const std::optional<LudavoxSdk::LudavoxSdkState>& state) {
  return LudavoxEventSenderImpl::WasLoggedOut(state);
}

void GameAppEventHandler::EventConsumer::Show(const std::string& text) {
  engine::GameObject* target = engine::GameObject::Find("event");
  engine::Text* label = target ? target->GetComponent<engine::Text>() : nullptr;
  if (!label) {
    GameLog::Warning("GameAppEventHandler: no scene object \"event\" with a text to show " + text);
    return;
  }
  label->SetText(text);
}

void GameAppEventHandler::EventConsumer::OnLudavoxUIVisible() { Show("event=OnLudavoxUIVisible"); }
void GameAppEventHandler::EventConsumer::OnLudavoxUIHidden() { Show("event=OnLudavoxUIHidden"); }
void GameAppEventHandler::EventConsumer::OnUserStateChange(const LudavoxSdk::LudavoxSdkState&) {}

}  // namespace Ludavox
