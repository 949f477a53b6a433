/*
 * Finds reward screens afresh at each call, keeping no pointer: some lookups start from objects
 * the run manager holds, others search a given object's subtree.
 */
#include "campaign/run/run_screens_rewards.h"

#include "campaign/run/game_manager_gauntlet.h"

namespace {

// The first live component on home or under it (hidden objects included) that is the screen.
template <class Screen>
Screen* ScreenUnder(const engine::GameObject* home) {
  if (!home) return nullptr;
  if (Screen* screen = ScreenOn<Screen>(home)) return screen;
  // Depth first: a match deep under the first child wins over the second child itself.
  for (engine::Transform* child : home->transform()->children())
    if (Screen* screen = ScreenUnder<Screen>(child->gameObject())) return screen;
  return nullptr;
}

}  // namespace

RunBackpackScreen* RunBackpackScreen::Of(const GameManager_Gauntlet* run) {
  return run ? ScreenOn<RunBackpackScreen>(run->Backpack()) : nullptr;
}

// Of checks for null, so a null Instance gives no screen.
RunBackpackScreen* RunBackpackScreen::Current() { return Of(GameManager_Gauntlet::Instance); }

RunRewardScreen* RunRewardScreen::Of(const GameManager_Gauntlet* run) {
  return run ? ScreenOn<RunRewardScreen>(run->_battleWon) : nullptr;
}

RunPickPanel* RunPickPanel::Under(const engine::GameObject* home) { return ScreenUnder<RunPickPanel>(home); }

RunCardPicker* RunCardPicker::Under(const engine::GameObject* home) { return ScreenUnder<RunCardPicker>(home); }
