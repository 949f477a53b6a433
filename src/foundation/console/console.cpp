/*
 * Runs typed text as named commands and sends the resulting lines to the entry list, the log file
 * and the output listeners. Exec splits a line into arguments, looks the first one up by name and
 * calls the commands found there, handing them an output callback that leads into
 * RaiseOnExecOutput; engine log messages arrive at the same place through a hook set in the
 * constructor. Commands are indexed both by name and by owner, and the two indexes share the same
 * handles. The single console is made on first use and deleted by the application's reset hook,
 * which also empties the services that some built-in commands depend on.
 */
#include "foundation/console/console.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/strings.h"
#include "foundation/assets/card_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/log/log.h"
#include "foundation/settings/settings.h"

const Console::Color Console::NORMAL{0, 0, 0, 1};
const Console::Color Console::WARNING{1, 0.92156863f, 0.015686275f, 1};
const Console::Color Console::ERROR{1, 0, 0, 1};

// Static, so it can be read before a console exists and outlives one that is deleted; the
// constructor sets it back to true for the next console.
bool Console::_enabled = true;

namespace {

// Returns the slot by reference so that the reset hook can null the very pointer that Instance()
// tests.
Console*& InstanceSlot() {
  static Console* instance = nullptr;
  return instance;
}

void RegisterResetOnce() {
  static bool registered = false;
  if (registered) return;
  // Set before the hook is added. The hook itself calls services(), which comes back through here
  // and must find the work already done.
  registered = true;
  // A fresh application starts without a console, so its hook and log belong to that run.
  engine::Application::AddResetHook([] {
    delete InstanceSlot();
    InstanceSlot() = nullptr;
    Console::services() = Console::Services{};
  });
}

// Builds the "type: message" text of an error line. typeid on the reference gives the thrown
// object's own class, so a std::runtime_error saying "no file" reads "std::runtime_error: no
// file". The demangled name is a malloc buffer, hence std::free, which also accepts the null left
// by a failed demangling; the raw type name then stands in.
std::string Describe(const std::exception& e) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string kind = (status == 0 && name) ? name : typeid(e).name();
  std::free(name);
  return kind + ": " + e.what();
}

}  // namespace

Console::Services& Console::services() {
  RegisterResetOnce();
  static Services s;
  return s;
}

Console* Console::Instance() {
  if (!InstanceSlot()) {
    RegisterResetOnce();
    InstanceSlot() = new Console();
  }
  return InstanceSlot();
}

Console* Console::Existing() { return InstanceSlot(); }

Console::Console() {
  // The listener list and the log file must exist before the engine hook and the built-ins are
  // added, because RaiseOnExecOutput dereferences both without a test.
  _listeners = std::make_shared<const std::vector<std::pair<int, OutputDelegate>>>();
  _enabled = true;
  _logFile = std::make_unique<Log>("console");
  _engineLogHook = engine::Application::AddLogMessageReceived(
      [this](const std::string& message, const std::string& stack, engine::LogType type) {
        switch (type) {
          case engine::LogType::Error: RaiseOnExecOutput(message, ERROR); break;
          case engine::LogType::Warning: RaiseOnExecOutput(message, WARNING); break;
          case engine::LogType::Log: RaiseOnExecOutput(message, NORMAL); break;
          case engine::LogType::Exception: RaiseOnExecOutput(message + "\n" + stack, ERROR); break;
          case engine::LogType::Assert: break;
        }
      });
  RegisterBuiltIns();
}

Console::~Console() {
  // The hook captures this, so it has to go before the object does. An id of -1 means that none
  // was added.
  if (_engineLogHook >= 0) engine::Application::RemoveLogMessageReceived(_engineLogHook);
}

bool Console::Enabled() { return _enabled; }
void Console::SetEnabled(bool enabled) { _enabled = enabled; }

Console::CommandPtr Console::Add(const std::string& name, ExecDelegate callback, const void* owner,
                                 const std::string& description, const std::string& help) {
  return Instance()->AddCommand(name, std::move(callback), owner, description, help);
}

