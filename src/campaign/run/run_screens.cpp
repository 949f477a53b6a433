/*
 * Keeps the list through which all registered screen slots are forgotten, and finds the screens
 * that sit on a known object of the run. A slot adds its forget function on its first
 * registration, and the application's reset runs them through ForgetRunScreens. The lookups keep
 * nothing: they search the object's components at each call.
 */
#include "campaign/run/run_screens.h"

#include <vector>

#include "campaign/achievements/achievements.h"
#include "campaign/map/map_node.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens_popups.h"
#include "engine/core/application.h"

void HookRunScreensReset() {
  static const bool hooked = (engine::Application::AddResetHook(ForgetRunScreens), true);
  (void)hooked;
}

namespace {

// What each slot forgets, in the order the slots first registered.
std::vector<void (*)()>& SlotForgets() {
  // Built on first use, so it is ready however early a slot registers.
  static std::vector<void (*)()> forgets;
  return forgets;
}

}  // namespace

void ListRunScreenSlot(void (*forget)()) { SlotForgets().push_back(forget); }

void ForgetRunScreens() {
  // The list is not cleared: a slot adds its entry only once, so after a clear its later screens
  // would never be forgotten.
  for (void (*forget)() : SlotForgets()) forget();
}

RunPopupQueue* RunPopupQueue::Instance() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? On(run->PopupManager()) : nullptr;
}

RunPopupQueue* RunPopupQueue::On(const engine::GameObject* home) { return ScreenOn<RunPopupQueue>(home); }

RunModifierBar* RunModifierBar::Of(const GameManager_Gauntlet* run) {
  return run ? ScreenOn<RunModifierBar>(run->_battleModifiersManager) : nullptr;
}

RunModifierBar* RunModifierBar::Current() { return Of(GameManager_Gauntlet::Instance); }

RunNodeTown* RunNodeTown::Of(const UIGauntletNode* node) {
  return node ? ScreenOn<RunNodeTown>(node->gameObject()) : nullptr;
}

AchievementToasts* AchievementToasts::Of(const AchievementManager* manager) {
  return manager ? ScreenOn<AchievementToasts>(manager->gameObject()) : nullptr;
}
