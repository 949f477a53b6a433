#include "campaign/run/run_screens.h"

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/application.h"

namespace {

// The application's reset forgets every registered screen, so no test inherits one.
void HookReset() {
  static const bool hooked = (engine::Application::AddResetHook(ForgetRunScreens), true);
  (void)hooked;
}

}  // namespace

void ForgetRunScreens() {
  RunMenuBar::_owner = nullptr;
  RunMenuBar::_bar = nullptr;
  RunMapCamera::_owner = nullptr;
  RunMapCamera::_camera = nullptr;
  RunShardFallScreen::_owner = nullptr;
  RunShardFallScreen::_screen = nullptr;
}

void RunMenuBar::Register(engine::Component* owner, RunMenuBar* bar) {
  HookReset();
  _owner = owner;
  _bar = bar;
}

void RunMenuBar::Unregister(const RunMenuBar* bar) {
  if (_bar != bar) return;
  _owner = nullptr;
  _bar = nullptr;
}

RunPopupQueue* RunPopupQueue::Instance() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? On(run->PopupManager()) : nullptr;
}

RunPopupQueue* RunPopupQueue::On(const engine::GameObject* home) { return ScreenOn<RunPopupQueue>(home); }


void RunMapCamera::Register(engine::Component* owner, RunMapCamera* camera) {
  HookReset();
  _owner = owner;
  _camera = camera;
}

void RunMapCamera::Unregister(const RunMapCamera* camera) {
  if (_camera != camera) return;
  _owner = nullptr;
  _camera = nullptr;
}

void RunShardFallScreen::Register(engine::Component* owner, RunShardFallScreen* screen) {
  HookReset();
  _owner = owner;
  _screen = screen;
}

void RunShardFallScreen::Unregister(const RunShardFallScreen* screen) {
  if (_screen != screen) return;
  _owner = nullptr;
  _screen = nullptr;
}

RunModifierBar* RunModifierBar::Of(const GameManager_Gauntlet* run) {
  return run ? ScreenOn<RunModifierBar>(run->_battleModifiersManager) : nullptr;
}

RunModifierBar* RunModifierBar::Current() { return Of(GameManager_Gauntlet::Instance); }
