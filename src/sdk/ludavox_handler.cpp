#include "sdk/ludavox_handler.h"

#include "battle/battle_run_hooks.h"
#include "engine/core/focus.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/boundary/front_end_shell.h"
#include "foundation/console/console.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"

using Ludavox::LudavoxSdk;
using Ludavox::QzLog;

// ---------------------------------------------------------------- LudavoxHandler

std::string LudavoxHandler::Locale() const { return _currentProfile ? _currentProfile->locale.language : ""; }

void LudavoxHandler::SetLocale(const std::string& locale) {
  LudavoxSdk::Locale l;
  l.language = locale;
  LudavoxSdk::SetLocale(l);
}

void LudavoxHandler::ProcessUserStateChange(const LudavoxSdk::LudavoxSdkState& sdkState) {
  if (!sdkState.currentProfile || sdkState.currentProfile->gamerProfileId.empty()) return;
  const LudavoxSdk::LudavoxProfile& next = *sdkState.currentProfile;
  if (_currentProfile && _currentProfile->gamerProfileId == next.gamerProfileId) return;
  // The id becomes a folder name and a preference key: an id that breaks the rule is refused
  // before anything changes, so the game goes on with the account and data it has.
  std::string why;
  if (!Settings::IsValidProfileID(next.gamerProfileId, &why)) {
    GameLog::Error("Ludavox: the signed-in account's id is refused (" + why +
                   "); the game stays with the account it has");
    return;
  }
  if (FrontEndShell::ShowClear) FrontEndShell::ShowClear();
  if (_currentProfile) Clear();
  Settings::SetLudavox_ProfileID(next.gamerProfileId);
  _currentProfile = next;
  // Builds before profiles kept one database in the data folder; it becomes this account's slot
  // One the first time an account is bound.
  MigrateToProfiles::Run();
  Profile* profile = ProfilesManager::LoadProfile(ProfilesManager::CurrentProfileID());
  if (profile) {
    Music::StopAll();
    if (FrontEndShell::Clear) FrontEndShell::Clear();
    Settings::Scenes::GoToMatchEnded();
    LudavoxSdk::HideLudavoxAccessButton();
  } else {
    GameLog::Error("Ludavox: the signed-in account's profile cannot be loaded; the game goes on without one");
    if (_profileError) _profileError->SetActive(true);
  }
}

void LudavoxHandler::Clear() {
  _currentProfile.reset();
  ProfilesManager::Close();
  ProfilesManager::DropSlotStores();
}

void LudavoxHandler::OnApplicationFocus(bool focus) {
  if (focus && _currentProfile && !focused) {
    // The menu is offered outside a run.
    if (!BattleRunHooks::Current().RunExists()) LudavoxSdk::ShowLudavoxMenu(LudavoxSdk::TOP_RIGHT);
    else LudavoxSdk::HideLudavoxMenu();
  }
  focused = focus;
}

void LudavoxHandler::Awake() {
  if (_instance && _instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // The foundation and the profiles ask the account's locale through these.
  engine::Ref<LudavoxHandler> self = this;
  SetInitLanguage::PublisherHandler = [self]() -> IPublisherLocale* { return self.get(); };
  ProfilesManager::AccountLocale = [self]() { return self ? self->Locale() : std::string(); };
  _focusHook = engine::Focus::AddChanged([self](bool focus) {
    if (self) self->OnApplicationFocus(focus);
  });
}

void LudavoxHandler::Start() {
  if (_instance.get() != this) return;
  Ludavox::Event::RegisterEventReceiver(std::make_shared<EventConsumer>(this));
  LudavoxSdk::HideLudavoxAccessButton();
}

void LudavoxHandler::OnDestroy() {
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
  if (_instance.get() != this) return;
  engine::Focus::RemoveChanged(_focusHook);
  _instance = nullptr;
  SetInitLanguage::PublisherHandler = nullptr;
  ProfilesManager::AccountLocale = nullptr;
}

// ---------------------------------------------------------------- EventConsumer

void LudavoxHandler::EventConsumer::OnLudavoxUIVisible() {
  QzLog::Log("LudavoxHandler OnLudavoxUIVisible");
  EventLudavox_UI_Visible e;
  EventLudavox_UI_Visible::Trigger(this, e);
}

void LudavoxHandler::EventConsumer::OnLudavoxUIHidden() {
  QzLog::Log("LudavoxHandler OnLudavoxUIHidden");
  EventLudavox_UI_Hidden e;
  EventLudavox_UI_Hidden::Trigger(this, e);
}

void LudavoxHandler::EventConsumer::OnUserStateChange(const LudavoxSdk::LudavoxSdkState& sdkState) {
  if (LudavoxHandler* handler = gameAppEventHandler.get()) handler->ProcessUserStateChange(sdkState);
  else GameLog::Error("Ludavox: the account handler is gone; a user state was not applied");
  // Which profiles the state carried, never their ids: those name the account.
  if (sdkState.currentProfile) QzLog::Log("current: (an account)");
  if (sdkState.previousProfile) QzLog::Log("previous: (an account)");
}
