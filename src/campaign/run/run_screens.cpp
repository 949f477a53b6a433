#include "campaign/run/run_screens.h"

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens_battle.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/application.h"

namespace {

// The application's reset forgets every registered screen, so no test inherits one.
void HookReset() {
  static const bool hooked = (engine::Application::AddResetHook(ForgetRunScreens), true);
  (void)hooked;
}

}  // namespace

void ForgetRunScreens() {
  RunMenuBar::_registered.Forget();
  RunMapCamera::_registered.Forget();
  RunShardFallScreen::_registered.Forget();
  ForgetRunBattleScreens();
  RunRewardScreens::_registered.Forget();
}

void RunMenuBar::Register(engine::Component* owner, RunMenuBar* bar) {
  HookReset();
  _registered.Set(owner, bar);
}

void RunMenuBar::Unregister(const RunMenuBar* bar) { _registered.Release(bar); }

RunPopupQueue* RunPopupQueue::Instance() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? On(run->PopupManager()) : nullptr;
}

RunPopupQueue* RunPopupQueue::On(const engine::GameObject* home) { return ScreenOn<RunPopupQueue>(home); }

void RunMapCamera::Register(engine::Component* owner, RunMapCamera* camera) {
  HookReset();
  _registered.Set(owner, camera);
}

void RunMapCamera::Unregister(const RunMapCamera* camera) { _registered.Release(camera); }

void RunShardFallScreen::Register(engine::Component* owner, RunShardFallScreen* screen) {
  HookReset();
  _registered.Set(owner, screen);
}

void RunShardFallScreen::Unregister(const RunShardFallScreen* screen) { _registered.Release(screen); }

RunModifierBar* RunModifierBar::Of(const GameManager_Gauntlet* run) {
  return run ? ScreenOn<RunModifierBar>(run->_battleModifiersManager) : nullptr;
}

RunModifierBar* RunModifierBar::Current() { return Of(GameManager_Gauntlet::Instance); }
