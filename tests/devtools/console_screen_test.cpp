// The on-screen console: output rows in their line's colour and order, at most
// 26 of them; no rows in a release build or while the console is off, though
// the lines are still recorded; a line typed and submitted with Return runs,
// and Up recalls earlier lines newest first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/console/ui_console.h"
#include "devtools/testing/console_testing.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/console/console.h"
#include "support/app_fixture.h"

namespace {

using engine::KeyCode;
using engine::ScriptedInput;

class ConsoleScreenTest : public test_support::AppTest {
 protected:
  void SetUp() override {
    OpenApp("shardlane_console_screen");
    screen = UIConsole::Create(nullptr);
    Frames(2);
  }
  void TearDown() override { CloseApp(); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) app->Step(dt);
  }
  std::vector<UIConsoleEntry*> Rows() const {
    std::vector<UIConsoleEntry*> rows;
    for (int i = 0; i < screen->_listRoot->childCount(); ++i) {
      engine::GameObject* go = screen->_listRoot->GetChild(i)->gameObject();
      if (!go->destroying()) rows.push_back(go->GetComponent<UIConsoleEntry>());
    }
    return rows;
  }
  // Types the line into the focused command line and presses Return.
  void Submit(const std::string& line) {
    ScriptedInput::Type(line);
    Frames(1);
    ScriptedInput::KeyDown(KeyCode::Return);
    Frames(1);
    ScriptedInput::KeyUp(KeyCode::Return);
    Frames(1);
  }
  void PressUp() {
    ScriptedInput::KeyDown(KeyCode::UpArrow);
    Frames(1);
    ScriptedInput::KeyUp(KeyCode::UpArrow);
    Frames(1);
  }
  void Show() {
    ScriptedInput::KeyDown(UIConsole::TOGGLE_KEY);
    Frames(1);
    ScriptedInput::KeyUp(UIConsole::TOGGLE_KEY);
    Frames(1);
    // A key held while the panel shows gives the command line the keyboard.
    ScriptedInput::KeyDown(KeyCode::LeftShift);
    Frames(1);
    ScriptedInput::KeyUp(KeyCode::LeftShift);
    Frames(1);
  }
  UIConsole* screen = nullptr;
};

TEST_F(ConsoleScreenTest, RowsKeepTheLatestLinesInOrderAndColour) {
  Console* console = Console::Instance();
  // A burst in one frame: every row is made in order and only the last 26 stay.
  for (int i = 0; i < 30; ++i) console->RaiseOnExecOutput("line " + std::to_string(i), Console::NORMAL);
  console->RaiseOnExecOutput("careful", Console::WARNING);
  console->RaiseOnExecOutput("broken", Console::ERROR);
  Frames(4);
  std::vector<UIConsoleEntry*> rows = Rows();
  ASSERT_EQ(rows.size(), 26u);
  EXPECT_EQ(rows.front()->_lbl->text(), "line 6");
  EXPECT_EQ(rows[23]->_lbl->text(), "line 29");
  EXPECT_EQ(rows[24]->_lbl->text(), "careful");
  EXPECT_EQ(rows[25]->_lbl->text(), "broken");
  const engine::Color yellow = rows[24]->_lbl->color();
  EXPECT_FLOAT_EQ(yellow.r, 1);
  EXPECT_FLOAT_EQ(yellow.g, 0.92156863f);
  EXPECT_FLOAT_EQ(rows[25]->_lbl->color().g, 0);
  // Yellow stands on a dark backing, black and red on a light one.
  EXPECT_LT(rows[24]->_bg->color().r, 0.5f);
  EXPECT_GT(rows[25]->_bg->color().r, 0.5f);
  EXPECT_FLOAT_EQ(screen->_scroll->verticalNormalizedPosition(), 0);

  // Later lines, one a frame, push out the oldest row each.
  console->RaiseOnExecOutput("next", Console::NORMAL);
  Frames(4);
  rows = Rows();
  ASSERT_EQ(rows.size(), 26u);
  EXPECT_EQ(rows.front()->_lbl->text(), "line 7");
  EXPECT_EQ(rows.back()->_lbl->text(), "next");
}