Console::CommandPtr Console::Add(CommandPtr command) { return Instance()->AddCommand(std::move(command)); }

Console::CommandPtr Console::AddCommand(const std::string& name, ExecDelegate callback, const void* owner,
                                        const std::string& description, const std::string& help) {
  return AddCommand(std::make_shared<ConsoleCommand>(name, std::move(callback), owner, description, help));
}

// Several commands may share a name: they run in the order they were added, and Help shows the
// texts of the first. A command added twice is held twice in both indexes, and each RemoveListner
// takes off one of the two. Null is handed back without being stored.
Console::CommandPtr Console::AddCommand(CommandPtr command) {
  if (!command) return command;
  auto it = _commands.find(command->Name);
  if (it == _commands.end()) {
    _commandOrder.push_back(command->Name);
    it = _commands.emplace(command->Name, std::vector<CommandPtr>{}).first;
  }
  it->second.push_back(command);
  _owners[command->Owner].push_back(command);
  return command;
}

// Keeps both indexes in step and drops a key once its list is empty, so a name without commands
// reads as unknown. Pass a handle held outside these lists: the argument is a reference and is
// still read after entries have been erased.
void Console::RemoveListner(const CommandPtr& command) {
  if (!command) return;
  // Takes the command's first entry off the list; true when the list is left empty.
  auto takeOff = [&command](std::vector<CommandPtr>& list) {
    if (auto i = std::find(list.begin(), list.end(), command); i != list.end()) list.erase(i);
    return list.empty();
  };
  // The name may already be gone, since Remove erases it without touching the owner index; the
  // owner's entry is still taken off below.
  if (auto byName = _commands.find(command->Name); byName != _commands.end() && takeOff(byName->second)) {
    _commands.erase(byName);
    std::erase(_commandOrder, command->Name);
  }
  if (auto byOwner = _owners.find(command->Owner); byOwner != _owners.end() && takeOff(byOwner->second))
    _owners.erase(byOwner);
}

void Console::RemoveOwnerListners(const void* owner) {
  auto it = _owners.find(owner);
  if (it == _owners.end()) return;
  // RemoveListner erases from this same list, and erases the map entry itself with the last
  // command, so the loop needs handles of its own.
  std::vector<CommandPtr> copy = it->second;
  for (const CommandPtr& c : copy) RemoveListner(c);
}

// Drops all the commands under the name at once, whoever owns them.
void Console::Remove(const std::string& commandName) {
  if (_commands.erase(commandName) > 0) std::erase(_commandOrder, commandName);
}

std::vector<std::string> Console::SplitArguments(const std::string& input) {
  // Scans as the pattern (".*?")|(\S+) matches, left to right, without a regex engine (whose
  // backtracking recurses and can overflow the stack on a long typed line): at each non-blank
  // character, a double quote closed later on the same line takes everything up to that
  // closing quote; anything else takes the run of non-blank characters.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  // For example, say "a b" c"d gives the arguments say, a b and cd: a quote groups words only
  // where it starts an argument. A pair of quotes with nothing between them gives an empty
  // argument.
  std::vector<std::string> args;
  size_t i = 0, n = input.size();
  while (i < n) {
    if (blank(input[i])) {
      ++i;
      continue;
    }
    size_t end = std::string::npos;
    if (input[i] == '"') {
      for (size_t j = i + 1; j < n && input[j] != '\n' && input[j] != '\r'; ++j)
        if (input[j] == '"') {
          end = j + 1;
          break;
        }
    }
    // No closing quote was found, or the argument does not start with one. The character at i is
    // not blank, so the run is at least one long and the outer loop always advances.
    if (end == std::string::npos) {
      end = i;
      while (end < n && !blank(input[end])) ++end;
    }
    std::string arg = input.substr(i, end - i);
    std::erase(arg, '"');
    args.push_back(std::move(arg));
    i = end;
  }
  return args;
}

