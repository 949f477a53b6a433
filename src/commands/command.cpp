#include "commands/command.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <utility>
#include <vector>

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
std::string PlainClassName(const std::type_info& type) {
  std::string name = ClassName(type.name());
  if (const auto angle = name.find('<'); angle != std::string::npos) name.resize(angle);
  if (const auto scope = name.rfind("::"); scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

// What is kept per command class: its runs and, once asked for, its name. A class is found by the
// address of its type_info in a short list: a battle runs a few dozen classes, and hashing the
// type (which reads the class's mangled name) cost more than the walk. Should one class have two
// type_info objects, it gets two entries, which RunsByClass adds up by name.
struct ClassRecord {
  std::vector<const std::type_info*> types;
  std::vector<int> runs;
  std::vector<std::string> names;  // "" until ToString asks

  size_t IndexOf(const std::type_info& type) {
    for (size_t i = 0; i < types.size(); ++i)
      if (types[i] == &type) return i;
    types.push_back(&type);
    runs.push_back(0);
    names.emplace_back();
    return types.size() - 1;
  }
};

// The classes since the application started.
ClassRecord& Classes() {
  static ClassRecord classes;
  static const bool hooked = [] {
    engine::Application::AddResetHook([] { Classes() = ClassRecord(); });
    return true;
  }();
  (void)hooked;
  return classes;
}

}  // namespace

// ---- Command ----

bool Command::playingQueue = false;
std::string Command::_lastCommandType;

Command::~Command() = default;

namespace {
// The queue once it is made, null before: the processor looks at it every frame, and most frames
// find it empty, which it sees here without a call.
Command::Queue* g_queue = nullptr;
}  // namespace

Command::Queue& Command::CommandQueue() {
  static Queue queue;
  // A fresh application starts with an empty queue: nothing queued in an earlier run survives it.
  static const bool hooked = [] {
    engine::Application::AddResetHook([] { Command::Clear(); });
    g_queue = &queue;
    return true;
  }();
  (void)hooked;
  return queue;
}

std::string Command::ToString() const {
  // The queue's history names every command it runs: each class is demangled once.
  ClassRecord& record = Classes();
  const std::type_info& type = typeid(*this);
  std::string& name = record.names[record.IndexOf(type)];
  if (name.empty()) name = ClassName(type.name());
  return name;
}

void Command::RunNow() {
  ClassRecord& record = Classes();
  ++record.runs[record.IndexOf(typeid(*this))];
  StartCommandExecution();
}

std::map<std::string, int> Command::RunsByClass() {
  std::map<std::string, int> out;
  const ClassRecord& record = Classes();
  for (size_t i = 0; i < record.types.size(); ++i)
    if (record.runs[i] > 0) out[PlainClassName(*record.types[i])] += record.runs[i];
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

void Command::LogFailure(const std::exception& e) const { GameLog::Error(e); }

void Command::LogUnknownFailure() const { GameLog::Error(ToString() + " failed with an unknown error"); }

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

void CommandQueueProcessor::Update() {
  // Most frames have nothing queued: they stop here, without entering the drain.
  if (g_queue && !g_queue->empty()) Drain();
}

uint64_t CommandQueueProcessor::QuietFrames(const engine::FrameSpan& coming) const {
  return g_queue && !g_queue->empty() ? 0 : coming.frames;
}

void CommandQueueProcessor::Drain() {
  Command::Queue& queue = Command::CommandQueue();
  int ran = 0;
  while (!queue.empty()) {
    if (ran >= MAX_COMMANDS_PER_FRAME) {
      GameLog::Error("Command queue: " + std::to_string(ran) +
                     " commands ran in one frame and draws or destroys keep following; the rest wait "
                     "for the next frame (next: " +
                     queue.front()->ToString() + ")");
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
