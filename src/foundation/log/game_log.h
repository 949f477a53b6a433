#pragma once
// The game's log facade: every part of the game reports failures and notable steps here.
// Logging never fails its caller: a missing instance or an unopened file drops the entry.
//
// Format variants take numbered placeholders: GameLog::ErrorFormat("{0} not found in {1}", id, file).

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"
#include "engine/core/strings.h"
#include "foundation/log/log.h"

class EventSubcribersCleared;

class GameLog : public engine::Component {
 public:
  GameLog();
  ~GameLog() override;

  // The shared instance, made on first use; null once it has been destroyed.
  static GameLog* Instance();

  // The entry is taken as a view: most callers pass a literal, which then makes no string.
  static void Write(std::string_view entry, Log::EntryType type);
  static void Write(const std::exception& e);
  static void Error(std::string_view entry);
  static void Error(const std::exception& e);
  static void Warning(std::string_view entry);
  static void Normal(std::string_view entry);
  static void WriteBlankLine();

  template <class... A>
  static void ErrorFormat(std::string_view fmt, const A&... args) {
    Error(engine::Format(fmt, args...));
  }
  template <class... A>
  static void WarningFormat(std::string_view fmt, const A&... args) {
    Warning(engine::Format(fmt, args...));
  }
  template <class... A>
  static void NormalFormat(std::string_view fmt, const A&... args) {
    Normal(engine::Format(fmt, args...));
  }

  // Forgets the shared instance and the destroyed mark; run when the application resets.
  static void ResetStatics();

  std::string Path() const;
  std::string Read();
  Log* log() { return _log.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnEngineLog(const std::string& message, const std::string& stack, int type);
  void OnSubcribersCleared(void* sender, EventSubcribersCleared& notice);
  void Unhook();

  static bool _isDestroyed;
  static engine::KeptRef<GameLog> _instance;
  std::unique_ptr<Log> _log;
  int _hookId = -1;
  bool _duplicate = false;
  bool _hooked = false;
};
