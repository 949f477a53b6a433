/*
 * Keeps one persistent component that checks Escape at each update and opens the main menu when
 * the game state, asked through the Escape hooks, allows it. Instance creates the component on
 * demand and InstanceRef remembers the first one. Subscribe and Unsubscribe maintain a last-in,
 * first-out stack of callbacks on it.
 */
#include "foundation/helpers/keyboard_shortcuts.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "foundation/console/console.h"

KeyboardShortcuts::EscapeHooks KeyboardShortcuts::Escape;

namespace {
engine::Ref<KeyboardShortcuts>& InstanceRef() {
  static engine::Ref<KeyboardShortcuts> ref;
  return ref;
}
// An unset hook counts as no, so without both manager hooks the menu stays shut.
bool Ask(const BoundaryAnswer<bool()>& q) { return q && q(); }

bool ConsoleShowing() {
  Console* console = Console::Existing();
  return console && console->Showing;
}
}  // namespace

KeyboardShortcuts* KeyboardShortcuts::Instance() {
  if (!engine::Application::Instance()) return nullptr;
  if (KeyboardShortcuts* k = InstanceRef().get(); k && !k->destroying()) return k;
  auto* go = engine::GameObject::Create("KeyboardShortcuts");
  engine::DontDestroyOnLoad(go);
  auto* k = go->AddComponent<KeyboardShortcuts>();
  InstanceRef() = engine::Ref<KeyboardShortcuts>(k);
  return k;
}

void KeyboardShortcuts::Awake() {
  KeyboardShortcuts* current = InstanceRef().get();
  if (current && current != this && !current->destroying()) return;  // the first keeper stays
  InstanceRef() = engine::Ref<KeyboardShortcuts>(this);
  gameObject()->name = "KeyboardShortcuts";
  engine::DontDestroyOnLoad(gameObject());
}

void KeyboardShortcuts::OnDestroy() {
  // A duplicate being destroyed must not clear the first keeper's reference.
  if (InstanceRef().get() == this) InstanceRef() = nullptr;
}

void KeyboardShortcuts::Subscribe(const void* owner, std::function<void(Commands)> callback) {
  if (KeyboardShortcuts* k = Instance()) k->_callbackStack.emplace_back(owner, std::move(callback));
}

void KeyboardShortcuts::Unsubscribe(const void* owner) {
  KeyboardShortcuts* k = Instance();
  // Only the top entry can be removed, so owners must unsubscribe in reverse order: after A and
  // then B subscribe, Unsubscribe(A) does nothing until B has gone.
  if (!k || k->_callbackStack.empty() || k->_callbackStack.back().Owner != owner) return;
  k->_callbackStack.pop_back();
}

bool KeyboardShortcuts::ShouldOpenMenu(bool consoleShowing, bool battleManager, bool runManager, bool bugReportOpen,
                                       bool escapeDown) {
  return escapeDown && !consoleShowing && battleManager && runManager && !bugReportOpen;
}

uint64_t KeyboardShortcuts::QuietFrames(const engine::FrameSpan& coming) const {
  const bool escape = engine::Input::GetKeyDown(engine::KeyCode::Escape);
  return escape ? 0 : coming.frames;
}

void KeyboardShortcuts::Update() {
  const bool escape = engine::Input::GetKeyDown(engine::KeyCode::Escape);
  // Arguments are evaluated before the call, so the hooks that are set run at every update,
  // whether or not Escape is down.
  if (ShouldOpenMenu(ConsoleShowing(), Ask(Escape.battleManagerExists), Ask(Escape.runManagerExists),
                     Ask(Escape.bugReportOpen), escape) &&
      Escape.showMainMenu)
    Escape.showMainMenu();
}
