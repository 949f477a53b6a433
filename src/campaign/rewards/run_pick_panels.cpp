// Where the run's pickers stand (the pick panels and pickers themselves are screens:
// ui/rewards/run_rewards.*), and the transmutation the run's rules start.

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens_rewards.h"
#include "ui/popups/popup_queue.h"

engine::Transform* GameManager_Gauntlet::PickersParent() const {
  if (Pick3Parent) return Pick3Parent->transform();
  if (UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance()) return popups->transform();
  return WorldCanvas ? WorldCanvas->transform() : nullptr;
}

void GameManager_Gauntlet::TransmuteAbility() {
  if (RunRewardScreens* screens = RunRewardScreens::Instance()) screens->Transmute(false);
}

void GameManager_Gauntlet::TransmuteArtifact() {
  if (RunRewardScreens* screens = RunRewardScreens::Instance()) screens->Transmute(true);
}
