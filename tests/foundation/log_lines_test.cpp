#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "events_test_support.h"
#include "foundation/console/console.h"
#include "foundation/log/game_log.h"
#include "foundation/log/log.h"

namespace {

std::atomic<int64_t> g_ticks{0};
int64_t FakeClock() { return g_ticks.load(); }
constexpr int64_t kSecond = 10000000;

class LogTest : public FreshAppTest {
 protected:
  void SetUp() override {
    FreshAppTest::SetUp();
    g_ticks = 1000 * kSecond;
    Log::SetClock(&FakeClock);
  }
  void TearDown() override {
    Log::SetClock(nullptr);
    FreshAppTest::TearDown();
  }
  std::filesystem::path LogsDir() { return dir / "data" / "logs"; }
};

TEST_F(LogTest, EntryLinesByType) {
  StartApp();
  struct Case {
    Log::EntryType type;
    std::string entry;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {Log::EntryType::Normal, "plain", {"00:00:00,NORMAL,plain"}},
      {Log::EntryType::Warning, "careful", {"00:00:00,*WANRING*,careful"}},
      {Log::EntryType::Error, "broke", {"", "00:00:00,***ERROR***,broke", ""}},
      {Log::EntryType::Blank, "ignored", {""}},
      // the text passes unquoted and unescaped
      {Log::EntryType::Normal, "a,b\nstack", {"00:00:00,NORMAL,a,b", "stack"}},
      {static_cast<Log::EntryType>(9), "unknown type", {}},
  };
  for (const Case& c : cases) {
    Log log("case");
    log.Write(c.entry, c.type);
    auto lines = Lines(log.Read());
    ASSERT_FALSE(lines.empty());
    lines.erase(lines.begin());  // the date line
    EXPECT_EQ(lines, c.lines) << c.entry;
  }
}

// Lines short and long, one of them longer than all the lines before it together, come back whole
// and in order.
TEST_F(LogTest, LinesOfEveryLengthComeBackWhole) {
  StartApp();
  Log log("lengths");
  std::vector<std::string> expected;
  const std::string longEntry(20000, 'x');
  for (int i = 0; i < 300; ++i) {
    const std::string entry = i == 150 ? longEntry : "line " + std::to_string(i);
    log.Write(entry, Log::EntryType::Normal);
    expected.push_back("00:00:00,NORMAL," + entry);
  }
  log.Write("", Log::EntryType::Blank);
  expected.push_back("");
  auto lines = Lines(log.Read());
  ASSERT_FALSE(lines.empty());
  lines.erase(lines.begin());  // the date line
  EXPECT_EQ(lines, expected);
}

// Each write adds the whole seconds since the previous one and drops the rest: lines less than a
// second apart never move the column, however many of them come.
TEST_F(LogTest, FirstColumnAddsTheWholeSecondsSinceThePreviousWrite) {
  StartApp();
  Log log("clock");
  log.Write("a", Log::EntryType::Normal);  // same second as opening
  for (int i = 0; i < 3; ++i) {            // 0.4 s apart: each fraction is dropped
    g_ticks += 4 * kSecond / 10;
    log.Write("b", Log::EntryType::Normal);
  }
  g_ticks += 27 * kSecond / 10;  // 2.7 s on: two seconds
  log.Write("c", Log::EntryType::Normal);
  g_ticks += 86400LL * kSecond + 3 * kSecond;  // a day on, the day count leads
  log.Write("d", Log::EntryType::Normal);
  auto lines = Lines(log.Read());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "00:00:00,NORMAL,a");
  EXPECT_EQ(lines[2], "00:00:00,NORMAL,b");
  EXPECT_EQ(lines[3], "00:00:00,NORMAL,b");
  EXPECT_EQ(lines[4], "00:00:00,NORMAL,b");  // 1.2 s have passed, in steps under a second
  EXPECT_EQ(lines[5], "00:00:02,NORMAL,c");
  EXPECT_EQ(lines[6], "1.00:00:05,NORMAL,d");
}

