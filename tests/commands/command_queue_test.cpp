#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "command_fixture.h"

using namespace commandtest;
using Frames = std::vector<std::vector<std::string>>;

namespace {

constexpr CommandKind kOther = CommandKind::Other;
constexpr CommandKind kDraw = CommandKind::DrawACard;
constexpr CommandKind kDestroy = CommandKind::DestroyCard;

struct DrainCase {
  const char* label;
  std::vector<std::pair<std::string, CommandKind>> queued;
  Frames frames;  // what runs in each frame, in order, until the queue is empty
};

}  // namespace

TEST_F(CommandTest, OneCommandPerFrameThenTheDrawsAndDestroysRightBehindIt) {
  const std::vector<DrainCase> cases = {
      {"empty queue", {}, {{}}},
      {"play, destroy, draw, damage",
       {{"play", kOther}, {"destroy", kDestroy}, {"draw", kDraw}, {"damage", kOther}},
       {{"play", "destroy", "draw"}, {"damage"}}},
      {"damage, destroy", {{"damage", kOther}, {"destroy", kDestroy}}, {{"damage", "destroy"}}},
      {"damage, heal, destroy",
       {{"damage", kOther}, {"heal", kOther}, {"destroy", kDestroy}},
       {{"damage"}, {"heal", "destroy"}}},
      {"draws lead", {{"draw1", kDraw}, {"draw2", kDraw}, {"heal", kOther}}, {{"draw1", "draw2"}, {"heal"}}},
      {"three others", {{"a", kOther}, {"b", kOther}, {"c", kOther}}, {{"a"}, {"b"}, {"c"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Command::Clear();
    processor->_commands.clear();
    for (auto& [name, kind] : c.queued) Queue(name, kind);
    std::vector<std::string> all;
    for (const auto& expected : c.frames) {
      EXPECT_EQ(Frame(), expected);
      all.insert(all.end(), expected.begin(), expected.end());
    }
    EXPECT_TRUE(Command::CommandQueue().empty());
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    EXPECT_EQ(processor->_commands, all);  // the history holds every command run, in order
  }
}

TEST_F(CommandTest, LastAndNextFollowTheQueue) {
  auto first = Make("first");
  auto second = Make("second");
  first->AddToQueue();
  second->AddToQueue();
  Frame();
  EXPECT_EQ(processor->_last, first);
  EXPECT_EQ(processor->_next, second);
  Frame();
  EXPECT_EQ(processor->_last, second);
  EXPECT_EQ(processor->_next, nullptr);
}

TEST_F(CommandTest, CommandsQueuedWhileOneRunsGoBehindEverythingWaiting) {
  // A command queued by the running one waits behind what was already there, even a draw.
  Queue("a", kOther, [] {
    Queue("queuedByA", kOther);
    Queue("drawByA", kDraw);
  });
  Queue("b", kOther);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"queuedByA", "drawByA"}));

  // Queued into an otherwise empty queue, a destroy becomes the head and runs in the same frame;
  // one it queues in turn does too.
  Queue("play", kOther, [] { Queue("destroy", kDestroy, [] { Queue("draw", kDraw); }); });
  EXPECT_EQ(Frame(), (std::vector<std::string>{"play", "destroy", "draw"}));

  // A command run at once is not queued and not in the history.
  Make("direct")->StartCommandExecution();
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_EQ(processor->_commands.back(), "draw");
}

TEST_F(CommandTest, AFailureThatEscapesACommandIsLoggedAndTheQueueGoesOnNextFrame) {
  int runs = 0;
  Queue("throws", kOther, [&runs] {
    ++runs;
    throw std::runtime_error("id 42 not found");
  });
  Queue("destroy", kDestroy);
  Queue("after", kOther);

  // The failure ends the frame's drain: the destroy behind it waits for the next frame.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"throws"}));
  EXPECT_TRUE(Logged("id 42 not found"));
  EXPECT_TRUE(Logged("throws"));
  EXPECT_TRUE(processor->_commands.empty());  // a failed run is not in the history

  EXPECT_EQ(Frame(), (std::vector<std::string>{"destroy"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"after"}));
  EXPECT_EQ(runs, 1);  // never retried
  EXPECT_EQ(processor->_commands, (std::vector<std::string>{"destroy", "after"}));
}

