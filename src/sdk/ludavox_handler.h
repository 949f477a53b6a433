#pragma once
// The game's one receiver of the publisher library's notices. It ties the signed-in account to the
// game's data: the account's profile id names the account's data folder, and every change of
// account closes the previous account's stores, loads the new account's remembered profile slot
// and restarts the front end at the start scene. It also answers the account's locale, passes the
// game's language back to the library, turns the overlay's notices into two game events, and
// shows or hides the overlay menu when the application regains focus.
//
// A component on an object that survives scene loads; one lives at a time.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "foundation/events/base_event.h"
#include "foundation/localization/localization_components.h"
#include "sdk/ludavox_events.h"

// The library's overlay became visible, or was hidden.
class EventLudavox_UI_Visible : public BaseEvent<EventLudavox_UI_Visible> {};
class EventLudavox_UI_Hidden : public BaseEvent<EventLudavox_UI_Hidden> {};

class LudavoxHandler : public engine::Component, public IPublisherLocale {
 public:
  // Shown when the account's profile cannot be loaded.
  engine::Ref<engine::GameObject> _profileError;

  static LudavoxHandler* Instance() { return _instance.get(); }

  // The bound account's locale language; empty without an account.
  std::string Locale() const override;
  // Tells the library the game's language (no country, no variant).
  void SetLocale(const std::string& locale) override;

  // Binds the game to the state's current account.
  void ProcessUserStateChange(const Ludavox::LudavoxSdk::LudavoxSdkState& sdkState);
  // Unbinds the game from the current account's data.
  void Clear();
  // The application gained or lost focus.
  void OnApplicationFocus(bool focus);

  bool Bound() const { return _currentProfile.has_value(); }

  class EventConsumer : public Ludavox::Event::LudavoxEventReceiver {
   public:
    explicit EventConsumer(LudavoxHandler* handler) : gameAppEventHandler(handler) {}
    void OnLudavoxUIVisible() override;
    void OnLudavoxUIHidden() override;
    void OnUserStateChange(const Ludavox::LudavoxSdk::LudavoxSdkState& sdkState) override;

   private:
    engine::Ref<LudavoxHandler> gameAppEventHandler;
  };

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<LudavoxHandler> _instance;
  std::optional<Ludavox::LudavoxSdk::LudavoxProfile> _currentProfile;
  bool focused = true;
  int _focusHook = -1;
};
