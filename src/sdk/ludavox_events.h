#pragma once
// The library's notices: JSON texts {"eventId": ..., "eventMsg": ...} that arrive on the library's
// threads, are parsed there into a thread-safe queue and are delivered once per frame, on the main
// thread, to the one registered receiver (the profile handler's consumer).
//
// Notices come from outside the game: a text that is not a JSON object, a notice without a known
// name, or a user state that cannot be read is dropped with an error naming what was wrong, and
// the game goes on with the account it has. No log line carries a notice's content (the user
// state holds the account's ids and its access token).

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/ludavox_sdk.h"

namespace Ludavox {
namespace Event {

inline constexpr const char* ON_USER_STATE_CHANGE = "onUserStateChange";
inline constexpr const char* ON_LUDAVOX_UI_VISIBLE = "onLudavoxUiVisible";
inline constexpr const char* ON_LUDAVOX_UI_HIDDEN = "onLudavoxUiHidden";

// One parsed notice; eventId is none when the text carried no name.
struct LudavoxEvent {
  std::optional<std::string> eventId;
  std::string eventMsg;
};

class LudavoxEventReceiver {
 public:
  virtual ~LudavoxEventReceiver() = default;
  virtual void OnLudavoxUIVisible() = 0;
  virtual void OnLudavoxUIHidden() = 0;
  virtual void OnUserStateChange(const LudavoxSdk::LudavoxSdkState& sdkState) = 0;
};

// Stores the receiver, replacing any earlier one.
void RegisterEventReceiver(std::shared_ptr<LudavoxEventReceiver> eventReceiver);

}  // namespace Event

class LudavoxEventSenderImpl {
 public:
  // The most notices that wait at once; a library that sends more while no bridge drains them
  // loses the newest, with an error, rather than growing the queue without bound.
  static constexpr std::size_t MAX_QUEUED = 256;

  static void RegisterEventReceiver(std::shared_ptr<Event::LudavoxEventReceiver> eventReceiver);
  // Parses the notice and queues it; a text that is no JSON object is not queued (logged).
  // Callable from any thread.
  static void AddLudavoxEvent(const std::string& eventMessage);
  // Delivers the queued notices to the receiver (main thread, once per frame).
  static void DispatchEventsToGameApp();
  // Whether any notice waits for the next drain.
  static bool AnyQueued();

  // Reads a user state; none (with the reason) when the text is not a JSON object.
  static std::optional<LudavoxSdk::LudavoxSdkState> ReadState(const std::string& json, std::string* error);
  // A profile whose gamerProfileId is missing or empty counts as none.
  static void FixEmptyObjects(LudavoxSdk::LudavoxSdkState& state);
  // On a sign-in or a sign-out the crash reporter's configuration follows the account.
  static void UpdateCrashReporterConfig(const LudavoxSdk::LudavoxSdkState& state);
  static bool WasLoggedIn(const std::optional<LudavoxSdk::LudavoxSdkState>& state);
  static bool WasLoggedOut(const std::optional<LudavoxSdk::LudavoxSdkState>& state);

  static std::size_t Pending();
  // Empties the queue and forgets the receiver (a fresh application).
  static void Reset();
};

}  // namespace Ludavox
