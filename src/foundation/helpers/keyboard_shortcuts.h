#pragma once
// The keyboard-shortcut keeper: a listener stack that popups and screens push on when they open and
// pop when they close, and the Escape key that opens the battle's main menu during a run.

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "foundation/boundary/boundary_answer.h"

class KeyboardShortcuts : public engine::Component {
 public:
  enum class Commands {
    Choice1 = 0,
    Choice2 = 1,
    Choice3 = 2,
    Choice4 = 3,
    Page_Prev = 4,
    Page_Next = 5,
    Tab_Prev = 6,
    Tab_Next = 7,
    Continue = 8,
    Close_Window = 9,
  };

  struct Listener {
    Listener(const void* owner, std::function<void(Commands)> callback) : Owner(owner), Callback(std::move(callback)) {}
    const void* Owner;
    std::function<void(Commands)> Callback;
  };

  // The shared keeper; made on an object named "KeyboardShortcuts", kept across scene loads, when
  // there is none.
  static KeyboardShortcuts* Instance();
  static void Subscribe(const void* owner, std::function<void(Commands)> callback);
  // Pops the top listener, only when it belongs to owner.
  static void Unsubscribe(const void* owner);

  const std::vector<Listener>& Listeners() const { return _callbackStack; }

  // What the Escape shortcut asks of the layers above: each unset question answers false, and an
  // unset menu action does nothing. The battle manager answers whether it exists, the run whether
  // its bug-report window is open, and the run's screens (RunEscapeRouting) whether a run is on
  // and what Escape does over them. The developer console is asked directly.
  struct EscapeHooks {
    BoundaryAnswer<bool()> battleManagerExists{"Escape.battleManagerExists"};
    BoundaryAnswer<bool()> runManagerExists{"Escape.runManagerExists"};
    BoundaryAnswer<bool()> bugReportOpen{"Escape.bugReportOpen"};
    BoundaryAnswer<void()> showMainMenu{"Escape.showMainMenu"};
  };
  static EscapeHooks Escape;
  // The rule: Escape opens the menu in a run, unless the console or the bug-report window shows.
  static bool ShouldOpenMenu(bool consoleShowing, bool battleManager, bool runManager, bool bugReportOpen,
                             bool escapeDown);

 protected:
  void Awake() override;
  void Update() override;
  // Its Update only answers the Escape key, which comes with input.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDestroy() override;

 private:
  std::vector<Listener> _callbackStack;
};