TEST_F(LogTest, FreshRunEmptiesTheFileAndUnopenedLogRefusesWrites) {
  StartApp();
  std::filesystem::create_directories(LogsDir());
  {
    std::ofstream old(LogsDir() / "Game.csv");
    old << "previous run\n";
  }
  GameLog::Normal("new run");
  std::string text = ReadFile(LogsDir() / "Game.csv");
  EXPECT_EQ(text.find("previous run"), std::string::npos);
  auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FALSE(lines[0].empty());  // the date line
  EXPECT_EQ(lines[1], "00:00:00,NORMAL,new run");

  // A log whose folder cannot be made stays closed, says so once on stderr, and refuses writes.
  std::filesystem::path blocker = dir / "blocker";
  { std::ofstream(blocker) << "x"; }
  Log::SetSaveFolder((blocker / "logs").string());
  ::testing::internal::CaptureStderr();
  Log closed("closed");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(closed.opened());
  EXPECT_NE(said.find("error: log: cannot open " + (blocker / "logs" / "closed.csv").string()), std::string::npos)
      << said;
  try {
    closed.Write("x", Log::EntryType::Normal);
    FAIL() << "an unopened log accepted a write";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Open() must be called first!");
  }
}

// The game's log whose file could not be made drops its entries, from every writer, and says so
// once on stderr; the game goes on.
TEST_F(LogTest, AGameLogThatCouldNotOpenSaysOnceThatItDropsEntries) {
  StartApp();
  std::filesystem::path blocker = dir / "blocker";
  { std::ofstream(blocker) << "x"; }
  Log::SetSaveFolder((blocker / "logs").string());
  ::testing::internal::CaptureStderr();
  GameLog::Normal("lost");
  GameLog::Error("lost too");
  GameLog::Error(std::runtime_error("lost exception"));
  GameLog::WriteBlankLine();
  engine::Debug::LogWarning("lost through the engine's log");
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(GameLog::Instance(), nullptr);
  const std::string dropped = "error: game log: an entry was dropped: Open() must be called first!";
  EXPECT_NE(said.find(dropped), std::string::npos) << said;
  EXPECT_EQ(said.find("game log:"), said.rfind("game log:")) << said;  // once
}

TEST_F(LogTest, AFullDiskIsSaidOnceOnStderrAndTheGameGoesOn) {
  StartApp();
  Log log("full");
  ::testing::internal::CaptureStderr();
  const bool opened = log.Open("/dev", "full");  // every write to it fails as on a full disk
  for (int i = 0; i < 5; ++i) log.Write("lost", Log::EntryType::Normal);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(opened);
  EXPECT_NE(said.find("error: log: cannot write to /dev/full"), std::string::npos) << said;
  EXPECT_EQ(said.find("error: log:"), said.rfind("error: log:")) << said;  // once
}

TEST_F(LogTest, MobileDropsNormalAndCopiesWarningsOnceThroughTheHook) {
  auto o = Options();
  o.isMobile = true;
  StartApp(o);
  ASSERT_NE(GameLog::Instance(), nullptr);
  GameLog::Normal("normal entry");
  GameLog::Warning("warning entry");
  std::string text = ReadFile(LogsDir() / "Game.csv");
  EXPECT_EQ(text.find("normal entry"), std::string::npos);
  auto lines = Lines(text);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "00:00:00,*WANRING*,warning entry"), 1) << text;
}

TEST_F(LogTest, EditorWritesGameEditorCsvAndTheHookCopiesNothing) {
  auto o = Options();
  o.isEditor = true;
  StartApp(o);
  GameLog::Warning("once");
  std::string text = ReadFile(LogsDir() / "GameEditor.csv");
  auto lines = Lines(text);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "00:00:00,*WANRING*,once"), 1) << text;
}

TEST_F(LogTest, AfterTheComponentIsDestroyedEntriesAreDroppedSilently) {
  StartApp();
  GameLog* g = GameLog::Instance();
  ASSERT_NE(g, nullptr);
  std::string path = g->Path();
  engine::DestroyImmediate(g->gameObject());
  EXPECT_EQ(GameLog::Instance(), nullptr);
  GameLog::Error("late");
  GameLog::Error(std::runtime_error("late exception"));
  GameLog::WriteBlankLine();
  EXPECT_EQ(ReadFile(path).find("late"), std::string::npos);
}

