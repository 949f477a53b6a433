/*
 * Builds and drives the developer console: a panel with an input line and a scrolling list of
 * output rows. Create lays out the objects and fills the screen's fields, and Awake claims the
 * single live slot and registers the output listener and commands. A submitted line goes to
 * Console::Exec; output comes back through OnOutput and AddEntry into a queue that a coroutine
 * turns into rows. Update handles the toggle key, the command history and the focus. OnDestroy
 * undoes the registrations.
 */
#include "devtools/console/ui_console.h"

#include <algorithm>

#include "campaign/run/game_manager_gauntlet.h"
#include "devtools/developer_scenes.h"
#include "devtools/testing/console_testing.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/profiles.h"

using namespace engine;

#ifdef NDEBUG
bool UIConsole::DebugBuild = false;
#else
bool UIConsole::DebugBuild = true;
#endif

namespace {

constexpr Vector2 PANEL_SIZE{1200, 400};
constexpr float INPUT_H = 44, ROW_H = 24, LINE_H = 20;

// The comma expression registers the reset hook once, on the first call, and then yields an empty
// reference. The hook puts DebugBuild back to its build default and forgets the screen.
Ref<UIConsole>& Live() {
  static Ref<UIConsole> live = (Application::AddResetHook([] {
#ifdef NDEBUG
                                  UIConsole::DebugBuild = false;
#else
                                  UIConsole::DebugBuild = true;
#endif
                                  Live() = nullptr;
                                }),
                                Ref<UIConsole>());
  return live;
}

Color ToColor(const Console::Color& c) { return Color(c.r, c.g, c.b, c.a); }

}  // namespace

// ----------------------------------------------------------------
// UIConsoleEntry

void UIConsoleEntry::Set(const std::string& text, const Console::Color& color) {
  if (_lbl) {
    _lbl->SetText(text);
    _lbl->SetColor(ToColor(color));
  }
  // The weighted brightness of the text picks a contrasting background: white gives 1.0 and a dark
  // row, pure red gives 0.299 and a light one.
  const float light = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  if (_bg) _bg->SetColor(light > 0.5f ? Color(0.16f, 0.17f, 0.2f, 1) : Color(0.86f, 0.87f, 0.89f, 1));
}

// ---------------------------------------------------------------- UIConsole

bool UIConsole::DeveloperBuild() { return DebugBuild || Application::isEditor(); }

UIConsole* UIConsole::Instance() { return Live().get(); }

UIConsole* UIConsole::Create(Transform* parent) {
  GameObject* root = GameObject::Create("DeveloperConsole", parent);
  // The scenes' own event systems deliver its clicks; it must not bring one of
  // its own into a scene that has one.
  screen::MakeScreenCanvas(root, SORTING_ORDER, false);
  // Only a console without a parent outlives scene loads by itself; one with a parent shares the
  // parent's lifetime.
  if (!parent) DontDestroyOnLoad(root);

  GameObject* panel = screen::Box(root->transform(), "Console", {0.5f, 1}, {0, -PANEL_SIZE.y / 2 - 6}, PANEL_SIZE,
                                  Color(0.08f, 0.09f, 0.12f, 0.96f))
                          ->gameObject();
  Image* field = screen::Box(panel->transform(), "Input", {0.5f, 1}, {0, -INPUT_H / 2 - 8},
                             {PANEL_SIZE.x - 16, INPUT_H}, Color(0.95f, 0.95f, 0.96f, 1));
  InputField* input = field->gameObject()->AddComponent<InputField>();
  input->textComponent =
      screen::Label(field->transform(), "Text", 20, {0, 0}, {PANEL_SIZE.x - 36, INPUT_H - 6}, TextAnchor::MiddleLeft);
  input->textComponent->SetColor(Color(0, 0, 0, 1));

  // The output rows: a clipped scroll view, newest row at the bottom.
  const float viewH = PANEL_SIZE.y - INPUT_H - 24;
  // viewH is 400 - 44 - 24 = 332. The 24 leaves three gaps of 8: above the input line, between it
  // and the rows, and below the rows.
  ScrollRect* scroll = screen::ScrollView(panel->transform(), "Scroll", {0.5f, 0}, {0, viewH / 2 + 8},
                                          {PANEL_SIZE.x - 16, viewH}, Color(0.12f, 0.13f, 0.16f, 1), "Rows");
  GameObject* list = scroll->content->gameObject();
  screen::StackFromTop(list, 1);

  UIConsole* screen = root->AddComponent<UIConsole>();
  screen->_consoleGO = panel;
  screen->_consoleInput = input;
  screen->_listRoot = list->transform();
  screen->_scroll = scroll;
  screen->_testing = UIConsoleTesting::Build(root->transform());
  // The listener holds a Ref and tests it, so an edit that ends after the screen is gone does
  // nothing.
  Ref<UIConsole> self = screen;
  input->onEndEdit.AddListener([self](const std::string& value) {
    // The edit also ends when the player clicks elsewhere; only Return submits.
    if (self && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)))
      self->Input_OnSubmit(value);
  });
  // SetShowing does nothing while _consoleGO is unset, so the panel is hidden here, once the
  // fields are filled.
  screen->SetShowing(false);
  return screen;
}