TEST_F(ConsoleScreenTest, NoRowsInAReleaseBuildOrWhileTheConsoleIsOffButLinesAreRecorded) {
  Console* console = Console::Instance();
  UIConsole::DebugBuild = false;
  console->RaiseOnExecOutput("quiet", Console::NORMAL);
  Frames(4);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(console->ConsoleEntries().back().Text, "quiet");
  // A release build's key does not show the panel either.
  ScriptedInput::KeyDown(UIConsole::TOGGLE_KEY);
  Frames(1);
  EXPECT_FALSE(screen->Showing());
  ScriptedInput::KeyUp(UIConsole::TOGGLE_KEY);
  UIConsole::DebugBuild = true;

  // Switched off, the console hides the rows at its next line; switched on
  // again, they return.
  console->Exec("console wrong");
  console->RaiseOnExecOutput("while off", Console::WARNING);
  Frames(4);
  EXPECT_FALSE(screen->_listRoot->gameObject()->activeSelf());
  EXPECT_EQ(console->ConsoleEntries().back().Text, "while off");
  console->Exec("console quorbe");
  Frames(4);
  EXPECT_TRUE(screen->_listRoot->gameObject()->activeSelf());
  EXPECT_EQ(Rows().back()->_lbl->text(), "Console enabled");
}

TEST_F(ConsoleScreenTest, TypedLinesRunAndUpRecallsThemNewestFirst) {
  Console* console = Console::Instance();
  std::vector<std::string> ran;
  int owner = 0;
  for (const char* name : {"aa", "bb", "cc"})
    Console::Add(
        name, [&ran](const std::vector<std::string>& args, const Console::OutputDelegate&) { ran.push_back(args[0]); },
        &owner, "", "");
  Show();
  ASSERT_TRUE(screen->Showing());
  ASSERT_TRUE(screen->_consoleInput->isFocused());
  EXPECT_EQ(screen->_consoleInput->text(),
            "");  // the key's own character stays out
  for (const char* line : {"aa", "bb", "cc"}) Submit(line);
  EXPECT_EQ(ran, (std::vector<std::string>{"aa", "bb", "cc"}));
  EXPECT_EQ(screen->_consoleInput->text(), "");
  // A malformed line answers with an error row and the screen carries on.
  Submit("\"zz");
  Frames(4);
  EXPECT_EQ(Rows().back()->_lbl->text(), "Invalid Command - zz");
  EXPECT_EQ(console->CommandHistory(), (std::vector<std::string>{"cc", "bb", "aa"}));

  ASSERT_TRUE(screen->_consoleInput->isFocused());
  std::vector<std::string> recalled;
  for (int i = 0; i < 4; ++i) {
    PressUp();
    recalled.push_back(screen->_consoleInput->text());
  }
  EXPECT_EQ(recalled, (std::vector<std::string>{"cc", "bb", "aa", "cc"}));
  // After 1.5 s of editing without Up, the recall starts again from the newest
  // line.
  PressUp();
  EXPECT_EQ(screen->_consoleInput->text(), "bb");
  Frames(100, 1.0f / 60);
  PressUp();
  EXPECT_EQ(screen->_consoleInput->text(), "cc");

  // The key hides the panel again.
  ScriptedInput::KeyDown(UIConsole::TOGGLE_KEY);
  ScriptedInput::Type("`");
  Frames(1);
  ScriptedInput::KeyUp(UIConsole::TOGGLE_KEY);
  Frames(1);
  EXPECT_FALSE(screen->Showing());
  EXPECT_EQ(screen->_consoleInput->text(), "cc");
}

TEST_F(ConsoleScreenTest, ItsCommandsOpenTheTestingPanelAndGoWithTheScreen) {
  Console* console = Console::Instance();
  ASSERT_TRUE(screen->_testing);
  EXPECT_FALSE(screen->_testing->gameObject()->activeSelf());
  console->Exec("testing");
  Frames(1);
  ASSERT_TRUE(screen->_testing->gameObject()->activeSelf());
  // Every opening shows no tab until one is picked.
  screen->_testing->OnCommands_Clicked();
  EXPECT_TRUE(screen->_testing->_commands->activeSelf());
  screen->_testing->OnClose();
  console->Exec("testing");
  Frames(1);
  EXPECT_FALSE(screen->_testing->_cards->activeSelf());
  EXPECT_FALSE(screen->_testing->_commands->activeSelf());

  // An empty command button line does nothing; another runs on the console.
  UIConsoleCommands* commands = screen->_testing->_commands->GetComponent<UIConsoleCommands>();
  ASSERT_TRUE(commands);
  const size_t before = console->ConsoleEntries().size();
  commands->CommandBtn_Clicked("");
  EXPECT_EQ(console->ConsoleEntries().size(), before);
  commands->CommandBtn_Clicked("help");
  EXPECT_EQ(console->CommandHistory().front(), "help");
  // Without a run the turns button only hides the panel's display.
  commands->TurnsBtn_Clicked();
  EXPECT_FALSE(screen->_testing->_display->activeSelf());

  engine::DestroyImmediate(screen->gameObject());
  console->Exec("testing");
  EXPECT_EQ(console->ConsoleEntries().back().Text, "Invalid Command - testing");
}

}  // namespace