TEST_F(LogTest, WritesFromOtherThreadsKeepLinesWhole) {
  StartApp();
  Log log("threads");
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < kEach; ++i) log.Write("thread " + std::to_string(t) + " line", Log::EntryType::Warning);
    });
  for (int i = 0; i < kEach; ++i) log.Write("main line", Log::EntryType::Normal);
  for (auto& th : threads) th.join();
  auto lines = Lines(log.Read());
  ASSERT_EQ(lines.size(), 1u + (kThreads + 1) * kEach);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    bool whole = l == "00:00:00,NORMAL,main line" || (l.rfind("00:00:00,*WANRING*,thread ", 0) == 0 && l.size() == 32);
    ASSERT_TRUE(whole) << l;
  }
}

TEST_F(LogTest, FormatVariantsAndEngineMessagesReachTheFile) {
  StartApp();
  GameLog::ErrorFormat("{0} not found in {1}", "card", 3);
  engine::Debug::LogWarning("engine warning");
  auto entries = GameLogEntries();
  EXPECT_NE(std::find(entries.begin(), entries.end(), "00:00:00,***ERROR***,card not found in 3"), entries.end());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "00:00:00,*WANRING*,engine warning"), entries.end());
}

// The entries of a log file as they are on disk now (after its date line), not as Read() sees them.
std::vector<std::string> OnDisk(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

// Every line is on disk as soon as it is written, whatever its type, in both the game's log and
// the console's: nothing waits for a frame's end, a later line or the log's end.
TEST_F(LogTest, EveryLineIsOnDiskAsSoonAsItIsWritten) {
  StartApp();
  const auto game = LogsDir() / "Game.csv";
  const auto console = LogsDir() / "console.csv";
  GameLog::Normal("first");
  GameLog::Normal("second");
  Console::Instance()->RaiseOnExecOutput("console first", Console::NORMAL);
  Console::Instance()->RaiseOnExecOutput("console second", Console::NORMAL);
  EXPECT_EQ(OnDisk(game), (std::vector<std::string>{"00:00:00,NORMAL,first", "00:00:00,NORMAL,second"}));
  EXPECT_EQ(OnDisk(console),
            (std::vector<std::string>{"00:00:00,NORMAL,console first", "00:00:00,NORMAL,console second"}));
  g_ticks += kSecond;
  GameLog::Warning("warning");
  GameLog::Error("error");
  GameLog::WriteBlankLine();
  GameLog::Normal("last");
  EXPECT_EQ(OnDisk(game),
            (std::vector<std::string>{"00:00:00,NORMAL,first", "00:00:00,NORMAL,second", "00:00:01,*WANRING*,warning",
                                      "", "00:00:01,***ERROR***,error", "", "", "00:00:01,NORMAL,last"}));
}

// A log that opens another file writes its later lines there, the earlier ones staying in the
// first file.
TEST_F(LogTest, AReopenedLogWritesOnInItsNewFile) {
  StartApp();
  const std::filesystem::path other = dir / "other";
  Log log("first");
  log.Write("a", Log::EntryType::Normal);
  log.Write("b", Log::EntryType::Normal);
  ASSERT_TRUE(log.Open(other.string(), "second.csv"));
  log.Write("c", Log::EntryType::Normal);
  log.Write("d", Log::EntryType::Blank);
  log.Write("e", Log::EntryType::Normal);
  EXPECT_EQ(OnDisk(LogsDir() / "first.csv"), (std::vector<std::string>{"00:00:00,NORMAL,a", "00:00:00,NORMAL,b"}));
  EXPECT_EQ(OnDisk(other / "second.csv"), (std::vector<std::string>{"00:00:00,NORMAL,c", "", "00:00:00,NORMAL,e"}));
}

}  // namespace
