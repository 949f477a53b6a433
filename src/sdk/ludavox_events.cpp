/*
 * Turns notice texts into queued events and hands them to the registered receiver. AddLudavoxEvent
 * parses on the calling thread and holds the lock just to append; DispatchEventsToGameApp takes
 * events out one at a time and handles each with the lock released. A user state stays raw text in
 * the queue and is parsed at delivery, then normalized, offered to the crash reporter and passed
 * on. The queue, its atomic count and the receiver share one process-wide SenderState, which Reset
 * empties.
 */
#include "sdk/ludavox_events.h"

#include <atomic>

#include "engine/core/json_reader.h"
#include "foundation/log/game_log.h"

namespace Ludavox {

namespace {

constexpr const char* NOTICE = "publisher notice";

struct SenderState {
  std::mutex lock;  // guards the queue only: the receiver is used on the main thread alone
  std::deque<Event::LudavoxEvent> eventQueue;
  // The queue's size, written under the lock: the main thread's drain every frame sees an empty
  // queue (nearly always) without taking the lock.
  std::atomic<std::size_t> queued{0};
  // Call with the lock held after every change to the queue. A missed call would leave the count
  // stale, and the drain could skip waiting notices.
  void Counted() { queued.store(eventQueue.size(), std::memory_order_release); }
  std::shared_ptr<Event::LudavoxEventReceiver> gameAppEventReceiver;
};

SenderState& Sender() {
  static SenderState state;
  return state;
}

// None when the state has no usable member under this key. A missing locale is no error and leaves
// the profile's default one. ReadState looks at the collected problems only after both profiles
// are read.
std::optional<LudavoxSdk::LudavoxProfile> ReadProfile(const engine::JsonReader& state, const char* key) {
  engine::JsonReader r = state.Child(key);
  if (!r.valid()) return std::nullopt;
  LudavoxSdk::LudavoxProfile profile;
  r.Read("gamerProfileId", profile.gamerProfileId);
  r.Read("loggingId", profile.loggingId);
  r.Read("ludavoxAccessToken", profile.ludavoxAccessToken);
  engine::JsonReader locale = r.Child("locale");
  if (locale.valid()) {
    locale.Read("language", profile.locale.language);
    locale.Read("country", profile.locale.country);
    locale.Read("variant", profile.locale.variant);
  }
  return profile;
}

}  // namespace

void Event::RegisterEventReceiver(std::shared_ptr<LudavoxEventReceiver> eventReceiver) {
  LudavoxEventSenderImpl::RegisterEventReceiver(std::move(eventReceiver));
}

void LudavoxEventSenderImpl::RegisterEventReceiver(std::shared_ptr<Event::LudavoxEventReceiver> eventReceiver) {
  // Stored without the lock, so this belongs on the main thread, where the drain reads it.
  Sender().gameAppEventReceiver = std::move(eventReceiver);
}

void LudavoxEventSenderImpl::AddLudavoxEvent(const std::string& eventMessage) {
  engine::JsonProblems problems;
  engine::JsonReader r = engine::JsonReader::Parse(eventMessage, NOTICE, problems);
  if (!r.isObject()) {
    // The parser's message quotes the text it stopped at: only the size goes to the log.
    GameLog::Error("Ludavox: a notice that is not a JSON object was dropped (" + std::to_string(eventMessage.size()) +
                   " characters" + (problems.empty() ? "" : ", not valid JSON") + ")");
    return;
  }
  Event::LudavoxEvent e;
  std::string id;
  // A notice without a name is still queued with eventId none; the drain reports and drops it.
  if (r.Read("eventId", id)) e.eventId = id;
  r.Read("eventMsg", e.eventMsg);
  if (!problems.empty()) {
    GameLog::Error("Ludavox: a notice with unreadable members was dropped: " + problems.ToString());
    return;
  }
  // Parsing is finished by now, so a long text never holds up the drain or another sender.
  SenderState& s = Sender();
  std::lock_guard<std::mutex> lock(s.lock);
  // With 256 waiting, the 257th is dropped and the older ones keep their order.
  if (s.eventQueue.size() >= MAX_QUEUED) {
    GameLog::Error("Ludavox: " + std::to_string(MAX_QUEUED) + " notices wait already; a new one was dropped");
    return;
  }
  s.eventQueue.push_back(std::move(e));
  s.Counted();
}

std::optional<LudavoxSdk::LudavoxSdkState> LudavoxEventSenderImpl::ReadState(const std::string& json,
                                                                             std::string* error) {
  engine::JsonProblems problems;
  engine::JsonReader r = engine::JsonReader::Parse(json, "user state", problems);
  if (!r.isObject()) {
    // error may be null when the caller does not want the reason. Valid JSON of another kind, such
    // as an array, is told apart from text that does not parse.
    if (error) *error = problems.empty() ? "not a JSON object" : "not valid JSON";
    return std::nullopt;
  }
  LudavoxSdk::LudavoxSdkState state;
  state.currentProfile = ReadProfile(r, "currentProfile");
  state.previousProfile = ReadProfile(r, "previousProfile");
  // One unreadable member rejects the whole state, so a half-read profile is never returned.
  if (!problems.empty()) {
    if (error) *error = problems.ToString();
    return std::nullopt;
  }
  return state;
}

void LudavoxEventSenderImpl::FixEmptyObjects(LudavoxSdk::LudavoxSdkState& state) {
  if (state.currentProfile && state.currentProfile->gamerProfileId.empty()) state.currentProfile.reset();
  if (state.previousProfile && state.previousProfile->gamerProfileId.empty()) state.previousProfile.reset();
}

// Tells a sign-in by a current profile with no previous one. A state carrying both, as in a switch
// from one account to another, is neither a sign-in nor a sign-out here. Run FixEmptyObjects
// first, or a profile with an empty id counts as present.
bool LudavoxEventSenderImpl::WasLoggedIn(const std::optional<LudavoxSdk::LudavoxSdkState>& state) {
  return state && state->currentProfile && !state->previousProfile;
}

bool LudavoxEventSenderImpl::WasLoggedOut(const std::optional<LudavoxSdk::LudavoxSdkState>& state) {
  return state && !state->currentProfile && state->previousProfile;
}

void LudavoxEventSenderImpl::UpdateCrashReporterConfig(const LudavoxSdk::LudavoxSdkState& state) {
  if (!WasLoggedIn(state) && !WasLoggedOut(state)) return;
  // A failure is logged and goes no further, so the drain still passes the state to the receiver.
  try {
    SdkProvider::GetSdk()->UpdateCrashReporterConfig();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Ludavox: the crash reporter's configuration cannot follow the account: ") + e.what());
  }
}

// A look without the lock; the acquire pairs with the release in Counted. The answer may be out of
// date at once if another thread is adding.
bool LudavoxEventSenderImpl::AnyQueued() { return Sender().queued.load(std::memory_order_acquire) != 0; }

void LudavoxEventSenderImpl::DispatchEventsToGameApp() {
  SenderState& s = Sender();
  // A notice queued meanwhile waits for the next frame, as one queued just after the look would.
  if (s.queued.load(std::memory_order_acquire) == 0) return;
  // Runs until the queue is empty, so notices added during the drain are delivered too. The
  // receiver is fetched anew for each notice, and a replacement takes effect from the next one. A
  // missing receiver costs only that notice, but a nameless, unknown or unreadable one ends the
  // drain: if the second of three is unknown, the third waits for the next frame.
  for (;;) {
    Event::LudavoxEvent e;
    {
      std::lock_guard<std::mutex> lock(s.lock);
      if (s.eventQueue.empty()) return;
      // The event is moved out and the lock released before it is handled. The receiver can
      // therefore add notices itself; with the lock held, that would deadlock. Once taken out, an
      // event is not put back, even when its handling fails.
      e = std::move(s.eventQueue.front());
      s.eventQueue.pop_front();
      s.Counted();
    }
    // The receiver may replace itself while it handles a notice; it is held for the call.
    std::shared_ptr<Event::LudavoxEventReceiver> receiver = s.gameAppEventReceiver;
    if (!e.eventId) {
      GameLog::Error("Ludavox: a notice without an \"eventId\" was dropped");
      return;  // the rest wait for the next frame
    }
    QzLog::Log("LudavoxEventSenderImpl " + *e.eventId);
    const std::string& id = *e.eventId;
    if (id == Event::ON_LUDAVOX_UI_HIDDEN) {
      if (!receiver) {
        GameLog::Error("Ludavox: no receiver for the notice onLudavoxUiHidden; dropped");
        continue;
      }
      receiver->OnLudavoxUIHidden();
    } else if (id == Event::ON_USER_STATE_CHANGE) {
      std::string why;
      std::optional<LudavoxSdk::LudavoxSdkState> state = ReadState(e.eventMsg, &why);
      if (!state) {
        GameLog::Error("Ludavox: the user state of an onUserStateChange notice cannot be read (" + why +
                       "); the notice was dropped and the account stays as it was");
        return;
      }
      // Must come before the two uses below: an empty profile left in place would make a sign-out
      // look like a switch of accounts.
      FixEmptyObjects(*state);
      // Comes before the receiver test, so the crash reporter follows the account even when nobody
      // is registered.
      UpdateCrashReporterConfig(*state);
      if (!receiver) {
        GameLog::Error("Ludavox: no receiver for the notice onUserStateChange; dropped");
        continue;
      }
      receiver->OnUserStateChange(*state);
    } else if (id == Event::ON_LUDAVOX_UI_VISIBLE) {
      if (!receiver) {
        GameLog::Error("Ludavox: no receiver for the notice onLudavoxUiVisible; dropped");
        continue;
      }
      receiver->OnLudavoxUIVisible();
    } else {
      GameLog::Error("Ludavox: the notice \"" + id + "\" is not known; dropped");
      return;
    }
  }
}

// Takes the lock for an exact count at that moment, unlike AnyQueued.
std::size_t LudavoxEventSenderImpl::Pending() {
  std::lock_guard<std::mutex> lock(Sender().lock);
  return Sender().eventQueue.size();
}

void LudavoxEventSenderImpl::Reset() {
  std::lock_guard<std::mutex> lock(Sender().lock);
  Sender().eventQueue.clear();
  Sender().Counted();
  // If this was the last owner, the receiver's destructor runs here with the lock held, so it must
  // not call back into functions that take it; the mutex is not recursive.
  Sender().gameAppEventReceiver.reset();
}

}  // namespace Ludavox
