#include "commands/command.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "battle/battle_context.h"
#include "engine/core/application.h"
#include "foundation/log/game_log.h"

namespace {

std::string ClassName(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && out) ? out : mangled;
  std::free(out);
  return name;
}

// The class's own name: the scope and any template arguments dropped.
std::string PlainClassName(const std::type_index& type) {
  std::string name = ClassName(type.name());
  if (const auto angle = name.find('<'); angle != std::string::npos) name.resize(angle);
  if (const auto scope = name.rfind("::"); scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

// Runs counted by class; the names are made only when asked for.
std::unordered_map<std::type_index, int>& Runs() {
  static std::unordered_map<std::type_index, int> runs;
  static const bool hooked = [] {
    engine::Application::AddResetHook([] { Runs().clear(); });
    return true;
  }();
  (void)hooked;
  return runs;
}

}  // namespace

// ---- Command ----

bool Command::playingQueue = false;
std::string Command::_lastCommandType;

Command::~Command() = default;

Command::Queue& Command::CommandQueue() {
  static Queue queue;
  // A fresh application starts with an empty queue: nothing queued in an earlier run survives it.
  static const bool hooked = [] {
    engine::Application::AddResetHook([] { Command::Clear(); });
    return true;
  }();
  (void)hooked;
  return queue;
}

std::string Command::ToString() const {
  // The queue's history names every command it runs: each class is demangled once.
  static std::unordered_map<std::type_index, std::string> names;
  const std::type_index type(typeid(*this));
  auto it = names.find(type);
  if (it == names.end()) it = names.emplace(type, ClassName(type.name())).first;
  return it->second;
}

void Command::RunNow() {
  ++Runs()[std::type_index(typeid(*this))];
  StartCommandExecution();
}

std::map<std::string, int> Command::RunsByClass() {
  std::map<std::string, int> out;
  for (const auto& [type, count] : Runs()) out[PlainClassName(type)] += count;
  return out;
}

void Command::AddToQueue() {
  std::shared_ptr<Command> self = weak_from_this().lock();
  if (!self) {
    GameLog::Error(ToString() + " was not made with std::make_shared; the queue cannot keep it and it is dropped");
    return;
  }
  CommandQueue().push_back(std::move(self));
}

void Command::Clear() {
  // The dropped commands go after the queue is empty, so a destructor that looks at the queue
  // (or queues again) finds it in a sound state.
  Queue dropped;
  dropped.swap(CommandQueue());
}

void Command::CatchAndLog(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    GameLog::Error(e);
  } catch (...) {
    GameLog::Error(ToString() + " failed with an unknown error");
  }
}

Player* Command::Owner() const {
  if (_ownerID < 0) return nullptr;
  // The battle manager logs a side it does not know; without one there is no side at all.
  if (!BattleContext::Exists()) {
    GameLog::Error("Player NOT found: " + std::to_string(_ownerID));
    return nullptr;
  }
  return BattleContext::Side(_ownerID);
}

// ---- CommandQueueProcessor ----

namespace {

bool RunsInSameFrame(const std::shared_ptr<Command>& next) {
  if (!next) return false;
  CommandKind kind = next->Kind();
  return kind == CommandKind::DrawACard || kind == CommandKind::DestroyCard;
}

}  // namespace

void CommandQueueProcessor::Update() { Drain(); }

void CommandQueueProcessor::Drain() {
  Command::Queue& queue = Command::CommandQueue();
  int ran = 0;
  while (!queue.empty()) {
    if (ran >= MAX_COMMANDS_PER_FRAME) {
      GameLog::Error("Command queue: " + std::to_string(ran) +
                     " commands ran in one frame and draws or destroys keep following; the rest wait "
                     "for the next frame (next: " + queue.front()->ToString() + ")");
      return;
    }
    _last = std::move(queue.front());
    queue.pop_front();
    ++ran;
    try {
      _last->RunNow();
    } catch (const std::exception& e) {
      // The command is off the queue and is not run again; the queue goes on next frame.
      GameLog::Error(_last->ToString() + " failed: " + e.what());
      return;
    } catch (...) {
      GameLog::Error(_last->ToString() + " failed with an unknown error");
      return;
    }
    _commands.push_back(_last->ToString());
    _next = queue.empty() ? nullptr : queue.front();
    if (!RunsInSameFrame(_next)) return;
    // A command that ended the processor leaves the rest to the queue's other owners.
    if (!isActiveAndEnabled()) return;
  }
}

void CommandQueueProcessor::OnDestroy() { Command::Clear(); }
