#pragma once
// The on-screen developer console: a panel with a command line above a
// scrolling list of output rows, one row per line the console outputs, each in
// that line's colour. A line submitted with Return runs through Console::Exec;
// the Up arrow recalls earlier lines, newest first. The screen also owns the
// testing panel and registers the commands "testing" (opens that panel) and
// "unlockDifficulties".
//
// In developer builds (debug builds and the editor) the start-up makes one
// screen that lasts the whole application run, over every scene, and the
// BackQuote key shows and hides it. In a release build no row is shown:
// commands still run and their output still reaches the console's entries and
// log file.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/input/key_code.h"
#include "foundation/console/console.h"

class UIConsoleTesting;
namespace engine {
class Image;
class InputField;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

// One output row.
class UIConsoleEntry : public engine::Component {
 public:
  engine::Text* _lbl = nullptr;
  engine::Image* _bg = nullptr;
  // Puts the text in the label in that colour; the row's backing turns dark
  // behind a light colour (the warnings' yellow) and light behind a dark one,
  // so every colour stays readable.
  void Set(const std::string& text, const Console::Color& color);
};

class UIConsole : public engine::Component {
 public:
  static constexpr float COMMAND_HISTORY_REST_TIME_SECS = 1.5f;
  static constexpr int MAX_ROWS = Console::kMaxEntries;
  static constexpr engine::KeyCode TOGGLE_KEY = engine::KeyCode::BackQuote;
  static constexpr int SORTING_ORDER = 30000;
  // True in a debug build; the tests set it false to see a release build's
  // screen.
  static bool DebugBuild;
  // Debug builds and the editor: where the screen is made and shows its rows.
  static bool DeveloperBuild();

  // Builds the screen (its own canvas, hidden) under parent, or as a root kept
  // across scene loads when parent is null.
  static UIConsole* Create(engine::Transform* parent = nullptr);
  // The live screen, or null.
  static UIConsole* Instance();

  bool Showing() const;
  // Shows or hides the panel and draws the screen over its siblings.
  void SetShowing(bool on);
  void Input_OnSubmit(const std::string& value);
  // Adds one output row (after the frame's end, keeping at most MAX_ROWS);
  // nothing while the screen's object is inactive.
  void AddEntry(const std::string& entry, const Console::Color& color);
  // "testing": opens the testing panel.
  void CC_Cards(const std::vector<std::string>& args, const Console::OutputDelegate& output);

  engine::GameObject* _consoleGO = nullptr;
  engine::InputField* _consoleInput = nullptr;
  engine::Transform* _listRoot = nullptr;
  engine::ScrollRect* _scroll = nullptr;
  engine::Ref<UIConsoleTesting> _testing;
  int _commandHistoryIndex = 0;
  float _commandHistroyIndexResetTimeSecs = COMMAND_HISTORY_REST_TIME_SECS;

  // Live rows under the list (rows being destroyed are not counted).
  int RowCount() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnOutput(const std::string& text, const Console::Color& color);
  engine::Routine DrainEntries();
  engine::Routine ScrollToBottom();
  struct Pending {
    std::string text;
    Console::Color color;
  };
  // Lines waiting for the frame's end; a burst of output keeps only the last
  // MAX_ROWS, the rows the list could show anyway.
  std::deque<Pending> _pending;
  bool _draining = false;
  int _outputListener = -1;
};

// The Commands tab of the testing panel: buttons that each send a fixed command
// line to the console, and one that gives the run five more turns.
class UIConsoleCommands : public engine::Component {
 public:
  engine::Ref<UIConsoleTesting> _testing;
  // An empty line does nothing; any other runs on the shared console.
  void CommandBtn_Clicked(const std::string& command);
  void TurnsBtn_Clicked();

 protected:
  void Start() override;
};
