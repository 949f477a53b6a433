/*
 * Drives the console with typed lines and checks what it prints, in which colour, and what it
 * keeps in its history, entries and log. Apart from the argument splitting test, the tests run
 * inside an app opened by the fixture, whose listener collects output in out. A line is split into
 * arguments, its first argument picks the handlers, and these answer through the output delegate
 * they are given. Lines that fail or name no command stay out of the history. Some tests change
 * settings, preferences or service hooks that live outside the fixture, so they set or reset them
 * themselves.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include "engine/core/preferences.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "foundation/console/console.h"
#include "foundation/settings/settings.h"
#include "support/app_fixture.h"

namespace {

class ConsoleTest : public test_support::AppTest {
 protected:
  Console *console = nullptr;
  std::vector<std::pair<std::string, Console::Color>> out;

  void SetUp() override {
    OpenApp("shardlane_console");
    console = Console::Instance();
    console->AddOnExecOutput([this](const std::string &t, const Console::Color &c) { out.emplace_back(t, c); });
  }
  void TearDown() override { CloseApp(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (auto &[text, color] : out) t.push_back(text);
    return t;
  }
  // Registers a command that echoes its arguments, joined by '|', after a tag.
  void Echo(const std::string &name, const void *owner, const std::string &tag) {
    // The handler takes its own copy of tag, since it runs long after Echo has returned. args[0]
    // is the command's name, so the loop starts at 1: with tag A, draw 1 "Fire Bolt" prints
    // A|1|Fire Bolt.
    Console::Add(
        name,
        [tag](const std::vector<std::string> &args, const Console::OutputDelegate &o) {
          std::string s = tag;
          for (size_t i = 1; i < args.size(); ++i) s += "|" + args[i];
          o(s, Console::NORMAL);
        },
        owner, tag + " command", tag + " help");
  }
};

TEST(ConsoleArguments, SplitsQuotedRunsAndWords) {
  struct Case {
    const char *line;
    std::vector<std::string> args;
  };
  // A group needs an opening quote at the start of an argument and a closing one on the same line.
  // Otherwise the quotes are dropped and blanks split as usual: ab"cd ef" gives abcd and ef. An
  // empty pair of quotes still counts as an argument.
  const std::vector<Case> cases = {
      {"draw 1 \"Fire Bolt\"", {"draw", "1", "Fire Bolt"}},
      {"\"ab\"cd", {"ab", "cd"}},              // a quoted part, then the rest
      {"x ab\"cd ef\"", {"x", "abcd", "ef"}},  // a quote inside a word starts no group
      {"say \"unclosed rest", {"say", "unclosed", "rest"}},
      {"\"\" x", {"", "x"}},
      {"   \t ", {}},
      {"a \"line\nbreak\"", {"a", "line", "break"}},  // a group ends at the line
  };
  for (const Case &c : cases) EXPECT_EQ(Console::SplitArguments(c.line), c.args) << c.line;
  // A very long typed line is split without trouble.
  std::string huge = "\"" + std::string(200000, 'x');
  EXPECT_EQ(Console::SplitArguments(huge).size(), 1u);
}

TEST_F(ConsoleTest, ShortAndUnknownLines) {
  // A name of one character or none is ignored without an answer, while the two-character zz below
  // is reported as invalid.
  console->Exec("h");
  console->Exec("\"\" quiet");
  EXPECT_TRUE(out.empty());
  console->Exec("zz");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].first, "Invalid Command - zz");
  EXPECT_EQ(out[0].second, Console::ERROR);
  EXPECT_TRUE(console->CommandHistory().empty());
}

TEST_F(ConsoleTest, SharedNamesRunInOrderAndRemovalIsByOwner) {
  // Only the addresses matter: they are the keys by which a command's owner is known, and the
  // values are never used.
  int ownerA = 0, ownerB = 0;
  Echo("draw", &ownerA, "A");
  Echo("draw", &ownerB, "B");
  console->Exec("draw 1 \"Fire Bolt\"");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"A|1|Fire Bolt", "B|1|Fire Bolt"}));
  // The history keeps the line as typed, quotes included, not the split arguments.
  EXPECT_EQ(console->CommandHistory().front(), "draw 1 \"Fire Bolt\"");

  out.clear();
  console->Exec("help");
  auto texts = Texts();
  EXPECT_EQ(texts.front(), "Command List\nCommand - Description");
  // Two handlers share the name, yet the list shows the first one's description once.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "draw - A command"), 1);
  EXPECT_EQ(texts.back(), "");

  console->RemoveOwnerListners(&ownerA);
  out.clear();
  console->Exec("draw 2");
  console->Exec("help draw");
  console->Exec("help nothing");
  // With A's handler gone, B alone answers both the command and its help. Help for an unknown name
  // prints nothing.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"B|2", "B help"}));
}

TEST_F(ConsoleTest, FailingCommandPrintsOneErrorAndStaysOutOfHistory) {
  int owner = 0;
  Console::Add(
      "fail", [](const auto &, const auto &) { throw std::logic_error("no battle"); }, &owner, "", "");
  Echo("fail", &owner, "after");
  console->Exec("fail now");
  // One line of output means that the exception also stopped the second handler registered under
  // the same name, or its "after" would follow.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].first.find("no battle"), std::string::npos);
  EXPECT_NE(out[0].first.find("logic_error"), std::string::npos);
  EXPECT_EQ(out[0].second, Console::ERROR);
  EXPECT_TRUE(console->CommandHistory().empty());
  console->Exec("unlockAll");  // without the collections: an error line, not a crash
  EXPECT_EQ(out.back().second, Console::ERROR);
}

TEST_F(ConsoleTest, DisablingHoldsBackCommandsButNotEngineMessages) {
  // A wrong code switches the console off without a word, and help is then swallowed too. The
  // console command itself still works while off, which is the way back on.
  console->Exec("console wrong");
  console->Exec("help");
  EXPECT_TRUE(out.empty());
  engine::Debug::LogWarning("engine says");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].second, Console::WARNING);
  console->Exec("console quorbe");
  EXPECT_EQ(out.back().first, "Console enabled");
  EXPECT_TRUE(Console::Enabled());
}

TEST_F(ConsoleTest, AccessCodeComesFromTheSettingWhenOneIsStored) {
  engine::Preferences::SetString("Console.EnablePass", "zephyr");
  console->Exec("console wrong");
  // A stored code replaces the default instead of being accepted beside it.
  console->Exec("console quorbe");  // the default no longer opens it
  EXPECT_FALSE(Console::Enabled());
  console->Exec("console zephyr");
  EXPECT_TRUE(Console::Enabled());
  engine::Preferences::DeleteKey("Console.EnablePass");
}

TEST_F(ConsoleTest, EntriesKeepTheLatestLinesAndTheLogKeepsAll) {
  for (int i = 1; i <= 27; ++i) console->RaiseOnExecOutput("line " + std::to_string(i), Console::NORMAL);
  ASSERT_EQ(console->ConsoleEntries().size(), 26u);
  EXPECT_EQ(console->ConsoleEntries().front().Text, "line 2");
  std::string log = console->ReadLog();
  EXPECT_NE(log.find("NORMAL,line 1\n"), std::string::npos);
  EXPECT_NE(log.find("NORMAL,line 27\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "logs" / "console.csv"));
}

TEST_F(ConsoleTest, DevModeParsesItsArgument) {
  Settings::DeveloperMode = false;
  console->Exec("devMode 1");
  EXPECT_TRUE(Settings::DeveloperMode);
  console->Exec("devMode x");
  // Without an argument the command reports the current state and leaves it alone. It still says
  // on here, which also shows that the bad argument before it changed nothing.
  console->Exec("devMode");
  console->Exec("devMode 0");
  EXPECT_FALSE(Settings::DeveloperMode);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Devloper Mode is on", "Invalid argument: x", "Devloper Mode is on",
                                               "Devloper Mode is off"}));
  EXPECT_EQ(out[1].second, Console::ERROR);
}

// The built-in commands' numbers at 0, 1, -1 and both ends of int: developer mode takes any whole
// number (only its being 0 counts), the Apex levels only what the bane budget can spend.
TEST_F(ConsoleTest, EveryBuiltInNumberIsBoundedBeforeItIsUsed) {
  // A start value that no accepted command below sets, so the devMode rows can show that they
  // leave the levels untouched.
  int apex = -7;
  Console::services().hasProfile = [] { return true; };
  // The hooks refer to the local apex, so they must not be called once this test has ended.
  Console::services().getMaxApexLevels = [&apex] { return apex; };
  Console::services().setMaxApexLevels = [&apex](int v) { apex = v; };
  struct Case {
    const char *line;
    const char *answer;
    bool error;
    bool devMode;
    int apex;
  };
  // Rows run in order and share state; the last two columns give the state after the line, so a
  // refused line repeats the values above it. 2147483648 does not fit an int and fails as
  // unreadable, while apexLevel 2147483647 is read and then refused by the range 0 to 1000. The
  // first row puts developer mode into a known state.
  const Case cases[] = {
      {"devMode 0", "Devloper Mode is off", false, false, -7},
      {"devMode 1", "Devloper Mode is on", false, true, -7},
      {"devMode -1", "Devloper Mode is on", false, true, -7},
      {"devMode 0", "Devloper Mode is off", false, false, -7},
      {"devMode 2147483647", "Devloper Mode is on", false, true, -7},
      {"devMode -2147483648", "Devloper Mode is on", false, true, -7},
      {"devMode 2147483648", "Invalid argument: 2147483648", true, true, -7},
      {"apexLevel 0", "Max Apex Levels set to 0", false, true, 0},
      {"apexLevel 1", "Max Apex Levels set to 1", false, true, 1},
      {"apexLevel -1", "-1 is not a whole number from 0 to 1000", true, true, 1},
      {"apexLevel 2147483647", "2147483647 is not a whole number from 0 to 1000", true, true, 1},
      {"apexLevel -2147483648", "-2147483648 is not a whole number from 0 to 1000", true, true, 1},
      {"apexLevel 2147483648", "2147483648 is not a valid value", true, true, 1},
      {"apexLevel", "Max Apex Levels 1", false, true, 1},
  };
  for (const Case &c : cases) {
    // Emptied for each row, so the size check below means exactly one answer per command.
    out.clear();
    console->Exec(c.line);
    ASSERT_EQ(out.size(), 1u) << c.line;
    EXPECT_EQ(out[0].first, c.answer) << c.line;
    EXPECT_EQ(out[0].second == Console::ERROR, c.error) << c.line;
    EXPECT_EQ(Settings::DeveloperMode, c.devMode) << c.line;
    EXPECT_EQ(apex, c.apex) << c.line;
  }
  Console::services() = {};
}

}  // namespace