void Console::Exec(const std::string& input) {
  // A single character is ignored without an error line, so a command with a one-character name
  // cannot be run by typing the name alone.
  if (input.size() < 2) return;
  OutputDelegate output = [this](const std::string& text, const Color& color) { RaiseOnExecOutput(text, color); };
  try {
    std::vector<std::string> args = SplitArguments(input);
    if (args.empty()) return;
    // While the console is disabled only the "console" command gets through, as it is the one that
    // can enable it again.
    if (!_enabled && args[0] != ENABLE_CMD) return;
    auto it = _commands.find(args[0]);
    if (it == _commands.end()) {
      if (!args[0].empty()) RaiseOnExecOutput("Invalid Command - " + args[0], ERROR);
      return;
    }
    // A command may register or remove commands while it runs; walk a copy.
    std::vector<CommandPtr> commands = it->second;
    for (const CommandPtr& c : commands) c->Execute(args, output);
    // Newest first. A line that names no command, or whose command throws, does not get this far
    // and is left out of the history.
    _commandHistory.insert(_commandHistory.begin(), input);
  } catch (const std::exception& e) {
    RaiseOnExecOutput(Describe(e), ERROR);
  } catch (...) {
    RaiseOnExecOutput("Unknown exception while running: " + input, ERROR);
  }
}

void Console::RaiseOnExecOutput(const std::string& text, const Color& color) {
  // Drops the oldest entry before adding, so the list stays at kMaxEntries, 26, once it is full.
  if (static_cast<int>(_entries.size()) >= kMaxEntries) _entries.pop_front();
  _entries.push_back(Entry{text, color});
  // A console log that could not be opened refuses every write; the line still reaches the
  // entries and the listeners, so the console keeps working without its file.
  try {
    if (text.empty()) _logFile->WriteBlankLine();
    else _logFile->Write(text, Log::EntryType::Normal);
  } catch (const std::exception&) {
  }
  // Holds on to the current list while walking it. Adding or removing a listener swaps in a new
  // list and leaves this one alone, so a listener may do either from inside its call; one removed
  // that way can still receive the line being delivered.
  auto listeners = _listeners;
  for (const auto& [id, listener] : *listeners) listener(text, color);
}

int Console::AddOnExecOutput(OutputDelegate listener) {
  auto next = std::make_shared<std::vector<std::pair<int, OutputDelegate>>>(*_listeners);
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a later
  // listener.
  int id = _nextListenerId++;
  next->emplace_back(id, std::move(listener));
  _listeners = std::move(next);
  return id;
}

void Console::RemoveOnExecOutput(int id) {
  auto next = std::make_shared<std::vector<std::pair<int, OutputDelegate>>>(*_listeners);
  std::erase_if(*next, [id](const auto& p) { return p.first == id; });
  _listeners = std::move(next);
}

std::string Console::ReadLog() { return _logFile->Read(); }
std::string Console::LogPath() const { return _logFile->Path(); }

// With a name, prints the help text of the first command under it, or nothing if the name is
// unknown. Without one, lists each name once, in order of first registration.
void Console::Help(const std::vector<std::string>& args, const OutputDelegate& out) {
  if (args.size() > 1) {
    auto it = _commands.find(args[1]);
    if (it != _commands.end() && !it->second.empty()) out(it->second.front()->Help, NORMAL);
    return;
  }
  out("Command List\nCommand - Description", NORMAL);
  // Each line printed calls the listeners, which may change the registry, so the names are copied
  // and each is looked up again.
  std::vector<std::string> names = _commandOrder;
  for (const std::string& name : names) {
    auto it = _commands.find(name);
    if (it == _commands.end() || it->second.empty()) continue;
    out(name + " - " + it->second.front()->Description, NORMAL);
  }
  out("", NORMAL);
}

std::string Console::EnablePass() const { return engine::Preferences::GetString("Console.EnablePass", ENABLE_PASS); }

