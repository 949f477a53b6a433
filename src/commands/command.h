#pragma once
// Commands: every change a battle makes to its board is a small object created where the action is
// decided and carried out later, when the command processor runs it. All commands of the program
// wait in one first-in-first-out queue; CommandQueueProcessor takes them off it on the main thread,
// one per frame, followed in the same frame by the unbroken run of card draws and card destroys
// that stands right behind it (so a card leaves the hand in the frame its play begins).
//
// Nothing waits for a command: StartCommandExecution carries the action out and returns; whatever
// the command queues goes to the tail and runs in later frames. A command catches the failures of
// its own run, reports them with GameLog::Error and counts as done. A failure that still escapes is
// caught by the processor, logged, and the queue goes on in the next frame.
//
// Commands are shared objects: make them with std::make_shared, then AddToQueue() them or call
// RunNow() to run one at once without queueing it.
//
//   std::make_shared<SomeCommand>(casterID, targetID)->AddToQueue();

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class Player;

// What the processor needs to know of a command to apply its drain rule.
enum class CommandKind { Other, DrawACard, DestroyCard };

class Command : public std::enable_shared_from_this<Command> {
 public:
  using Queue = std::deque<std::shared_ptr<Command>>;

  virtual ~Command();
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // The single queue of waiting commands, created empty on first use and shared by the whole
  // program. Emptied by Clear(), by the application's reset of static state and when the
  // processor goes away.
  static Queue& CommandQueue();
  static bool playingQueue;
  static std::string _lastCommandType;

  // By default the command's class name.
  virtual std::string ToString() const;
  // Carries out the command at once and returns when it is done.
  virtual void StartCommandExecution() = 0;
  // Runs the command: what the processor does with the head of the queue and what a caller that
  // carries a command out on the spot does (a side's own draw, a poison tick, an effect that acts
  // instantly). Counts the run under the command's class, then carries it out; a failure escapes
  // as it would from StartCommandExecution.
  void RunNow();
  // How many commands of each class have run since the application started, queued or run at
  // once, by the class's own name without its scope or template arguments ("DealDamageCommand",
  // "TrioCommand"). The content checks read it to see which command classes a card brings about.
  static std::map<std::string, int> RunsByClass();
  // The card-draw and card-destroy commands answer their kind; every other command is Other.
  virtual CommandKind Kind() const { return CommandKind::Other; }

  // Appends this command at the tail of the queue; never runs anything itself. A command that is
  // not held by a std::shared_ptr cannot be kept by the queue: that is logged and it is dropped.
  void AddToQueue();
  // Empties the queue; the waiting commands are dropped without running.
  static void Clear();

  // The side this command acts for, looked up by its id whenever it is asked for, so a command
  // that outlives its battle never holds a side that is gone; null when the command has no side
  // or the side is not found (the lookup logs that).
  Player* Owner() const;
  int OwnerID() const { return _ownerID; }

 protected:
  Command() = default;
  // For the commands that act for a side: keeps the side's player id.
  explicit Command(int playerID) : _ownerID(playerID) {}
  // Runs a command's body the way every command must: a failure is reported with GameLog::Error
  // and the command ends, counting as done; it is never retried. The body is called as given, so
  // a command's run builds no wrapper around it.
  template <class Body>
  void CatchAndLog(Body&& run) {
    try {
      run();
    } catch (const std::exception& e) {
      LogFailure(e);
    } catch (...) {
      LogUnknownFailure();
    }
  }

 private:
  // CatchAndLog's reports, kept out of the commands' own code.
  void LogFailure(const std::exception& e) const;
  void LogUnknownFailure() const;

  int _ownerID = -1;  // -1: the command acts for no side
};

// Runs the queue. The battle manager adds it to its own object, so it exists in every scene
// that has a battle.
class CommandQueueProcessor : public engine::Component {
 public:
  // Commands run in one frame beyond which the processor stops and reports a runaway run of
  // draws and destroys (each one queueing the next) instead of hanging the frame.
  static constexpr int MAX_COMMANDS_PER_FRAME = 1000;

  // The ToString text of every command this processor has run, in the order run.
  std::vector<std::string> _commands;
  std::shared_ptr<Command> _last;  // the command run most recently
  std::shared_ptr<Command> _next;  // the head of the queue after the last run, or null

 protected:
  void Update() override;
  // The drain has work only once a command is queued.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDestroy() override;

 private:
  // One frame's drain. Only the frame runs it: a command never starts a drain itself.
  void Drain();
};