void UIConsole::Awake() {
  // A screen already being destroyed does not count, so a new one can take its place. A true
  // duplicate returns before it registers anything.
  if (UIConsole* other = Live().get(); other && other != this && !other->destroying()) {
    GameLog::Error(
        "UIConsole: a second console screen was made; it is removed "
        "and the first one kept");
    Destroy(gameObject());
    return;
  }
  Live() = this;
  Console* console = Console::Instance();
  Ref<UIConsole> self = this;
  _outputListener = console->AddOnExecOutput([self](const std::string& text, const Console::Color& color) {
    if (self) self->OnOutput(text, color);
  });
  SetShowing(false);
  Console::Add(
      "testing",
      [self](const std::vector<std::string>& args, const Console::OutputDelegate& out) {
        if (self) self->CC_Cards(args, out);
      },
      this, "Show testing window", "No help");
  Console::Add(
      "scene",
      [](const std::vector<std::string>& args, const Console::OutputDelegate& out) {
        std::string why;
        // The scene name is the second argument, as in "scene SdkTester"; without one an empty
        // name is passed. A refusal is printed in red.
        if (!DeveloperScenes::Open(args.size() > 1 ? args[1] : "", &why)) out(why, Console::Color{1, 0, 0, 1});
      },
      this, "Open a developer scene", "scene <name>: CardImageExporter, Testing_MainGame or SdkTester");
  Console::Add(
      "unlockDifficulties",
      [](const std::vector<std::string>&, const Console::OutputDelegate&) {
        // Without a current profile the command does nothing.
        if (Profile* profile = ProfilesManager::CurrentProfile())
          profile->HighestDifficultyBeaten = GameDifficulty::Apex;
      },
      this, "Unlock all difficulty options", "No help");
}

void UIConsole::Start() { StartCoroutine(ScrollToBottom()); }

void UIConsole::OnDestroy() {
  // A removed duplicate must not clear the slot of the screen that was kept.
  if (Live().get() == this) Live() = nullptr;
  if (_outputListener < 0) return;  // the second screen, removed when it woke
  if (Console* console = Console::Existing()) {
    // The commands were added with this screen as their owner, so they are removed by owner, while
    // the output listener goes by its own number.
    console->RemoveOwnerListners(this);
    console->RemoveOnExecOutput(_outputListener);
  }
  _outputListener = -1;
}

bool UIConsole::Showing() const { return _consoleGO && _consoleGO->activeSelf(); }

void UIConsole::SetShowing(bool on) {
  if (!_consoleGO) return;
  // Only the panel is switched. The root with this component stays active, so Update still sees
  // the toggle key while the console is hidden.
  _consoleGO->SetActive(on);
  transform()->SetAsLastSibling();
  if (!on && _consoleInput) _consoleInput->DeactivateInputField();
}

void UIConsole::Input_OnSubmit(const std::string& value) {
  Console::Instance()->Exec(value);
  if (_consoleInput) _consoleInput->SetText("");
}

void UIConsole::CC_Cards(const std::vector<std::string>&, const Console::OutputDelegate&) {
  if (_testing) _testing->gameObject()->SetActive(true);
}

void UIConsole::OnOutput(const std::string& text, const Console::Color& color) {
  if (!DeveloperBuild()) return;
  // The list's visibility is brought in line with Console::Enabled on each output, not when the
  // setting changes.
  if (_listRoot) _listRoot->gameObject()->SetActive(Console::Enabled());
  AddEntry(text, color);
}

void UIConsole::AddEntry(const std::string& entry, const Console::Color& color) {
  // Tests the root and not the panel: output is still collected while the console is hidden, but
  // dropped when the root is inactive.
  if (!gameObject()->activeInHierarchy()) return;
  _pending.push_back({entry, color});
  while (static_cast<int>(_pending.size()) > MAX_ROWS) _pending.pop_front();
  // One coroutine at a time drains the queue; lines that arrive while it waits are taken by the
  // same pass.
  if (!_draining) {
    _draining = true;
    StartCoroutine(DrainEntries());
  }
}

// Rows marked for destruction can still be children for a while, so they are left out of the
// count.
int UIConsole::RowCount() const {
  int n = 0;
  if (!_listRoot) return 0;
  for (int i = 0; i < _listRoot->childCount(); ++i)
    if (!_listRoot->GetChild(i)->gameObject()->destroying()) ++n;
  return n;
}

