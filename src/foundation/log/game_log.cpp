#include "foundation/log/game_log.h"

#include <atomic>
#include <cstdio>
#include <exception>

#include "engine/core/application.h"
#include "engine/core/kept_ref.h"
#include "foundation/console/console.h"
#include "foundation/events/base_event.h"

bool GameLog::_isDestroyed = false;
engine::KeptRef<GameLog> GameLog::_instance;

GameLog::GameLog() = default;
GameLog::~GameLog() {
  Unhook();
  if (_instance == this) {
    _instance = nullptr;
    _isDestroyed = true;
  }
}

namespace {
std::atomic<bool> g_droppedSaid{false};

// An entry the log refuses (it never opened, and said so on stderr) or fails to take is dropped,
// so that logging never stops the game or the engine's other log listeners. The log cannot tell
// of its own failure in itself: stderr says it, once a run, so a log that is gone does not flood it.
void SayDropped(const char* why) noexcept {
  if (g_droppedSaid.exchange(true)) return;
  std::fprintf(stderr, "error: game log: an entry was dropped: %s\n", why);
}

template <class Write>
void Guarded(Write&& write) noexcept {
  try {
    write();
  } catch (const std::exception& e) {
    SayDropped(e.what());
  } catch (...) {
    SayDropped("an unknown error");
  }
}

void RegisterResetOnce() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Each application run gets its own log component: a fresh world may make one again.
  engine::Application::AddResetHook([] { GameLog::ResetStatics(); });
}
}  // namespace

void GameLog::ResetStatics() {
  _isDestroyed = false;
  _instance = nullptr;
  g_droppedSaid = false;
}

GameLog* GameLog::Instance() {
  if (_instance) return _instance;
  if (_isDestroyed) return nullptr;
  if (!engine::Application::Instance()) return nullptr;
  engine::GameObject* go = engine::GameObject::Create("GameLog");
  GameLog* log = go->AddComponent<GameLog>();
  // The component becomes the shared instance when it wakes; make sure it has by the time
  // the first entry is written, whatever the frame's order of waking.
  if (!_instance) log->Awake();
  return _instance;
}

void GameLog::Awake() {
  if (_instance == this) return;
  if (_isDestroyed || _instance) {
    _duplicate = true;
    engine::Destroy(gameObject());
    return;
  }
  if (!_log) _log = std::make_unique<Log>("Game");
  _instance = this;
  _hooked = true;
  engine::DontDestroyOnLoad(gameObject());
  RegisterResetOnce();
  _hookId = engine::Application::AddLogMessageReceived(
      [this](const std::string& message, const std::string& stack, engine::LogType type) {
        OnEngineLog(message, stack, static_cast<int>(type));
      });
  Console::Add(
      "gamelog",
      [this](const std::vector<std::string>&, const Console::OutputDelegate& out) {
        out("Opening game log file: " + Path(), Console::NORMAL);
        engine::Application::OpenURL("file:////" + Path());
      },
      this, "View the games log file.", "No help");
  _onSubcribersCleared.Keep(this, &GameLog::OnSubcribersCleared);
}

void GameLog::OnSubcribersCleared(void*, EventSubcribersCleared& notice) {
  if (notice.Count >= 1) NormalFormat("Cleared {0} subscribers from {1}", notice.Count, notice.TypeNameOfCleared());
}

void GameLog::Unhook() {
  if (_hookId >= 0) {
    engine::Application::RemoveLogMessageReceived(_hookId);
    _hookId = -1;
  }
  if (_hooked) {
    _onSubcribersCleared.Drop();
    if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
    _hooked = false;
  }
}

// The hook, the console command and the subscription go with the component, so nothing calls
// into a destroyed log.
void GameLog::OnDestroy() {
  if (_instance == this) {
    _isDestroyed = true;
    _instance = nullptr;
  }
  Unhook();
}

// The engine's log hook. A write that fails is dropped (see Guarded) rather than thrown into the
// engine's notifier, where it would cut off its other listeners.
void GameLog::OnEngineLog(const std::string& message, const std::string& stack, int type) {
  if (_isDestroyed || engine::Application::isEditor() || !_log) return;
  Guarded([&] {
    switch (static_cast<engine::LogType>(type)) {
      case engine::LogType::Warning: _log->Write(message, Log::EntryType::Warning); break;
      case engine::LogType::Log: _log->Write(message, Log::EntryType::Normal); break;
      case engine::LogType::Error:
      case engine::LogType::Assert:
      case engine::LogType::Exception: _log->Write(message + "\n" + stack, Log::EntryType::Error); break;
    }
  });
}

namespace {
// The copies of entries for the engine's log, on a phone (which keeps only warnings and errors, and
// no file of its own) and in the editor; out of the way of the desktop's lines.
[[gnu::noinline]] void ToEngineLogOnMobile(std::string_view entry, Log::EntryType type) {
  if (type == Log::EntryType::Error) engine::Debug::LogError(std::string(entry));
  else if (type == Log::EntryType::Warning) engine::Debug::LogWarning(std::string(entry));
}
[[gnu::noinline]] void ToEngineLogInEditor(std::string_view entry, Log::EntryType type) {
  switch (type) {
    case Log::EntryType::Normal: engine::Debug::Log(std::string(entry)); break;
    case Log::EntryType::Warning: engine::Debug::LogWarning(std::string(entry)); break;
    case Log::EntryType::Error: engine::Debug::LogError(std::string(entry)); break;
    case Log::EntryType::Blank: break;
  }
}
}  // namespace

void GameLog::Write(std::string_view entry, Log::EntryType type) {
  if (engine::Application::isMobilePlatform()) {
    ToEngineLogOnMobile(entry, type);
    return;
  }
  Guarded([&] {
    GameLog* inst = Instance();
    if (inst && inst->_log) inst->_log->Write(entry, type);
  });
  if (engine::Application::isEditor()) ToEngineLogInEditor(entry, type);
}

void GameLog::Write(const std::exception& e) {
  Guarded([&] {
    GameLog* inst = Instance();
    // No stack trace is available for a native exception; its message stands alone.
    if (inst && inst->_log) inst->_log->Write(std::string(e.what()) + "\n", Log::EntryType::Error);
  });
  if (engine::Application::isEditor()) engine::Debug::LogError(e.what());
}

void GameLog::Error(std::string_view entry) { Write(entry, Log::EntryType::Error); }
void GameLog::Error(const std::exception& e) { Write(e); }
void GameLog::Warning(std::string_view entry) { Write(entry, Log::EntryType::Warning); }
void GameLog::Normal(std::string_view entry) { Write(entry, Log::EntryType::Normal); }

void GameLog::WriteBlankLine() {
  Guarded([&] {
    GameLog* inst = Instance();
    if (inst && inst->_log) inst->_log->WriteBlankLine();
  });
}

std::string GameLog::Path() const { return _log ? _log->Path() : std::string(); }
std::string GameLog::Read() { return _log ? _log->Read() : std::string(); }