namespace {

// A command that catches its own failure, as every command does.
class Guarded : public Command {
 public:
  std::string ToString() const override { return "guarded"; }
  void StartCommandExecution() override {
    CatchAndLog([] { throw std::runtime_error("target has left the battle"); });
    if (g_ran) g_ran->push_back("guarded");
  }
};

}  // namespace

TEST_F(CommandTest, ACommandThatCatchesItsFailureLogsItAndCountsAsDone) {
  std::make_shared<Guarded>()->AddToQueue();
  Queue("destroy", kDestroy);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"guarded", "destroy"}));
  EXPECT_TRUE(Logged("target has left the battle"));
  EXPECT_EQ(processor->_commands, (std::vector<std::string>{"guarded", "destroy"}));
  EXPECT_EQ(Frame(), std::vector<std::string>{});
}

TEST_F(CommandTest, ClearDropsTheWaitingCommandsUnrun) {
  // From outside a frame, from inside a running command, and when the processor goes away.
  Queue("a");
  Queue("b");
  Command::Clear();
  EXPECT_EQ(Frame(), std::vector<std::string>{});

  Queue("clears", kOther, [] { Command::Clear(); });
  Queue("destroy", kDestroy);
  Queue("c");
  EXPECT_EQ(Frame(), (std::vector<std::string>{"clears"}));
  EXPECT_EQ(Frame(), std::vector<std::string>{});

  Queue("d");
  engine::Destroy(processor->gameObject());
  Frame();
  EXPECT_TRUE(Command::CommandQueue().empty());
}

TEST_F(CommandTest, AFreshApplicationStartsWithAnEmptyQueue) {
  Queue("left over");
  TearDown();
  SetUp();
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_EQ(Frame(), std::vector<std::string>{});
}

TEST_F(CommandTest, ARunawayRunOfDrawsIsBrokenAtTheFrameCapAndGoesOnNextFrame) {
  // Every draw queues the next one: without the cap the frame would never end.
  int draws = 0;
  std::function<void()> chain;
  chain = [&] {
    ++draws;
    if (draws < 3 * CommandQueueProcessor::MAX_COMMANDS_PER_FRAME / 2) Queue("draw", kDraw, chain);
  };
  Queue("draw", kDraw, chain);
  Frame();
  EXPECT_EQ(draws, CommandQueueProcessor::MAX_COMMANDS_PER_FRAME);
  EXPECT_TRUE(Logged("commands ran in one frame"));
  EXPECT_FALSE(Command::CommandQueue().empty());
  Frame();
  EXPECT_EQ(draws, 3 * CommandQueueProcessor::MAX_COMMANDS_PER_FRAME / 2);
  EXPECT_TRUE(Command::CommandQueue().empty());
}

namespace {
class PlainCommand : public Command {
 public:
  void StartCommandExecution() override {}
};
}  // namespace

TEST_F(CommandTest, TheQueueKeepsOnlySharedCommandsAndNamesThemByClass) {
  PlainCommand onStack;
  onStack.AddToQueue();
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_TRUE(Logged("was not made with std::make_shared"));

  std::make_shared<PlainCommand>()->AddToQueue();
  Frame();
  ASSERT_EQ(processor->_commands.size(), 1u);
  EXPECT_NE(processor->_commands[0].find("PlainCommand"), std::string::npos);
}

namespace {
template <int N>
class TaggedCommand : public Command {
 public:
  void StartCommandExecution() override {}
};
class NamedOnlyCommand : public Command {
 public:
  void StartCommandExecution() override {}
};
}  // namespace

TEST_F(CommandTest, RunsAreCountedByTheClassesOwnNameSinceTheApplicationStarted) {
  EXPECT_TRUE(Command::RunsByClass().empty());
  NamedOnlyCommand onStack;  // named by the refused queueing, never run
  onStack.AddToQueue();
  std::make_shared<PlainCommand>()->AddToQueue();
  std::make_shared<TaggedCommand<1>>()->RunNow();
  std::make_shared<TaggedCommand<2>>()->RunNow();  // another class of the same name
  std::make_shared<TaggedCommand<1>>()->RunNow();
  Frame();
  const std::map<std::string, int> expected = {{"PlainCommand", 1}, {"TaggedCommand", 3}};
  EXPECT_EQ(Command::RunsByClass(), expected);

  TearDown();
  SetUp();
  EXPECT_TRUE(Command::RunsByClass().empty());
}
