#pragma once
// The developer console's command registry: components of every layer register named text
// commands with an owner and remove them by owner when they go; a typed line runs every command
// registered under its first word. The console's screen (devtools/console/ui_console) types into it.
// Every output line goes, with its colour, to a short list of entries, to the console's own log
// file and to the output listeners. Typed text is outside input: a malformed line or a failing
// command ends in one error line, never in a crash.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Log;

class Console {
 public:
  struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  };

  using OutputDelegate = std::function<void(const std::string& text, const Color& color)>;
  using ExecDelegate = std::function<void(const std::vector<std::string>& args, const OutputDelegate& output)>;

  class ConsoleCommand {
   public:
    ConsoleCommand() = default;
    ConsoleCommand(std::string name, ExecDelegate onExec, const void* owner, std::string description, std::string help)
        : Name(std::move(name)),
          Help(std::move(help)),
          Description(std::move(description)),
          Owner(owner),
          _OnExec(std::move(onExec)) {}
    void Execute(const std::vector<std::string>& args, const OutputDelegate& output) const {
      if (_OnExec) _OnExec(args, output);
    }

    std::string Name;
    std::string Help;
    std::string Description;
    const void* Owner = nullptr;
    ExecDelegate _OnExec;
  };
  using CommandPtr = std::shared_ptr<ConsoleCommand>;

  struct Entry {
    std::string Text;
    Console::Color Color;
  };

  // What the built-in commands need of the layers above: the loaded profile and its collections.
  // The application installs them when it boots (campaign/console_answers); its reset clears them.
  struct Services {
    std::function<bool()> hasProfile;
    std::function<int()> getMaxApexLevels;
    std::function<void(int)> setMaxApexLevels;  // sets and saves the profile
    std::function<void()> unlockAll;            // unlocks heroes, XP, achievements, provinces
  };
  static Services& services();

  static const Color NORMAL;
  static const Color WARNING;
  static const Color ERROR;
  static constexpr const char* ENABLE_CMD = "console";
  static constexpr int kMaxEntries = 26;
  // The most Apex levels apexLevel sets.
  static constexpr int MAX_APEX_LEVELS = 1000;

  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  static Console* Instance();
  // The console when it has been made, else null (never makes one).
  static Console* Existing();
  static CommandPtr Add(const std::string& name, ExecDelegate callback, const void* owner,
                        const std::string& description, const std::string& help);
  static CommandPtr Add(CommandPtr command);

  CommandPtr AddCommand(const std::string& name, ExecDelegate callback, const void* owner,
                        const std::string& description, const std::string& help);
  CommandPtr AddCommand(CommandPtr command);
  void RemoveListner(const CommandPtr& command);
  void RemoveOwnerListners(const void* owner);
  void Remove(const std::string& commandName);

  void Exec(const std::string& input);
  void RaiseOnExecOutput(const std::string& text, const Color& color);

  // Output listeners; the id removes one.
  int AddOnExecOutput(OutputDelegate listener);
  void RemoveOnExecOutput(int id);

  const std::vector<std::string>& CommandHistory() const { return _commandHistory; }
  const std::deque<Entry>& ConsoleEntries() const { return _entries; }
  static bool Enabled();
  static void SetEnabled(bool enabled);
  std::string ReadLog();
  std::string LogPath() const;

  // Splits a line into arguments: a double-quoted run is one argument with its blanks kept,
  // any other run of non-blank characters is one argument; double quotes are removed.
  static std::vector<std::string> SplitArguments(const std::string& input);

  // The access code that switches the console back on. It is a setting, not a constant in the
  // code: the preference "Console.EnablePass" overrides this default when present.
  std::string ENABLE_PASS = "quorbe";
  std::string EnablePass() const;
  bool Showing = false;

 private:
  Console();
  void RegisterBuiltIns();
  void Help(const std::vector<std::string>& args, const OutputDelegate& out);

  std::map<std::string, std::vector<CommandPtr>> _commands;
  std::vector<std::string> _commandOrder;  // names in the order they were first registered
  std::map<const void*, std::vector<CommandPtr>> _owners;
  std::unique_ptr<Log> _logFile;
  std::deque<Entry> _entries;
  std::vector<std::string> _commandHistory;
  std::shared_ptr<const std::vector<std::pair<int, OutputDelegate>>> _listeners;
  int _nextListenerId = 1;
  int _engineLogHook = -1;

  static bool _enabled;
};
