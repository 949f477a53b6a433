#include "campaign/run/run_screens.h"

#include "campaign/achievements/achievements.h"
#include "campaign/map/map_node.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens_battle.h"
#include "campaign/run/run_screens_popups.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/application.h"

void HookRunScreensReset() {
  static const bool hooked = (engine::Application::AddResetHook(ForgetRunScreens), true);
  (void)hooked;
}

void ForgetRunScreens() {
  RunMenuBar::_registered.Forget();
  RunMapCamera::_registered.Forget();
  RunShardFallScreen::_registered.Forget();
  ForgetRunBattleScreens();
  RunRewardScreens::_registered.Forget();
  RunChapterPanel::_registered.Forget();
  RunGameOverScreen::_registered.Forget();
}

void RunMenuBar::Register(engine::Component* owner, RunMenuBar* bar) {
  HookRunScreensReset();
  _registered.Set(owner, bar);
}

void RunMenuBar::Unregister(const RunMenuBar* bar) { _registered.Release(bar); }

RunPopupQueue* RunPopupQueue::Instance() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? On(run->PopupManager()) : nullptr;
}

RunPopupQueue* RunPopupQueue::On(const engine::GameObject* home) { return ScreenOn<RunPopupQueue>(home); }

void RunMapCamera::Register(engine::Component* owner, RunMapCamera* camera) {
  HookRunScreensReset();
  _registered.Set(owner, camera);
}

void RunMapCamera::Unregister(const RunMapCamera* camera) { _registered.Release(camera); }

void RunShardFallScreen::Register(engine::Component* owner, RunShardFallScreen* screen) {
  HookRunScreensReset();
  _registered.Set(owner, screen);
}

void RunShardFallScreen::Unregister(const RunShardFallScreen* screen) { _registered.Release(screen); }

RunModifierBar* RunModifierBar::Of(const GameManager_Gauntlet* run) {
  return run ? ScreenOn<RunModifierBar>(run->_battleModifiersManager) : nullptr;
}

RunModifierBar* RunModifierBar::Current() { return Of(GameManager_Gauntlet::Instance); }

void RunChapterPanel::Register(engine::Component* owner, RunChapterPanel* panel) {
  HookRunScreensReset();
  _registered.Set(owner, panel);
}

void RunGameOverScreen::Register(engine::Component* owner, RunGameOverScreen* screen) {
  HookRunScreensReset();
  _registered.Set(owner, screen);
}

RunNodeTown* RunNodeTown::Of(const UIGauntletNode* node) { return node ? ScreenOn<RunNodeTown>(node->gameObject()) : nullptr; }

AchievementToasts* AchievementToasts::Of(const AchievementManager* manager) {
  return manager ? ScreenOn<AchievementToasts>(manager->gameObject()) : nullptr;
}