Routine UIConsole::DrainEntries() {
  // Lines that arrive during these two waits join the queue, which AddEntry holds to MAX_ROWS by
  // dropping the oldest.
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  // One pass makes every waiting row in order, so lines output in one frame
  // keep their order.
  while (!_pending.empty() && _listRoot) {
    Pending line = std::move(_pending.front());
    _pending.pop_front();
    // At the limit the first row not already being destroyed goes, which makes room for exactly
    // one. Skipping the marked rows keeps a pass with several lines from picking the same row
    // twice.
    if (RowCount() >= MAX_ROWS) {
      for (int i = 0; i < _listRoot->childCount(); ++i) {
        GameObject* oldest = _listRoot->GetChild(i)->gameObject();
        if (oldest->destroying()) continue;
        Destroy(oldest);
        break;
      }
    }
    // A line with line breaks gets a row tall enough for all of its lines.
    const float h = ROW_H + LINE_H * static_cast<float>(std::count(line.text.begin(), line.text.end(), '\n'));
    Image* bg = screen::Box(_listRoot, "Entry", {0.5f, 1}, {0, 0}, {PANEL_SIZE.x - 16, h}, Color(1, 1, 1, 1));
    // A text with two line breaks asks the layout for a height of 24 + 2 * 20 = 64.
    bg->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(h);
    UIConsoleEntry* row = bg->gameObject()->AddComponent<UIConsoleEntry>();
    row->_bg = bg;
    row->_lbl = screen::Label(bg->transform(), "Text", 16, {0, 0}, {PANEL_SIZE.x - 36, h}, TextAnchor::MiddleLeft);
    row->Set(line.text, line.color);
  }
  // Cleared once the queue is done, so that the next line starts a new pass.
  _draining = false;
  StartCoroutine(ScrollToBottom());
}

Routine UIConsole::ScrollToBottom() {
  // Waits for the end of the frame so the new rows can be laid out first; position 0 is the
  // bottom.
  co_await EndOfFrame{};
  if (_scroll) _scroll->SetVerticalNormalizedPosition(0);
}

void UIConsole::Update() {
  if (DeveloperBuild() && Input::GetKeyDown(TOGGLE_KEY)) {
    // The key's own character stays out of the command line.
    if (_consoleInput && !_consoleInput->text().empty() && _consoleInput->text().back() == '`') {
      std::string text = _consoleInput->text();
      text.pop_back();
      _consoleInput->SetText(text);
    }
    SetShowing(!Showing());
    // Without this return, the key press that opens the console would also count as anyKey below
    // and focus the input line.
    return;
  }
  if (!_consoleInput) return;
  if (_consoleInput->isFocused()) {
    // Runs on unscaled time, so a changed time scale does not affect it, and only while the line
    // has focus. Once it falls below 0, the next Up starts again at entry 0.
    _commandHistroyIndexResetTimeSecs -= Time::unscaledDeltaTime();
    if (_commandHistroyIndexResetTimeSecs < 0) _commandHistoryIndex = 0;
    const std::vector<std::string>& history = Console::Instance()->CommandHistory();
    if (!history.empty() && Input::GetKeyDown(KeyCode::UpArrow)) {
      _commandHistroyIndexResetTimeSecs = COMMAND_HISTORY_REST_TIME_SECS;
      // The history may be shorter than at the last press, so the index is checked before use.
      if (_commandHistoryIndex >= static_cast<int>(history.size())) _commandHistoryIndex = 0;
      _consoleInput->SetText(history[_commandHistoryIndex]);
      // Wraps around: with three commands, repeated presses show entries 0, 1, 2 and then 0 again.
      _commandHistoryIndex = (_commandHistoryIndex + 1) % static_cast<int>(history.size());
    }
  } else if ((Input::anyKey() || Input::GetMouseButton(0) || Input::GetMouseButton(1)) && Showing()) {
    // While the panel shows, any key or a left or right click gives the input line its focus back.
    _consoleInput->ActivateInputField();
  }
}

// ----------------------------------------------------------------
// UIConsoleCommands

void UIConsoleCommands::Start() {
  // A window that is already set is kept. Otherwise the nearest one above this object is taken,
  // and the search starts at the parent.
  if (_testing) return;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (UIConsoleTesting* testing = t->gameObject()->GetComponent<UIConsoleTesting>()) {
      _testing = testing;
      return;
    }
}

void UIConsoleCommands::CommandBtn_Clicked(const std::string& command) {
  if (command.empty()) return;
  Console::Instance()->Exec(command);
}

void UIConsoleCommands::TurnsBtn_Clicked() {
  // The five turns are added only when a run exists; the testing window is hidden either way.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->SetTurns(run->Turns() + 5);
  if (_testing) _testing->OnHide_Clicked();
}
