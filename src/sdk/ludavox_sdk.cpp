#include "sdk/ludavox_sdk.h"

#include <atomic>
#include <deque>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/platform/java_bridge.h"
#include "foundation/log/game_log.h"
#include "sdk/ludavox_events.h"
#include "sdk/ludavox_sdk_android.h"
#include "sdk/ludavox_sdk_dummy.h"

namespace Ludavox {

std::string MessagingEventTypeName(MessagingEventType type) {
  switch (type) {
    case MessagingEventType::PushNotificationReceived: return "PushNotificationReceived";
    case MessagingEventType::PushNotificationPresented: return "PushNotificationPresented";
    case MessagingEventType::PushNotificationAcknowledged: return "PushNotificationAcknowledged";
    case MessagingEventType::PushNotificationDismissed: return "PushNotificationDismissed";
    case MessagingEventType::PushNotificationIgnored: return "PushNotificationIgnored";
    case MessagingEventType::LocalNotificationScheduled: return "LocalNotificationScheduled";
  }
  return std::to_string(static_cast<int>(type));
}

namespace {

struct ProviderState {
  std::mutex initializationLock;
  std::shared_ptr<SdkApi> sdkImpl;
  std::thread::id mainThread;
};

ProviderState& Provider() {
  static ProviderState state;
  return state;
}

std::shared_ptr<SdkApi>& HolderCache() {
  static std::shared_ptr<SdkApi> cache;
  return cache;
}

// The library answers on its own threads: the queue is shared between them and the main thread.
// The main thread drains it every frame and finds it empty nearly always: the queue's size is
// also kept apart (written under the lock), so an empty queue is seen without taking the lock.
struct ResponseState {
  std::mutex lock;
  std::deque<std::shared_ptr<ResponseDispatcher>> queue;
  std::atomic<std::size_t> queued{0};
  void Counted() { queued.store(queue.size(), std::memory_order_release); }
};

ResponseState& Responses() {
  static ResponseState state;
  return state;
}

struct CallDispatcher : ResponseDispatcher {
  explicit CallDispatcher(std::function<void()> c) : call(std::move(c)) {}
  void DispatchResponse() override { call(); }
  std::function<void()> call;
};

// A facade call reaches the implementation or logs why it could not; it never throws into the
// caller's flow (the title sequence hides the menu before anything else).
template <class Call>
void Forward(const char* operation, Call call) {
  try {
    call(*SdkHolder::qzsdk());
  } catch (const std::exception& e) {
    GameLog::Error(std::string("LudavoxSdk.") + operation + " failed: " + e.what());
  }
}

}  // namespace

// ---------------------------------------------------------------- LudavoxSdk

bool LudavoxSdk::IsInitialized() { return SdkProvider::IsInitialized(); }

void LudavoxSdk::ShowLudavoxMenu(int location) {
  Forward("ShowLudavoxMenu", [&](SdkApi& sdk) { sdk.ShowLudavoxMenu(location); });
}
void LudavoxSdk::HideLudavoxMenu() {
  Forward("HideLudavoxMenu", [](SdkApi& sdk) { sdk.HideLudavoxMenu(); });
}
void LudavoxSdk::ShowLudavoxAccessButton() {
  Forward("ShowLudavoxAccessButton", [](SdkApi& sdk) { sdk.ShowLudavoxAccessButton(); });
}
void LudavoxSdk::HideLudavoxAccessButton() {
  Forward("HideLudavoxAccessButton", [](SdkApi& sdk) { sdk.HideLudavoxAccessButton(); });
}
void LudavoxSdk::SetLocale(const Locale& locale) {
  Forward("SetLocale", [&](SdkApi& sdk) { sdk.SetLocale(locale); });
}
void LudavoxSdk::LogHandledException(const std::exception& exception) {
  Forward("LogHandledException", [&](SdkApi& sdk) { sdk.LogHandledException(exception); });
}
void LudavoxSdk::LeaveBreadcrumb(const std::string& message) {
  Forward("LeaveBreadcrumb", [&](SdkApi& sdk) { sdk.LeaveBreadcrumb(message); });
}
void LudavoxSdk::SendCLEvent(const std::string& clTypeName, const std::string& eventDataJson) {
  Forward("SendCLEvent", [&](SdkApi& sdk) { sdk.SendCLEvent(clTypeName, eventDataJson); });
}

// ---------------------------------------------------------------- SdkProvider

SdkPlatform SdkProvider::RunningPlatform() {
  if (engine::Application::isMobilePlatform()) return SdkPlatform::Android;
#if defined(__linux__) || defined(__APPLE__) || defined(_WIN32)
  return SdkPlatform::Desktop;
#else
  return SdkPlatform::Other;
#endif
}

void SdkProvider::HookReset() {
  static const bool hooked = (engine::Application::AddResetHook([] {
                                std::lock_guard<std::mutex> lock(Provider().initializationLock);
                                Provider().sdkImpl.reset();
                                HolderCache().reset();
                                {
                                  std::lock_guard<std::mutex> responses(Responses().lock);
                                  Responses().queue.clear();
                                  Responses().Counted();
                                }
                                LudavoxEventSenderImpl::Reset();
                              }),
                              true);
  (void)hooked;
}

void SdkProvider::InitializeSdkImpl(SdkPlatform platform) {
  InitializeSdkImpl([platform]() -> std::shared_ptr<SdkApi> {
    switch (platform) {
      case SdkPlatform::Desktop: return std::make_shared<LudavoxSdkDummyImpl>();
      // The library is Java: without the platform's Java bridge there is nothing to drive.
      case SdkPlatform::Android:
        if (!engine::java::Available()) break;
        return std::make_shared<LudavoxSdkAndroidImpl>(std::make_shared<UnavailableCrashReporterClient>());
      case SdkPlatform::Other: break;
    }
    return nullptr;
  });
}

void SdkProvider::InitializeSdkImpl(const std::function<std::shared_ptr<SdkApi>()>& make) {
  HookReset();
  std::shared_ptr<SdkApi> made;
  {
    std::lock_guard<std::mutex> lock(Provider().initializationLock);
    if (Provider().sdkImpl) return;
    made = make();
    if (made) {
      Provider().sdkImpl = made;
      try {
        made->SetupCrashReporter();
      } catch (const std::exception& e) {
        GameLog::Error(std::string("Ludavox SDK: the crash reporter cannot be started: ") + e.what() +
                       "; the game goes on without it");
      }
    }
  }
  if (!made) throw std::runtime_error("unsupported platform");
}

std::shared_ptr<SdkApi> SdkProvider::GetSdk() {
  {
    std::lock_guard<std::mutex> lock(Provider().initializationLock);
    if (Provider().sdkImpl) return Provider().sdkImpl;
  }
  InitializeSdkImpl();
  std::lock_guard<std::mutex> lock(Provider().initializationLock);
  return Provider().sdkImpl;
}

bool SdkProvider::IsInitialized() {
  std::lock_guard<std::mutex> lock(Provider().initializationLock);
  return static_cast<bool>(Provider().sdkImpl);
}

std::thread::id SdkProvider::GetMainThread() { return Provider().mainThread; }

void SdkProvider::OnQzEvent(const std::string& eventMessage) {
  // The notice itself stays out of the log: a user state carries the account's ids and token.
  QzLog::Log("SdkBridge OnQzEvent msg=(" + std::to_string(eventMessage.size()) + " characters)");
  LudavoxEventSenderImpl::AddLudavoxEvent(eventMessage);
}

void SdkProvider::Awake() {
  Provider().mainThread = std::this_thread::get_id();
  try {
    InitializeSdkImpl();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("SdkBridge: no implementation of the publisher library: ") + e.what());
  }
  QzLog::Log("SdkBridge my gameObject is " + gameObject()->name);
}