// Runs inside the constructor, before InstanceSlot() is filled. It has to use AddCommand: the
// static Add would find no instance and start constructing another console.
void Console::RegisterBuiltIns() {
  AddCommand(
      "help", [this](const auto& args, const auto& out) { Help(args, out); }, this, "Lists all console commands.",
      "No help");

  AddCommand(
      "viewConsoleLog",
      [this](const auto&, const auto& out) {
        out("Opening console log file: " + _logFile->Path(), NORMAL);
        engine::Application::OpenURL("file:////" + _logFile->Path());
      },
      this, "View the console log file.", "No help");

  AddCommand(
      "devMode",
      [](const std::vector<std::string>& args, const OutputDelegate& out) {
        if (args.size() > 1) {
          int value = 0;
          if (!engine::TryParseInt(args[1], value)) {
            out("Invalid argument: " + args[1], ERROR);
            return;
          }
          // Any whole number but 0 switches it on, so devMode 5 does the same as devMode 1.
          Settings::DeveloperMode = value != 0;
          out(std::string("Devloper Mode is ") + (value != 0 ? "on" : "off"), NORMAL);
          return;
        }
        out(engine::Format("Devloper Mode is {0}", Settings::DeveloperMode ? "on" : "off"), NORMAL);
      },
      this, "See or change developer mode.", "devMode 0|1 - ie devMode 1");

  AddCommand(
      "console",
      [this](const std::vector<std::string>& args, const OutputDelegate& out) {
        // Only "console" followed by the right code enables; the bare word, a wrong code or an
        // extra argument disables, and prints nothing.
        if (args.size() == 2 && args[1] == EnablePass()) {
          _enabled = true;
          out("Console enabled", NORMAL);
        } else {
          _enabled = false;
        }
      },
      this, "Enabled/disable the console", "No help");

  AddCommand(
      "forceQueue", [](const auto&, const auto&) {}, this, "Force the command queue to advance", "No help");

  AddCommand(
      "exportCards",
      [](const std::vector<std::string>&, const OutputDelegate& out) {
        std::vector<std::string> names;
        for (const std::shared_ptr<CardAsset>& card : CardList::Instance().All())
          if (card) names.push_back(card->name);
        std::filesystem::path path = std::filesystem::path(engine::Application::persistentDataPath()) / "cardlist.csv";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (!file) return;
        file << "Working,Name,Notes\n";
        // The first and last columns are left empty: a card named Bolt gives the row ",Bolt,".
        for (const std::string& n : names) file << "," << n << ",\n";
        // Flushed before the test so that a write failing late, while still buffered, also holds
        // back the success line.
        file.flush();
        if (!file) return;
        out("Card list exported", NORMAL);
      },
      this, "Export a csv of all cards in CardList", "");

  AddCommand(
      "apexLevel",
      [](const std::vector<std::string>& args, const OutputDelegate& out) {
        Services& s = services();
        // An empty hasProfile, as before the application installs its services or after a reset,
        // counts as having no profile.
        if (!s.hasProfile || !s.hasProfile()) {
          out("No profile selected", WARNING);
          return;
        }
        if (args.size() == 1) {
          out("Max Apex Levels " + std::to_string(s.getMaxApexLevels ? s.getMaxApexLevels() : 0), NORMAL);
        } else if (args.size() == 2) {
          int value = 0;
          if (!engine::TryParseInt(args[1], value)) {
            out(args[1] + " is not a valid value", ERROR);
          } else if (value < 0 || value > MAX_APEX_LEVELS) {
            // The budget's spent levels are taken from it: held where that stays far from
            // the ends of int.
            out(args[1] + " is not a whole number from 0 to " + std::to_string(MAX_APEX_LEVELS), ERROR);
          } else {
            if (s.setMaxApexLevels) s.setMaxApexLevels(value);
            out("Max Apex Levels set to " + std::to_string(value), NORMAL);
          }
        }
      },
      this, "Get/Set Max Apex Levels", "No help");

  AddCommand(
      "unlockAll",
      [](const std::vector<std::string>&, const OutputDelegate& out) {
        // Exec catches this and prints it as an error line, so the success line below appears only
        // after unlockAll has returned.
        if (!services().unlockAll) throw std::runtime_error("unlockAll: the collections are not loaded");
        services().unlockAll();
        out("Everything unlocked", NORMAL);
      },
      this, "Fully unlocks the current profile", "No help");
}