void SdkProvider::Update() {
  ResponseManager::DispatchResponseOnUiThread();
  LudavoxEventSenderImpl::DispatchEventsToGameApp();
}

uint64_t SdkProvider::QuietFrames(const engine::FrameSpan& coming) const {
  return ResponseManager::AnyQueued() || LudavoxEventSenderImpl::AnyQueued() ? 0 : coming.frames;
}

// ---------------------------------------------------------------- SdkHolder, ResponseManager, QzLog

std::shared_ptr<SdkApi> SdkHolder::qzsdk() {
  if (!HolderCache()) HolderCache() = SdkProvider::GetSdk();
  return HolderCache();
}

void ResponseManager::AddNewResponseFromAnyThread(std::shared_ptr<ResponseDispatcher> responseDispatcher) {
  std::lock_guard<std::mutex> lock(Responses().lock);
  Responses().queue.push_back(std::move(responseDispatcher));
  Responses().Counted();
}

void ResponseManager::AddNewResponseFromAnyThread(std::function<void()> call) {
  AddNewResponseFromAnyThread(std::make_shared<CallDispatcher>(std::move(call)));
}

void ResponseManager::DispatchResponseOnUiThread() {
  // One answer queued meanwhile waits for the next frame, as one queued just after the look would.
  if (Responses().queued.load(std::memory_order_acquire) == 0) return;
  for (;;) {
    std::shared_ptr<ResponseDispatcher> first;
    {
      std::lock_guard<std::mutex> lock(Responses().lock);
      if (Responses().queue.empty()) return;
      first = std::move(Responses().queue.front());
      Responses().queue.pop_front();
      Responses().Counted();
    }
    // Dispatched outside the lock: a response may queue another, which goes in the same drain.
    if (first) first->DispatchResponse();
  }
}

bool ResponseManager::AnyQueued() { return Responses().queued.load(std::memory_order_acquire) != 0; }

std::size_t ResponseManager::Pending() {
  std::lock_guard<std::mutex> lock(Responses().lock);
  return Responses().queue.size();
}

void QzLog::Log(const std::string& msg) { engine::Debug::Log(msg); }

}  // namespace Ludavox
